/*
 * Drives the settings commands through a dispatcher and checks three effects together: the reply,
 * the file on disk and the event sent to the windows. XDG_CONFIG_HOME points into a temporary
 * directory, and a recording sink stands in for the windows. A successful save writes and then
 * tells every window, while a refused or failed one sends nothing. Loading answers with defaults
 * when the file is bad.
 */
#include "host/commands/settings_commands.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "recording_events.hpp"
#include "scoped_env.hpp"
#include "services/settings_store.hpp"
#include "support/read_file.hpp"
#include "temp_dir.hpp"

namespace varnu {
namespace {

namespace fs = std::filesystem;
using testing::RecordingEvents;
using testing::ScopedEnv;
using testing::TempDir;

class SettingsCommandsTest : public ::testing::Test {
 protected:
  SettingsCommandsTest() { commands.register_on(dispatcher); }

  CommandResult call(std::string_view name, Json args) {
    // Kept when no reply arrives during dispatch, so a silent command fails the test with this
    // text.
    CommandResult result = std::unexpected("no reply");
    dispatcher.dispatch({MessageKind::command, std::string(name), std::move(args)}, "doc-1",
                        [&](CommandResult r) { result = r; });
    return result;
  }

  std::string settings_file() { return dir.file("varnu/settings.json"); }

  TempDir dir;
  // The member order matters: the variable needs the directory's path, and commands needs the
  // event sink. Destruction runs the other way, restoring the variable before the directory goes.
  ScopedEnv config{"XDG_CONFIG_HOME", dir.path()};
  RecordingEvents events;
  SettingsCommands commands{events};
  Dispatcher dispatcher;
};

TEST_F(SettingsCommandsTest, SaveCompletesWritesAndBroadcastsTheRecord) {
  const auto result = call("save_settings", {{"settings", {{"fontSize", 300}}}});
  ASSERT_TRUE(result.has_value()) << result.error();
  EXPECT_EQ(*result, nullptr);

  // The command passed fontSize alone, so the other fields are expected at their defaults. The
  // file, the event payload and a later load must all show this completed record, not the partial
  // argument.
  Settings expected;
  expected.font_size = 300;
  EXPECT_EQ(read_file(settings_file(), {1 << 20}).value_or(""), encode_settings(expected));
  const auto sent = events.sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].target, "*");
  EXPECT_EQ(sent[0].event, "settings-changed");
  EXPECT_EQ(sent[0].payload, Json(settings_to_json(expected)));

  EXPECT_EQ(call("load_settings", Json::object()).value(), Json(settings_to_json(expected)));
}

// A wrong value and a missing argument are both refused before anything happens. The size must be
// an unsigned 32-bit integer, hence the upper limit 4294967295 in the message.
TEST_F(SettingsCommandsTest, BadArgumentWritesAndSendsNothing) {
  const auto result = call("save_settings", {{"settings", {{"fontSize", 17.5}}}});
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error(),
            "invalid args `settings` for command `save_settings`: key `fontSize`: invalid type: "
            "floating point `17.5`, expected an integer from 0 to 4294967295");
  EXPECT_EQ(call("save_settings", Json::object()).error(),
            "command save_settings missing required key settings");
  EXPECT_FALSE(fs::exists(settings_file()));
  EXPECT_TRUE(events.sent().empty());
}

TEST_F(SettingsCommandsTest, FailedSaveSendsNothing) {
  // Makes a directory under the file's own name, so the argument is valid but the write fails. The
  // event must depend on the write having succeeded.
  fs::create_directories(settings_file());
  const auto result = call("save_settings", {{"settings", Json::object()}});
  ASSERT_FALSE(result.has_value());
  EXPECT_EQ(result.error(), "Is a directory (os error 21)");
  EXPECT_TRUE(events.sent().empty());
}

TEST_F(SettingsCommandsTest, LoadNeverFails) {
  fs::create_directories(dir.file("varnu"));
  // The style alone would be valid, but the negative size makes the whole record count as damaged,
  // so the style falls back to its default too.
  testing::write_file(settings_file(), "{\"style\": \"book\", \"fontSize\": -1}");
  EXPECT_EQ(call("load_settings", Json::object()).value(), Json(settings_to_json(Settings{})));
}

TEST_F(SettingsCommandsTest, MigrateLegacyUsesTheProcessEnvironment) {
  fs::create_directories(dir.file("pellmark"));
  testing::write_file(dir.file("pellmark/settings.json"), "{\"style\": \"book\"}");
  commands.migrate_legacy();
  // The old text arrives byte for byte; migration does not complete it with defaults as a save
  // would.
  EXPECT_EQ(read_file(settings_file(), {1 << 20}).value_or(""), "{\"style\": \"book\"}");
}

}  // namespace
}  // namespace varnu
