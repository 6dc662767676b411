#include "host/diagrams/diagram_drawer.hpp"

#include <gtk/gtk.h>

#include <optional>
#include <string>
#include <utility>

#include "host/pages/page_url.hpp"
#include "support/json_text.hpp"

namespace varnu {
namespace {

// Long enough for a reader moving between documents and themes to find it
// running, short enough that its memory comes back once diagrams are gone.
constexpr guint kIdleCloseSeconds = 60;

// The page's drawDiagram takes the request as its reader sent it. WebKit can
// report the page loaded before its module has run (its load event does not
// wait for a module's imports), so a request that comes first waits for the
// page to say it is ready, and fails if it never does.
constexpr std::string_view kDrawScript = R"js(
if (typeof drawDiagram !== 'function') {
  await new Promise((resolve, reject) => {
    addEventListener('diagram-page-ready', resolve, { once: true });
    setTimeout(() => reject(new Error('the diagram page did not start')), 10000);
  });
}
return await drawDiagram(JSON.parse(request));
)js";

// The request as the diagram page takes it, each part checked for its type.
std::expected<Json, std::string> drawing_request(const CommandCall& call) {
  auto id = call.string_arg("id");
  if (!id) return std::unexpected(id.error());
  auto source = call.string_arg("source");
  if (!source) return std::unexpected(source.error());
  Json request{{"id", std::move(*id)}, {"source", std::move(*source)}};
  for (const auto* key : {"config", "root"}) {
    auto value = call.value_arg(key);
    if (!value) return std::unexpected(value.error());
    if (!(*value)->is_object()) return std::unexpected(call.invalid_arg(key, "expected a map"));
    request[key] = **value;
  }
  auto width = call.value_arg("width");
  if (!width) return std::unexpected(width.error());
  if (!(*width)->is_number())
    return std::unexpected(call.invalid_arg("width", "expected a number"));
  request["width"] = **width;
  return request;
}

std::optional<std::string> string_property(JSCValue* object, const char* name) {
  if (!jsc_value_is_object(object)) return std::nullopt;
  auto value = adopt_object(jsc_value_object_get_property(object, name));
  if (!value || !jsc_value_is_string(value.get())) return std::nullopt;
  g_autofree char* text = jsc_value_to_string(value.get());
  return std::string(text);
}

// What the page answered: {svg} or {error}.
CommandResult drawing_result(JSCValue* answer) {
  if (auto svg = string_property(answer, "svg")) return Json{{"svg", std::move(*svg)}};
  if (auto error = string_property(answer, "error")) return std::unexpected(std::move(*error));
  return std::unexpected("the diagram page gave no drawing");
}

}  // namespace

// One request the page is drawing. It outlives the drawer's interest in it
// when the view closes first: WebKit still calls back, and finds no drawer.
struct DiagramDrawer::Drawing {
  DiagramDrawer* drawer;
  CommandCall call;
};

DiagramDrawer::DiagramDrawer(WebKitWebContext* context) : context_(context) {}

DiagramDrawer::~DiagramDrawer() { close_view("the program is closing"); }

void DiagramDrawer::register_on(Dispatcher& dispatcher) {
  dispatcher.add("draw_diagram", [this](CommandCall call) { request(std::move(call)); });
  dispatcher.add_sync("prepare_diagrams", [this](const CommandCall&) -> CommandResult {
    prepare();
    return nullptr;
  });
}

void DiagramDrawer::request(CommandCall call) {
  auto request = drawing_request(call);
  if (!request) return call.finish(std::unexpected(request.error()));
  g_clear_handle_id(&close_timeout_, g_source_remove);
  waiting_.push_back({std::move(call), to_json_text(*request)});
  if (!view_) start_view();
  draw_next();
}

// A page that starts before the first request is asked for draws that
// request without waiting for a web process to launch.
void DiagramDrawer::prepare() {
  if (!view_) start_view();
  if (drawing_ == nullptr && waiting_.empty()) schedule_close();
}

