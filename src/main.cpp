#include <iostream>

#include "host/application.hpp"
#include "host/startup_trace.hpp"
#include "host/webkit_workarounds.hpp"

int main(int argc, char** argv) {
  varnu::mark_startup("main");
  // Must happen before the web engine is loaded and before any thread exists.
  if (auto applied = varnu::apply_webkit_workarounds(); !applied) {
    std::cerr << "varnu: " << applied.error() << '\n';
    return 101;
  }
  return varnu::run_application(argc, argv);
}
