#pragma once

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>

#include "support/json_text.hpp"

namespace varnu {

enum class Appearance { light, dark };
enum class Style { clean, book, themed };
enum class ThemedSource { omarchy, fixed };

// The user's persisted settings. A default-constructed record is the one a
// first start, a missing file and a broken file all yield.
struct Settings {
  bool follow_system = true;
  Appearance appearance = Appearance::light;
  Style style = Style::clean;
  ThemedSource themed_source = ThemedSource::omarchy;
  std::string palette = "tokyo-night";  // free text: the pages know the names
  std::uint32_t font_size = 17;

  bool operator==(const Settings&) const = default;
};

// Decodes the settings file's bytes. Strict: one JSON object and only white
// space after it, no name twice in any object, every present key of the
// right type and spelling; absent keys take their defaults and unknown keys
// are ignored. Any error fails the whole record.
std::expected<Settings, std::string> decode_settings_text(std::string_view text);

// The same rules for a value that is already parsed (a command argument).
std::expected<Settings, std::string> decode_settings(const Json& value);

// The record as a JSON object, keys in file order.
Json settings_to_json(const Settings& settings);

// The file layout: the six keys in order, two-space indentation, ": ",
// non-ASCII as UTF-8, no final newline.
std::string encode_settings(const Settings& settings);

}  // namespace varnu
