#pragma once

#include <functional>

#include "host/bridge/dispatcher.hpp"

namespace varnu {

// Runs `work` on a worker of GLib's task pool and hands its result to
// `reply` on the main thread.
void run_in_background(std::function<CommandResult()> work, CommandReply reply);

}  // namespace varnu
