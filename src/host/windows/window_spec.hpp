#pragma once

#include <optional>
#include <string>
#include <string_view>

// What a window is made of, as data: labels, titles and page globals.
namespace varnu {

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
