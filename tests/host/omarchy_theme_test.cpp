/*
 * Pins how a theme directory under a home becomes an OmarchyTheme, and what counts as no theme.
 * The fixture writes theme files into a temporary home and reads them back through
 * read_omarchy_theme, so the tests cover the path from lookup to finished palette. `.local/state`
 * is preferred to `.config`, and within a theme colors.toml to alacritty.toml. Parameterised
 * classes built on the fixture cover the light decision and the inputs that give no theme; further
 * tests cover the watch target and the JSON text.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "omarchy/colours.hpp"
#include "omarchy/theme.hpp"
#include "omarchy_fixtures.hpp"
#include "temp_dir.hpp"

namespace varnu {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::write_file;
using namespace testing::omarchy_fixtures;

constexpr std::string_view kLocalState = ".local/state";
constexpr std::string_view kConfig = ".config";

using Palette = std::array<std::string, 8>;

// A home directory of its own; themes are written into
// <home>/<root>/omarchy/current/theme.
class OmarchyThemeReader : public ::testing::Test {
 protected:
  std::string theme_dir(std::string_view root = kConfig) {
    const auto path = home.file(std::string(root) + "/omarchy/current/theme");
    fs::create_directories(path);
    return path;
  }
  // A file whose argument is std::nullopt is not written at all. Files from an earlier call in the
  // same home stay unless they are written again, and the directory is returned so that a test can
  // change them afterwards.
  std::string write_theme(std::optional<std::string_view> colors,
                          std::optional<std::string_view> alacritty, bool light_marker = false,
                          std::string_view root = kConfig) {
    const auto dir = theme_dir(root);
    if (colors) write_file(dir + "/colors.toml", *colors);
    if (alacritty) write_file(dir + "/alacritty.toml", *alacritty);
    if (light_marker) write_file(dir + "/light.mode", "");
    return dir;
  }
  std::optional<OmarchyTheme> read() { return read_omarchy_theme(home.path()); }

  // GoogleTest makes a new fixture object for each test, so no test sees another's theme files.
  TempDir home;
};

TEST_F(OmarchyThemeReader, DerivesMissingColoursFromBackgroundAndForeground) {
  const auto dir = write_theme(kBlackWhiteColors, std::nullopt);
  const auto theme = read();
  ASSERT_TRUE(theme.has_value());
  EXPECT_EQ(theme->background, "#000000");
  EXPECT_EQ(theme->foreground, "#ffffff");
  // Black is the background moved 15% towards the foreground, bright black 45%: 255 * 0.15 = 38.25
  // gives 0x26, and 255 * 0.45 = 114.75 gives 0x73. The other colours end at the foreground. The
  // extra parentheses keep the macro from splitting its arguments at the commas inside the braces.
  EXPECT_EQ(theme->normal, (Palette{"#262626", "#ffffff", "#ffffff", "#ffffff", "#ffffff",
                                    "#ffffff", "#ffffff", "#ffffff"}));
  EXPECT_EQ(theme->bright, (Palette{"#737373", "#ffffff", "#ffffff", "#ffffff", "#ffffff",
                                    "#ffffff", "#ffffff", "#ffffff"}));
  EXPECT_FALSE(theme->light);

  // The marker outweighs the black background, and the next read has to go back to the disk to see
  // it.
  write_file(dir + "/light.mode", "");
  EXPECT_TRUE(read()->light);
}

TEST_F(OmarchyThemeReader, ReadsEveryKeyOfAColorsToml) {
  // Both files are present and disagree, which shows the source: normal black is
  // lighter_background, #24283b, and not Alacritty's #32344a. For bright black, dark_foreground
  // wins over muted.
  write_theme(kTokyoNightColors, kTokyoNightAlacritty);
  const OmarchyTheme expected{
      .background = "#1a1b26",
      .foreground = "#a9b1d6",
      .normal = {"#24283b", "#f7768e", "#9ece6a", "#e0af68", "#7aa2f7", "#ad8ee6", "#449dab",
                 "#a9b1d6"},
      .bright = {"#565f89", "#ff7a93", "#b9f27c", "#ff9e64", "#7da6ff", "#bb9af7", "#0db9d7",
                 "#c0caf5"},
      .light = false,
  };
  EXPECT_EQ(read(), expected);
}

TEST_F(OmarchyThemeReader, NormalisesColoursAndReplacesInvalidOnes) {
  write_theme(R"(
background = " 0xAABBCC "
foreground = "#ABCDEF"
accent = "#abc"            # invalid: the foreground stands in
red = "#aabbccdd"          # invalid: the accent stands in
green = 0x00ff00           # not a string
bright_green = "#00FF00"
muted = "#111111"
dark_foreground = "111"    # invalid: muted stands in
lighter_background = ["#222222"]
)",
              std::nullopt);
  const auto theme = read();
  ASSERT_TRUE(theme.has_value());
  EXPECT_EQ(theme->background, "#aabbcc");
  // An array is no colour, so black is mixed instead: the green channel is 187 + 18 * 0.15 =
  // 189.7, rounded to 190, and the whole is #aabed1.
  EXPECT_EQ(theme->normal[0], mix_colours("#aabbcc", "#abcdef", 0.15));
  EXPECT_EQ(theme->normal[1], "#abcdef");
  EXPECT_EQ(theme->normal[2], "#abcdef");
  EXPECT_EQ(theme->bright[0], "#111111");
  // With no bright_red the slot repeats normal red, which is itself the foreground after two
  // failed steps. A valid bright_green stands even though the normal green is invalid.
  EXPECT_EQ(theme->bright[1], "#abcdef");
  EXPECT_EQ(theme->bright[2], "#00ff00");
}

struct LightCase {
  const char* name;
  const char* keys;  // mode / theme_type lines
  bool light_marker;
  const char* background;
  bool light;
};

// Takes its parameter through WithParamInterface, because TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class LightDecision : public OmarchyThemeReader, public ::testing::WithParamInterface<LightCase> {};

TEST_P(LightDecision, FollowsModeThenThemeTypeThenMarkerThenLuminance) {
  const auto& c = GetParam();
  const std::string colors =
      std::string("background = \"") + c.background + "\"\nforeground = \"#808080\"\n" + c.keys;
  write_theme(colors, std::nullopt, c.light_marker);
  const auto theme = read();
  ASSERT_TRUE(theme.has_value());
  EXPECT_EQ(theme->light, c.light);
}

// Both keys are compared without regard to case, and a key passes the decision on unless it is a
// string saying light or dark. With `mode = "auto"` and `theme_type = "LIGHT"` the second key
// decides, and the black background no longer matters.
INSTANTIATE_TEST_SUITE_P(
    Omarchy, LightDecision,
    ::testing::Values(
        LightCase{"mode_light_beats_black", "mode = \"Light\"", false, "#000000", true},
        LightCase{"mode_dark_beats_marker", "mode = \"dark\"", true, "#ffffff", false},
        LightCase{"mode_auto_falls_to_theme_type", "mode = \"auto\"\ntheme_type = \"LIGHT\"", false,
                  "#000000", true},
        LightCase{"theme_type_beats_marker", "theme_type = \"dark\"", true, "#ffffff", false},
        LightCase{"non_string_mode_counts_as_absent", "mode = true\ntheme_type = 1", true,
                  "#000000", true},
        LightCase{"other_strings_fall_to_marker", "mode = \"\"\ntheme_type = \"lighter\"", true,
                  "#000000", true},
        LightCase{"luminance_just_below_half", "", false, "#7f7f7f", false},
        LightCase{"luminance_just_above_half", "", false, "#808080", true}),
    [](const auto& info) { return std::string(info.param.name); });

struct NoThemeCase {
  const char* name;
  std::optional<std::string_view> colors;
  std::optional<std::string_view> alacritty;
};

class NoTheme : public OmarchyThemeReader, public ::testing::WithParamInterface<NoThemeCase> {};

TEST_P(NoTheme, GivesNull) {
  write_theme(GetParam().colors, GetParam().alacritty);
  EXPECT_EQ(read(), std::nullopt);
}

// An unusable colors.toml ends the lookup even beside a good alacritty.toml. In Alacritty's file
// one missing or invalid normal colour loses the whole theme, while a colors.toml needs just a
// valid background and foreground.
INSTANTIATE_TEST_SUITE_P(
    Omarchy, NoTheme,
    ::testing::Values(
        NoThemeCase{"no_files", std::nullopt, std::nullopt},
        // A colors.toml that can be read decides alone: no fallback.
        NoThemeCase{"malformed_colors_toml",
                    "background = \"#000000\nforeground =", kTokyoNightAlacritty},
        NoThemeCase{"colors_toml_without_foreground", "background = \"#000000\"",
                    kTokyoNightAlacritty},
        NoThemeCase{"colors_toml_invalid_background",
                    "background = \"#000\"\nforeground = \"#ffffff\"", std::nullopt},
        NoThemeCase{"colors_toml_non_string_background", "background = 0\nforeground = \"#ffffff\"",
                    std::nullopt},
        NoThemeCase{"empty_colors_toml", "", kTokyoNightAlacritty},
        NoThemeCase{"malformed_alacritty", std::nullopt, "[colors.primary\nbackground = 1"},
        NoThemeCase{"alacritty_missing_normal_colour", std::nullopt, kAlacrittyWithoutNormalCyan},
        NoThemeCase{"alacritty_invalid_normal_colour", std::nullopt,
                    kAlacrittyWithInvalidNormalRed},
        NoThemeCase{"alacritty_without_primary", std::nullopt,
                    "[colors.normal]\nblack = '#000000'"},
        NoThemeCase{"alacritty_empty_primary", std::nullopt, "[colors.primary]\n[colors.normal]"},
        NoThemeCase{"alacritty_colors_not_a_table", std::nullopt, "colors = 'x'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OmarchyThemeReader, ReadsAlacrittyWhenColorsTomlIsAbsent) {
  write_theme(std::nullopt, kTokyoNightAlacritty);
  EXPECT_EQ(read(), tokyo_night_alacritty_theme());
}

TEST_F(OmarchyThemeReader, UnreadableColorsTomlFallsBackToAlacritty) {
  // The byte 0xFF cannot occur in UTF-8. Such a file counts as unreadable and lets alacritty.toml
  // take over, unlike readable text that is malformed TOML, which gives no theme.
  const auto dir = write_theme("background = \"#000000\"\xFF", kTokyoNightAlacritty);
  EXPECT_EQ(read(), tokyo_night_alacritty_theme()) << "colors.toml that is not UTF-8";
  // The file has to go first, since a directory cannot be made under a name that is taken.
  fs::remove(dir + "/colors.toml");
  fs::create_directory(dir + "/colors.toml");
  EXPECT_EQ(read(), tokyo_night_alacritty_theme()) << "colors.toml that is a directory";
}

TEST_F(OmarchyThemeReader, AlacrittyWithoutCompleteBrightUsesNormal) {
  // One invalid bright colour drops the whole bright table, so its valid colours are not combined
  // with the normal ones. The second round overwrites the alacritty.toml of the first.
  for (const auto& alacritty : {kAlacrittyWithoutBright, kAlacrittyWithInvalidBrightRed}) {
    write_theme(std::nullopt, alacritty);
    const auto theme = read();
    ASSERT_TRUE(theme.has_value());
    EXPECT_EQ(theme->bright, theme->normal);
    EXPECT_EQ(theme->normal, tokyo_night_alacritty_theme().normal);
  }
}

TEST_F(OmarchyThemeReader, AlacrittyLightFromMarkerOrBackground) {
  // The background #eff1f5 is light by its luminance. Going back to the dark one below leaves the
  // marker as the sole cause of the last result.
  const auto dir = write_theme(std::nullopt, kLatteAlacritty);
  EXPECT_TRUE(read()->light);
  write_file(dir + "/alacritty.toml", kTokyoNightAlacritty);
  EXPECT_FALSE(read()->light);
  fs::create_directory(dir + "/light.mode");  // a directory counts as the marker too
  EXPECT_TRUE(read()->light);
}

TEST_F(OmarchyThemeReader, PrefersLocalStateOverConfig) {
  // The losing candidate holds a colors.toml and the winner just an alacritty.toml, so the choice
  // of directory comes before the choice of file.
  write_theme(kBlackWhiteColors, std::nullopt, false, kConfig);
  write_theme(std::nullopt, kTokyoNightAlacritty, false, kLocalState);
  EXPECT_EQ(read(), tokyo_night_alacritty_theme());
}

TEST_F(OmarchyThemeReader, SkipsACandidateThatIsNotADirectory) {
  write_theme(std::nullopt, kTokyoNightAlacritty, false, kConfig);
  fs::create_directories(home.file(".local/state/omarchy/current"));
  write_file(home.file(".local/state/omarchy/current/theme"), "not a directory");
  EXPECT_EQ(read(), tokyo_night_alacritty_theme());
}

TEST_F(OmarchyThemeReader, FollowsASymlinkedThemeEntry) {
  const auto themes = home.file("themes/tokyo-night");
  fs::create_directories(themes);
  write_file(themes + "/alacritty.toml", kTokyoNightAlacritty);
  fs::create_directories(home.file(".config/omarchy/current"));
  fs::create_directory_symlink(themes, home.file(".config/omarchy/current/theme"));
  EXPECT_EQ(read(), tokyo_night_alacritty_theme());
}

TEST_F(OmarchyThemeReader, NoHomeOrNoOmarchyGivesNull) {
  EXPECT_EQ(read_omarchy_theme(std::nullopt), std::nullopt);
  EXPECT_TRUE(omarchy_theme_candidates(std::nullopt).empty());
  EXPECT_EQ(read(), std::nullopt);
}

TEST_F(OmarchyThemeReader, WatchTargetIsTheFirstExistingCurrentDirectory) {
  EXPECT_EQ(omarchy_watch_target(home.path()), std::nullopt);
  // The less preferred root is made first, so that the later change of target shows `.local/state`
  // winning once its `current` directory exists.
  fs::create_directories(home.file(".config/omarchy/current"));
  EXPECT_EQ(omarchy_watch_target(home.path()), home.file(".config/omarchy/current/theme"));
  // The "theme" entry itself need not exist: its creation is a switch.
  fs::create_directories(home.file(".local/state/omarchy/current"));
  EXPECT_EQ(omarchy_watch_target(home.path()), home.file(".local/state/omarchy/current/theme"));
}

TEST(OmarchyThemeJson, KeepsTheKeyOrderOrIsNull) {
  // Comparing the dumped text, and not Json values, pins the order of the keys as well.
  EXPECT_EQ(omarchy_theme_to_json(std::nullopt).dump(), "null");
  EXPECT_EQ(
      omarchy_theme_to_json(tokyo_night_alacritty_theme()).dump(),
      R"({"background":"#1a1b26","foreground":"#a9b1d6",)"
      R"("normal":["#32344a","#f7768e","#9ece6a","#e0af68","#7aa2f7","#ad8ee6","#449dab","#787c99"],)"
      R"("bright":["#444b6a","#ff7a93","#b9f27c","#ff9e64","#7da6ff","#bb9af7","#0db9d7","#acb0d0"],)"
      R"("light":false})");
}

}  // namespace
}  // namespace varnu
