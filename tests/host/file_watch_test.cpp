/*
 * Runs start_file_watch against real files and counts how often its action is called. A table of
 * save patterns, each a function that changes the directory the way an editor might, states how
 * many bursts must be reported. In each test the watch is started before the change, and the
 * counter is then awaited. The remaining tests cover deletion, links, a missing directory,
 * independent watches, and what happens to pending or running actions when a watch is dropped.
 */
#include "services/file_watch.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <future>

#include "burst_counter.hpp"
#include "temp_dir.hpp"

namespace varnu {
namespace {

using testing::BurstCounter;
using testing::TempDir;
using testing::write_file;

void append_to(const std::string& path, std::string_view bytes) {
  // Opened without O_CREAT, so the file must already exist; a wrong path fails here and does not
  // quietly make a new file.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(fd);
}

struct SaveCase {
  std::string name;
  bool document_exists_before;
  // What the editor (or anything else) does to the directory.
  std::function<void(const TempDir&, const std::string& document)> act;
  // Reports expected in total; 0 means that the change must go unnoticed.
  int bursts;
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

// A directory holding the watched document, doc.md.
class DocumentDirectory : public ::testing::Test {
 protected:
  TempDir dir;
  // Declared after dir because its initialiser uses it, and members are initialised in order of
  // declaration.
  const std::string document = dir.file("doc.md");
};

class FileWatchTest : public DocumentDirectory {
 protected:
  // Runs before the test body starts its watch, so this write is not among the changes it counts.
  void SetUp() override { write_file(document, "# old\n"); }
};

// Does not create the document by itself, because one case needs it to be absent when the watch
// starts.
class SavePatternTest : public DocumentDirectory, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SavePatternTest, IsReportedOncePerBurstAndOnlyForTheDocument) {
  const auto& c = GetParam();
  // Must come before the watch starts, or this write could be counted as a change.
  if (c.document_exists_before) write_file(document, "# old\n");
  BurstCounter counter;
  auto watch = start_file_watch(document, counter.action());
  ASSERT_TRUE(watch.has_value()) << watch.error();

  c.act(dir, document);

