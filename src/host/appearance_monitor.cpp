/*
 * Answers the system_dark command with an error at once; the event sink is only stored and start
 * does nothing.
 */
#include "host/appearance_monitor.hpp"

namespace varnu {

AppearanceMonitor::AppearanceMonitor(EventSink& events) : events_(events) {}

void AppearanceMonitor::register_on(Dispatcher& dispatcher) {
  dispatcher.add_sync("system_dark", [](const CommandCall&) -> CommandResult {
    return std::unexpected("system_dark is not available yet");
  });
}

void AppearanceMonitor::start() {}

}  // namespace varnu
