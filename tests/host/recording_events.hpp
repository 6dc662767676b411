#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "host/events.hpp"

namespace varnu::testing {

struct SentEvent {
  std::string target;  // a window label, or "*" for every window
  std::string event;
  Json payload;
};

// Keeps every event it is given; safe to use from watch threads.
class RecordingEvents final : public EventSink {
 public:
  void send_to_window(std::string_view label, std::string_view event,
                      const Json& payload) override {
    record({std::string(label), std::string(event), payload});
  }
  void send_to_all(std::string_view event, const Json& payload) override {
    record({"*", std::string(event), payload});
  }

  std::vector<SentEvent> sent() const {
    std::lock_guard lock(mutex_);
    return sent_;
  }

  // Waits until at least `count` events have arrived; false on timeout.
  bool wait_for(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(mutex_);
    return arrived_.wait_for(lock, timeout, [&] { return sent_.size() >= count; });
  }

 private:
  void record(SentEvent event) {
    {
      std::lock_guard lock(mutex_);
      sent_.push_back(std::move(event));
    }
    arrived_.notify_all();
  }

  mutable std::mutex mutex_;
  mutable std::condition_variable arrived_;
  std::vector<SentEvent> sent_;
};

}  // namespace varnu::testing
