// The baseline of the start-up and memory benchmarks: one 860x1000 window
// with a WebKit web view on a page of plain text, shown once the page has
// loaded, the way the reader shows its window once the document is rendered.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

// Text enough to fill the window, so the probe sees text where it looks.
static const char kParagraph[] =
    "<p>A bare web view: this paragraph is the only content of the page, repeated so that text "
    "covers the window the way a document does, in the engine's default font and size.</p>";
enum { kParagraphs = 40 };

static void show_when_loaded(WebKitWebView* view, WebKitLoadEvent event, gpointer window) {
  (void)view;
  if (event == WEBKIT_LOAD_FINISHED) gtk_widget_show_all(GTK_WIDGET(window));
}

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_default_size(GTK_WINDOW(window), 860, 1000);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);

  WebKitWebView* view = WEBKIT_WEB_VIEW(webkit_web_view_new());
  // The reader's engine setting, so the ratio measures the program's own work.
  webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(view),
                                                   WEBKIT_HARDWARE_ACCELERATION_POLICY_ALWAYS);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  g_signal_connect(view, "load-changed", G_CALLBACK(show_when_loaded), window);
  GString* page = g_string_new("<!doctype html><meta charset=utf-8><body>");
  for (int i = 0; i < kParagraphs; ++i) g_string_append(page, kParagraph);
  webkit_web_view_load_html(view, page->str, NULL);
  g_string_free(page, TRUE);
  gtk_widget_show(GTK_WIDGET(view));

  gtk_main();
  return 0;
}
