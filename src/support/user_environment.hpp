#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varnu {

// The parts of the process's environment that locate the user's files.
struct UserEnvironment {
  std::optional<std::string> xdg_config_home;
  std::optional<std::string> home;                // HOME
  std::optional<std::string> user_database_home;  // the user's passwd entry
  std::optional<std::string> tmpdir;              // TMPDIR
  std::optional<std::string> xdg_state_home = std::nullopt;

  static UserEnvironment from_process();
};

// Whether an environment value is there and not empty.
inline bool is_set(const std::optional<std::string>& value) { return value && !value->empty(); }

// HOME when set and not empty, else the user database's entry, else none.
std::optional<std::string> home_directory(const UserEnvironment& environment);

// An XDG base directory: `variable` when it is an absolute path, else
// `under_home` in the home directory, else TMPDIR, else /tmp.
std::string base_directory(const std::optional<std::string>& variable, std::string_view under_home,
                           const UserEnvironment& environment);

}  // namespace varnu
