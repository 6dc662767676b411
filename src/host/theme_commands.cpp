/*
 * Registers omarchy_theme with the dispatcher as a synchronous command that answers every call
 * with an error.
 */
#include "host/theme_commands.hpp"

namespace varnu {

ThemeCommands::ThemeCommands(EventSink& events) : events_(events) {}

void ThemeCommands::register_on(Dispatcher& dispatcher) {
  dispatcher.add_sync("omarchy_theme", [](const CommandCall&) -> CommandResult {
    return std::unexpected("omarchy_theme is not available yet");
  });
}

void ThemeCommands::start_watch() {}

}  // namespace varnu
