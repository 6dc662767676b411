/*
 * Starts file watches and keeps them in a map by window label, the mutex guarding only the map.
 */
#include "services/watchers.hpp"

namespace varnu {

std::expected<void, std::string> Watchers::watch_file(const std::string& label,
                                                      const std::string& path, BurstAction action,
                                                      BurstAction started) {
  // Started before the lock is taken: a failure returns with the map untouched.
  auto watch = start_file_watch(path, std::move(action), std::move(started));
  if (!watch) return std::unexpected(watch.error());
  std::lock_guard lock(mutex_);
  watches_.insert_or_assign(label, std::move(*watch));
  return {};
}

void Watchers::forget(const std::string& label) {
  std::lock_guard lock(mutex_);
  watches_.erase(label);
}

}  // namespace varnu
