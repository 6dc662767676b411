/*
 * Turns a page's list of paths into reader windows through the window opener, and answers the page
 * with null or the error that came back. The handler for this keeps a pointer to the object, so
 * the object must outlive the dispatcher's use of it.
 */
#include "host/document_commands.hpp"

#include "host/window_opening.hpp"

namespace varnu {

// Both are kept as references, so they must outlive this object.
DocumentCommands::DocumentCommands(EventSink& events, WindowOpener& windows)
    : events_(events), windows_(windows) {}

void DocumentCommands::register_on(Dispatcher& dispatcher) {
  dispatcher.add_sync("read_markdown", [](const CommandCall& call) -> CommandResult {
    auto path = call.string_arg("path");
    if (!path) return std::unexpected(path.error());
    return std::unexpected("read_markdown is not available yet");
  });
  dispatcher.add_sync("watch_file", [](const CommandCall& call) -> CommandResult {
    auto path = call.string_arg("path");
    if (!path) return std::unexpected(path.error());
    return std::unexpected("watch_file is not available yet");
  });
  dispatcher.add_sync("open_paths", [this](const CommandCall& call) -> CommandResult {
    auto paths = call.string_list_arg("paths");
    if (!paths) return std::unexpected(paths.error());
    // open_paths decides which windows to ask for; the callback only makes one.
    auto opened = open_paths(*paths, [this](const std::optional<std::string>& path) {
      return windows_.create_reader_window(path);
    });
    if (!opened) return std::unexpected(opened.error());
    return nullptr;
  });
}

void DocumentCommands::forget_window(const std::string&) {}

}  // namespace varnu
