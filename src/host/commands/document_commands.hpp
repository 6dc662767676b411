#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/bridge/dispatcher.hpp"
#include "host/events.hpp"
#include "host/opening/openings.hpp"
#include "host/pages/handed_texts.hpp"
#include "host/windows/window_opener.hpp"
#include "services/watchers.hpp"

namespace varnu {

// read_markdown, read_opening, watch_file, await_file and open_paths.
class DocumentCommands {
 public:
  DocumentCommands(EventSink& events, WindowOpener& windows);
  void register_on(Dispatcher& dispatcher);
  // The program will open a document: the renderer of its opening starts now.
  void prepare_opening();
  void drop_prepared_opening();
  // A reader window made for `path`: its page will ask for it with read_opening.
  void open_early(const std::string& label, const std::string& path);
  // A long text read for window `label`, which its page fetches at `path`
  // (HandedTexts); nothing for any other path.
  std::optional<std::string> take_text(std::string_view label, std::string_view path);
  // The window-destroyed hook: the window's file watch goes with it.
  void forget_window(const std::string& label);

 private:
  // Finishes `call` with its result, the text at `text_at` in it as HandedTexts hands it over.
  CommandReply handing_over_text(CommandCall call, Json::json_pointer text_at);
  BurstAction change_notice(const std::string& label);
  BurstAction change_start_notice(const std::string& label);

  EventSink& events_;
  WindowOpener& windows_;
  Watchers watchers_;
  Openings openings_;
  HandedTexts texts_;
};

}  // namespace varnu
