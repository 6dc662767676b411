#include "host/commands/document_commands.hpp"

#include "host/background.hpp"
#include "host/startup_trace.hpp"
#include "host/windows/window_opening.hpp"
#include "services/documents.hpp"

namespace varnu {

DocumentCommands::DocumentCommands(EventSink& events, WindowOpener& windows)
    : events_(events), windows_(windows) {}

void DocumentCommands::register_on(Dispatcher& dispatcher) {
  // Files can be large: the read runs on the worker pool, never on the main thread.
  dispatcher.add("read_markdown", [](CommandCall call) {
    mark_startup("document-requested");
    auto path = call.path_arg("path");
    if (!path) return call.finish(std::unexpected(path.error()));
    run_in_background(
        [path = std::move(*path)]() -> CommandResult {
          auto text = read_markdown(path);
          if (!text) return std::unexpected(text.error());
          return Json(std::move(*text));
        },
        [call](CommandResult result) mutable { call.finish(std::move(result)); });
  });
  dispatcher.add_sync("watch_file", [this](const CommandCall& call) -> CommandResult {
    auto path = call.path_arg("path");
    if (!path) return std::unexpected(path.error());
    // The bridge names the caller; the change goes to that window alone.
    auto watched = watchers_.watch_file(call.caller(), *path, [this, label = call.caller()] {
      events_.send_to_window(label, "file-changed", nullptr);
    });
    return reply_value(watched);
  });
  dispatcher.add_sync("open_paths", [this](const CommandCall& call) -> CommandResult {
    auto paths = call.path_list_arg("paths");
    if (!paths) return std::unexpected(paths.error());
    auto opened = open_paths(*paths, [this](const std::optional<std::string>& path) {
      return windows_.create_reader_window(path);
    });
    return reply_value(opened);
  });
}

void DocumentCommands::forget_window(const std::string& label) { watchers_.forget(label); }

}  // namespace varnu
