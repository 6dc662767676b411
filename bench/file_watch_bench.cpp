// Documents and file watches, each figure against a baseline from this run:
// - from the end of a write to the watch's burst action, as the excess over
//   the quiet gap the debounce waits by design;
// - read_markdown of a 50 MB document against `cat` of it into /dev/null.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "services/documents.hpp"
#include "services/file_watch.hpp"
#include "services/file_watch_debounce.hpp"
#include "temp_dir.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using Millis = std::chrono::duration<double, std::milli>;

// Picks the value at the nearest rank: the fraction times the last index, rounded half up. With 30
// values and 0.95 that is 27.55 + 0.5 = 28.05, so index 28, the second largest. The list must not
// be empty, since size() - 1 would wrap around. Sorting works on a copy, so the caller's order is
// kept.
double percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
  return values[at];
}

// For an even count this is the upper of the two middle values, not their mean: 30 values give
// index 15.
double median(std::vector<double> values) { return percentile(std::move(values), 0.5); }

// The time of the last burst action.
class Arrival {
 public:
  // The returned action holds a pointer to this object, so the object must outlive whatever may
  // still call it.
  varnu::BurstAction action() {
    return [this] {
      std::lock_guard lock(mutex_);
      at_ = Clock::now();
      arrived_.notify_all();
    };
  }
  void reset() {
    std::lock_guard lock(mutex_);
    at_.reset();
  }
  // The predicate is tested before sleeping, so a burst that came before this call is not missed.
  // Returns nothing when three seconds pass without one.
  std::optional<Clock::time_point> wait() {
    std::unique_lock lock(mutex_);
    arrived_.wait_for(lock, std::chrono::seconds(3), [&] { return at_.has_value(); });
    return at_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::optional<Clock::time_point> at_;
};

// Rewrites the file in place, so the path stays the same inode. Without O_CREAT the file has to
// exist already.
void rewrite(const std::string& path, const std::string& text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC);
  if (fd < 0) return;
  [[maybe_unused]] auto written = ::write(fd, text.data(), text.size());
  ::close(fd);
}

void notification_latency(const varnu::testing::TempDir& dir) {
  constexpr int kWrites = 30;
  const std::string document = dir.file("doc.md");
  varnu::testing::write_file(document, "# start\n");
  // Declared ahead of the watch so that it is destroyed after it.
  Arrival arrival;
  auto watch = varnu::start_file_watch(document, arrival.action());
  if (!watch) {
    std::printf("file watch latency: could not watch: %s\n", watch.error().c_str());
    return;
  }
  std::vector<double> excess;
  for (int i = 0; i < kWrites; ++i) {
    // Cleared before the write: clearing afterwards could drop a burst that had already come.
    arrival.reset();
    rewrite(document, "# revision " + std::to_string(i) + "\n");
    const auto written = Clock::now();
    const auto arrived = arrival.wait();
    // A write whose burst never came adds no figure, so the count printed below is of bursts that
    // arrived.
    if (!arrived) continue;
    // If the quiet gap were 100 ms and the burst came 103 ms after the write, this would store 3,
    // and the total printed below would be 1.03x the gap.
    excess.push_back(Millis(*arrived - written - varnu::kQuietGap).count());
  }
  if (excess.empty()) {
    std::printf("file watch latency: no notifications arrived\n");
    return;
  }
  const double gap = Millis(varnu::kQuietGap).count();
  const double mid = median(excess), p95 = percentile(excess, 0.95);
  std::printf(
      "file watch latency, end of write to burst action, beyond the %.0f ms quiet gap "
      "(%zu writes): median %.2f ms, p95 %.2f ms (total %.3fx / %.3fx the gap)\n",
      gap, excess.size(), mid, p95, (gap + mid) / gap, (gap + p95) / gap);
}

std::string markdown_of_size(std::size_t bytes) {
  const std::string paragraph =
      "## Section\n\nSome *emphasis*, `code`, a [link](https://example.com) and "
      "accented text: caf\xC3\xA9, na\xC3\xAFve, \xE2\x80\x9Cquotes\xE2\x80\x9D.\n\n"
      "- item one\n- item two\n\n";
  std::string text;
  // The loop stops at the first paragraph that reaches the size, so the text overshoots by less
  // than one paragraph and this room is enough without reallocating.
  text.reserve(bytes + paragraph.size());
  while (text.size() < bytes) text += paragraph;
  return text;
}

double seconds_of(const std::function<void()>& work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void read_throughput(const varnu::testing::TempDir& dir) {
  constexpr std::size_t kBytes = 50 * 1024 * 1024;
  constexpr int kRuns = 7;
  const std::string document = dir.file("large.md");
  varnu::testing::write_file(document, markdown_of_size(kBytes));
  const std::string cat = "cat '" + document + "' > /dev/null";
  if (std::system(cat.c_str()) != 0) {  // also warms the page cache for both
    std::printf("read_markdown throughput: cat failed\n");
    return;
  }
  std::vector<double> reads, cats;
  std::size_t length = 0;
  for (int i = 0; i < kRuns; ++i) {
    // This time includes starting a shell and cat, not just the copying. Alternating the two
    // measurements lets a drift in machine load fall on both.
    cats.push_back(seconds_of([&] { [[maybe_unused]] int status = std::system(cat.c_str()); }));
    reads.push_back(seconds_of([&] {
      const auto text = varnu::read_markdown(document);
      // Keeps the size from the last run, and 0 in the printed line means that the last read
      // failed.
      length = text ? text->size() : 0;
    }));
  }
  const double megabytes = static_cast<double>(kBytes) / (1024.0 * 1024.0);
  const double read = median(reads), baseline = median(cats);
  std::printf(
      "read_markdown of %.0f MB (%zu bytes of text): median %.1f ms (%.0f MB/s); "
      "cat > /dev/null %.1f ms (%.0f MB/s); ratio %.2fx\n",
      megabytes, length, read * 1000, megabytes / read, baseline * 1000, megabytes / baseline,
      read / baseline);
}

}  // namespace

int main() {
  const varnu::testing::TempDir dir;
  notification_latency(dir);
  read_throughput(dir);
  return 0;
}
