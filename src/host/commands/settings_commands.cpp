#include "host/commands/settings_commands.hpp"

#include "services/settings.hpp"
#include "services/settings_store.hpp"

namespace varnu {
namespace {

// The environment is read on every call: there is no cached copy of the
// settings, and tests point it at their own directories.
SettingsPaths current_paths() { return settings_paths(UserEnvironment::from_process()); }

}  // namespace

SettingsCommands::SettingsCommands(EventSink& events) : events_(events) {}

void SettingsCommands::register_on(Dispatcher& dispatcher) {
  dispatcher.add_sync("load_settings", [](const CommandCall&) -> CommandResult {
    return settings_to_json(load_settings(current_paths()));
  });
  dispatcher.add_sync("save_settings", [this](const CommandCall& call) -> CommandResult {
    auto argument = call.value_arg("settings");
    if (!argument) return std::unexpected(argument.error());
    // Page input: decoded by the same strict rules as the file before
    // anything is written.
    auto settings = decode_settings(**argument);
    if (!settings) return std::unexpected(call.invalid_arg("settings", settings.error()));
    if (auto saved = save_settings(current_paths(), *settings); !saved) {
      return std::unexpected(saved.error());
    }
    events_.send_to_all("settings-changed", settings_to_json(*settings));
    return nullptr;
  });
}

void SettingsCommands::migrate_legacy() { migrate_legacy_settings(current_paths()); }

}  // namespace varnu
