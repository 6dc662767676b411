#pragma once

#include <string_view>

namespace varnu {

// Start-up phases for the start-up benchmark. With VARNU_STARTUP_TRACE set,
// the first mark of each phase prints "varnu-startup PHASE MS" to standard
// error, MS on the monotonic clock, so the benchmark can line the phases up
// with the moment it started the program. Main thread only.
void mark_startup(std::string_view phase);

// The same for a phase another process timed (the page), at `epoch_ms` on the
// wall clock: milliseconds since 1970, as the page's timeOrigin + now() gives it.
void mark_startup_at(std::string_view phase, double epoch_ms);

}  // namespace varnu
