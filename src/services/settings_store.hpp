#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "services/settings.hpp"
#include "support/user_environment.hpp"

namespace varnu {

struct SettingsPaths {
  std::string directory;  // .../varnu
  std::string file;       // .../varnu/settings.json
  std::string temporary;  // .../varnu/settings.json.tmp
  std::string legacy;     // .../pellmark/settings.json
};

// XDG_CONFIG_HOME when absolute, else ~/.config; without a home directory
// the temporary directory stands in for the configuration directory.
SettingsPaths settings_paths(const UserEnvironment& environment);

// Never writes and never fails: a missing, unreadable or invalid file gives
// the default record.
Settings load_settings(const SettingsPaths& paths);

// Writes the record through the temporary file and a rename, so readers see
// the old or the new file, never a partial one. Errors are the system's text.
std::expected<void, std::string> save_settings(const SettingsPaths& paths,
                                               const Settings& settings);

// Replaces `file` (where it leads, when it is a symbolic link) with `bytes`
// through a temporary file made afresh beside it and a rename, so readers
// see the old or the new contents, never a partial file. `directory` is made
// if missing. Errors are the system's text.
std::expected<void, std::string> replace_file(const std::string& directory, const std::string& file,
                                              const std::string& temporary, std::string_view bytes);

// Copies the legacy file (contents and permission bits) when there is no
// settings file yet. Errors are ignored; the legacy file stays.
void migrate_legacy_settings(const SettingsPaths& paths);

}  // namespace varnu
