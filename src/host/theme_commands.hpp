#pragma once

#include "host/bridge/dispatcher.hpp"
#include "host/events.hpp"

namespace varnu {

// omarchy_theme and the watch that broadcasts theme switches.
class ThemeCommands {
 public:
  explicit ThemeCommands(EventSink& events);
  void register_on(Dispatcher& dispatcher);
  void start_watch();

 private:
  EventSink& events_;
};

}  // namespace varnu
