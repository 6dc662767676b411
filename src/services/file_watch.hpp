#pragma once

#include <expected>
#include <functional>
#include <memory>
#include <string>

namespace varnu {

// Runs on the watch's own thread, once per burst of changes.
using BurstAction = std::function<void()>;

// A live, non-recursive watch of a file's directory, filtered by the file's
// name and debounced. Dropping it stops the directory watch; its threads end
// by themselves and are never joined.
class FileWatch {
 public:
  FileWatch(FileWatch&&) noexcept;
  FileWatch& operator=(FileWatch&&) noexcept;
  ~FileWatch();

  struct Notifier;  // the inotify instance and its reader thread

 private:
  friend std::expected<FileWatch, std::string> start_file_watch(const std::string& path,
                                                                BurstAction action,
                                                                BurstAction started);
  explicit FileWatch(std::unique_ptr<Notifier> notifier);
  std::unique_ptr<Notifier> notifier_;
};

// `action` runs once a burst of changes is over; `started`, when given, as
// its first change comes, for work worth beginning before the burst ends.
std::expected<FileWatch, std::string> start_file_watch(const std::string& path, BurstAction action,
                                                       BurstAction started = {});

}  // namespace varnu
