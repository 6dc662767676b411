/*
 * Puts text sent by a page on the desktop clipboard through GTK, answering with an error when the
 * argument or the display is missing.
 */
#include "host/commands/clipboard_commands.hpp"

#include <gtk/gtk.h>

namespace varnu {

void register_clipboard_commands(Dispatcher& dispatcher) {
  dispatcher.add_sync("copy_text", [](const CommandCall& call) -> CommandResult {
    auto text = call.string_arg("text");
    if (!text) return std::unexpected(text.error());
    GdkDisplay* display = gdk_display_get_default();
    if (display == nullptr) return std::unexpected("there is no display to copy to");
    GtkClipboard* clipboard = gtk_clipboard_get_for_display(display, GDK_SELECTION_CLIPBOARD);
    // GTK copies the text, so the local string may go afterwards. The length counts bytes, not
    // characters: "é" in UTF-8 counts as 2.
    gtk_clipboard_set_text(clipboard, text->c_str(), static_cast<gint>(text->size()));
    // A clipboard manager may keep the text once the program has ended.
    gtk_clipboard_set_can_store(clipboard, nullptr, 0);
    return nullptr;
  });
}

}  // namespace varnu
