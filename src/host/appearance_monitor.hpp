#pragma once

#include "host/bridge/dispatcher.hpp"
#include "host/events.hpp"

namespace varnu {

// The desktop's dark preference: system_dark and system-dark-changed.
class AppearanceMonitor {
 public:
  explicit AppearanceMonitor(EventSink& events);
  void register_on(Dispatcher& dispatcher);
  void start();

 private:
  EventSink& events_;
};

}  // namespace varnu
