#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varnu {

// The last component of `path` when it is a plain name: trailing "/" and "."
// components are skipped; the root, an empty path and a path ending in ".."
// have none.
std::optional<std::string> file_name_of(std::string_view path);

// Lexical normalisation of an absolute path: "." dropped, ".." removes the
// last kept component (nothing at the root); no file-system access.
std::string normalize_lexically(std::string_view absolute_path);

}  // namespace varnu
