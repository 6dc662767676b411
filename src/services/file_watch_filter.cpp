#include "services/file_watch_filter.hpp"

#include <sys/inotify.h>

#include "support/paths.hpp"

namespace varnu {
namespace {

// Reading, opening and closing (even after writing: the write itself shows
// up as a modification).
constexpr std::uint32_t kAccessEvents = IN_ACCESS | IN_OPEN | IN_CLOSE_WRITE | IN_CLOSE_NOWRITE;
// The queue overflowed, or the watch itself went away: no entry changed.
constexpr std::uint32_t kNotices = IN_Q_OVERFLOW | IN_IGNORED;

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
