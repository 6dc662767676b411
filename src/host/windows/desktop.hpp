#pragma once

#include <gtk/gtk.h>

#include <expected>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The desktop's facilities offered to pages: default handlers, the file
// manager and the native file dialog.
namespace varnu {

using DesktopResult = std::expected<void, std::string>;

// Opens a URL with the desktop's default handler.
DesktopResult open_url(const std::string& url);
// Opens a local file with the desktop's default application.
DesktopResult open_file(const std::string& path);
// Shows files in the file manager (org.freedesktop.FileManager1.ShowItems).
void reveal_files(const std::vector<std::string>& paths, std::function<void(DesktopResult)> done);

struct FileFilter {
  std::string name;
  std::vector<std::string> extensions;
};

// Native single-selection open dialog starting in `folder` (the working
// directory when empty); nullopt when cancelled.
void pick_file(GtkWindow* parent, const FileFilter& filter, const std::string& folder,
               std::function<void(std::optional<std::string>)> done);

}  // namespace varnu
