/*
 * Checks that read_markdown returns a file's text, or fails with an exact message. Each table case
 * carries a function that makes its file in a fresh temporary directory and returns the path; the
 * test then reads that path and compares the result. The path is not known until then, so expected
 * errors hold a placeholder that is filled in before comparing. A pipe and a path with an invalid
 * byte have tests of their own.
 */
#include "services/documents.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <thread>

#include "temp_dir.hpp"

namespace varnu {
namespace {

using testing::TempDir;
using testing::write_file;

struct ReadCase {
  // Also the suffix of the generated test's name, so it must be unique and made of letters, digits
  // or underscores.
  std::string name;
  // Makes the file to read in the directory and returns its path.
  std::function<std::string(const TempDir&)> make;
  // The text, or the error with "<path>" standing for the path.
  std::expected<std::string, std::string> want;
  // Set where the failure comes from the file's mode, which does not hold root back.
  bool needs_permission_checks = false;
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

std::function<std::string(const TempDir&)> file_with(std::string bytes) {
  // The bytes are captured by value because the returned function runs long after this call has
  // ended.
  return [bytes](const TempDir& dir) {
    write_file(dir.file("doc.md"), bytes);
    return dir.file("doc.md");
  };
}

std::string with_path(std::string text, const std::string& path) {
  const auto at = text.find("<path>");
  // Replaces the first placeholder only; 6 is the length of "<path>". A text without one comes
  // back unchanged.
  if (at != std::string::npos) text.replace(at, 6, path);
  return text;
}

class ReadMarkdownTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadMarkdownTest, ReadsOrFailsWithTheExactText) {
  const auto& c = GetParam();
  if (c.needs_permission_checks && ::geteuid() == 0) GTEST_SKIP() << "root reads any file";
  TempDir dir;
  const std::string path = c.make(dir);
  const auto got = read_markdown(path);
  if (c.want) {
    ASSERT_TRUE(got.has_value()) << got.error();
    EXPECT_EQ(*got, *c.want);
  } else {
    ASSERT_FALSE(got.has_value()) << *got;
    EXPECT_EQ(got.error(), with_path(c.want.error(), path));
  }
}

// The byte order mark is EF BB BF, and only one at the very start is dropped. Each invalid
// sequence, a lone FF or a C3 cut off by the end, becomes EF BF BD. The literals are split before
// "b" because a hex escape takes every hex digit that follows, so "\xFFb" would be read as one
// number.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadMarkdownTest,
    ::testing::Values(
        ReadCase{"Empty", file_with(""), ""},
        ReadCase{"TextPassesThroughUntouched", file_with("# T\r\n\r\nx\ty  \n\n"),
                 "# T\r\n\r\nx\ty  \n\n"},
        ReadCase{"LeadingByteOrderMarkDropped", file_with("\xEF\xBB\xBF# Title\n"), "# Title\n"},
        ReadCase{"OnlyOneByteOrderMarkDropped", file_with("\xEF\xBB\xBF\xEF\xBB\xBFx"),
                 "\xEF\xBB\xBFx"},
        ReadCase{"ByteOrderMarkElsewhereKept", file_with("a\xEF\xBB\xBF"), "a\xEF\xBB\xBF"},
        ReadCase{"InvalidUtf8Replaced",
                 file_with("a\xFF"
                           "b\xC3"),
                 "a\xEF\xBF\xBD"
                 "b\xEF\xBF\xBD"},
        ReadCase{"LongerThanOneRead", file_with(std::string(300 * 1024, 'x') + "end"),
                 std::string(300 * 1024, 'x') + "end"},
        ReadCase{"Missing", [](const TempDir& dir) { return dir.file("absent.md"); },
                 std::unexpected("File not found: <path>")},
        ReadCase{"Directory", [](const TempDir& dir) { return dir.path(); },
                 std::unexpected("Could not read <path>: Is a directory (os error 21)")},
        ReadCase{"NulInThePath",
                 [](const TempDir& dir) {
                   // The path up to the NUL names a real file, so a reader that passed it on as a
                   // C string would return "x" where the error is wanted.
                   write_file(dir.file("doc"), "x");
                   return dir.file("doc") + std::string("\0.md", 4);
                 },
                 std::unexpected("Could not read <path>: the path contains a NUL byte")},
        ReadCase{"Device", [](const TempDir&) { return std::string("/dev/zero"); },
                 std::unexpected("Could not read <path>: not a file but a character device")},
        ReadCase{"LinkToADevice",
                 [](const TempDir& dir) {
                   std::filesystem::create_symlink("/dev/zero", dir.file("zero.md"));
                   return dir.file("zero.md");
                 },
                 std::unexpected("Could not read <path>: not a file but a character device")},
        // Sparse: as long as the bound plus one byte, without the disk space.
        ReadCase{"LargerThanTheBound",
                 [](const TempDir& dir) {
                   write_file(dir.file("huge.md"), "");
                   // 256 << 20 is 268,435,456 bytes; the extra byte takes the file just past the
                   // bound.
                   std::filesystem::resize_file(dir.file("huge.md"), (std::size_t{256} << 20) + 1);
                   return dir.file("huge.md");
                 },
                 std::unexpected("Could not read <path>: larger than 256 MB")},
        ReadCase{"Unreadable",
                 [](const TempDir& dir) {
                   // Written first, since a file with mode 0 could not be opened for writing
                   // afterwards.
                   write_file(dir.file("secret.md"), "x");
                   ::chmod(dir.file("secret.md").c_str(), 0);
                   return dir.file("secret.md");
                 },
                 std::unexpected("Could not read <path>: Permission denied (os error 13)"), true}),
    [](const auto& info) { return info.param.name; });

// As the shell hands over <(command): a pipe whose writer comes and goes.
TEST(ReadMarkdown, ReadsAPipe) {
  TempDir dir;
  const std::string fifo = dir.file("pipe.md");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opening a pipe for writing blocks until a reader opens it, so the writer needs its own thread.
  std::thread writer([&] { write_file(fifo, "# From a pipe\n"); });
  const auto got = read_markdown(fifo);
  // Joined before the assertion, which may return early: destroying a thread that is still
  // joinable ends the program.
  writer.join();
  ASSERT_TRUE(got.has_value()) << got.error();
  EXPECT_EQ(*got, "# From a pipe\n");
}

TEST(ReadMarkdown, ErrorShowsAnInvalidPathLossily) {
  TempDir dir;
  const auto got = read_markdown(dir.path() + "/bad\xFF.md");
  ASSERT_FALSE(got.has_value());
  EXPECT_EQ(got.error(), "File not found: " + dir.path() + "/bad\xEF\xBF\xBD.md");
}

}  // namespace
}  // namespace varnu
