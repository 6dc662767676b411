/*
 * Finds, for a path that may not exist yet, the leading part at which existence stops. Each case
 * builds a fresh directory holding a/doc.md and compares the result with an entry below it.
 */
#include "support/paths.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "temp_dir.hpp"

namespace varnu {
namespace {

using testing::TempDir;

struct MissingCase {
  const char* name;
  const char* path;     // under the test directory, which holds a/ and a/doc.md
  const char* missing;  // the entry expected, under the test directory
};

class FirstMissingEntry : public ::testing::TestWithParam<MissingCase> {};

TEST_P(FirstMissingEntry, IsTheShortestLeadingPartThatIsNotThere) {
  TempDir dir;
  std::filesystem::create_directories(dir.file("a"));
  testing::write_file(dir.file("a/doc.md"), "# Doc\n");
  EXPECT_EQ(first_missing_entry(dir.file(GetParam().path)), dir.file(GetParam().missing));
}

// A path that exists in full comes back whole. For a/out/later.md the answer is a/out, as a is
// there and out is not. In b/../a//./later.md the dots and doubled slashes are resolved in the
// text first; otherwise the missing b would be the answer.
INSTANTIATE_TEST_SUITE_P(
    Paths, FirstMissingEntry,
    ::testing::Values(MissingCase{"existing_file", "a/doc.md", "a/doc.md"},
                      MissingCase{"missing_file", "a/later.md", "a/later.md"},
                      MissingCase{"missing_directory", "a/out/later.md", "a/out"},
                      MissingCase{"missing_directories", "b/c/d/later.md", "b"},
                      MissingCase{"dot_dot_and_slashes", "b/../a//./later.md", "a/later.md"},
                      MissingCase{"below_a_file", "a/doc.md/x.md", "a/doc.md/x.md"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace varnu
