#pragma once

#include <expected>
#include <string>

namespace varnu {

// The whole file as UTF-8 text: invalid sequences become U+FFFD and a leading
// byte-order mark is dropped; nothing else is changed. The path is used as
// given. Blocks for as long as the read takes, so callers keep it off the
// main thread.
std::expected<std::string, std::string> read_markdown(const std::string& path);

}  // namespace varnu
