#include "host/commands/appearance_monitor.hpp"

#include <cstring>

namespace varnu {
namespace {

constexpr const char* kSchema = "org.gnome.desktop.interface";
constexpr const char* kKey = "color-scheme";

}  // namespace

GObjectPtr<GSettings> open_desktop_interface_settings() {
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();  // not owned
  if (source == nullptr) return nullptr;
  g_autoptr(GSettingsSchema) schema =
      g_settings_schema_source_lookup(source, kSchema, /*recursive=*/TRUE);
  if (schema == nullptr || !g_settings_schema_has_key(schema, kKey)) return nullptr;
  return adopt_object(g_settings_new_full(schema, /*backend=*/nullptr, /*path=*/nullptr));
}

bool prefers_dark(GSettings* settings) {
  g_autofree char* value = g_settings_get_string(settings, kKey);
  return value != nullptr && std::strcmp(value, "prefer-dark") == 0;
}

AppearanceMonitor::AppearanceMonitor(EventSink& events) : events_(events) {}

// The settings object may outlive this (GSettings keeps its own references).
AppearanceMonitor::~AppearanceMonitor() {
  if (settings_ != nullptr) g_signal_handlers_disconnect_by_data(settings_.get(), this);
}

void AppearanceMonitor::register_on(Dispatcher& dispatcher) {
  dispatcher.add_sync("system_dark", [](const CommandCall&) -> CommandResult {
    const auto settings = open_desktop_interface_settings();
    return settings != nullptr && prefers_dark(settings.get());
  });
}

void AppearanceMonitor::start() {
  settings_ = open_desktop_interface_settings();
  if (settings_ == nullptr) return;
  const std::string signal = std::string("changed::") + kKey;
  g_signal_connect(settings_.get(), signal.c_str(), G_CALLBACK(on_color_scheme_changed), this);
  // GSettings reports changes only for keys that have been read.
  (void)prefers_dark(settings_.get());
}

void AppearanceMonitor::on_color_scheme_changed(GSettings* settings, const char*, gpointer self) {
  // Every notification is sent, also when the flag stays the same.
  static_cast<AppearanceMonitor*>(self)->events_.send_to_all("system-dark-changed",
                                                             prefers_dark(settings));
}

}  // namespace varnu
