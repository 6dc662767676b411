#include "services/settings_store.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "support/paths.hpp"
#include "support/read_file.hpp"
#include "support/text.hpp"

namespace varnu {
namespace {

namespace fs = std::filesystem;

// A settings record is a few hundred bytes; anything near this is not one.
constexpr ReadRules kSettingsRules{.max_bytes = 1 << 20};

std::expected<void, std::string> os_failure() { return std::unexpected(os_error_text(errno)); }

std::expected<void, std::string> create_directories(const std::string& directory) {
  // Mode 0777 before the umask, as mkdir -p makes them.
  std::error_code error;
  fs::create_directories(directory, error);
  if (error) return std::unexpected(os_error_text(error.value()));
  return {};
}

// The entry a save replaces: where `path` leads through symbolic links (the
// target need not exist yet), or `path` itself. A dotfile manager's link is
// kept a link that way, and its target gets the new record.
std::expected<std::string, std::string> replaced_entry(const std::string& path) {
  std::string current = path;
  for (int hops = 0; hops < 40; ++hops) {  // the kernel's own limit
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(current, error)) || error) return current;
    const fs::path target = fs::read_symlink(current, error);
    if (error) return std::unexpected(os_error_text(error.value()));
    current = target.is_absolute() ? target : fs::path(current).parent_path() / target;
  }
  return std::unexpected(os_error_text(ELOOP));
}

int create_new(const std::string& path) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

// Writes `bytes` to a file created for it: O_EXCL fails on anything already
// there, a symbolic link included, so nothing is ever written through one.
// The file gets the permission bits of `like` when that exists.
std::expected<void, std::string> write_new_file(const std::string& path, std::string_view bytes,
                                                const std::string& like) {
  int fd = create_new(path);
  if (fd < 0 && errno == EEXIST) {
    // Left by an interrupted save, or put there by someone else: the entry
    // itself goes (a link, never its target) and the file is made afresh.
    if (::unlink(path.c_str()) != 0) return os_failure();
    fd = create_new(path);
  }
  if (fd < 0) return os_failure();
  struct stat existing {};
  if (::stat(like.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
    (void)::fchmod(fd, existing.st_mode & 07777);
  }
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
  // On disk before the rename makes it the settings file.
  if (::fsync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    return std::unexpected(os_error_text(error));
  }
  if (::close(fd) != 0) return os_failure();
  return {};
}

}  // namespace

SettingsPaths settings_paths(const UserEnvironment& environment) {
  const fs::path configuration =
      base_directory(environment.xdg_config_home, ".config", environment);
  const fs::path directory = configuration / "varnu";
  return {
      .directory = directory,
      .file = directory / "settings.json",
      .temporary = directory / "settings.json.tmp",
      .legacy = configuration / "pellmark" / "settings.json",
  };
}

Settings load_settings(const SettingsPaths& paths) {
  const auto bytes = read_file(paths.file, kSettingsRules);
  if (!bytes) return Settings{};
  return decode_settings_text(*bytes).value_or(Settings{});
}

std::expected<void, std::string> replace_file(const std::string& directory, const std::string& file,
                                              const std::string& temporary,
                                              std::string_view bytes) {
  if (auto made = create_directories(directory); !made) return made;
  const auto target = replaced_entry(file);
  if (!target) return std::unexpected(target.error());
  // The temporary file sits next to the file it replaces, so the rename
  // stays within one file system.
  const std::string staged = *target == file ? temporary : *target + ".tmp";
  if (auto written = write_new_file(staged, bytes, *target); !written) return written;
  // The rename is the only step that touches the old file.
  if (std::rename(staged.c_str(), target->c_str()) != 0) return os_failure();
  return {};
}

std::expected<void, std::string> save_settings(const SettingsPaths& paths,
                                               const Settings& settings) {
  return replace_file(paths.directory, paths.file, paths.temporary, encode_settings(settings));
}

void migrate_legacy_settings(const SettingsPaths& paths) {
  if (path_exists(paths.file) || !path_exists(paths.legacy)) return;
  // Errors are ignored: the program then starts from whatever loads.
  (void)create_directories(paths.directory);
  std::error_code ignored;
  fs::copy_file(paths.legacy, paths.file, ignored);  // contents and permission bits
}

}  // namespace varnu
