/*
 * Follows the settings file from choosing its place through loading, saving and taking over the
 * old file in pellmark/. Paths are computed once from an environment passed in as data, and the
 * other functions work on that SettingsPaths value, so no test touches the real configuration.
 * Loading turns each kind of trouble into the defaults without changing the disk. Saving writes a
 * temporary file first and reports errors as system text, and links at either name get special
 * care. Migration acts when no settings file exists yet and keeps its errors to itself.
 */
#include "services/settings_store.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <thread>

#include "support/read_file.hpp"
#include "temp_dir.hpp"

namespace varnu {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using testing::write_file;

struct PathCase {
  const char* name;
  // The values stand in this order: XDG configuration directory, HOME, home from the user
  // database, temporary directory.
  UserEnvironment environment;
  const char* configuration;  // the directory that holds varnu/ and pellmark/
};

class SettingsPathRules : public ::testing::TestWithParam<PathCase> {};

TEST_P(SettingsPathRules, FindTheConfigurationDirectory) {
  const auto paths = settings_paths(GetParam().environment);
  const std::string configuration = GetParam().configuration;
  EXPECT_EQ(paths.directory, configuration + "/varnu");
  EXPECT_EQ(paths.file, configuration + "/varnu/settings.json");
  EXPECT_EQ(paths.temporary, configuration + "/varnu/settings.json.tmp");
  EXPECT_EQ(paths.legacy, configuration + "/pellmark/settings.json");
}

// The first usable source wins. An XDG directory has to be absolute, and an empty string counts as
// unset throughout. Either home gets /.config appended, while the temporary directory is used
// directly: with only "/t" given, the files go to /t/varnu. When that is missing or empty as well,
// /tmp is the last resort.
INSTANTIATE_TEST_SUITE_P(
    Settings, SettingsPathRules,
    ::testing::Values(
        PathCase{"absolute_xdg", {"/xdg", "/home/u", "/db", "/t"}, "/xdg"},
        PathCase{"relative_xdg_ignored", {"xdg", "/home/u", "/db", "/t"}, "/home/u/.config"},
        PathCase{
            "empty_xdg_ignored", {"", "/home/u", std::nullopt, std::nullopt}, "/home/u/.config"},
        PathCase{"home", {std::nullopt, "/home/u", "/db", "/t"}, "/home/u/.config"},
        PathCase{"empty_home_uses_user_database", {std::nullopt, "", "/db", "/t"}, "/db/.config"},
        PathCase{
            "no_home_uses_user_database", {std::nullopt, std::nullopt, "/db", "/t"}, "/db/.config"},
        PathCase{
            "no_home_at_all_uses_tmpdir", {std::nullopt, std::nullopt, std::nullopt, "/t"}, "/t"},
        PathCase{"no_tmpdir_uses_tmp", {"rel", "", "", std::nullopt}, "/tmp"},
        PathCase{"empty_tmpdir_uses_tmp", {std::nullopt, std::nullopt, std::nullopt, ""}, "/tmp"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HomeDirectory, PrefersANonEmptyHome) {
  EXPECT_EQ(home_directory({std::nullopt, "/h", "/db", std::nullopt}), "/h");
  EXPECT_EQ(home_directory({std::nullopt, "", "/db", std::nullopt}), "/db");
  // An empty entry in the user database is no home either, so the result is nullopt rather than an
  // empty path.
  EXPECT_EQ(home_directory({std::nullopt, std::nullopt, "", std::nullopt}), std::nullopt);
}

// A configuration directory of its own for each test.
class SettingsStore : public ::testing::Test {
 protected:
  // A file that cannot be read gives a marker instead of an empty string, so a missing file is not
  // mistaken for an empty one.
  std::string file_bytes(const std::string& path) {
    return read_file(path, {1 << 20}).value_or("<none>");
  }

  TempDir dir;  // before paths, which is made from it
  // The temporary directory takes the place of the XDG directory and the other sources are unset,
  // so nothing outside it can be chosen.
  SettingsPaths paths = settings_paths({dir.path(), std::nullopt, std::nullopt, std::nullopt});
};

TEST_F(SettingsStore, MissingFileLoadsDefaultsAndWritesNothing) {
  EXPECT_EQ(load_settings(paths), Settings{});
  // Loading must not even create the directory.
  EXPECT_FALSE(fs::exists(paths.directory));
}

TEST_F(SettingsStore, SaveWritesTheLayoutThroughTheTemporaryFile) {
  Settings settings;
  settings.font_size = 300;
  settings.palette = "gruvbox";
  ASSERT_TRUE(save_settings(paths, settings).has_value());
  EXPECT_EQ(file_bytes(paths.file), encode_settings(settings));
  EXPECT_FALSE(fs::exists(paths.temporary));
  EXPECT_EQ(load_settings(paths), settings);
}

TEST_F(SettingsStore, SaveCreatesMissingParents) {
  // Neither a nor a/b exists yet, so the save has to make several levels, including varnu/ below
  // them.
  const auto nested = settings_paths({dir.file("a/b"), std::nullopt, std::nullopt, std::nullopt});
  ASSERT_TRUE(save_settings(nested, Settings{}).has_value());
  EXPECT_EQ(file_bytes(nested.file), encode_settings(Settings{}));
}

struct DamagedFile {
  const char* name;
  std::string_view bytes;
};

// SettingsStore is already a gtest Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class DamagedSettingsFile : public SettingsStore,
                            public ::testing::WithParamInterface<DamagedFile> {};

// A broken file counts as no file: the defaults load, the file stays as it
// is, and the next save replaces it as a whole.
TEST_P(DamagedSettingsFile, LoadsAsDefaultsAndIsReplacedBySave) {
  fs::create_directories(paths.directory);
  write_file(paths.file, GetParam().bytes);
  EXPECT_EQ(load_settings(paths), Settings{});
  // Compared before the save, to show that loading did not repair or remove the broken file.
  EXPECT_EQ(file_bytes(paths.file), GetParam().bytes);

  Settings saved;
  saved.appearance = Appearance::dark;
  ASSERT_TRUE(save_settings(paths, saved).has_value());
  EXPECT_EQ(file_bytes(paths.file), encode_settings(saved));
}

// One bad value spoils the record, even beside a valid style. The size must be written as an
// integer, so 17.0 is refused although its value is whole. Repeated keys and text after the
// closing brace also count as damage, unlike an unknown key.
INSTANTIATE_TEST_SUITE_P(
    Settings, DamagedSettingsFile,
    ::testing::Values(DamagedFile{"invalid_json", "{\"style\": "},
                      DamagedFile{"wrong_type", R"({"style": "book", "followSystem": 1})"},
                      DamagedFile{"unknown_style", R"({"style": "fancy", "fontSize": 20})"},
                      DamagedFile{"fractional_size", R"({"style": "book", "fontSize": 17.0})"},
                      DamagedFile{"negative_size", R"({"style": "book", "fontSize": -1})"},
                      DamagedFile{"duplicate_key", R"({"style": "book", "style": "themed"})"},
                      DamagedFile{"trailing_text", "{\"style\": \"book\"}\n}"},
                      DamagedFile{"empty", ""},
                      DamagedFile{"invalid_utf8", "{\"style\": \"book\", \"palette\": \"\xC0\"}"}),
    [](const auto& info) { return std::string(info.param.name); });

// An unknown key is tolerated, and the known ones beside it still apply. Settings has no place for
// it, so encoding the loaded record drops zoom from the file.
TEST_F(SettingsStore, ExtraKeyLoadsAndIsGoneAfterTheNextSave) {
  fs::create_directories(paths.directory);
  write_file(paths.file, R"({"style": "book", "zoom": 2})");
  const Settings loaded = load_settings(paths);
  EXPECT_EQ(loaded.style, Style::book);
  ASSERT_TRUE(save_settings(paths, loaded).has_value());
  EXPECT_EQ(file_bytes(paths.file), encode_settings(loaded));
}

TEST_F(SettingsStore, DirectoryInPlaceOfTheFile) {
  fs::create_directories(paths.file);
  EXPECT_EQ(load_settings(paths), Settings{});
  const auto saved = save_settings(paths, Settings{});
  ASSERT_FALSE(saved.has_value());
  EXPECT_EQ(saved.error(), "Is a directory (os error 21)");
  // The failed save must not have removed the directory to make room.
  EXPECT_TRUE(fs::is_directory(paths.file));
}

// Loads on a thread of its own, so that a load that blocks fails the test
// instead of hanging it.
std::optional<Settings> load_within_seconds(const SettingsPaths& paths, int seconds) {
  // Shared with the thread, because after a timeout this function returns while the load may still
  // be blocked. A promise on the stack would then be gone when the thread sets it.
  auto loaded = std::make_shared<std::promise<Settings>>();
  auto result = loaded->get_future();
  // Detached, since joining a blocked thread would hang the test after all. The paths are captured
  // by copy for the same reason as the shared promise.
  std::thread([paths, loaded] { loaded->set_value(load_settings(paths)); }).detach();
  if (result.wait_for(std::chrono::seconds(seconds)) != std::future_status::ready) {
    return std::nullopt;
  }
  return result.get();
}

// Opening a FIFO for reading waits for a writer, and /dev/zero has no end, so a plain read would
// block or run on. A timeout gives nullopt, which does not equal Settings{} and fails the check.
TEST_F(SettingsStore, AFifoOrDeviceInPlaceOfTheFileLoadsDefaultsAtOnce) {
  fs::create_directories(paths.directory);
  ASSERT_EQ(::mkfifo(paths.file.c_str(), 0600), 0);
  EXPECT_EQ(load_within_seconds(paths, 5), Settings{});
  // The FIFO must go first, as a link cannot be created over an existing name.
  fs::remove(paths.file);
  fs::create_symlink("/dev/zero", paths.file);
  EXPECT_EQ(load_within_seconds(paths, 5), Settings{});
}

// Opening the temporary name in the ordinary way would follow the link and overwrite the victim.
// The save has to replace the link itself and still succeed.
TEST_F(SettingsStore, NeverWritesThroughALinkAtTheTemporaryName) {
  const std::string victim = dir.file("victim");
  write_file(victim, "precious");
  fs::create_directories(paths.directory);
  fs::create_symlink(victim, paths.temporary);
  ASSERT_TRUE(save_settings(paths, Settings{}).has_value());
  EXPECT_EQ(file_bytes(victim), "precious");
  EXPECT_EQ(file_bytes(paths.file), encode_settings(Settings{}));
  // symlink_status looks at the link and not at its target, so a link left behind would be noticed
  // even if it dangled.
  EXPECT_FALSE(fs::exists(fs::symlink_status(paths.temporary)));
}

TEST_F(SettingsStore, ALinkedSettingsFileStaysALinkAndItsTargetGetsTheRecord) {
  // As dotfile managers lay it out: a relative link into another directory.
  fs::create_directories(dir.file("dotfiles"));
  const std::string target = dir.file("dotfiles/varnu.json");
  write_file(target, R"({"style": "book"})");
  ::chmod(target.c_str(), 0600);
  fs::create_directories(paths.directory);
  // A relative target is resolved from the directory that holds the link, so this leads from
  // varnu/ over to dotfiles/varnu.json.
  fs::create_symlink("../dotfiles/varnu.json", paths.file);
  EXPECT_EQ(load_settings(paths).style, Style::book);

  Settings saved;
  saved.style = Style::themed;
  ASSERT_TRUE(save_settings(paths, saved).has_value());
  // Renaming a new file over the settings name would turn the link into a plain file and leave the
  // target stale. The record must reach the target, whose mode stays 0600, with no temporary file
  // left beside either name.
  EXPECT_TRUE(fs::is_symlink(paths.file));
  EXPECT_EQ(fs::read_symlink(paths.file), "../dotfiles/varnu.json");
  EXPECT_EQ(file_bytes(target), encode_settings(saved));
  EXPECT_EQ(fs::status(target).permissions(), fs::perms(0600));
  EXPECT_FALSE(fs::exists(target + ".tmp"));
  EXPECT_FALSE(fs::exists(fs::symlink_status(paths.temporary)));
}

// The target does not exist, yet the save must create it and not put a plain file where the link
// is.
TEST_F(SettingsStore, ADanglingLinkGetsItsTargetCreated) {
  fs::create_directories(paths.directory);
  const std::string target = dir.file("elsewhere.json");
  fs::create_symlink(target, paths.file);
  ASSERT_TRUE(save_settings(paths, Settings{}).has_value());
  EXPECT_TRUE(fs::is_symlink(paths.file));
  EXPECT_EQ(file_bytes(target), encode_settings(Settings{}));
}

TEST_F(SettingsStore, SaveIntoReadOnlyDirectoryKeepsTheOldFile) {
  // Root passes permission checks, so the expected failure would not occur.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
  const std::string old_bytes = "{\"style\": \"book\"}";
  fs::create_directories(paths.directory);
  write_file(paths.file, old_bytes);
  ::chmod(paths.directory.c_str(), 0555);
  // Write permission is taken away just for this call and given back before the assertions, so
  // that an early exit cannot leave behind a directory that is hard to clean up.
  const auto saved = save_settings(paths, Settings{});
  ::chmod(paths.directory.c_str(), 0755);
  ASSERT_FALSE(saved.has_value());
  EXPECT_EQ(saved.error(), "Permission denied (os error 13)");
  EXPECT_EQ(file_bytes(paths.file), old_bytes);
}

TEST_F(SettingsStore, UnwritableParentFailsWithTheSystemText) {
  // The directory cannot be created because a plain file has its name. The check asks for the form
  // of the system text, not for a particular error number.
  write_file(dir.file("varnu"), "a file where the directory should be");
  const auto saved = save_settings(paths, Settings{});
  ASSERT_FALSE(saved.has_value());
  EXPECT_NE(saved.error().find(" (os error "), std::string::npos) << saved.error();
}

// The mode 0604 is an unusual one, so finding it on the new file shows it was copied and not
// simply the default. The old file stays where it was.
TEST_F(SettingsStore, MigrationCopiesContentsAndPermissionBits) {
  fs::create_directories(fs::path(paths.legacy).parent_path());
  write_file(paths.legacy, R"({"style": "book"})");
  ::chmod(paths.legacy.c_str(), 0604);

  migrate_legacy_settings(paths);

  EXPECT_EQ(file_bytes(paths.file), R"({"style": "book"})");
  EXPECT_EQ(fs::status(paths.file).permissions(), fs::perms(0604));
  EXPECT_TRUE(fs::exists(paths.legacy));
  EXPECT_EQ(load_settings(paths).style, Style::book);
}

// The two files differ in style, so an overwrite would show in the bytes.
TEST_F(SettingsStore, MigrationLeavesAnExistingFileAlone) {
  fs::create_directories(fs::path(paths.legacy).parent_path());
  fs::create_directories(paths.directory);
  write_file(paths.legacy, R"({"style": "book"})");
  write_file(paths.file, R"({"style": "themed"})");
  migrate_legacy_settings(paths);
  EXPECT_EQ(file_bytes(paths.file), R"({"style": "themed"})");
}

TEST_F(SettingsStore, MigrationWithoutLegacyFileCreatesNothing) {
  migrate_legacy_settings(paths);
  EXPECT_FALSE(fs::exists(paths.directory));
}

TEST_F(SettingsStore, MigrationErrorsAreIgnored) {
  // The old file is ready to be copied, but a plain file blocks the new directory. Migration must
  // return normally, after which loading gives the defaults and the old file is still there.
  fs::create_directories(fs::path(paths.legacy).parent_path());
  write_file(paths.legacy, "{}");
  write_file(dir.file("varnu"), "blocks the settings directory");
  migrate_legacy_settings(paths);
  EXPECT_EQ(load_settings(paths), Settings{});
  EXPECT_TRUE(fs::exists(paths.legacy));
}

}  // namespace
}  // namespace varnu
