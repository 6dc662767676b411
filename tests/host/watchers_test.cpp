/*
 * Exercises file watches, kept per window label, on real files in a temporary directory. Each test
 * registers counters, writes to the files and waits for the counter that should fire; where a
 * watch was replaced or forgotten, it then checks that the old counter stayed at zero.
 */
#include "services/watchers.hpp"

#include <gtest/gtest.h>

#include "burst_counter.hpp"
#include "temp_dir.hpp"

namespace varnu {
namespace {

using testing::BurstCounter;
using testing::TempDir;
using testing::write_file;

class WatchersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    write_file(first_, "a");
    write_file(second_, "b");
  }

  // Declared before the paths, whose initializers call it, and before the watchers, so that they
  // are destroyed while the directory still exists.
  TempDir dir_;
  const std::string first_ = dir_.file("first.md");
  const std::string second_ = dir_.file("second.md");
  Watchers watchers_;
};

TEST_F(WatchersTest, ASecondWatchReplacesTheFirst) {
  BurstCounter old_watch, new_watch;
  ASSERT_TRUE(watchers_.watch_file("doc-1", first_, old_watch.action()));
  ASSERT_TRUE(watchers_.watch_file("doc-1", second_, new_watch.action()));

  write_file(first_, "a2");
  write_file(second_, "b2");
  EXPECT_EQ(new_watch.wait_for(1), 1);
  EXPECT_EQ(old_watch.settled(), 0);
}

TEST_F(WatchersTest, AFailedWatchKeepsTheOneInForce) {
  BurstCounter kept, failed;
  ASSERT_TRUE(watchers_.watch_file("doc-1", first_, kept.action()));
  // The parent directory does not exist, so this watch cannot start, and the earlier one for doc-1
  // has to survive the attempt.
  const auto result =
      watchers_.watch_file("doc-1", dir_.file("missing") + "/x.md", failed.action());
  ASSERT_FALSE(result.has_value());
  EXPECT_TRUE(result.error().ends_with("No such file or directory (os error 2)")) << result.error();

  write_file(first_, "a2");
  EXPECT_EQ(kept.wait_for(1), 1);
}

TEST_F(WatchersTest, ForgettingAWindowEndsOnlyItsWatch) {
  BurstCounter closed, open;
  ASSERT_TRUE(watchers_.watch_file("doc-1", first_, closed.action()));
  ASSERT_TRUE(watchers_.watch_file("doc-2", first_, open.action()));
  watchers_.forget("doc-1");
  watchers_.forget("doc-9");  // never watched anything

  write_file(first_, "a2");
  EXPECT_EQ(open.wait_for(1), 1);
  EXPECT_EQ(closed.settled(), 0);
}

}  // namespace
}  // namespace varnu
