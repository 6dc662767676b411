#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "services/file_watch.hpp"

namespace varnu::testing {

// Counts the bursts a watch reports. Its actions share the count, so a
// watch thread that outlives the test touches nothing freed.
class BurstCounter {
 public:
  BurstAction action() const {
    return [state = state_] {
      std::lock_guard lock(state->mutex);
      ++state->count;
      state->changed.notify_all();
    };
  }

  // The count once it has reached `count`, or when `limit` is up.
  int wait_for(int count, std::chrono::milliseconds limit = std::chrono::seconds(5)) const {
    std::unique_lock lock(state_->mutex);
    state_->changed.wait_for(lock, limit, [&] { return state_->count >= count; });
    return state_->count;
  }

  // The count after `quiet` more time: long enough for a pending burst to
  // end and be reported.
  int settled(std::chrono::milliseconds quiet = std::chrono::milliseconds(500)) const {
    return wait_for(1 << 30, quiet);
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable changed;
    int count = 0;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace varnu::testing
