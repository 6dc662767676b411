#include "host/windows/window_host.hpp"

#include <iostream>

#include "host/bridge/page_glue.hpp"
#include "host/gobject_ptr.hpp"
#include "host/pages/page_url.hpp"
#include "host/startup_trace.hpp"
#include "host/windows/desktop.hpp"
#include "support/json_text.hpp"
#include "support/random_token.hpp"

namespace varnu {
namespace {

constexpr guint kShowFallbackMs = 1500;
constexpr std::string_view kDropEvent = "varnu:drag-drop";
constexpr const char* kUriListTarget = "text/uri-list";
const FileFilter kMarkdownFiles{"Markdown", {"md", "markdown"}};

// Adds a script for the main frame alone, run before any page script.
void add_main_frame_script(WebKitUserContentManager* content, const std::string& source) {
  WebKitUserScript* script =
      webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);  // takes its own reference
  webkit_user_script_unref(script);
}

// Replies through WebKit with the envelope the page's bridge module unpacks.
CommandReply script_reply(WebKitScriptMessageReply* reply, JSCContext* context) {
  webkit_script_message_reply_ref(reply);
  std::shared_ptr<WebKitScriptMessageReply> owned(reply, webkit_script_message_reply_unref);
  auto js = retain_object(context);
  return [owned,
          js = std::shared_ptr<JSCContext>(js.release(), GObjectUnref{})](CommandResult result) {
    const Json envelope =
        result ? Json{{"ok", std::move(*result)}} : Json{{"error", std::move(result.error())}};
    auto value = adopt_object(jsc_value_new_string(js.get(), to_json_text(envelope).c_str()));
    webkit_script_message_reply_return_value(owned.get(), value.get());
  };
}

// The message's text as UTF-8 with its length (a NUL inside must not end it
// early), or null when the page sent something else.
GBytes* message_text(JSCValue* value) {
  return jsc_value_is_string(value) ? jsc_value_to_string_as_bytes(value) : nullptr;
}

std::string_view view_of(GBytes* bytes) {
  gsize size = 0;
  const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
  return data != nullptr ? std::string_view(data, size) : std::string_view();
}

bool shows_page(WebKitWebView* view, std::string_view page_url) {
  const char* uri = webkit_web_view_get_uri(view);
  return uri != nullptr && is_same_own_page(uri, page_url);
}

void log_refusal(const std::string& label, const MessageRefusal& refusal) {
  std::cerr << "varnu: refused a page message in window " << label << ": " << refusal.detail
            << '\n';
}

bool offers_uri_list(GdkDragContext* drag) {
  for (GList* target = gdk_drag_context_list_targets(drag); target; target = target->next) {
    g_autofree char* name = gdk_atom_name(GDK_POINTER_TO_ATOM(target->data));
    if (g_strcmp0(name, kUriListTarget) == 0) return true;
  }
  return false;
}

}  // namespace

struct WindowHost::Window {
  WindowHost* host;
  std::string label;
  std::string page_url;
  std::string token;
  bool reader;
  GtkWindow* window;
  WebKitWebView* view;
  WebKitUserContentManager* content;
  guint show_fallback = 0;  // the timeout that shows a page that never shows itself
  bool awaiting_drop = false;
};

WindowHost::WindowHost(GtkApplication* application, WebKitWebContext* context, bool automation,
                       const Dispatcher& router)
    : application_(application), context_(context), automation_(automation), router_(router) {}

WindowHost::~WindowHost() {
  for (auto& [label, window] : windows_) {
    g_signal_handlers_disconnect_by_data(window->window, window.get());
    release(*window);
  }
}

void WindowHost::add_destroyed_hook(std::function<void(const std::string&)> hook) {
  destroyed_hooks_.push_back(std::move(hook));
}

