/*
 * Holds theme file texts, whole and deliberately damaged, together with the theme that the whole
 * Alacritty text should yield. The Alacritty text is cut into three pieces, so that a variant can
 * leave one out; other variants are made by replacing one line of the joined text. The constants
 * are inline, so all the tests that include them share one copy.
 */
#pragma once

#include <string>
#include <string_view>

#include "omarchy/theme.hpp"

// Theme files in the shape Omarchy themes ship them.
namespace varnu::testing::omarchy_fixtures {

inline constexpr std::string_view kBlackWhiteColors = R"(background = "#000000"
foreground = "#ffffff"
)";

inline constexpr std::string_view kTokyoNightColors = R"(# Tokyo Night
accent = "#7aa2f7"
cursor = "#c0caf5"
foreground = "#a9b1d6"
background = "#1a1b26"
selection_foreground = "#c0caf5"
selection_background = "#7aa2f7"
lighter_background = "#24283b"
dark_foreground = "#565f89"
muted = "#444b6a"

red = "#f7768e"
green = "#9ece6a"
yellow = "#e0af68"
blue = "#7aa2f7"
magenta = "#ad8ee6"
cyan = "#449dab"

bright_red = "#ff7a93"
bright_green = "#b9f27c"
bright_yellow = "#ff9e64"
bright_blue = "#7da6ff"
bright_magenta = "#bb9af7"
bright_cyan = "#0db9d7"
bright_foreground = "#c0caf5"

# Not read: normal white is the foreground, bright black the dim colour.
black = "#32344a"
white = "#787c99"
bright_black = "#444b6a"
bright_white = "#acb0d0"
)";

inline constexpr std::string_view kAlacrittyPrimary = R"([colors.primary]
background = '#1a1b26'
foreground = '#a9b1d6'

[colors.cursor]
cursor = '#c0caf5'

[colors.selection]
background = '#7aa2f7'
)";

inline constexpr std::string_view kAlacrittyNormal = R"(
[colors.normal]
black = '#32344a'
red = '#f7768e'
green = '#9ece6a'
yellow = '#e0af68'
blue = '#7aa2f7'
magenta = '#ad8ee6'
cyan = '#449dab'
white = '#787c99'
)";

inline constexpr std::string_view kAlacrittyBright = R"(
[colors.bright]
black = '#444b6a'
red = '#ff7a93'
green = '#b9f27c'
yellow = '#ff9e64'
blue = '#7da6ff'
magenta = '#bb9af7'
cyan = '#0db9d7'
white = '#acb0d0'

[window]
padding.x = 14
padding.y = 14
)";

// Replaces the first match and returns the text unchanged when there is none. The variants below
// therefore depend on their `from` strings matching the pieces above to the letter, quotes and
// spacing included.
inline std::string replace_once(std::string_view text, std::string_view from, std::string_view to) {
  std::string result(text);
  if (const auto at = result.find(from); at != std::string::npos)
    result.replace(at, from.size(), to);
  return result;
}

// Has to stand before the variants made from it, since they read it while they are being
// initialised.
inline const std::string kTokyoNightAlacritty =
    std::string(kAlacrittyPrimary) + std::string(kAlacrittyNormal) + std::string(kAlacrittyBright);
inline const std::string kAlacrittyWithoutBright =
    std::string(kAlacrittyPrimary) + std::string(kAlacrittyNormal);
// This value occurs in the normal table alone, so the bright cyan stays.
inline const std::string kAlacrittyWithoutNormalCyan =
    replace_once(kTokyoNightAlacritty, "cyan = '#449dab'", "");
// Five hex digits, one too few.
inline const std::string kAlacrittyWithInvalidNormalRed =
    replace_once(kTokyoNightAlacritty, "red = '#f7768e'", "red = '#f7768'");
// Eight hex digits and no `#`; the normal table stays valid.
inline const std::string kAlacrittyWithInvalidBrightRed =
    replace_once(kTokyoNightAlacritty, "red = '#ff7a93'", "red = 'ff7a93ff'");
// Catppuccin Latte's background: a light theme by luminance alone.
inline const std::string kLatteAlacritty =
    replace_once(kTokyoNightAlacritty, "background = '#1a1b26'", "background = '#eff1f5'");

// Must agree with the Alacritty pieces above. The arrays run in the order black, red, green,
// yellow, blue, magenta, cyan, white, and `light` is false because the background is dark and no
// marker is assumed.
inline OmarchyTheme tokyo_night_alacritty_theme() {
  return {
      .background = "#1a1b26",
      .foreground = "#a9b1d6",
      .normal = {"#32344a", "#f7768e", "#9ece6a", "#e0af68", "#7aa2f7", "#ad8ee6", "#449dab",
                 "#787c99"},
      .bright = {"#444b6a", "#ff7a93", "#b9f27c", "#ff9e64", "#7da6ff", "#bb9af7", "#0db9d7",
                 "#acb0d0"},
      .light = false,
  };
}

}  // namespace varnu::testing::omarchy_fixtures
