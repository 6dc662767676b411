#pragma once

#include "host/bridge/dispatcher.hpp"
#include "host/events.hpp"

namespace varnu {

// load_settings and save_settings, and the start-up migration.
class SettingsCommands {
 public:
  explicit SettingsCommands(EventSink& events);
  void register_on(Dispatcher& dispatcher);
  void migrate_legacy();

 private:
  EventSink& events_;
};

}  // namespace varnu
