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
#include "host/gobject_ptr.hpp"
#include "host/windows/window_spec.hpp"

namespace varnu {

// Owns the program's windows and their web views, addressed by label, and
// hands each page message that passes the trust rule to the router.
// Everything here runs on the main thread, except the event sink, which may
// be used from any thread.
class WindowHost final : public EventSink {
 public:
  WindowHost(GtkApplication* application, WebKitWebContext* context, bool automation,
             const Dispatcher& router);
  ~WindowHost() override;
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  // The operations a page may use on its own window: show, startup_marks,
  // set_title, close, start_drag, toggle_maximize, open_url, open_file,
  // reveal_files, pick_file.
  void register_on(Dispatcher& dispatcher);
  void add_destroyed_hook(std::function<void(const std::string& label)> hook);

  // Starts the web view of the first reader window, and with it the launch
  // of its web process, before the windows to open are known.
  void prepare_reader_view();
  std::expected<void, std::string> open(const WindowSpec& spec);
  // Gives an existing window the input focus; false when there is none.
  bool focus(std::string_view label);
  WebKitWebView* first_reader_view() const;
  // The label of the window that shows `view`, if any.
  std::optional<std::string> label_of(WebKitWebView* view) const;

  void send_to_window(std::string_view label, std::string_view event, const Json& payload) override;
  void send_to_all(std::string_view event, const Json& payload) override;

 private:
  GObjectPtr<WebKitWebView> new_view(bool reader, WebKitWebView* related) const;
  // The web view of a reader window already on screen, if any.
  WebKitWebView* shown_reader_view() const;
  struct Window;
  using WindowOperation = std::function<void(Window& window, CommandCall call)>;

  void add_operation(Dispatcher& dispatcher, std::string name, WindowOperation operation);
  void post_event(std::optional<std::string> label, std::string_view event, const Json& payload);
  void on_window_destroyed(Window* window);
  void release(Window& window);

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
  const Dispatcher& router_;
  std::vector<std::function<void(const std::string&)>> destroyed_hooks_;
  std::map<std::string, std::unique_ptr<Window>, std::less<>> windows_;
  GObjectPtr<WebKitWebView> prepared_reader_view_;
};

}  // namespace varnu