GObjectPtr<WebKitWebView> WindowHost::new_view(bool reader, WebKitWebView* related) const {
  auto content = adopt_object(webkit_user_content_manager_new());
  webkit_user_content_manager_register_script_message_handler_with_reply(
      content.get(), std::string(kBridgeHandler).c_str(), nullptr);
  auto settings = adopt_object(webkit_settings_new());
  if (reader) {
    webkit_settings_set_enable_smooth_scrolling(settings.get(), TRUE);
    webkit_settings_set_hardware_acceleration_policy(settings.get(),
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_ALWAYS);
  }
  // A related view takes the context of the view it is related to.
  const bool shares = related != nullptr;
  auto* view = WEBKIT_WEB_VIEW(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, shares ? "related-view" : "web-context",
                   shares ? static_cast<gpointer>(related) : static_cast<gpointer>(context_),
                   "user-content-manager", content.get(), "settings", settings.get(),
                   "is-controlled-by-automation", automation_ ? TRUE : FALSE, nullptr));
  mark_startup("web-view");
  return adopt_object(WEBKIT_WEB_VIEW(g_object_ref_sink(view)));
}

void WindowHost::prepare_reader_view() {
  if (prepared_reader_view_) return;
  prepared_reader_view_ = new_view(true, nullptr);
  // A web process starts with the view's first load; the window's own page
  // replaces this one in the same process.
  webkit_web_view_load_uri(prepared_reader_view_.get(), "about:blank");
}

std::expected<void, std::string> WindowHost::open(const WindowSpec& spec) {
  if (windows_.contains(spec.label)) return std::unexpected("window " + spec.label + " exists");
  auto window = std::make_unique<Window>();
  window->host = this;
  window->label = spec.label;
  window->page_url = page_url(spec.page);
  window->token = random_token();
  window->reader = spec.reader;

  // A reader window opened while another is already on screen shares that
  // one's web process: it starts without a process launch and costs far less
  // memory. Windows that start together each get a process of their own, so
  // none waits for another's rendering; the first takes the view started
  // before the windows were known, whose process is already launching.
  WebKitWebView* related = spec.reader ? shown_reader_view() : nullptr;
  GObjectPtr<WebKitWebView> view;
  if (spec.reader && related == nullptr && prepared_reader_view_) {
    view = std::move(prepared_reader_view_);
  } else {
    view = new_view(spec.reader, related);
  }
  window->view = view.get();
  // The content manager carries the bridge; one per view, so a message
  // always names its window.
  window->content = webkit_web_view_get_user_content_manager(window->view);
  add_main_frame_script(window->content, token_script(window->token));
  add_main_frame_script(window->content, spec.globals_script);
  g_signal_connect(window->content,
                   ("script-message-with-reply-received::" + std::string(kBridgeHandler)).c_str(),
                   G_CALLBACK(on_script_message), window.get());
  g_signal_connect(window->view, "decide-policy", G_CALLBACK(on_decide_policy), window.get());
  // No page opens another web view.
  g_signal_connect(
      window->view, "create",
      G_CALLBACK(+[](WebKitWebView*, WebKitNavigationAction*) -> GtkWidget* { return nullptr; }),
      nullptr);
  g_signal_connect(window->view, "drag-motion", G_CALLBACK(on_drag_motion), window.get());
  g_signal_connect(window->view, "drag-drop", G_CALLBACK(on_drag_drop), window.get());
  g_signal_connect(window->view, "drag-data-received", G_CALLBACK(on_drag_data_received),
                   window.get());

  window->window = GTK_WINDOW(gtk_application_window_new(application_));
  gtk_window_set_title(window->window, spec.title.c_str());
  gtk_window_set_default_size(window->window, spec.width, spec.height);
  gtk_window_set_resizable(window->window, spec.resizable);
  gtk_window_set_decorated(window->window, spec.decorated);
  if (spec.minimum_size) {
    GdkGeometry geometry{};
    geometry.min_width = spec.minimum_size->first;
    geometry.min_height = spec.minimum_size->second;
    gtk_window_set_geometry_hints(window->window, nullptr, &geometry, GDK_HINT_MIN_SIZE);
  }
  if (!spec.resizable)
    gtk_widget_set_size_request(GTK_WIDGET(window->view), spec.width, spec.height);
  gtk_container_add(GTK_CONTAINER(window->window), GTK_WIDGET(window->view));  // holds its own
  g_signal_connect(window->window, "destroy",
                   G_CALLBACK(+[](GtkWidget*, Window* w) { w->host->on_window_destroyed(w); }),
                   window.get());

  if (spec.visible) {
    gtk_widget_show_all(GTK_WIDGET(window->window));
  } else {
    // Realizing allocates the window at its default size, so a hidden page
    // lays out at the width it will be shown with.
    gtk_widget_show(GTK_WIDGET(window->view));
    gtk_widget_realize(GTK_WIDGET(window->window));
    // The page shows its window once rendered; if it never does, show it anyway.
    window->show_fallback = g_timeout_add(
        kShowFallbackMs,
        [](gpointer data) -> gboolean {
          auto* w = static_cast<Window*>(data);
          w->show_fallback = 0;
          if (!gtk_widget_get_visible(GTK_WIDGET(w->window))) {
            gtk_widget_show_all(GTK_WIDGET(w->window));
          }
          return G_SOURCE_REMOVE;
        },
        window.get());
  }
  webkit_web_view_load_uri(window->view, window->page_url.c_str());
  windows_.emplace(spec.label, std::move(window));
  return {};
}

