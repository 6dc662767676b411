/*
 * Covers remembered reading positions from memory to disk. ReadingPositions keeps a bounded set
 * ordered by last use, encode and decode carry it through JSON, and save_positions and
 * load_positions move that text to and from the paths derived from the environment. Loading is
 * lenient and yields whatever entries decode, while a single anchor is checked strictly. Saving
 * goes through a temporary file, so a failure leaves the earlier file intact.
 */
#include "services/positions_store.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/read_file.hpp"
#include "temp_dir.hpp"

namespace varnu {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::write_file;

// Different indexes give anchors that differ in both index and signature, so a test can tell which
// remembered value it got back. The offset and ratio are exact in binary, which makes comparing
// them with == reliable.
ReadingAnchor anchor_at(int index) {
  return {index, "P:Paragraph " + std::to_string(index), 12.5, 0.25};
}

// With room for 3, the order from oldest to newest is a, b, c. Remembering a again makes it b, c,
// a, and adding d pushes out b. Without the refresh, a would have been dropped instead.
TEST(ReadingPositions, DropsTheLeastRecentlyUsedBeyondTheCapacity) {
  ReadingPositions positions(3);
  for (const char* path : {"/a.md", "/b.md", "/c.md"}) positions.remember(path, anchor_at(1));
  positions.remember("/a.md", anchor_at(2));  // used again: now the most recent
  positions.remember("/d.md", anchor_at(3));
  EXPECT_EQ(positions.size(), 3u);
  EXPECT_EQ(positions.find("/b.md"), std::nullopt);
  EXPECT_EQ(positions.find("/a.md"), anchor_at(2));
  EXPECT_EQ(positions.find("/c.md"), anchor_at(1));
  EXPECT_EQ(positions.find("/d.md"), anchor_at(3));
}

TEST(ReadingPositions, KeepsAThousandDocuments) {
  ReadingPositions positions;
  // The inclusive bound stores 1001 documents, one more than the default capacity of 1000, so
  // exactly doc0 has to go.
  for (int i = 0; i <= 1000; ++i)
    positions.remember("/doc" + std::to_string(i) + ".md", anchor_at(i));
  EXPECT_EQ(positions.size(), 1000u);
  EXPECT_EQ(positions.find("/doc0.md"), std::nullopt);
  EXPECT_EQ(positions.find("/doc1.md"), anchor_at(1));
  EXPECT_EQ(positions.find("/doc1000.md"), anchor_at(1000));
}

TEST(ReadingPositions, TheFileKeepsEntriesValuesAndRecency) {
  ReadingPositions positions;
  positions.remember("/old.md", anchor_at(1));
  // An anchor at the edge of what is allowed: index -1 with an empty signature and a negative
  // offset, under a path with a space and non-ASCII letters.
  positions.remember("/ünï code/new.md", {-1, "", -24, 0});
  positions.remember("/mid.md", anchor_at(2));
  positions.remember("/new.md", anchor_at(3));

  // Four entries are written but only two may be kept. Decoding must therefore know the recency
  // order from the file and keep /new.md and /mid.md.
  auto decoded = ReadingPositions::decode(positions.encode(), 2);
  EXPECT_EQ(decoded.size(), 2u);
  EXPECT_EQ(decoded.find("/old.md"), std::nullopt);  // the least recent, past the capacity
  EXPECT_EQ(decoded.find("/new.md"), anchor_at(3));
  EXPECT_EQ(decoded.find("/mid.md"), anchor_at(2));

  auto whole = ReadingPositions::decode(positions.encode());
  EXPECT_EQ(whole.find("/ünï code/new.md"), (ReadingAnchor{-1, "", -24, 0}));
  // Encoding the decoded set again gives the same bytes, so the order survives along with the
  // values.
  EXPECT_EQ(whole.encode(), positions.encode());
}

struct DamagedCase {
  const char* name;
  const char* text;
  // How many entries must survive decoding.
  std::size_t kept;
};

class DamagedPositionsFile : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedPositionsFile, GivesWhatDecodesAndNeverFails) {
  EXPECT_EQ(ReadingPositions::decode(GetParam().text).size(), GetParam().kept);
}

// Damage to the document as a whole leaves nothing, but a bad entry costs only itself. In the last
// case the number 7, the relative path and the ratio of 2 are skipped, which leaves /b.md as the 1
// entry kept.
INSTANTIATE_TEST_SUITE_P(
    Positions, DamagedPositionsFile,
    ::testing::Values(
        DamagedCase{"empty", "", 0},
        DamagedCase{"cut_short", R"({"positions": [{"path": "/a.md", "ind)", 0},
        DamagedCase{"not_json", "\x89PNG\r\n", 0}, DamagedCase{"a_list", "[]", 0},
        DamagedCase{"positions_not_a_list", R"({"positions": 5})", 0},
        DamagedCase{
            "bad_entries_skipped",
            R"({"positions": [7, {"path": "relative.md", "index": 0, "sig": "", "offset": 0, "ratio": 0},
                       {"path": "/a.md", "index": 0, "sig": "", "offset": 0, "ratio": 2},
                       {"path": "/b.md", "index": 3, "sig": "P:x", "offset": 1.5, "ratio": 0.5}]})",
            1}),
    [](const auto& info) { return std::string(info.param.name); });

