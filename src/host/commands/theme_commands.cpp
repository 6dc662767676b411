#include "host/commands/theme_commands.hpp"

#include "omarchy/theme.hpp"
#include "support/user_environment.hpp"

namespace varnu {
namespace {

std::optional<std::string> current_home() {
  return home_directory(UserEnvironment::from_process());
}

// Read afresh every time: a theme edited on disk needs no invalidation.
Json current_theme_json(const std::optional<std::string>& home) {
  return omarchy_theme_to_json(read_omarchy_theme(home));
}

}  // namespace

ThemeCommands::ThemeCommands(EventSink& events) : events_(events) {}

void ThemeCommands::register_on(Dispatcher& dispatcher) {
  dispatcher.add_sync("omarchy_theme", [](const CommandCall&) -> CommandResult {
    return current_theme_json(current_home());
  });
}

void ThemeCommands::start_watch() {
  const auto home = current_home();
  const auto target = omarchy_watch_target(home);
  if (!target) return;
  // Only events naming the "theme" entry count, so edits inside the theme
  // directory send nothing.
  auto watch = start_file_watch(*target, [&events = events_, home] {
    events.send_to_all("omarchy-theme-changed", current_theme_json(home));
  });
  if (watch) watch_.emplace(std::move(*watch));  // without a watch, carry on silently
}

}  // namespace varnu