bool WindowHost::focus(std::string_view label) {
  const auto found = windows_.find(label);
  if (found == windows_.end()) return false;
  gtk_window_present(found->second->window);
  return true;
}

WebKitWebView* WindowHost::shown_reader_view() const {
  for (const auto& [label, window] : windows_) {
    if (window->reader && gtk_widget_get_visible(GTK_WIDGET(window->window))) return window->view;
  }
  return nullptr;
}

WebKitWebView* WindowHost::first_reader_view() const {
  const Window* first = nullptr;
  for (const auto& [label, window] : windows_) {
    // Labels are doc-N; the lowest number is the first window still open.
    if (!window->reader) continue;
    if (first == nullptr || label.size() < first->label.size() ||
        (label.size() == first->label.size() && label < first->label)) {
      first = window.get();
    }
  }
  return first ? first->view : nullptr;
}

std::optional<std::string> WindowHost::label_of(WebKitWebView* view) const {
  for (const auto& [label, window] : windows_) {
    if (window->view == view) return label;
  }
  return std::nullopt;
}

// Nothing of the window calls back into the host after this.
void WindowHost::release(Window& window) {
  g_signal_handlers_disconnect_by_data(window.content, &window);
  g_signal_handlers_disconnect_by_data(window.view, &window);
  g_clear_handle_id(&window.show_fallback, g_source_remove);
}

void WindowHost::on_window_destroyed(Window* window) {
  const std::string label = window->label;
  release(*window);
  windows_.erase(label);
  for (const auto& hook : destroyed_hooks_) hook(label);
}

// The trust rule. A message is a call only when all of these hold:
// - it arrived on this window's content manager (each view has its own), so
//   it names its window;
// - the view shows the window's own page (the one rule of page_url.hpp), so
//   no other document is ever answered, whatever navigation did;
// - it carries the window's token. WebKit does not say which frame posted a
//   message, so the token stands for the sending frame: only the main frame
//   gets it, from a script injected there alone before any page script, and
//   the page's bridge module takes it off the window before anything else
//   runs, so no sub-frame (not even one showing our own page) and no later
//   script can present it.
// Everything else about the message is checked by decode_page_message, which
// refuses rather than throws; every refusal is answered and logged.
gboolean WindowHost::on_script_message(WebKitUserContentManager*, JSCValue* value,
                                       WebKitScriptMessageReply* reply, Window* window) {
  auto answer = script_reply(reply, jsc_value_get_context(value));
  const auto refuse = [&](const MessageRefusal& refusal) {
    log_refusal(window->label, refusal);
    answer(std::unexpected(refusal.reply()));
  };
  if (!shows_page(window->view, window->page_url)) {
    refuse({MessageRefusal::Cause::untrusted, "the view does not show the window's page"});
    return TRUE;
  }
  g_autoptr(GBytes) text = message_text(value);
  if (text == nullptr) {
    refuse({MessageRefusal::Cause::untrusted, "the message is not a text"});
    return TRUE;
  }
  auto message = decode_page_message(view_of(text), window->token);
  if (!message) {
    refuse(message.error());
    return TRUE;
  }
  window->host->router_.dispatch(std::move(*message), window->label, std::move(answer));
  return TRUE;
}

