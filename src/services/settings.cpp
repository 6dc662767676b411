#include "services/settings.hpp"

#include <array>
#include <limits>
#include <optional>
#include <vector>

#include "host/bridge/dispatcher.hpp"

namespace varnu {
namespace {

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
  if (value.is_number_unsigned()) {
    in_range = value.get<std::uint64_t>() <= kMax;
  } else if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    in_range = number >= 0 && number <= kMax;
  } else {
    return std::unexpected(invalid_type(value, kExpected));
  }
  if (!in_range) {
    return std::unexpected("invalid value: " + describe_json_value(value) + ", expected " +
                           std::string(kExpected));
  }
  return static_cast<std::uint32_t>(value.get<std::uint64_t>());
}

// Stores a decoded field, or names the key in the error.
template <class T>
std::expected<void, std::string> assign(T& field, std::string_view key,
                                        std::expected<T, std::string> decoded) {
  if (!decoded) return std::unexpected("key `" + std::string(key) + "`: " + decoded.error());
  field = std::move(*decoded);
  return {};
}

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

// Builds a JSON value from parser events, refusing a name that appears twice
// in one object (the ordinary parser would keep the last one silently).
class StrictBuilder final : public nlohmann::json_sax<Json> {
 public:
  bool null() override { return put(nullptr); }
  bool boolean(bool value) override { return put(value); }
  bool number_integer(number_integer_t value) override { return put(value); }
  bool number_unsigned(number_unsigned_t value) override { return put(value); }
  bool number_float(number_float_t value, const string_t&) override { return put(value); }
  bool string(string_t& value) override { return put(std::move(value)); }
  bool binary(binary_t& value) override { return put(Json::binary(std::move(value))); }

  bool start_object(std::size_t) override { return open(Json::object()); }
  bool start_array(std::size_t) override { return open(Json::array()); }
  bool end_object() override { return close(); }
  bool end_array() override { return close(); }

  bool key(string_t& name) override {
    if (open_.back()->contains(name)) {
      error_ = "duplicate key `" + name + "`";
      return false;
    }
    key_ = std::move(name);
    return true;
  }

  bool parse_error(std::size_t, const std::string&,
                   const nlohmann::detail::exception& error) override {
    // Drop the library's "[json.exception.parse_error.101] " prefix.
    std::string_view message = error.what();
    if (const auto end = message.find("] "); end != std::string_view::npos) {
      message.remove_prefix(end + 2);
    }
    error_ = message;
    return false;
  }

  Json& root() { return root_; }
  const std::string& error() const { return error_; }

 private:
  Json* place(Json value) {
    if (open_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Json& container = *open_.back();
    if (container.is_array()) {
      container.push_back(std::move(value));
      return &container.back();
    }
    return &(container[key_] = std::move(value));
  }
  bool put(Json value) {
    place(std::move(value));
    return true;
  }
  bool open(Json container) {
    open_.push_back(place(std::move(container)));
    return true;
  }
  bool close() {
    open_.pop_back();
    return true;
  }

  Json root_;
  std::vector<Json*> open_;  // the containers being filled, innermost last
  std::string key_;
  std::string error_;
};

}  // namespace

std::expected<Settings, std::string> decode_settings_text(std::string_view text) {
  // The parser takes a NUL byte for the end of its input, which would let
  // anything after one through. No JSON text holds one.
  if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
    return std::unexpected("NUL byte at offset " + std::to_string(nul));
  }
  StrictBuilder builder;
  // strict: only white space may follow the value. The lexer rejects
  // ill-formed UTF-8 and lone surrogate escapes inside strings.
  if (!Json::sax_parse(text.begin(), text.end(), &builder, Json::input_format_t::json,
                       /*strict=*/true, /*ignore_comments=*/false)) {
    return std::unexpected(builder.error());
  }
  return decode_settings(builder.root());
}

std::expected<Settings, std::string> decode_settings(const Json& value) {
  if (!value.is_object()) return std::unexpected(invalid_type(value, "a settings object"));
  Settings settings;
  for (const auto& [key, field] : value.items()) {
    if (auto decoded = decode_field(settings, key, field); !decoded) {
      return std::unexpected(decoded.error());
    }
  }
  return settings;
}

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
  return settings_to_json(settings).dump(2, ' ', /*ensure_ascii=*/false,
                                         Json::error_handler_t::replace);
}

}  // namespace varnu
