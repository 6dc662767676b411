/*
 * Registers load_settings and save_settings with the dispatcher as synchronous commands that both
 * answer with an error.
 */
#include "host/settings_commands.hpp"

namespace varnu {

SettingsCommands::SettingsCommands(EventSink& events) : events_(events) {}

void SettingsCommands::register_on(Dispatcher& dispatcher) {
  dispatcher.add_sync("load_settings", [](const CommandCall&) -> CommandResult {
    return std::unexpected("load_settings is not available yet");
  });
  dispatcher.add_sync("save_settings", [](const CommandCall& call) -> CommandResult {
    auto settings = call.value_arg("settings");
    // When the argument cannot be had, the caller gets that error instead of the one below.
    if (!settings) return std::unexpected(settings.error());
    return std::unexpected("save_settings is not available yet");
  });
}

void SettingsCommands::migrate_legacy() {}

}  // namespace varnu
