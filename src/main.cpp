#include <iostream>
#include <string>
#include <vector>

#include "host/application.hpp"
#include "host/options.hpp"
#include "host/startup_trace.hpp"
#include "host/webkit_workarounds.hpp"

namespace {

constexpr int kUsageStatus = 2;

}  // namespace

int main(int argc, char** argv) {
  varnu::mark_startup("main");
  // Help, version and option errors are answered here, with no display,
  // window or running instance involved.
  const std::vector<std::string> args(argv, argv + argc);
  const auto request = varnu::read_options(args);
  if (!request) {
    std::cerr << varnu::unknown_option_text(request.error());
    return kUsageStatus;
  }
  if (*request == varnu::Request::help) {
    std::cout << varnu::usage_text();
    return 0;
  }
  if (*request == varnu::Request::version) {
    std::cout << varnu::version_text();
    return 0;
  }
  // Must happen before the web engine is loaded and before any thread exists.
  if (auto applied = varnu::apply_webkit_workarounds(); !applied) {
    std::cerr << "varnu: " << applied.error() << '\n';
    return 101;
  }
  return varnu::run_application(argc, argv);
}
