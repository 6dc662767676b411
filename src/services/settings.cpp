/*
 * Converts the settings record to and from JSON, with one spelling table per enum serving both
 * directions. Text passes a strict, depth-limited parse and then decode_settings(), which starts
 * from the defaults and overwrites a field for each known key; the first error discards the whole
 * record. Encoding builds one object from all the fields and prints it.
 */
#include "services/settings.hpp"

#include <array>
#include <limits>
#include <optional>

namespace varnu {
namespace {

// The record is flat; deeper values are only ever unknown keys' values.
constexpr std::size_t kMaxSettingsDepth = 64;

template <class Enum>
struct Spelling {
  Enum value;
  std::string_view text;
};

template <class Enum, std::size_t N>
using Spellings = std::array<Spelling<Enum>, N>;

constexpr Spellings<Appearance, 2> kAppearances{{
    {Appearance::light, "light"},
    {Appearance::dark, "dark"},
}};
constexpr Spellings<Style, 3> kStyles{{
    {Style::clean, "clean"},
    {Style::book, "book"},
    {Style::themed, "themed"},
}};
constexpr Spellings<ThemedSource, 2> kThemedSources{{
    {ThemedSource::omarchy, "omarchy"},
    {ThemedSource::fixed, "fixed"},
}};

// A value without a row gets the first row's text, so a new enumerator needs a row here or it is
// saved under another one's name.
template <class Enum, std::size_t N>
std::string_view spelling_of(const Spellings<Enum, N>& table, Enum value) {
  for (const auto& spelling : table) {
    if (spelling.value == value) return spelling.text;
  }
  return table.front().text;
}

std::string invalid_type(const Json& value, std::string_view expected) {
  return "invalid type: " + describe_json_value(value) + ", expected " + std::string(expected);
}

// The list for the error grows as rows fail to match, so it is complete when the loop ends:
// "sepia" as an appearance gives "unknown variant `sepia`, expected one of `light`, `dark`". The
// match is exact, so "Dark" fails too.
template <class Enum, std::size_t N>
std::expected<Enum, std::string> decode_enum(const Spellings<Enum, N>& table, const Json& value) {
  if (!value.is_string()) return std::unexpected(invalid_type(value, "a string"));
  const auto& text = value.get_ref<const std::string&>();
  std::string expected;
  for (const auto& spelling : table) {
    if (spelling.text == text) return spelling.value;
    expected += (expected.empty() ? "`" : ", `") + std::string(spelling.text) + "`";
  }
  return std::unexpected("unknown variant `" + text + "`, expected one of " + expected);
}

std::expected<bool, std::string> decode_bool(const Json& value) {
  // Nothing is converted: 0, 1 and "true" are type errors.
  if (!value.is_boolean()) return std::unexpected(invalid_type(value, "a boolean"));
  return value.get<bool>();
}

std::expected<std::string, std::string> decode_string(const Json& value) {
  if (!value.is_string()) return std::unexpected(invalid_type(value, "a string"));
  return value.get<std::string>();
}

// Only a JSON integer counts: 17.0 and 1e1 are floating point to the parser.
std::expected<std::uint32_t, std::string> decode_font_size(const Json& value) {
  constexpr auto kMax = std::numeric_limits<std::uint32_t>::max();
  constexpr std::string_view kExpected = "an integer from 0 to 4294967295";
  bool in_range = false;
  // is_number_integer() holds for unsigned values too, so they are tested first: read as int64_t,
  // those above its maximum would wrap to negative numbers. 4294967296 is compared at full width
  // and refused, not cut to 0.
  if (value.is_number_unsigned()) {
    in_range = value.get<std::uint64_t>() <= kMax;
  } else if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    // The parser stores only negative integers as signed, but a value built in code from an int is
    // signed even when it is 17.
    in_range = number >= 0 && number <= kMax;
  } else {
    return std::unexpected(invalid_type(value, kExpected));
  }
  if (!in_range) {
    return std::unexpected("invalid value: " + describe_json_value(value) + ", expected " +
                           std::string(kExpected));
  }
  // The range check has passed, so neither the unsigned read nor the narrowing changes the number.
  return static_cast<std::uint32_t>(value.get<std::uint64_t>());
}

// Stores a decoded field, or names the key in the error.
template <class T>
std::expected<void, std::string> assign(T& field, std::string_view key,
                                        std::expected<T, std::string> decoded) {
  // T is deduced from both the field and the decoded value, so pairing a field with a decoder of
  // another type does not compile. On an error the field keeps its old value.
  if (!decoded) return std::unexpected("key `" + std::string(key) + "`: " + decoded.error());
  field = std::move(*decoded);
  return {};
}

// Each key must match the one settings_to_json() writes. A mismatch gives no error, as unknown
// keys pass, and the field would fall back to its default on the next load.
std::expected<void, std::string> decode_field(Settings& settings, const std::string& key,
                                              const Json& value) {
  if (key == "followSystem") return assign(settings.follow_system, key, decode_bool(value));
  if (key == "appearance") {
    return assign(settings.appearance, key, decode_enum(kAppearances, value));
  }
  if (key == "style") return assign(settings.style, key, decode_enum(kStyles, value));
  if (key == "themedSource") {
    return assign(settings.themed_source, key, decode_enum(kThemedSources, value));
  }
  if (key == "palette") return assign(settings.palette, key, decode_string(value));
  if (key == "fontSize") return assign(settings.font_size, key, decode_font_size(value));
  return {};  // unknown keys are ignored and not kept
}

}  // namespace

std::expected<Settings, std::string> decode_settings_text(std::string_view text) {
  // Repeated names can only be caught during the parse, because a Json object holds each name
  // once.
  auto value = parse_strict_json(text, kMaxSettingsDepth);
  if (!value) return std::unexpected(value.error());
  return decode_settings(*value);
}

std::expected<Settings, std::string> decode_settings(const Json& value) {
  if (!value.is_object()) return std::unexpected(invalid_type(value, "a settings object"));
  // Absent keys keep these defaults: {"fontSize": 20} changes the size alone and {} changes
  // nothing. With {"fontSize": 20, "style": "x"} the caller gets only the error, not the size.
  Settings settings;
  for (const auto& [key, field] : value.items()) {
    if (auto decoded = decode_field(settings, key, field); !decoded) {
      return std::unexpected(decoded.error());
    }
  }
  return settings;
}

// Each inner pair starts with a string, which is what makes the list an object and not an array.
Json settings_to_json(const Settings& settings) {
  return {
      {"followSystem", settings.follow_system},
      {"appearance", spelling_of(kAppearances, settings.appearance)},
      {"style", spelling_of(kStyles, settings.style)},
      {"themedSource", spelling_of(kThemedSources, settings.themed_source)},
      {"palette", settings.palette},
      {"fontSize", settings.font_size},
  };
}

std::string encode_settings(const Settings& settings) {
  // The palette is free text, so it may hold bytes that are not UTF-8; they are written as U+FFFD
  // where the default handler would throw.
  return settings_to_json(settings).dump(2, ' ', /*ensure_ascii=*/false,
                                         Json::error_handler_t::replace);
}

}  // namespace varnu
