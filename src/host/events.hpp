#pragma once

#include <string_view>

#include "support/json_text.hpp"

namespace varnu {

// Delivers host events to pages. Callable from any thread; the shell carries
// the event to the main thread and does not wait for the pages. An event for
// a window that is gone is dropped.
class EventSink {
 public:
  virtual ~EventSink() = default;
  virtual void send_to_window(std::string_view label, std::string_view event,
                              const Json& payload) = 0;
  virtual void send_to_all(std::string_view event, const Json& payload) = 0;
};

}  // namespace varnu
