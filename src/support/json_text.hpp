#pragma once

#include <cstddef>
#include <expected>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace varnu {

// JSON as the bridge carries it: objects keep the order their keys were
// written in (settings and theme records have a fixed key order).
using Json = nlohmann::ordered_json;

// Compact JSON; strings that are not UTF-8 get U+FFFD instead of throwing.
inline std::string to_json_text(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The member `key` of `object`, or null when there is none. Never throws.
inline const Json* json_member(const Json& object, std::string_view key) {
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

// How a decoding error names the value it found ("integer `5`", "map", ...).
std::string describe_json_value(const Json& value);

// Parses one JSON text strictly: only white space after the value, no name
// twice in one object (the ordinary parser would keep the last silently),
// well-formed UTF-8 in strings, no NUL byte anywhere, and containers nested
// at most `max_depth` deep. Nothing here throws; every refusal is a message.
std::expected<Json, std::string> parse_strict_json(std::string_view text, std::size_t max_depth);

}  // namespace varnu
