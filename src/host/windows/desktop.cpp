/*
 * Hands URLs and files to the desktop through GIO, D-Bus and GTK's native file dialog. open_url
 * and open_file return their result directly. reveal_files and pick_file report through done,
 * which they move to the heap so that it outlives the call; the handler that receives the answer
 * then owns and frees it. Those answers arrive through the main loop, except that reveal_files
 * calls done before returning when there is no session bus.
 */
#include "host/windows/desktop.hpp"

#include <memory>

#include "host/gobject_ptr.hpp"

namespace varnu {
namespace {

DesktopResult launch_default_for_uri(const char* uri) {
  g_autoptr(GError) error = nullptr;
  if (!g_app_info_launch_default_for_uri(uri, nullptr, &error)) {
    return std::unexpected(std::string(error->message));
  }
  return {};
}

// Builds a pattern that matches the extension in either case, since glob matching is
// case-sensitive: "md" gives "*.[mM][dD]". Characters without case, such as digits, are copied as
// they are, so "mp3" ends in a plain 3.
std::string upper_and_lower_glob(const std::string& extension) {
  std::string glob = "*.";
  for (char c : extension) {
    const auto lower = static_cast<char>(g_ascii_tolower(c));
    const auto upper = static_cast<char>(g_ascii_toupper(c));
    if (lower == upper) {
      glob += c;
    } else {
      glob += '[';
      glob += lower;
      glob += upper;
      glob += ']';
    }
  }
  return glob;
}

}  // namespace

DesktopResult open_url(const std::string& url) { return launch_default_for_uri(url.c_str()); }

DesktopResult open_file(const std::string& path) {
  // Gives null for a relative path, as a file URI needs an absolute one.
  g_autofree char* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  if (uri == nullptr) return std::unexpected("not an absolute path: " + path);
  return launch_default_for_uri(uri);
}

void reveal_files(const std::vector<std::string>& paths, std::function<void(DesktopResult)> done) {
  GVariantBuilder uris;
  g_variant_builder_init(&uris, G_VARIANT_TYPE("as"));
  for (const auto& path : paths) {
    g_autofree char* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    // Paths that have no URI form are left out without an error; the rest are still shown.
    if (uri != nullptr) g_variant_builder_add(&uris, "s", uri);
  }
  g_autoptr(GError) bus_error = nullptr;
  g_autoptr(GDBusConnection) bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &bus_error);
  if (bus == nullptr) {
    // On the normal path g_variant_new consumes the builder; here nothing does, so it has to be
    // cleared by hand.
    g_variant_builder_clear(&uris);
    done(std::unexpected(std::string(bus_error->message)));
    return;
  }
  auto* callback = new std::function<void(DesktopResult)>(std::move(done));
  g_dbus_connection_call(
      bus, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
      "org.freedesktop.FileManager1", "ShowItems", g_variant_new("(ass)", &uris, ""), nullptr,
      G_DBUS_CALL_FLAGS_NONE, -1, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        // Takes the function back from the raw pointer, so it is freed after the one call below.
        std::unique_ptr<std::function<void(DesktopResult)>> callback(
            static_cast<std::function<void(DesktopResult)>*>(data));
        g_autoptr(GError) error = nullptr;
        g_autoptr(GVariant) reply =
            g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
        (*callback)(reply ? DesktopResult{} : std::unexpected(std::string(error->message)));
      },
      callback);
}

void pick_file(GtkWindow* parent, const FileFilter& filter, const std::string& folder,
               std::function<void(std::optional<std::string>)> done) {
  // This reference keeps the dialog alive after the function returns; the response handler drops
  // it.
  GtkFileChooserNative* dialog =
      gtk_file_chooser_native_new("Open", parent, GTK_FILE_CHOOSER_ACTION_OPEN, "_Open", "_Cancel");
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  gtk_file_chooser_set_select_multiple(chooser, FALSE);
  // Without a folder the dialog would open on "Recent".
  g_autofree char* cwd = g_get_current_dir();
  gtk_file_chooser_set_current_folder(chooser, folder.empty() ? cwd : folder.c_str());
  GtkFileFilter* file_filter = gtk_file_filter_new();
  gtk_file_filter_set_name(file_filter, filter.name.c_str());
  for (const auto& extension : filter.extensions) {
    gtk_file_filter_add_pattern(file_filter, upper_and_lower_glob(extension).c_str());
  }
  gtk_file_chooser_add_filter(chooser, file_filter);  // takes the floating reference

  auto* callback = new std::function<void(std::optional<std::string>)>(std::move(done));
  g_signal_connect(
      dialog, "response", G_CALLBACK(+[](GtkNativeDialog* native, int response, gpointer data) {
        std::unique_ptr<std::function<void(std::optional<std::string>)>> callback(
            static_cast<std::function<void(std::optional<std::string>)>*>(data));
        // Stays empty on any response but accept, and also when the chosen file has no local path,
        // so done sees both as a cancel.
        std::optional<std::string> picked;
        if (response == GTK_RESPONSE_ACCEPT) {
          g_autoslist(GFile) files = gtk_file_chooser_get_files(GTK_FILE_CHOOSER(native));
          if (files != nullptr && files->next == nullptr) {
            g_autofree char* path = g_file_get_path(G_FILE(files->data));
            if (path != nullptr) picked = path;
          }
        }
        g_object_unref(native);
        (*callback)(std::move(picked));
      }),
      callback);
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
  gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

}  // namespace varnu
