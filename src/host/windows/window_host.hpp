#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <expected>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/bridge/dispatcher.hpp"
#include "host/events.hpp"

namespace varnu {

// How one window is to be built.
struct WindowSpec {
  std::string label;
  std::string title;
  std::string page;            // bundle page, e.g. "index.html"
  std::string globals_script;  // run in the main frame before any page script
  int width = 0;
  int height = 0;
  std::optional<std::pair<int, int>> minimum_size;
  bool resizable = true;
  bool decorated = true;
  bool visible = true;  // hidden windows are shown by their page, or after 1.5 s
  bool reader = false;  // reader windows get the tuned web view settings
};

// A message from a page: a command, or an operation on the page's window.
struct BridgeMessage {
  enum class Kind { command, window };
  Kind kind;
  std::string name;
  Json args;
};

using BridgeHandler =
    std::function<void(const std::string& label, BridgeMessage message, CommandReply reply)>;

// Owns the program's windows and their web views, addressed by label.
// Everything here runs on the main thread, except the event sink, which may
// be used from any thread.
class WindowHost final : public EventSink {
 public:
  WindowHost(GtkApplication* application, WebKitWebContext* context, bool automation);
  ~WindowHost() override;
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  void set_bridge_handler(BridgeHandler handler) { bridge_handler_ = std::move(handler); }
  void add_destroyed_hook(std::function<void(const std::string& label)> hook);

  std::expected<void, std::string> open(const WindowSpec& spec);
  // Gives an existing window the input focus; false when there is none.
  bool focus(std::string_view label);
  bool contains(std::string_view label) const;
  WebKitWebView* first_reader_view() const;

  // The window operations a page may use on its own window.
  void window_operation(const std::string& label, const BridgeMessage& message, CommandReply reply);

  void send_to_window(std::string_view label, std::string_view event, const Json& payload) override;
  void send_to_all(std::string_view event, const Json& payload) override;

 private:
  struct Window;

  void post_event(std::optional<std::string> label, std::string_view event, const Json& payload);
  void on_window_destroyed(Window* window);

  static gboolean on_script_message(WebKitUserContentManager*, JSCValue* value,
                                    WebKitScriptMessageReply* reply, Window* window);
  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, Window* window);
  static gboolean on_drag_motion(GtkWidget*, GdkDragContext*, int, int, guint, Window*);
  static gboolean on_drag_drop(GtkWidget*, GdkDragContext*, int, int, guint, Window*);
  static void on_drag_data_received(GtkWidget*, GdkDragContext*, int, int, GtkSelectionData*, guint,
                                    guint, Window*);

  GtkApplication* application_;
  WebKitWebContext* context_;
  bool automation_;
  BridgeHandler bridge_handler_;
  std::vector<std::function<void(const std::string&)>> destroyed_hooks_;
  std::map<std::string, std::unique_ptr<Window>, std::less<>> windows_;
};

}  // namespace varnu