  if (c.bursts > 0) {
    EXPECT_EQ(counter.wait_for(c.bursts), c.bursts);
  }
  // Waiting for the expected count alone would miss a surplus report that comes later, so the
  // count is checked again once it has settled. For 0 bursts this is the only check.
  EXPECT_EQ(counter.settled(), c.bursts);
}

INSTANTIATE_TEST_SUITE_P(
    Saves, SavePatternTest,
    ::testing::Values(
        SaveCase{"WriteInPlace", true,
                 [](const TempDir&, const std::string& doc) { append_to(doc, "more\n"); }, 1},
        SaveCase{"TemporaryFileRenamedOver", true,
                 [](const TempDir& dir, const std::string& doc) {
                   write_file(dir.file(".doc.md.tmp"), "# new\n");
                   // The rename puts a different file under the watched name, so the match has to
                   // go by name and not by the file that was there at the start.
                   ASSERT_EQ(std::rename(dir.file(".doc.md.tmp").c_str(), doc.c_str()), 0);
                 },
                 1},
        SaveCase{"VimBackupThenNewFile", true,
                 [](const TempDir& dir, const std::string& doc) {
                   // For a moment no document exists. Moving it away, writing the new file and
                   // changing its mode raise several events, which must still make one report.
                   ASSERT_EQ(std::rename(doc.c_str(), dir.file("doc.md~").c_str()), 0);
                   write_file(doc, "# new\n");
                   ::chmod(doc.c_str(), 0644);
                   ::unlink(dir.file("doc.md~").c_str());
                 },
                 1},
        SaveCase{"TruncateThenWrite", true,
                 [](const TempDir&, const std::string& doc) {
                   // Two changes in quick succession, first to an empty file and then to the new
                   // text, count as one burst.
                   ASSERT_EQ(::truncate(doc.c_str(), 0), 0);
                   append_to(doc, "# new\n");
                 },
                 1},
        SaveCase{"TouchOnly", true,
                 [](const TempDir&, const std::string& doc) {
                   // Null times mean the current time, so only the attributes change and not the
                   // content.
                   ASSERT_EQ(::utimensat(AT_FDCWD, doc.c_str(), nullptr, 0), 0);
                 },
                 1},
        SaveCase{"ChmodOnly", true,
                 [](const TempDir&, const std::string& doc) {
                   ASSERT_EQ(::chmod(doc.c_str(), 0600), 0);
                 },
                 1},
        SaveCase{"DeleteAndRecreate", true,
                 [](const TempDir&, const std::string& doc) {
                   ASSERT_EQ(::unlink(doc.c_str()), 0);
                   write_file(doc, "# new\n");
                 },
                 1},
        SaveCase{"CreatedAfterTheWatch", false,
                 [](const TempDir&, const std::string& doc) { write_file(doc, "# new\n"); }, 1},
        SaveCase{"OtherFilesInTheDirectory", true,
                 [](const TempDir& dir, const std::string&) {
                   write_file(dir.file("other.md"), "x");
                   append_to(dir.file("other.md"), "y");
                   ::chmod(dir.file("other.md").c_str(), 0600);
                   // The new name begins with the document's name, so a match by prefix would
                   // wrongly count it.
                   std::rename(dir.file("other.md").c_str(), dir.file("doc.md.bak").c_str());
                   ::unlink(dir.file("doc.md.bak").c_str());
                   ::mkdir(dir.file("sub").c_str(), 0700);
                   // The same file name one level down: the watch must not reach into
                   // subdirectories.
                   write_file(dir.file("sub") + "/doc.md", "nested, not watched");
                 },
                 0},
        SaveCase{"OpenedAndReadOnly", true,
                 [](const TempDir&, const std::string& doc) {
                   char byte;
                   const int fd = ::open(doc.c_str(), O_RDONLY);
                   // Opening, reading and closing raise inotify events too, but none of them is a
                   // change.
                   ASSERT_EQ(::read(fd, &byte, 1), 1);
                   ::close(fd);
                 },
                 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(FileWatchTest, ADeletedDocumentIsReportedAndAgainWhenItReappears) {
  BurstCounter counter;
  auto watch = start_file_watch(document, counter.action());
  ASSERT_TRUE(watch.has_value()) << watch.error();

  ::unlink(document.c_str());
  ASSERT_EQ(counter.wait_for(1), 1);
  // Lets the burst of the deletion end before the file returns; otherwise both could merge into
  // one report, as in the DeleteAndRecreate case.
  EXPECT_EQ(counter.settled(std::chrono::milliseconds(300)), 1);
  write_file(document, "# back\n");
  EXPECT_EQ(counter.wait_for(2), 2);
}

TEST_F(FileWatchTest, FollowsALinkToTheDirectory) {
  ASSERT_EQ(::symlink(dir.path().c_str(), dir.file("link").c_str()), 0);
  BurstCounter counter;
  auto watch = start_file_watch(dir.file("link") + "/doc.md", counter.action());
  ASSERT_TRUE(watch.has_value()) << watch.error();
  // The change is made through the real path while the watch was given the link.
  append_to(document, "more\n");
  EXPECT_EQ(counter.wait_for(1), 1);
}

TEST_F(FileWatchTest, FailsForADirectoryThatDoesNotExist) {
  // A missing document is accepted, as CreatedAfterTheWatch shows, but its directory must exist.
  const auto watch = start_file_watch(dir.file("missing") + "/doc.md", [] {});
  ASSERT_FALSE(watch.has_value());
  EXPECT_EQ(watch.error(),
            "Could not watch " + dir.file("missing") + ": No such file or directory (os error 2)");
}

TEST_F(FileWatchTest, TwoWatchesOfOneFileAreIndependent) {
  BurstCounter first, second;
  auto first_watch = start_file_watch(document, first.action());
  auto second_watch = start_file_watch(document, second.action());
  ASSERT_TRUE(first_watch.has_value() && second_watch.has_value());

  append_to(document, "a\n");
  EXPECT_EQ(first.wait_for(1), 1);
  EXPECT_EQ(second.wait_for(1), 1);

  // Assigning an error destroys the watch held here; the second one has to go on reporting.
  first_watch = std::unexpected("dropped");
  append_to(document, "b\n");
  // Waiting for the second watch first proves that the change was noticed, so the first one's
  // unchanged count means something.
  EXPECT_EQ(second.wait_for(2), 2);
  EXPECT_EQ(first.settled(), 1);
}

TEST_F(FileWatchTest, ADroppedWatchDropsItsPendingBurst) {
  BurstCounter counter;
  {
    // The watch goes out of scope straight after the write, before the quiet gap that would end
    // the burst has passed.
    auto watch = start_file_watch(document, counter.action());
    ASSERT_TRUE(watch.has_value());
    append_to(document, "a\n");
  }
  EXPECT_EQ(counter.settled(), 0);
}

// The owner drops watches on the main thread; that must not wait for the
// watch's threads, not even for an action that is running.
TEST_F(FileWatchTest, DroppingDoesNotWaitForARunningAction) {
  // The action can outlive this test body, since dropping the watch does not wait for it. It
  // therefore shares ownership of the promise it sets and keeps its own copy of the future it
  // waits on.
  auto started = std::make_shared<std::promise<void>>();
  auto release = std::make_shared<std::promise<void>>();
  auto released = release->get_future().share();
  auto watch = start_file_watch(document, [started, released] {
    started->set_value();
    released.wait();
  });
  ASSERT_TRUE(watch.has_value());
  append_to(document, "a\n");
  // Makes sure that the action is really running, and blocked, before the watch is dropped.
  ASSERT_EQ(started->get_future().wait_for(std::chrono::seconds(5)), std::future_status::ready);

  watch = std::unexpected("dropped");  // would hang here if it joined

  release->set_value();
}

}  // namespace
}  // namespace varnu
