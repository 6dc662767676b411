/*
 * Checks the two pure steps behind a file watch: splitting a path into the directory to watch and
 * the name to look for, and deciding whether an inotify event concerns that name. Both run on
 * tables of plain values, so no file or real watch is needed. Further tests cover names that
 * differ only in their bytes and targets that have no name.
 */
#include "services/file_watch_filter.hpp"

#include <gtest/gtest.h>
#include <sys/inotify.h>

namespace varnu {
namespace {

struct TargetCase {
  std::string path;
  std::string directory;
  // Empty when the path does not end in a file name, as with "/".
  std::optional<std::string> name;
};

void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.path; }

class WatchTargetTest : public ::testing::TestWithParam<TargetCase> {};

TEST_P(WatchTargetTest, SplitsDirectoryAndName) {
  const auto& c = GetParam();
  const auto target = watch_target_of(c.path);
  EXPECT_EQ(target.directory, c.directory) << c.path;
  EXPECT_EQ(target.name, c.name) << c.path;
}

// Repeated and trailing slashes and "." parts disappear, so "/home//a/./doc.md" gives "/home/a"
// and "doc.md". A bare name gets "." as its directory. A final ".." is not resolved: it leaves
// "/home/a" with no name.
INSTANTIATE_TEST_SUITE_P(Paths, WatchTargetTest,
                         ::testing::Values(TargetCase{"/home/a/doc.md", "/home/a", "doc.md"},
                                           TargetCase{"/doc.md", "/", "doc.md"},
                                           TargetCase{"/home/a/doc.md/", "/home/a", "doc.md"},
                                           TargetCase{"/home//a/./doc.md", "/home/a", "doc.md"},
                                           TargetCase{"doc.md", ".", "doc.md"},
                                           TargetCase{"notes/doc.md", "notes", "doc.md"},
                                           TargetCase{"/home/a/..", "/home/a", std::nullopt},
                                           TargetCase{"/", "/", std::nullopt},
                                           TargetCase{"", "/", std::nullopt}));

struct EventCase {
  std::string what;
  std::uint32_t mask;
  std::string entry_name;
  bool counts;
};

void PrintTo(const EventCase& c, std::ostream* os) { *os << c.what; }

class ChangeFilterTest : public ::testing::TestWithParam<EventCase> {};

TEST_P(ChangeFilterTest, CountsChangesOfTheTargetOnly) {
  const auto& c = GetParam();
  EXPECT_EQ(ChangeFilter("doc.md").matches(c.mask, c.entry_name), c.counts) << c.what;
}

// Events count by kind and by exact name. Closing after a write does not count, as the write
// itself already raises IN_MODIFY. IN_ISDIR comes as an extra bit beside the kind, so the mask has
// to be tested by bits and not for equality.
INSTANTIATE_TEST_SUITE_P(
    Events, ChangeFilterTest,
    ::testing::Values(EventCase{"modified", IN_MODIFY, "doc.md", true},
                      EventCase{"attributes", IN_ATTRIB, "doc.md", true},
                      EventCase{"created", IN_CREATE, "doc.md", true},
                      EventCase{"deleted", IN_DELETE, "doc.md", true},
                      EventCase{"renamed away", IN_MOVED_FROM, "doc.md", true},
                      EventCase{"renamed over", IN_MOVED_TO, "doc.md", true},
                      EventCase{"opened", IN_OPEN, "doc.md", false},
                      EventCase{"read", IN_ACCESS, "doc.md", false},
                      EventCase{"closed after writing", IN_CLOSE_WRITE, "doc.md", false},
                      EventCase{"closed after reading", IN_CLOSE_NOWRITE, "doc.md", false},
                      EventCase{"another file", IN_MODIFY, "other.md", false},
                      EventCase{"a longer name", IN_MODIFY, "doc.md~", false},
                      EventCase{"a name that differs in case", IN_MODIFY, "Doc.md", false},
                      EventCase{"the directory itself", IN_DELETE_SELF, "", false},
                      EventCase{"a directory of that name", IN_CREATE | IN_ISDIR, "doc.md", true},
                      EventCase{"queue overflow", IN_Q_OVERFLOW, "", false}));

TEST(ChangeFilter, NamesAreComparedAsBytes) {
  // Here the accented letter is one code point, C3 A9; below it is a plain "e" followed by the
  // combining accent CC 81. They look alike but are two different file names.
  const ChangeFilter filter(std::string("caf\xC3\xA9.md"));
  EXPECT_TRUE(filter.matches(IN_MODIFY, "caf\xC3\xA9.md"));
  EXPECT_FALSE(filter.matches(IN_MODIFY, "cafe\xCC\x81.md"));  // the same text, decomposed
}

TEST(ChangeFilter, TargetWithoutANameMatchesEventsWithoutOne) {
  const ChangeFilter filter(std::nullopt);
  EXPECT_TRUE(filter.matches(IN_DELETE_SELF, ""));
  EXPECT_TRUE(filter.matches(IN_ATTRIB | IN_ISDIR, ""));
  EXPECT_FALSE(filter.matches(IN_MODIFY, "doc.md"));
  // The empty entry name would match here, so an overflow has to be turned down by its mask.
  EXPECT_FALSE(filter.matches(IN_Q_OVERFLOW, ""));
}

}  // namespace
}  // namespace varnu
