#include "host/commands/document_commands.hpp"

#include "host/background.hpp"
#include "host/startup_trace.hpp"
#include "host/windows/window_opening.hpp"
#include "services/documents.hpp"
#include "support/paths.hpp"

namespace varnu {

DocumentCommands::DocumentCommands(EventSink& events, WindowOpener& windows)
    : events_(events), windows_(windows) {}

void DocumentCommands::register_on(Dispatcher& dispatcher) {
  // Files can be large: the read runs on the worker pool, never on the main thread.
  dispatcher.add("read_markdown", [this](CommandCall call) {
    mark_startup("document-requested");
    auto path = call.path_arg("path");
    if (!path) return call.finish(std::unexpected(path.error()));
    run_in_background(
        [path = std::move(*path)]() -> CommandResult {
          auto text = read_markdown(path);
          if (!text) return std::unexpected(text.error());
          return Json(std::move(*text));
        },
        handing_over_text(std::move(call), Json::json_pointer()));
  });
  // The first read of a window's document, with the slices it opens with:
  // rendered since the window was made, or now when the page asks for
  // another file (then without the opening, which it would wait for).
  dispatcher.add("read_opening", [this](CommandCall call) {
    mark_startup("document-requested");
    auto path = call.path_arg("path");
    if (!path) return call.finish(std::unexpected(path.error()));
    const std::string caller = call.caller();
    auto finish = handing_over_text(std::move(call), Json::json_pointer("/text"));
    if (openings_.take(caller, *path, finish)) return;
    run_in_background([path = std::move(*path)] { return read_with_opening(path); }, finish);
  });
  dispatcher.add_sync("watch_file", [this](const CommandCall& call) -> CommandResult {
    auto path = call.path_arg("path");
    if (!path) return std::unexpected(path.error());
    return reply_value(watchers_.watch_file(call.caller(), *path, change_notice(call.caller()),
                                            change_start_notice(call.caller())));
  });
  // A document that cannot be read yet: its nearest missing entry is watched
  // (the file, or a directory on the way to it), and each notice lets the
  // page try again and ask anew, one level deeper.
  dispatcher.add_sync("await_file", [this](const CommandCall& call) -> CommandResult {
    auto path = call.path_arg("path");
    if (!path) return std::unexpected(path.error());
    if (!path->starts_with('/')) return std::unexpected(call.invalid_arg("path", "not absolute"));
    const std::string missing = first_missing_entry(*path);
    auto notice = change_notice(call.caller());
    if (auto watched = watchers_.watch_file(call.caller(), missing, notice); !watched) {
      return std::unexpected(watched.error());
    }
    // A directory made while the watch was being set up was never seen by it.
    if (missing != normalize_lexically(*path) && path_exists(missing)) notice();
    return nullptr;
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

CommandReply DocumentCommands::handing_over_text(CommandCall call, Json::json_pointer text_at) {
  return
      [this, call = std::move(call), text_at = std::move(text_at)](CommandResult result) mutable {
        if (result) {
          Json& text = (*result)[text_at];
          text = texts_.hand_over(call.caller(), std::move(text.get_ref<std::string&>()));
        }
        call.finish(std::move(result));
      };
}

BurstAction DocumentCommands::change_notice(const std::string& label) {
  // The bridge names the caller; the change goes to that window alone.
  return [this, label] { events_.send_to_window(label, "file-changed", nullptr); };
}

BurstAction DocumentCommands::change_start_notice(const std::string& label) {
  // The file is being written: the page may render what it holds so far ahead
  // of the file-changed that ends the writes.
  return [this, label] { events_.send_to_window(label, "file-changing", nullptr); };
}

void DocumentCommands::prepare_opening() { openings_.prepare(); }

void DocumentCommands::drop_prepared_opening() { openings_.drop_prepared(); }

void DocumentCommands::open_early(const std::string& label, const std::string& path) {
  openings_.start(label, path);
}

std::optional<std::string> DocumentCommands::take_text(std::string_view label,
                                                       std::string_view path) {
  return texts_.take(label, path);
}

void DocumentCommands::forget_window(const std::string& label) {
  watchers_.forget(label);
  openings_.forget(label);
  texts_.forget(label);
}

}  // namespace varnu