gboolean WindowHost::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                      WebKitPolicyDecisionType type, Window* window) {
  // The views never leave the program's own pages; pages handle links
  // themselves.
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const auto how = webkit_navigation_action_get_navigation_type(action);
  const bool own_page = uri != nullptr && is_same_own_page(uri, window->page_url);
  if (!own_page || how == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED ||
      how == WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED ||
      how == WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  return FALSE;
}

// Dropped files are read natively and handed to the page as paths; the view
// itself never sees them (it would navigate to the file).
gboolean WindowHost::on_drag_motion(GtkWidget*, GdkDragContext* drag, int, int, guint time,
                                    Window*) {
  if (!offers_uri_list(drag)) return FALSE;
  gdk_drag_status(drag, GDK_ACTION_COPY, time);
  return TRUE;
}

gboolean WindowHost::on_drag_drop(GtkWidget* widget, GdkDragContext* drag, int, int, guint time,
                                  Window* window) {
  if (!offers_uri_list(drag)) return FALSE;
  window->awaiting_drop = true;
  gtk_drag_get_data(widget, drag, gdk_atom_intern_static_string(kUriListTarget), time);
  return TRUE;
}

void WindowHost::on_drag_data_received(GtkWidget* widget, GdkDragContext* drag, int, int,
                                       GtkSelectionData* data, guint, guint time, Window* window) {
  if (!window->awaiting_drop) return;
  window->awaiting_drop = false;
  g_signal_stop_emission_by_name(widget, "drag-data-received");
  Json paths = Json::array();
  g_auto(GStrv) uris = gtk_selection_data_get_uris(data);
  for (char** uri = uris; uri != nullptr && *uri != nullptr; ++uri) {
    g_autofree char* path = g_filename_from_uri(*uri, nullptr, nullptr);
    if (path != nullptr) paths.push_back(path);
  }
  gtk_drag_finish(drag, TRUE, FALSE, time);
  window->host->send_to_window(window->label, kDropEvent,
                               {{"type", "drop"}, {"paths", std::move(paths)}});
}

void WindowHost::add_operation(Dispatcher& dispatcher, std::string name,
                               WindowOperation operation) {
  dispatcher.add_window_operation(
      std::move(name), [this, operation = std::move(operation)](CommandCall call) {
        const auto found = windows_.find(call.caller());
        if (found == windows_.end()) {
          return call.finish(std::unexpected("window " + call.caller() + " is gone"));
        }
        operation(*found->second, std::move(call));
      });
}

void WindowHost::register_on(Dispatcher& dispatcher) {
  add_operation(dispatcher, "show", [](Window& window, CommandCall call) {
    mark_startup("show-requested");
    gtk_widget_show_all(GTK_WIDGET(window.window));
    gtk_window_present(window.window);
    call.finish(nullptr);
  });
  // The page's own start-up marks, {name: wall-clock ms}, traced as "page-NAME".
  add_operation(dispatcher, "startup_marks", [](Window&, CommandCall call) {
    auto marks = call.value_arg("marks");
    if (!marks) return call.finish(std::unexpected(marks.error()));
    if (!(*marks)->is_object()) {
      return call.finish(std::unexpected(call.invalid_arg("marks", "expected a map of numbers")));
    }
    for (const auto& [name, at] : (*marks)->items()) {
      if (at.is_number()) mark_startup_at("page-" + name, at.get<double>());
    }
    call.finish(nullptr);
  });
  add_operation(dispatcher, "set_title", [](Window& window, CommandCall call) {
    auto title = call.string_arg("title");
    if (!title) return call.finish(std::unexpected(title.error()));
    gtk_window_set_title(window.window, title->c_str());
    call.finish(nullptr);
  });
  add_operation(dispatcher, "close", [](Window& window, CommandCall call) {
    call.finish(nullptr);
    gtk_window_close(window.window);
  });
  add_operation(dispatcher, "start_drag", [](Window& window, CommandCall call) {
    GdkSeat* seat = gdk_display_get_default_seat(gtk_widget_get_display(GTK_WIDGET(window.window)));
    int x = 0, y = 0;
    gdk_device_get_position(gdk_seat_get_pointer(seat), nullptr, &x, &y);
    gtk_window_begin_move_drag(window.window, GDK_BUTTON_PRIMARY, x, y, GDK_CURRENT_TIME);
    call.finish(nullptr);
  });
  add_operation(dispatcher, "toggle_maximize", [](Window& window, CommandCall call) {
    if (gtk_window_is_maximized(window.window))
      gtk_window_unmaximize(window.window);
    else
      gtk_window_maximize(window.window);
    call.finish(nullptr);
  });
  add_operation(dispatcher, "open_url", [](Window&, CommandCall call) {
    auto url = call.string_arg("url");
    if (!url) return call.finish(std::unexpected(url.error()));
    call.finish(reply_value(open_url(*url)));
  });
  add_operation(dispatcher, "open_file", [](Window&, CommandCall call) {
    auto path = call.path_arg("path");
    if (!path) return call.finish(std::unexpected(path.error()));
    call.finish(reply_value(open_file(*path)));
  });
  add_operation(dispatcher, "reveal_files", [](Window&, CommandCall call) {
    auto paths = call.path_list_arg("paths");
    if (!paths) return call.finish(std::unexpected(paths.error()));
    reveal_files(*paths,
                 [call](DesktopResult result) mutable { call.finish(reply_value(result)); });
  });
  add_operation(dispatcher, "pick_file", [](Window& window, CommandCall call) {
    // The page names the shown document's folder; an empty window names none.
    std::string folder;
    if (call.value_arg("folder")) {
      auto named = call.path_arg("folder");
      if (!named) return call.finish(std::unexpected(named.error()));
      folder = std::move(*named);
    }
    pick_file(window.window, kMarkdownFiles, folder,
              [call](std::optional<std::string> path) mutable {
                call.finish(path ? Json(*path) : Json(nullptr));
              });
  });
}

// Events may come from any thread; the views are touched on the main thread.
void WindowHost::post_event(std::optional<std::string> label, std::string_view event,
                            const Json& payload) {
  struct Event {
    WindowHost* host;
    std::optional<std::string> label;  // none: every window
    std::string script;
  };
  auto* pending = new Event{this, std::move(label), event_script(event, to_json_text(payload))};
  g_main_context_invoke_full(
      nullptr, G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        const auto* e = static_cast<Event*>(data);
        for (const auto& [label, window] : e->host->windows_) {
          if (e->label && label != *e->label) continue;
          webkit_web_view_evaluate_javascript(window->view, e->script.c_str(),
                                              static_cast<gssize>(e->script.size()), nullptr,
                                              nullptr, nullptr, nullptr, nullptr);
        }
        return G_SOURCE_REMOVE;
      },
      pending, [](gpointer data) { delete static_cast<Event*>(data); });
}

void WindowHost::send_to_window(std::string_view label, std::string_view event,
                                const Json& payload) {
  post_event(std::string(label), event, payload);
}

void WindowHost::send_to_all(std::string_view event, const Json& payload) {
  post_event(std::nullopt, event, payload);
}

}  // namespace varnu
