#pragma once

#include <expected>
#include <string>

namespace varnu {

// The document to open for `path`: the path itself, or for a directory its
// README, the first of README.md, readme.md, README.markdown and index.md
// that is a file. A directory without one gives "No README in DIR".
std::expected<std::string, std::string> document_for(const std::string& path);

}  // namespace varnu
