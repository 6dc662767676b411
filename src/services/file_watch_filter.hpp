#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varnu {

// What a watch of one file path observes: the directory holding it and the
// file's name there (none for the root or a path ending in "..").
struct WatchTarget {
  // The path without its last component; "." for a bare relative name (the
  // kernel resolves it against the working directory), "/" when the path has
  // no parent.
  std::string directory;
  std::optional<std::string> name;
};

WatchTarget watch_target_of(std::string_view path);

// Decides which inotify events of the watched directory are changes of the
// target: access-only events and the notifier's own notices never are; any
// other event is when its entry name equals the target's name byte for byte
// (for a target without a name: when the event carries no name).
class ChangeFilter {
 public:
  explicit ChangeFilter(std::optional<std::string> target_name)
      : target_name_(std::move(target_name)) {}

  // `entry_name` is the name the event carries, empty when it carries none.
  bool matches(std::uint32_t mask, std::string_view entry_name) const;

 private:
  std::optional<std::string> target_name_;
};

}  // namespace varnu
