#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varnu {

// Why a path with a NUL byte is refused: the system would cut it there, and
// "/etc/passwd\0.md" would name /etc/passwd.
inline constexpr std::string_view kNulInPath = "the path contains a NUL byte";

// Whether `path` can name a file as it is: it holds no NUL byte.
inline bool is_path_text(std::string_view path) {
  return path.find('\0') == std::string_view::npos;
}

// The last component of `path` when it is a plain name: trailing "/" and "."
// components are skipped; the root, an empty path and a path ending in ".."
// have none.
std::optional<std::string> file_name_of(std::string_view path);

// The path without its last component; "." for a bare relative name, "/"
// when the path has no parent. Trailing "/" and "." components are skipped.
std::string parent_directory_of(std::string_view path);

// Both follow symbolic links; any failure counts as "no".
bool path_exists(const std::string& path);
bool is_directory(const std::string& path);

// The shortest leading part of the absolute `path` that does not exist
// (following symbolic links), or the whole path when every part exists:
// the entry whose appearance brings the path nearer to existing.
std::string first_missing_entry(std::string_view absolute_path);

// Lexical normalisation of an absolute path: "." dropped, ".." removes the
// last kept component (nothing at the root); no file-system access.
std::string normalize_lexically(std::string_view absolute_path);

}  // namespace varnu
