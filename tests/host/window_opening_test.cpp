/*
 * Tests opening a batch of reader windows through a factory that records paths instead of creating
 * windows. open_windows carries on after a failure, writes it to a stream and returns the number
 * opened, while open_paths stops at the first error and hands it back.
 */
#include "host/windows/window_opening.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace varnu {
namespace {

// A window factory that fails for paths named in `failing`.
struct FakeWindows {
  std::vector<std::optional<std::string>> opened;
  std::vector<std::string> failing;

  // The lambda holds a pointer to this object, which must therefore outlive the factory. A path in
  // the failing list returns before the push, so the record holds successes alone.
  CreateReaderWindow factory() {
    return [this](const std::optional<std::string>& path) -> std::expected<void, std::string> {
      if (path && std::ranges::find(failing, *path) != failing.end()) {
        return std::unexpected("no window for " + *path);
      }
      opened.push_back(path);
      return {};
    };
  }
};

// A missing list gives one factory call without a path, whereas the empty list passed to
// open_paths below gives no call.
TEST(OpenWindows, OpensOneEmptyWindowForNoPaths) {
  FakeWindows windows;
  std::ostringstream errors;
  EXPECT_EQ(open_windows(std::nullopt, windows.factory(), errors), 1u);
  EXPECT_EQ(windows.opened, (std::vector<std::optional<std::string>>{std::nullopt}));
  EXPECT_EQ(errors.str(), "");
}

TEST(OpenWindows, ReportsFailuresAndOpensTheRest) {
  FakeWindows windows{{}, {"/b.md"}};
  std::ostringstream errors;
  EXPECT_EQ(open_windows(PathList{"/a.md", "/b.md", "/c.md"}, windows.factory(), errors), 2u);
  EXPECT_EQ(windows.opened, (std::vector<std::optional<std::string>>{"/a.md", "/c.md"}));
  EXPECT_EQ(errors.str(), "varnu: could not open window: no window for /b.md\n");
}

TEST(OpenPaths, StopsAtTheFirstFailure) {
  FakeWindows windows{{}, {"/b.md"}};
  const auto opened = open_paths({"/a.md", "/b.md", "/c.md"}, windows.factory());
  ASSERT_FALSE(opened);
  EXPECT_EQ(opened.error(), "no window for /b.md");
  EXPECT_EQ(windows.opened, (std::vector<std::optional<std::string>>{"/a.md"}));
}

TEST(OpenPaths, PassesPathsAsReceivedAndOpensNothingForAnEmptyList) {
  FakeWindows windows;
  EXPECT_TRUE(open_paths({}, windows.factory()));
  EXPECT_TRUE(windows.opened.empty());
  EXPECT_TRUE(open_paths({"rel/../x.md", "rel/../x.md"}, windows.factory()));
  EXPECT_EQ(windows.opened,
            (std::vector<std::optional<std::string>>{"rel/../x.md", "rel/../x.md"}));
}

}  // namespace
}  // namespace varnu
