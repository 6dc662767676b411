/*
 * Turns a stream of change tokens into at most one action call per burst. The loop blocks for a
 * first token, swallows later ones until the burst ends, then runs the action; tokens sent
 * meanwhile wait in the count for the next burst. That count and the closed flag are shared under
 * one mutex.
 */
#include "services/file_watch_debounce.hpp"

#include <algorithm>

namespace varnu {
namespace {

// Takes tokens until the burst is over. False when the source closed first.
bool collect_burst(TokenSource& source) {
  const auto start = source.now();
  for (;;) {
    const auto elapsed = source.now() - start;
    if (elapsed >= kBurstCap) return true;
    // At 550 ms into a burst the wait is 50 ms, not 150, so steady changes cannot stretch it past
    // the cap.
    const DebounceClock::duration limit =
        std::min<DebounceClock::duration>(kBurstCap - elapsed, kQuietGap);
    switch (source.wait_for(limit)) {
      case TokenSource::Wait::token:
        continue;
      case TokenSource::Wait::timeout:
        return true;
      case TokenSource::Wait::closed:
        return false;
    }
  }
}

}  // namespace

void run_debounce_loop(TokenSource& source, const BurstAction& action, const BurstAction& started) {
  while (source.wait() == TokenSource::Wait::token) {
    if (started) started();
    if (!collect_burst(source)) return;
    action();
  }
}

void ChangeChannel::send() {
  {
    std::lock_guard lock(mutex_);
    ++tokens_;
  }
  changed_.notify_one();
}

void ChangeChannel::close() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
  }
  changed_.notify_one();
}

TokenSource::Wait ChangeChannel::take() {
  // Needs the mutex held and ready() true: only then does a zero count mean closed.
  if (tokens_ == 0) return Wait::closed;
  --tokens_;
  return Wait::token;
}

TokenSource::Wait ChangeChannel::wait() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return ready(); });
  return take();
}

TokenSource::Wait ChangeChannel::wait_for(DebounceClock::duration limit) {
  std::unique_lock lock(mutex_);
  if (!changed_.wait_for(lock, limit, [this] { return ready(); })) return Wait::timeout;
  return take();
}

}  // namespace varnu