struct AnchorCase {
  const char* name;
  const char* json;
  bool valid;
};

class AnchorDecoding : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(AnchorDecoding, TakesOnlyWellFormedAnchors) {
  const auto decoded = decode_reading_anchor(Json::parse(GetParam().json));
  EXPECT_EQ(decoded.has_value(), GetParam().valid) << (decoded ? "" : decoded.error());
}

// The four fields must all be present with no others beside them. The index is a whole number from
// -1 up and the ratio ends at 1 inclusive, so 1 passes and 1.01 fails. The offset may be negative
// or fractional but must be a number, not a string.
INSTANTIATE_TEST_SUITE_P(
    Positions, AnchorDecoding,
    ::testing::Values(
        AnchorCase{"whole", R"({"index": 2, "sig": "P:x", "offset": -3.5, "ratio": 1})", true},
        AnchorCase{"no_blocks", R"({"index": -1, "sig": "", "offset": 0, "ratio": 0})", true},
        AnchorCase{"not_a_map", R"([2, "P:x", 0, 0])", false},
        AnchorCase{"missing_field", R"({"index": 2, "sig": "P:x", "offset": 0})", false},
        AnchorCase{"extra_field", R"({"index": 2, "sig": "P:x", "offset": 0, "ratio": 0, "x": 1})",
                   false},
        AnchorCase{"index_below_minus_one", R"({"index": -2, "sig": "", "offset": 0, "ratio": 0})",
                   false},
        AnchorCase{"fractional_index", R"({"index": 1.5, "sig": "", "offset": 0, "ratio": 0})",
                   false},
        AnchorCase{"ratio_above_one", R"({"index": 0, "sig": "", "offset": 0, "ratio": 1.01})",
                   false},
        AnchorCase{"offset_a_string", R"({"index": 0, "sig": "", "offset": "3", "ratio": 0})",
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

// Fields that are not passed in keep their value-initialised state, so a test names just the
// variables its rule depends on.
UserEnvironment environment(std::optional<std::string> home, std::optional<std::string> state,
                            std::optional<std::string> tmpdir = std::nullopt) {
  UserEnvironment made{};
  made.home = std::move(home);
  made.xdg_state_home = std::move(state);
  made.tmpdir = std::move(tmpdir);
  return made;
}

// An absolute state directory is used as it is. A relative one is ignored in favour of
// .local/state below the home directory. Without a home, varnu/ sits directly in the temporary
// directory, with no .local/state between.
TEST(PositionsPaths, FollowTheStateDirectory) {
  EXPECT_EQ(positions_paths(environment("/h", "/state")).file, "/state/varnu/positions.json");
  EXPECT_EQ(positions_paths(environment("/h", "state")).file,
            "/h/.local/state/varnu/positions.json");
  EXPECT_EQ(positions_paths(environment("/h", std::nullopt)).temporary,
            "/h/.local/state/varnu/positions.json.tmp");
  EXPECT_EQ(positions_paths(environment(std::nullopt, std::nullopt, "/t")).directory, "/t/varnu");
}

class PositionsFile : public ::testing::Test {
 protected:
  TempDir dir;
  // Built from dir, so it must stay declared after it. The real environment is not consulted here.
  PositionsPaths paths = positions_paths(environment(std::nullopt, dir.path()));
};

TEST_F(PositionsFile, IsMadeWithItsDirectoryAndReadBack) {
  ReadingPositions positions;
  positions.remember("/a.md", anchor_at(4));
  ASSERT_TRUE(save_positions(paths, positions).has_value());
  // The temporary name must be gone after a successful save.
  EXPECT_FALSE(fs::exists(paths.temporary));
  EXPECT_EQ(load_positions(paths).find("/a.md"), anchor_at(4));
}

TEST_F(PositionsFile, MissingOrUnreadableGivesNoEntries) {
  EXPECT_EQ(load_positions(paths).size(), 0u);
  fs::create_directories(paths.file);  // a directory where the file should be
  EXPECT_EQ(load_positions(paths).size(), 0u);
}

// The second save has a new entry to write, so unchanged bytes prove that the old file was not
// touched.
TEST_F(PositionsFile, AFailedSaveKeepsTheOldFile) {
  ReadingPositions positions;
  positions.remember("/a.md", anchor_at(1));
  ASSERT_TRUE(save_positions(paths, positions).has_value());
  const auto before = read_file(paths.file, {1 << 20}).value();
  // A directory occupying the temporary name makes the save fail before the real file is replaced.
  fs::create_directories(paths.temporary);  // the temporary file cannot be written
  positions.remember("/b.md", anchor_at(2));
  EXPECT_FALSE(save_positions(paths, positions).has_value());
  EXPECT_EQ(read_file(paths.file, {1 << 20}).value(), before);
}

}  // namespace
}  // namespace varnu
