/*
 * Sends reading-position commands through a real dispatcher and checks the reply together with the
 * file left on disk. The fixture points XDG_STATE_HOME at a temporary directory, so each test
 * starts without stored positions and leaves the user's own state alone. Commands are sent as JSON
 * and the file is decoded separately, which shows that a position survives beyond the running
 * command object.
 */
#include "host/commands/position_commands.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "scoped_env.hpp"
#include "support/read_file.hpp"
#include "temp_dir.hpp"

namespace varnu {
namespace {

using testing::ScopedEnv;
using testing::TempDir;

class PositionCommandsTest : public ::testing::Test {
 protected:
  PositionCommandsTest() { commands.register_on(dispatcher); }

  CommandResult call(std::string_view name, Json args) {
    // Stands until the reply callback overwrites it, so a command that does not answer before
    // dispatch returns shows up as an error. The callback refers to this local variable and must
    // not run later.
    CommandResult result = std::unexpected("no reply");
    dispatcher.dispatch({MessageKind::command, std::string(name), std::move(args)}, "doc-1",
                        [&](CommandResult r) { result = r; });
    return result;
  }

  std::string positions_file() { return dir.file("varnu/positions.json"); }

  const Json anchor = {{"index", 3}, {"sig", "P:x"}, {"offset", 12}, {"ratio", 0.5}};
  TempDir dir;
  // Declared after dir, whose path it needs, and destroyed before it, so the variable is restored
  // while the directory is still there. It also comes before commands, which are thus made with
  // the variable already set.
  ScopedEnv state{"XDG_STATE_HOME", dir.path()};
  PositionCommands commands;
  Dispatcher dispatcher;
};

TEST_F(PositionCommandsTest, RemembersWritesAndAnswers) {
  EXPECT_EQ(call("reading_position", {{"path", "/docs/a.md"}}).value(), nullptr);
  ASSERT_EQ(call("remember_position", {{"path", "/docs/a.md"}, {"position", anchor}}).value(),
            nullptr);
  EXPECT_EQ(call("reading_position", {{"path", "/docs/a.md"}}).value(), anchor);
  // Another run of the program reads the file.
  const auto reread = ReadingPositions::decode(read_file(positions_file(), {1 << 20}).value_or(""));
  EXPECT_EQ(reread.find("/docs/a.md"), decode_reading_anchor(anchor).value());
}

TEST_F(PositionCommandsTest, StartsEmptyFromADamagedFile) {
  std::filesystem::create_directories(dir.file("varnu"));
  // Cut off inside the first entry, so the text is not valid JSON and /docs/a.md is not recovered
  // from it.
  testing::write_file(positions_file(), "{\"positions\": [{\"path\": \"/docs/a.md\",");
  EXPECT_EQ(call("reading_position", {{"path", "/docs/a.md"}}).value(), nullptr);
  ASSERT_TRUE(
      call("remember_position", {{"path", "/docs/b.md"}, {"position", anchor}}).has_value());
  EXPECT_EQ(call("reading_position", {{"path", "/docs/b.md"}}).value(), anchor);
}

TEST_F(PositionCommandsTest, RefusesRelativePathsAndMalformedPositions) {
  // A valid anchor except for its ratio, which has to lie from 0 to 1.
  Json bad_ratio = anchor;
  bad_ratio["ratio"] = 2;
  for (const Json& args :
       {Json{{"path", "a.md"}, {"position", anchor}},
        Json{{"path", "/docs/a.md"}, {"position", bad_ratio}}, Json{{"path", "/docs/a.md"}}}) {
    EXPECT_FALSE(call("remember_position", args).has_value()) << args.dump();
  }
  // The refusals happen before any write: not even an empty file is made.
  EXPECT_FALSE(std::filesystem::exists(positions_file()));
  EXPECT_EQ(call("reading_position", {{"path", "/docs/a.md"}}).value(), nullptr);
}

}  // namespace
}  // namespace varnu
