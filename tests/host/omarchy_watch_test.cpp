/*
 * Checks that pointing the `theme` link at another theme sends one event, and that edits inside
 * the linked theme send none. The fixture builds two themes and a link in a temporary home and
 * registers the commands; a test starts the watch itself, after this setup, and then makes its
 * change. Events arrive some time later, hence the waits, while the command's reply is there as
 * soon as dispatch returns.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "host/commands/theme_commands.hpp"
#include "omarchy_fixtures.hpp"
#include "recording_events.hpp"
#include "scoped_env.hpp"
#include "temp_dir.hpp"

namespace varnu {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::RecordingEvents;
using testing::ScopedEnv;
using testing::TempDir;
using testing::write_file;
using namespace testing::omarchy_fixtures;

// Generous: the debounce sends 150 ms after the last change, at most 600 ms
// after the first, and machines are shared.
constexpr auto kArrival = 5s;
// Longer than the 600 ms limit, so that a second event already on its way would show up within it.
constexpr auto kQuiet = 1500ms;

class OmarchyWatch : public ::testing::Test {
 protected:
  OmarchyWatch() {
    fs::create_directories(current);
    for (const auto& [name, colors] :
         {std::pair{"mono", kBlackWhiteColors}, std::pair{"tokyo-night", kTokyoNightColors}}) {
      fs::create_directories(home.file(std::string("themes/") + name));
      write_file(theme_file(name), colors);
    }
    fs::create_directory_symlink(home.file("themes/mono"), current + "/theme");
    commands.register_on(dispatcher);
  }

  std::string theme_file(std::string_view name) {
    return home.file("themes/" + std::string(name) + "/colors.toml");
  }

  // As the desktop switches: the link is removed and made again.
  void switch_theme_to(std::string_view name) {
    // Removes the link and leaves the theme behind it in place. Removal and creation are two
    // changes, which the debounce has to join into one event.
    fs::remove(current + "/theme");
    fs::create_directory_symlink(home.file("themes/" + std::string(name)), current + "/theme");
  }

  Json omarchy_theme() {
    Json result;
    // The callback fills a local variable that is returned straight afterwards, so the command
    // must reply before dispatch returns.
    dispatcher.dispatch({MessageKind::command, "omarchy_theme", Json::object()}, "doc-1",
                        [&](CommandResult r) { result = r.value(); });
    return result;
  }

  TempDir home;
  // Members are built in this order and destroyed in reverse, so HOME points at the temporary home
  // for the whole life of the commands.
  ScopedEnv home_env{"HOME", home.path()};
  std::string current = home.file(".config/omarchy/current");
  RecordingEvents events;
  ThemeCommands commands{events};
  Dispatcher dispatcher;
};

TEST_F(OmarchyWatch, ASwitchSendsTheNewThemeOnce) {
  commands.start_watch();
  switch_theme_to("tokyo-night");

  ASSERT_TRUE(events.wait_for(1, kArrival));
  EXPECT_FALSE(events.wait_for(2, kQuiet));
  const auto sent = events.sent();
  EXPECT_EQ(sent[0].target, "*");
  EXPECT_EQ(sent[0].event, "omarchy-theme-changed");
  EXPECT_EQ(sent[0].payload, omarchy_theme());
  EXPECT_EQ(sent[0].payload["background"], "#1a1b26");
}

TEST_F(OmarchyWatch, ASwitchToAnUnreadableThemeSendsNull) {
  commands.start_watch();
  // The new target exists but holds no theme file; the switch is still reported, with null as its
  // payload.
  fs::create_directories(home.file("themes/empty"));
  switch_theme_to("empty");
  ASSERT_TRUE(events.wait_for(1, kArrival));
  EXPECT_EQ(events.sent()[0].payload, nullptr);
}

TEST_F(OmarchyWatch, EditingTheCurrentThemeSendsNothing) {
  commands.start_watch();
  // Changes the file behind the link, while the link itself stays as it was.
  write_file(theme_file("mono"), kTokyoNightColors);
  EXPECT_FALSE(events.wait_for(1, kQuiet));
  // The command still reads afresh.
  EXPECT_EQ(omarchy_theme()["background"], "#1a1b26");
}

}  // namespace
}  // namespace varnu
