#pragma once

#include <cstddef>
#include <expected>
#include <string>
#include <string_view>

#include "support/json_text.hpp"

namespace varnu {

// Far above any real call (the longest are lists of dropped paths), and low
// enough that a hostile page cannot make the host hold much.
inline constexpr std::size_t kMaxPageMessageBytes = 1 << 20;
// The envelope and its arguments are nested two or three levels deep.
inline constexpr std::size_t kMaxPageMessageDepth = 16;

// What a page asks: a command of the program, or an operation on the page's
// own window.
enum class MessageKind { command, window };

struct PageMessage {
  MessageKind kind = MessageKind::command;
  std::string name;
  Json args = Json::object();
};

// Why a message was not decoded. `untrusted` messages did not come from the
// window's page (no or a wrong token); `malformed` ones did but are not a
// call the host understands.
struct MessageRefusal {
  enum class Cause { untrusted, malformed };
  Cause cause;
  std::string detail;  // for the log

  // The error the page is answered with.
  std::string reply() const;
};

// Decodes one message text as the page bridge module (ui/shared/host_bridge.js)
// sends it:
//   {"token": "<window token>", "kind": "command"|"window", "name": "...",
//    "args": {...}}
// ("args" may be left out). Pure: no exception, whatever the text.
std::expected<PageMessage, MessageRefusal> decode_page_message(std::string_view text,
                                                               std::string_view token);

}  // namespace varnu
