#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/json_text.hpp"

namespace varnu {

// The current Omarchy theme's colours as the pages get them; every colour is
// "#rrggbb". The arrays run black, red, green, yellow, blue, magenta, cyan,
// white.
struct OmarchyTheme {
  std::string background;
  std::string foreground;
  std::array<std::string, 8> normal;
  std::array<std::string, 8> bright;
  bool light = false;

  bool operator==(const OmarchyTheme&) const = default;
};

// The theme directories to look at, in order of preference; none without a
// home directory.
std::vector<std::string> omarchy_theme_candidates(const std::optional<std::string>& home);

// The "theme" entry to watch for switches: the first candidate whose
// "current" directory exists.
std::optional<std::string> omarchy_watch_target(const std::optional<std::string>& home);

// Reads the current theme afresh. Every problem (no directory, unreadable or
// malformed files, missing or invalid required colours) gives nothing.
std::optional<OmarchyTheme> read_omarchy_theme(const std::optional<std::string>& home);

// The reading rules on the files' texts (nothing for a file that could not
// be read as UTF-8) and whether the "light.mode" marker exists. A readable
// colors.toml decides alone, even when it is malformed.
std::optional<OmarchyTheme> omarchy_theme_from_files(std::optional<std::string_view> colors_toml,
                                                     std::optional<std::string_view> alacritty_toml,
                                                     bool light_marker);

// The record as a JSON object with keys in order (background, foreground,
// normal, bright, light), or null.
Json omarchy_theme_to_json(const std::optional<OmarchyTheme>& theme);

}  // namespace varnu
