#pragma once

#include <optional>

#include "host/bridge/dispatcher.hpp"
#include "host/events.hpp"
#include "services/file_watch.hpp"

namespace varnu {

// omarchy_theme and the watch that broadcasts theme switches.
class ThemeCommands {
 public:
  explicit ThemeCommands(EventSink& events);
  void register_on(Dispatcher& dispatcher);
  // Watches the "theme" entry of the first Omarchy "current" directory that
  // exists; without one, switches are not followed until the next start.
  void start_watch();

 private:
  EventSink& events_;
  std::optional<FileWatch> watch_;  // kept for the life of the process
};

}  // namespace varnu
