/*
 * Works on paths in two ways: as text, by splitting them into components and joining these again,
 * and through stat, which asks the file system. The textual functions share one splitter, so
 * repeated slashes and "." mean the same to each.
 */
#include "support/paths.hpp"

#include <sys/stat.h>

#include <ranges>
#include <vector>

namespace varnu {
namespace {

// The views point into the caller's text, which must outlive them. "//a/./b/" gives "a" and "b";
// ".." is kept for the callers to judge.
std::vector<std::string_view> components(std::string_view path) {
  std::vector<std::string_view> parts;
  for (auto part : path | std::views::split('/')) {
    std::string_view name(part.begin(), part.end());
    if (!name.empty() && name != ".") parts.push_back(name);
  }
  return parts;
}

}  // namespace

std::optional<std::string> file_name_of(std::string_view path) {
  const auto parts = components(path);
  if (parts.empty() || parts.back() == "..") return std::nullopt;
  return std::string(parts.back());
}

std::string parent_directory_of(std::string_view path) {
  const bool absolute = path.starts_with('/');
  auto parts = components(path);
  if (!parts.empty()) parts.pop_back();
  // "/a" and "" give "/", while "a.md" gives ".".
  if (parts.empty()) return absolute || path.empty() ? "/" : ".";
  std::string directory = absolute ? "/" : "";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) directory += '/';
    directory += parts[i];
  }
  return directory;
}

bool path_exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

std::string first_missing_entry(std::string_view absolute_path) {
  const std::string path = normalize_lexically(absolute_path);
  // The search starts at 1 to step over the leading slash. "/a/b" tries "/a", then the whole path,
  // where `end` is npos and the loop returns.
  for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    std::string leading = path.substr(0, end);
    if (!path_exists(leading) || end == std::string::npos) return leading;
  }
}

bool is_directory(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string normalize_lexically(std::string_view absolute_path) {
  std::vector<std::string_view> kept;
  for (auto name : components(absolute_path)) {
    if (name == "..") {
      if (!kept.empty()) kept.pop_back();
    } else {
      kept.push_back(name);
    }
  }
  std::string normal;
  for (auto name : kept) {
    normal += '/';
    normal += name;
  }
  return normal.empty() ? "/" : normal;
}

}  // namespace varnu
