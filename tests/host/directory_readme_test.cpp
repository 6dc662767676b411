/*
 * Checks how document_for turns a path into the document to open. A table of directory contents
 * drives one parameterised test, which builds each directory afresh and compares the chosen path
 * or the error. Two plain tests cover paths that are not directories and a link to one.
 */
#include "services/directory_readme.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "temp_dir.hpp"

namespace varnu {
namespace {

using testing::TempDir;
using testing::write_file;

struct ReadmeCase {
  std::vector<std::string> files;       // created in the directory; a trailing "/" makes a folder
  std::optional<std::string> expected;  // the name chosen, or none
};

class DirectoryReadmeTest : public ::testing::TestWithParam<ReadmeCase> {};

TEST_P(DirectoryReadmeTest, OpensTheFirstReadmeThatIsAFile) {
  TempDir dir;
  for (const auto& name : GetParam().files) {
    // A case can put a folder where a README is expected: "README.md/" is created as a directory,
    // and the choice must then pass over it to index.md.
    if (name.ends_with('/'))
      std::filesystem::create_directory(dir.file(name));
    else
      write_file(dir.file(name), "# Read me\n");
  }
  const auto document = document_for(dir.path());
  if (GetParam().expected) {
    EXPECT_EQ(document, dir.file(*GetParam().expected));
  } else {
    EXPECT_EQ(document, std::unexpected("No README in " + dir.path()));
  }
}

// Each list names the least preferred file first, so a choice by creation order would fail.
// Dropping the winner from row to row shows the order: README.md, readme.md, README.markdown,
// index.md.
INSTANTIATE_TEST_SUITE_P(
    Names, DirectoryReadmeTest,
    ::testing::Values(ReadmeCase{{"index.md", "README.markdown", "readme.md", "README.md"},
                                 "README.md"},
                      ReadmeCase{{"index.md", "README.markdown", "readme.md"}, "readme.md"},
                      ReadmeCase{{"index.md", "README.markdown"}, "README.markdown"},
                      ReadmeCase{{"index.md", "notes.md"}, "index.md"},
                      ReadmeCase{{"README.md/", "index.md"}, "index.md"},
                      ReadmeCase{{"notes.md", "README.txt", "Readme.md"}, std::nullopt},
                      ReadmeCase{{}, std::nullopt}));

TEST(DocumentFor, KeepsFilesAndMissingPathsAsTheyAre) {
  TempDir dir;
  write_file(dir.file("a.md"), "a");
  EXPECT_EQ(document_for(dir.file("a.md")), dir.file("a.md"));
  // A missing path comes back as a value, not as an error.
  EXPECT_EQ(document_for(dir.file("gone.md")), dir.file("gone.md"));
}

TEST(DocumentFor, FollowsALinkToADirectory) {
  TempDir dir;
  std::filesystem::create_directory(dir.file("real"));
  write_file(dir.file("real/README.md"), "r");
  std::filesystem::create_directory_symlink(dir.file("real"), dir.file("link"));
  // The result keeps the link's own name instead of the directory it resolves to.
  EXPECT_EQ(document_for(dir.file("link")), dir.file("link/README.md"));
}

}  // namespace
}  // namespace varnu
