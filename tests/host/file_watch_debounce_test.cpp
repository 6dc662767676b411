#include "services/file_watch_debounce.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <thread>
#include <vector>

namespace varnu {
namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

// Tokens that arrive at given times on a clock that only moves when the loop
// waits (or when the action says it took time). No real waiting.
class ScriptedTokens final : public TokenSource {
 public:
  ScriptedTokens(std::vector<milliseconds> arrivals, milliseconds close_at)
      : arrivals_(std::move(arrivals)), close_at_(close_at) {}

  Wait wait() override { return next(std::nullopt); }
  Wait wait_for(DebounceClock::duration limit) override { return next(now_ + limit); }
  DebounceClock::time_point now() const override { return DebounceClock::time_point(now_); }

  milliseconds elapsed() const { return std::chrono::duration_cast<milliseconds>(now_); }
  void spend(milliseconds time) { now_ += time; }

 private:
  Wait next(std::optional<DebounceClock::duration> deadline) {
    // Tokens sent before the channel closed are still received.
    const bool token = next_ < arrivals_.size() && arrivals_[next_] < close_at_;
    const DebounceClock::duration at =
        std::max<DebounceClock::duration>(now_, token ? arrivals_[next_] : close_at_);
    if (deadline && at > *deadline) {
      now_ = *deadline;
      return Wait::timeout;
    }
    now_ = at;
    if (!token) return Wait::closed;
    ++next_;
    return Wait::token;
  }

  std::vector<milliseconds> arrivals_;
  milliseconds close_at_;
  std::size_t next_ = 0;
  DebounceClock::duration now_{0};
};

std::vector<milliseconds> every(milliseconds step, int count, milliseconds from = 0ms) {
  std::vector<milliseconds> times;
  for (int i = 0; i < count; ++i) times.push_back(from + step * i);
  return times;
}

// The times at which the loop ran its action.
std::vector<milliseconds> bursts(ScriptedTokens& tokens, milliseconds action_takes = 0ms) {
  std::vector<milliseconds> at;
  run_debounce_loop(tokens, [&] {
    at.push_back(tokens.elapsed());
    tokens.spend(action_takes);
  });
  return at;
}

using Times = std::vector<milliseconds>;

TEST(DebounceLoop, OneChangeIsReportedAfterTheQuietGap) {
  ScriptedTokens tokens({100ms}, 10s);
  EXPECT_EQ(bursts(tokens), Times{250ms});
}

TEST(DebounceLoop, ChangesCloserThanTheGapAreOneBurstEndingAfterTheLast) {
  ScriptedTokens tokens({0ms, 100ms, 240ms}, 10s);
  EXPECT_EQ(bursts(tokens), Times{390ms});
}

TEST(DebounceLoop, ABurstIsCutAtTheCapAfterItsFirstChange) {
  ScriptedTokens tokens(every(70ms, 10), 10s);  // 0 to 630 ms
  // Without the cap this would be one action at 780 ms.
  EXPECT_EQ(bursts(tokens), (Times{600ms, 780ms}));
}

TEST(DebounceLoop, ChangesWithoutPauseAreReportedAboutEveryCap) {
  ScriptedTokens tokens(every(90ms, 23), 10s);  // 0 to 1980 ms
  // Each burst starts at the first change after the last action; the last one
  // ends a quiet gap after the changes stop.
  EXPECT_EQ(bursts(tokens), (Times{600ms, 1230ms, 1860ms, 2130ms}));
}

TEST(DebounceLoop, AGapEndsTheBurstAndTheNextChangeStartsAnother) {
  ScriptedTokens tokens({0ms, 400ms}, 10s);
  EXPECT_EQ(bursts(tokens), (Times{150ms, 550ms}));
}

TEST(DebounceLoop, ClosingWhileWaitingEndsWithoutAnAction) {
  ScriptedTokens tokens({}, 1s);
  EXPECT_EQ(bursts(tokens), Times{});
  EXPECT_EQ(tokens.elapsed(), 1s);
}

TEST(DebounceLoop, ClosingDuringABurstEndsWithoutItsAction) {
  ScriptedTokens tokens({0ms, 100ms}, 200ms);
  EXPECT_EQ(bursts(tokens), Times{});
  EXPECT_EQ(tokens.elapsed(), 200ms);
}

TEST(DebounceLoop, ChangesDuringTheActionStartTheNextBurst) {
  // The first action runs at 150 ms and takes until 350 ms; the change at
  // 200 ms is waiting then and starts a burst of its own.
  ScriptedTokens tokens({0ms, 200ms}, 10s);
  EXPECT_EQ(bursts(tokens, 200ms), (Times{150ms, 500ms}));
}

TEST(DebounceLoop, EachBurstStartsAsItsFirstChangeComes) {
  // Bursts of close changes, bursts cut at the cap, and a burst closed before its end.
  struct Case {
    std::vector<milliseconds> arrivals;
    milliseconds close_at;
    Times starts;
    Times ends;
  };
  for (const auto& [arrivals, close_at, starts, ends] : {
           Case{{100ms, 200ms, 600ms}, 10s, {100ms, 600ms}, {350ms, 750ms}},
           Case{every(70ms, 10), 10s, {0ms, 630ms}, {600ms, 780ms}},
           Case{{0ms, 400ms}, 450ms, {0ms, 400ms}, {150ms}},
       }) {
    ScriptedTokens tokens(arrivals, close_at);
    Times started;
    Times ended;
    run_debounce_loop(
        tokens, [&] { ended.push_back(tokens.elapsed()); },
        [&] { started.push_back(tokens.elapsed()); });
    EXPECT_EQ(started, starts);
    EXPECT_EQ(ended, ends);
  }
}

TEST(ChangeChannel, DeliversEveryTokenSentBeforeItClosed) {
  ChangeChannel channel;
  channel.send();
  channel.send();
  channel.close();
  EXPECT_EQ(channel.wait(), TokenSource::Wait::token);
  EXPECT_EQ(channel.wait_for(1h), TokenSource::Wait::token);
  EXPECT_EQ(channel.wait(), TokenSource::Wait::closed);
  EXPECT_EQ(channel.wait_for(1h), TokenSource::Wait::closed);
}

TEST(ChangeChannel, TimesOutWhenNothingComes) {
  ChangeChannel channel;
  EXPECT_EQ(channel.wait_for(1ms), TokenSource::Wait::timeout);
}

TEST(ChangeChannel, WakesAWaitingReceiver) {
  ChangeChannel channel;
  std::jthread sender([&] {
    channel.send();
    channel.close();
  });
  EXPECT_EQ(channel.wait(), TokenSource::Wait::token);
  EXPECT_EQ(channel.wait(), TokenSource::Wait::closed);
}

}  // namespace
}  // namespace varnu
