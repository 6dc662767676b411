/*
 * Runs collect_paths over a table of argument lists, each with a working directory and the exact
 * list of paths expected. One test body serves the whole table, so a new rule needs only a new
 * row.
 */
#include "host/command_line.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace varnu {
namespace {

struct Case {
  std::vector<std::string> args;  // without the program name
  std::string cwd;
  // nullopt stands for no paths at all, as when only options are given.
  std::optional<PathList> expected;
};

class CollectPathsTest : public testing::TestWithParam<Case> {};

TEST_P(CollectPathsTest, TurnsArgumentsIntoPaths) {
  const Case& c = GetParam();
  // The program name goes first, and no row expects it back as a path.
  std::vector<std::string> argv{"varnu"};
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  EXPECT_EQ(collect_paths(argv, c.cwd), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, CollectPathsTest,
    testing::Values(
        Case{{}, "/home/u", std::nullopt}, Case{{"--help", "-"}, "/home/u", std::nullopt},
        Case{{"a.md", "../b.md"}, "/home/u/docs", PathList{"/home/u/docs/a.md", "/home/u/b.md"}},
        Case{{"/abs/x.md"}, "/home/u", PathList{"/abs/x.md"}},
        Case{{"file:///tmp/My%20Notes.md"}, "/home/u", PathList{"/tmp/My Notes.md"}},
        Case{{"file://"}, "/home/u", PathList{"/home/u"}},
        Case{{"file://localhost/tmp/a.md"}, "/w", PathList{"/w/localhost/tmp/a.md"}},
        Case{{"file:/x.md"}, "/w", PathList{"/w/file:/x.md"}},
        Case{{""}, "/home/u", PathList{"/home/u"}},
        Case{{"a.md", "a.md"}, "/w", PathList{"/w/a.md", "/w/a.md"}},
        Case{{"./x/../y/./z.md"}, "/w", PathList{"/w/y/z.md"}},
        Case{{"../../../../x.md"}, "/w", PathList{"/x.md"}},
        Case{{"dir/"}, "/w", PathList{"/w/dir"}},
        Case{{"file:///tmp/%C3%A9t%C3%A9.md"}, "/w", PathList{"/tmp/\xC3\xA9t\xC3\xA9.md"}},
        Case{{"file:///tmp/%FF.md"}, "/w", PathList{"/tmp/\xEF\xBF\xBD.md"}},
        Case{{"100%.md"}, "/w", PathList{"/w/100%.md"}},
        Case{{"-x", "--", "-a.md", "--", "b.md"}, "/w", PathList{"/w/-a.md", "/w/--", "/w/b.md"}},
        Case{{"--"}, "/w", std::nullopt}));

}  // namespace
}  // namespace varnu
