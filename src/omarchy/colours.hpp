#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varnu {

// A colour written in a theme file: trimmed of Unicode white space, one
// leading "#" (or else one "0x"), then exactly six hex digits. Returns
// "#rrggbb" in lower case, or nothing for anything else ("#abc" included).
std::optional<std::string> parse_colour(std::string_view text);

// a + (b - a) * t per channel, rounded half away from zero and clamped.
// Both colours are "#rrggbb" as parse_colour returns them.
std::string mix_colours(std::string_view a, std::string_view b, double t);

// Relative luminance above one half (exactly one half is dark).
bool is_light_colour(std::string_view colour);

}  // namespace varnu
