#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace varnu {

// JSON as the bridge carries it: objects keep the order their keys were
// written in (settings and theme records have a fixed key order).
using Json = nlohmann::ordered_json;

// Compact JSON; strings that are not UTF-8 get U+FFFD instead of throwing.
inline std::string to_json_text(const Json& value) {
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace varnu
