#pragma once

#include <gio/gio.h>

#include "host/bridge/dispatcher.hpp"
#include "host/events.hpp"
#include "host/gobject_ptr.hpp"

namespace varnu {

// The desktop's dark preference: system_dark and system-dark-changed, from
// the GSettings key color-scheme of org.gnome.desktop.interface.
class AppearanceMonitor {
 public:
  explicit AppearanceMonitor(EventSink& events);
  ~AppearanceMonitor();
  AppearanceMonitor(const AppearanceMonitor&) = delete;
  AppearanceMonitor& operator=(const AppearanceMonitor&) = delete;
  void register_on(Dispatcher& dispatcher);
  // Main thread. Without the schema or its key nothing is watched and no
  // event is ever sent.
  void start();

 private:
  static void on_color_scheme_changed(GSettings* settings, const char* key, gpointer self);

  EventSink& events_;
  GObjectPtr<GSettings> settings_;  // the monitored object, kept for the process lifetime
};

// The interface settings, or nothing when the schema is not installed or
// lacks the key. Prints nothing either way.
GObjectPtr<GSettings> open_desktop_interface_settings();

bool prefers_dark(GSettings* settings);

}  // namespace varnu
