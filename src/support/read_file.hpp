#pragma once

#include <expected>
#include <string>

namespace varnu {

// The whole contents of a file, or the errno of the step that failed
// (a directory fails with EISDIR).
std::expected<std::string, int> read_file(const std::string& path);

}  // namespace varnu
