#include "services/file_watch_filter.hpp"

#include <sys/inotify.h>

#include <ranges>
#include <vector>

#include "support/paths.hpp"

namespace varnu {
namespace {

// Reading, opening and closing (even after writing: the write itself shows
// up as a modification).
constexpr std::uint32_t kAccessEvents = IN_ACCESS | IN_OPEN | IN_CLOSE_WRITE | IN_CLOSE_NOWRITE;
// The queue overflowed, or the watch itself went away: no entry changed.
constexpr std::uint32_t kNotices = IN_Q_OVERFLOW | IN_IGNORED;

std::string parent_directory_of(std::string_view path) {
  const bool absolute = path.starts_with('/');
  std::vector<std::string_view> parts;
  for (auto part : path | std::views::split('/')) {
    std::string_view name(part.begin(), part.end());
    if (!name.empty() && name != ".") parts.push_back(name);
  }
  if (!parts.empty()) parts.pop_back();
  if (parts.empty()) return absolute || path.empty() ? "/" : ".";
  std::string directory = absolute ? "/" : "";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) directory += '/';
    directory += parts[i];
  }
  return directory;
}

}  // namespace

WatchTarget watch_target_of(std::string_view path) {
  return {parent_directory_of(path), file_name_of(path)};
}

bool ChangeFilter::matches(std::uint32_t mask, std::string_view entry_name) const {
  if ((mask & (kAccessEvents | kNotices)) != 0) return false;
  if (!target_name_) return entry_name.empty();
  return entry_name == *target_name_;
}

}  // namespace varnu
