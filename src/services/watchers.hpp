#pragma once

#include <expected>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "services/file_watch.hpp"

namespace varnu {

// The document watches: at most one per window label.
class Watchers {
 public:
  // Watches `path` for `label` (the actions as start_file_watch takes them).
  // The label's earlier watch is replaced only when the new one was made; on
  // failure it stays in force.
  std::expected<void, std::string> watch_file(const std::string& label, const std::string& path,
                                              BurstAction action, BurstAction started = {});
  // Drops the label's watch, if it has one.
  void forget(const std::string& label);

 private:
  // Dropping a watch under the lock is fine: it only signals its threads.
  std::mutex mutex_;
  std::map<std::string, FileWatch, std::less<>> watches_;
};

}  // namespace varnu