void DiagramDrawer::start_view() {
  // Not related to any reader's view, so WebKit gives it a web process of its own.
  auto* view =
      WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_, nullptr));
  view_ = adopt_object(WEBKIT_WEB_VIEW(g_object_ref_sink(view)));
  ready_ = false;
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), this);
  g_signal_connect(view, "load-failed", G_CALLBACK(on_load_failed), this);
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(on_process_terminated), this);
  g_signal_connect(view, "decide-policy", G_CALLBACK(on_decide_policy), this);
  webkit_web_view_load_uri(view, page_url(kDiagramPage).c_str());
}

void DiagramDrawer::draw_next() {
  if (!ready_ || drawing_ != nullptr || waiting_.empty()) return;
  Request request = std::move(waiting_.front());
  waiting_.pop_front();
  drawing_ = new Drawing{this, std::move(request.call)};
  GVariantDict arguments;
  g_variant_dict_init(&arguments, nullptr);
  g_variant_dict_insert(&arguments, "request", "s", request.text.c_str());
  webkit_web_view_call_async_javascript_function(
      view_.get(), kDrawScript.data(), static_cast<gssize>(kDrawScript.size()),
      g_variant_dict_end(&arguments), nullptr, nullptr, nullptr, on_drawn, drawing_);
}

void DiagramDrawer::on_drawn(GObject* view, GAsyncResult* result, gpointer data) {
  auto* drawing = static_cast<Drawing*>(data);
  GError* error = nullptr;
  auto answer = adopt_object(
      webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(view), result, &error));
  CommandResult outcome = answer ? drawing_result(answer.get())
                                 : std::unexpected(std::string(error ? error->message : "failed"));
  g_clear_error(&error);
  if (drawing->drawer == nullptr) {
    delete drawing;
    return;
  }
  drawing->drawer->finish_drawing(drawing, std::move(outcome));
}

void DiagramDrawer::finish_drawing(Drawing* drawing, CommandResult result) {
  drawing_ = nullptr;
  drawing->call.finish(std::move(result));
  delete drawing;
  draw_next();
  if (drawing_ == nullptr && waiting_.empty()) schedule_close();
}

void DiagramDrawer::schedule_close() {
  g_clear_handle_id(&close_timeout_, g_source_remove);
  close_timeout_ = g_timeout_add_seconds(
      kIdleCloseSeconds,
      [](gpointer data) -> gboolean {
        auto* self = static_cast<DiagramDrawer*>(data);
        self->close_timeout_ = 0;
        self->close_view("");
        return G_SOURCE_REMOVE;
      },
      this);
}

// Every request not yet answered fails with `error`.
void DiagramDrawer::close_view(const std::string& error) {
  g_clear_handle_id(&close_timeout_, g_source_remove);
  if (drawing_ != nullptr) {
    drawing_->call.finish(std::unexpected(error));
    drawing_->drawer = nullptr;
    drawing_ = nullptr;
  }
  for (auto& request : std::exchange(waiting_, {})) request.call.finish(std::unexpected(error));
  if (!view_) return;
  g_signal_handlers_disconnect_by_data(view_.get(), this);
  gtk_widget_destroy(GTK_WIDGET(view_.get()));
  view_.reset();
  ready_ = false;
}

void DiagramDrawer::on_load_changed(WebKitWebView*, WebKitLoadEvent event, DiagramDrawer* self) {
  if (event != WEBKIT_LOAD_FINISHED) return;
  self->ready_ = true;
  self->draw_next();
}

gboolean DiagramDrawer::on_load_failed(WebKitWebView*, WebKitLoadEvent, const char*, GError* error,
                                       DiagramDrawer* self) {
  self->close_view(std::string("the diagram page did not load: ") + error->message);
  return TRUE;
}

void DiagramDrawer::on_process_terminated(WebKitWebView*, WebKitWebProcessTerminationReason,
                                          DiagramDrawer* self) {
  self->close_view("the diagram page stopped");
}

// The view shows the diagram page and nothing else, and opens no other.
gboolean DiagramDrawer::on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                         WebKitPolicyDecisionType type, DiagramDrawer*) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
  bool allowed = false;
  if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
        WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    allowed = uri != nullptr && is_same_own_page(uri, page_url(kDiagramPage));
  }
  if (allowed) return FALSE;
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

}  // namespace varnu
