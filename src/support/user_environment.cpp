/*
 * Takes a snapshot of the variables and the passwd entry that locate a user's files, then answers
 * from that snapshot alone. The lookups read only the record passed in, so a caller can supply one
 * of its own making.
 */
#include "support/user_environment.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace varnu {
namespace {

std::optional<std::string> environment_variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

// getpwuid_r rather than getpwuid: the theme watch asks from its own thread.
std::optional<std::string> user_database_home_directory() {
  std::vector<char> buffer(4096);
  passwd entry{};
  passwd* found = nullptr;
  int status = 0;
  // ERANGE means the entry did not fit. The buffer doubles from 4 KiB, and the last try is made
  // with 1 MiB.
  while ((status = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found)) ==
             ERANGE &&
         buffer.size() < (1u << 20)) {
    buffer.resize(buffer.size() * 2);
  }
  // A zero status with a null `found` means that the user has no entry.
  if (status != 0 || found == nullptr || found->pw_dir == nullptr) return std::nullopt;
  // pw_dir points into `buffer`, so it is copied before the buffer goes.
  return std::string(found->pw_dir);
}

}  // namespace

UserEnvironment UserEnvironment::from_process() {
  return {
      .xdg_config_home = environment_variable("XDG_CONFIG_HOME"),
      .home = environment_variable("HOME"),
      .user_database_home = user_database_home_directory(),
      .tmpdir = environment_variable("TMPDIR"),
      .xdg_state_home = environment_variable("XDG_STATE_HOME"),
  };
}

std::optional<std::string> home_directory(const UserEnvironment& environment) {
  if (is_set(environment.home)) return environment.home;
  if (is_set(environment.user_database_home)) return environment.user_database_home;
  return std::nullopt;
}

std::string base_directory(const std::optional<std::string>& variable, std::string_view under_home,
                           const UserEnvironment& environment) {
  // An empty or relative value fails this test and counts as unset.
  if (variable && variable->starts_with('/')) return *variable;
  // The path operator adds a separator only where one is needed.
  if (auto home = home_directory(environment)) return std::filesystem::path(*home) / under_home;
  return is_set(environment.tmpdir) ? *environment.tmpdir : "/tmp";
}

}  // namespace varnu
