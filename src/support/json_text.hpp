#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace varnu {

// Compact JSON; strings that are not UTF-8 get U+FFFD instead of throwing.
inline std::string to_json_text(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace varnu
