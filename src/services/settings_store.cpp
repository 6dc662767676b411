#include "services/settings_store.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

#include "support/read_file.hpp"
#include "support/text.hpp"

namespace varnu {
namespace {

namespace fs = std::filesystem;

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
  while ((status = ::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found)) ==
             ERANGE &&
         buffer.size() < (1u << 20)) {
    buffer.resize(buffer.size() * 2);
  }
  if (status != 0 || found == nullptr || found->pw_dir == nullptr) return std::nullopt;
  return std::string(found->pw_dir);
}

bool is_set(const std::optional<std::string>& value) { return value && !value->empty(); }

std::string configuration_directory(const UserEnvironment& environment) {
  if (environment.xdg_config_home && environment.xdg_config_home->starts_with('/')) {
    return *environment.xdg_config_home;
  }
  if (auto home = home_directory(environment)) return fs::path(*home) / ".config";
  return is_set(environment.tmpdir) ? *environment.tmpdir : "/tmp";
}

std::expected<void, std::string> os_failure() { return std::unexpected(os_error_text(errno)); }

std::expected<void, std::string> create_directories(const std::string& directory) {
  // Mode 0777 before the umask, as mkdir -p makes them.
  std::error_code error;
  fs::create_directories(directory, error);
  if (error) return std::unexpected(os_error_text(error.value()));
  return {};
}

std::expected<void, std::string> write_file(const std::string& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return os_failure();
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      return std::unexpected(os_error_text(error));
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  if (::close(fd) != 0) return os_failure();
  return {};
}

bool exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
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

SettingsPaths settings_paths(const UserEnvironment& environment) {
  const fs::path configuration = configuration_directory(environment);
  const fs::path directory = configuration / "varnu";
  return {
      .directory = directory,
      .file = directory / "settings.json",
      .temporary = directory / "settings.json.tmp",
      .legacy = configuration / "pellmark" / "settings.json",
  };
}

Settings load_settings(const SettingsPaths& paths) {
  const auto bytes = read_file(paths.file);
  if (!bytes) return Settings{};
  return decode_settings_text(*bytes).value_or(Settings{});
}

std::expected<void, std::string> replace_file(const std::string& directory, const std::string& file,
                                              const std::string& temporary,
                                              std::string_view bytes) {
  if (auto made = create_directories(directory); !made) return made;
  if (auto written = write_file(temporary, bytes); !written) return written;
  // The rename is the only step that touches the old file.
  if (std::rename(temporary.c_str(), file.c_str()) != 0) return os_failure();
  return {};
}

std::expected<void, std::string> save_settings(const SettingsPaths& paths,
                                               const Settings& settings) {
  return replace_file(paths.directory, paths.file, paths.temporary, encode_settings(settings));
}

void migrate_legacy_settings(const SettingsPaths& paths) {
  if (exists(paths.file) || !exists(paths.legacy)) return;
  // Errors are ignored: the program then starts from whatever loads.
  (void)create_directories(paths.directory);
  std::error_code ignored;
  fs::copy_file(paths.legacy, paths.file, ignored);  // contents and permission bits
}

}  // namespace varnu
