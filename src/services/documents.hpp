#pragma once

#include <expected>
#include <string>

namespace varnu {

// The whole file as UTF-8 text: invalid sequences become U+FFFD and a leading
// byte-order mark is dropped; nothing else is changed. The path is used as
// given. Regular files and pipes are read, up to 256 MB; devices, sockets,
// larger files and a path with a NUL byte fail with a clear error. Blocks for
// as long as the read takes, so callers keep it off the main thread.
std::expected<std::string, std::string> read_markdown(const std::string& path);

}  // namespace varnu
