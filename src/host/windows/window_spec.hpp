#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

// What a window is made of, as data: labels, titles and page globals.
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

inline constexpr std::string_view kSettingsLabel = "settings";
inline constexpr std::string_view kAppTitle = "Varnu";
inline constexpr std::string_view kSettingsTitle = "Settings";
inline constexpr std::string_view kSettingsPageGlobals = "window.__VARNU_PLATFORM__ = 'linux';";

std::string reader_label(unsigned long number);

// The file name of `path` as text, or "Varnu" when there is none.
std::string reader_window_title(const std::optional<std::string>& path);

// The script that sets the reader page globals before any page script runs.
// A window without a file may carry the error it shows instead.
std::string reader_page_globals(const std::optional<std::string>& path, bool show_fps,
                                const std::optional<std::string>& error = std::nullopt);

}  // namespace varnu
