/*
 * Answers lookups and updates of reading anchors from one store in memory, which the first command
 * to need it loads from disk. Each accepted update changes that store and then saves it.
 */
#include "host/commands/position_commands.hpp"

namespace varnu {

ReadingPositions& PositionCommands::positions() {
  // Both members are filled together, so paths_ may be dereferenced only after this has run once.
  if (!positions_) {
    paths_ = positions_paths(UserEnvironment::from_process());
    positions_ = load_positions(*paths_);
  }
  return *positions_;
}

void PositionCommands::register_on(Dispatcher& dispatcher) {
  dispatcher.add_sync("reading_position", [this](const CommandCall& call) -> CommandResult {
    auto path = call.path_arg("path");
    if (!path) return std::unexpected(path.error());
    // A path with no remembered anchor is no error: the page gets null.
    const auto anchor = positions().find(*path);
    return anchor ? reading_anchor_to_json(*anchor) : Json(nullptr);
  });
  dispatcher.add_sync("remember_position", [this](const CommandCall& call) -> CommandResult {
    auto path = call.path_arg("path");
    if (!path) return std::unexpected(path.error());
    // Page input: only absolute paths are keys, and the anchor is checked
    // field by field before it is kept.
    if (!path->starts_with('/')) return std::unexpected(call.invalid_arg("path", "not absolute"));
    auto argument = call.value_arg("position");
    if (!argument) return std::unexpected(argument.error());
    auto anchor = decode_reading_anchor(**argument);
    if (!anchor) return std::unexpected(call.invalid_arg("position", anchor.error()));
    // This call also makes sure paths_ is set for the save below. If the save fails, the page gets
    // the error, but later lookups still see the new anchor.
    positions().remember(*path, std::move(*anchor));
    return reply_value(save_positions(*paths_, *positions_));
  });
}

}  // namespace varnu
