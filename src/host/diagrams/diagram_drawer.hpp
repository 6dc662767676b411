#pragma once

#include <webkit2/webkit2.h>

#include <deque>
#include <string>

#include "host/bridge/dispatcher.hpp"
#include "host/gobject_ptr.hpp"

namespace varnu {

// Draws the reader's diagrams in the diagram page, which it keeps in a web
// view of its own, off screen and in a web process of its own: a drawing
// takes mermaid tens of milliseconds, and in a reader's own process every one
// of them held up that window's scrolling and keys. One view serves every
// window, a drawing at a time. It starts with the first request, so a
// document without diagrams never pays for it, and closes after a while
// without one, giving its memory back.
//
// The view has no bridge: its page can call nothing of the host, and what it
// answers is markup the reader sanitises like any other.
class DiagramDrawer {
 public:
  explicit DiagramDrawer(WebKitWebContext* context);
  // Lives as long as the main loop runs: WebKit's callbacks hold a pointer to it.
  ~DiagramDrawer();
  DiagramDrawer(const DiagramDrawer&) = delete;
  DiagramDrawer& operator=(const DiagramDrawer&) = delete;

  // draw_diagram {id, source, config, root, width} -> {svg}, or the drawing's error;
  // prepare_diagrams {}: starts the diagram page for drawings soon to come.
  void register_on(Dispatcher& dispatcher);

 private:
  struct Drawing;
  struct Request {
    CommandCall call;
    std::string text;  // JSON, as the page takes it
  };

  void request(CommandCall call);
  void prepare();
  void start_view();
  void draw_next();
  void finish_drawing(Drawing* drawing, CommandResult result);
  void close_view(const std::string& error);
  void schedule_close();

  static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, DiagramDrawer* self);
  static gboolean on_load_failed(WebKitWebView* view, WebKitLoadEvent event, const char* uri,
                                 GError* error, DiagramDrawer* self);
  static void on_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason,
                                    DiagramDrawer* self);
  static gboolean on_decide_policy(WebKitWebView* view, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, DiagramDrawer* self);
  static void on_drawn(GObject* view, GAsyncResult* result, gpointer data);

  WebKitWebContext* context_;
  GObjectPtr<WebKitWebView> view_;
  bool ready_ = false;          // the view's page has loaded
  Drawing* drawing_ = nullptr;  // the request the page draws now, if any
  std::deque<Request> waiting_;
  guint close_timeout_ = 0;
};

}  // namespace varnu
