#include "host/startup_trace.hpp"

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace varnu {

void mark_startup(std::string_view phase) {
  static const bool enabled = std::getenv("VARNU_STARTUP_TRACE") != nullptr;
  static std::set<std::string, std::less<>> marked;
  if (!enabled || marked.contains(phase)) return;
  marked.emplace(phase);
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  const double ms =
      static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
  std::fprintf(stderr, "varnu-startup %.*s %.1f\n", static_cast<int>(phase.size()), phase.data(),
               ms);
}

}  // namespace varnu
