#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>

#include "services/file_watch.hpp"

namespace varnu {

using DebounceClock = std::chrono::steady_clock;

// A burst ends after this long without a change...
inline constexpr std::chrono::milliseconds kQuietGap{150};
// ...or this long after its first change, whichever comes first.
inline constexpr std::chrono::milliseconds kBurstCap{600};

// Where the debounce loop takes its change tokens and its time from.
class TokenSource {
 public:
  enum class Wait { token, timeout, closed };

  virtual ~TokenSource() = default;
  // Blocks until a token arrives (token) or the sender is gone (closed).
  virtual Wait wait() = 0;
  // As wait(), giving up after `limit` (timeout).
  virtual Wait wait_for(DebounceClock::duration limit) = 0;
  virtual DebounceClock::time_point now() const = 0;
};

// Runs `action` once per burst of tokens until the source closes; a source
// that closes during a burst ends the loop without running it. `started`,
// when given, runs as each burst's first token arrives.
void run_debounce_loop(TokenSource& source, const BurstAction& action,
                       const BurstAction& started = {});

// An unbounded channel of bare change tokens between one sender and one
// receiver. Tokens sent before close() are still received.
class ChangeChannel final : public TokenSource {
 public:
  void send();
  void close();

  Wait wait() override;
  Wait wait_for(DebounceClock::duration limit) override;
  DebounceClock::time_point now() const override { return DebounceClock::now(); }

 private:
  bool ready() const { return tokens_ > 0 || closed_; }
  Wait take();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t tokens_ = 0;
  bool closed_ = false;
};

}  // namespace varnu
