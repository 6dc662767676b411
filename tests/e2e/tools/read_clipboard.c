// Prints the text on the desktop's clipboard, read through GTK as any
// application pastes it. Exits 1 when the clipboard holds no text.
#include <gtk/gtk.h>
#include <stdio.h>

int main(int argc, char** argv) {
  if (!gtk_init_check(&argc, &argv)) return 2;
  g_autofree char* text = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
  if (text == NULL) return 1;
  fputs(text, stdout);
  return 0;
}
