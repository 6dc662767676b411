/*
 * Prints a line to standard error for each traced phase. Both entry points go through first_traced
 * and its one set of names, so whichever marks a phase first decides its time.
 */
#include "host/startup_trace.hpp"

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace varnu {
namespace {

double clock_ms(clockid_t clock) {
  timespec now{};
  ::clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Whether `phase` is traced and has not been marked before.
bool first_traced(std::string_view phase) {
  // Read once, at the first mark; an empty value also turns tracing on.
  static const bool enabled = std::getenv("VARNU_STARTUP_TRACE") != nullptr;
  static std::set<std::string, std::less<>> marked;
  if (!enabled || marked.contains(phase)) return false;
  marked.emplace(phase);
  return true;
}

void print_mark(std::string_view phase, double monotonic_ms) {
  std::fprintf(stderr, "varnu-startup %.*s %.1f\n", static_cast<int>(phase.size()), phase.data(),
               monotonic_ms);
}

}  // namespace

void mark_startup(std::string_view phase) {
  if (first_traced(phase)) print_mark(phase, clock_ms(CLOCK_MONOTONIC));
}

void mark_startup_at(std::string_view phase, double epoch_ms) {
  if (!first_traced(phase)) return;
  const double monotonic_now = clock_ms(CLOCK_MONOTONIC);
  // Takes the phase's age on the wall clock off the monotonic time: 250 ms old at 9000 prints
  // 8750.0.
  print_mark(phase, monotonic_now - (clock_ms(CLOCK_REALTIME) - epoch_ms));
}

}  // namespace varnu
