#include "support/read_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "support/paths.hpp"
#include "support/text.hpp"

namespace varnu {
namespace {

struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

std::unexpected<ReadError> system_error(int error_number) {
  return std::unexpected(ReadError{ReadError::Kind::system, error_number, {}});
}

std::unexpected<ReadError> refusal(ReadError::Kind kind, std::string what = {}) {
  return std::unexpected(ReadError{kind, 0, std::move(what)});
}

// What kind of entry `mode` is, when it may not be read; nothing when it may.
std::optional<std::string> refused_kind(mode_t mode, const ReadRules& rules) {
  if (S_ISREG(mode) || S_ISDIR(mode)) return std::nullopt;  // a directory fails on read
  if (S_ISFIFO(mode)) return rules.pipes ? std::nullopt : std::optional<std::string>("a pipe");
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "an entry of an unknown kind";
}

}  // namespace

std::expected<std::string, ReadError> read_file(const std::string& path, const ReadRules& rules) {
  if (!is_path_text(path)) return refusal(ReadError::Kind::nul_in_path);
  // Looked at before opening: opening a device can have effects of its own,
  // and opening a FIFO waits for a writer.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return system_error(errno);
  if (auto kind = refused_kind(info.st_mode, rules)) {
    return refusal(ReadError::Kind::not_a_file, std::move(*kind));
  }
  // A pipe that may be read is opened waiting for its writer; anything else
  // without waiting, in case it was replaced by a FIFO since.
  const int waiting = S_ISFIFO(info.st_mode) ? 0 : O_NONBLOCK;
  const Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | waiting)};
  if (file.fd < 0) return system_error(errno);
  if (::fstat(file.fd, &info) != 0) return system_error(errno);
  if (auto kind = refused_kind(info.st_mode, rules)) {
    return refusal(ReadError::Kind::not_a_file, std::move(*kind));
  }
  if (S_ISDIR(info.st_mode)) return system_error(EISDIR);
  const std::size_t limit = rules.max_bytes;
  // Read straight into the string, sized from the file's length (one more
  // byte, so that the end is seen in the same pass); a file that grows while
  // it is read, or has no length (a pipe), makes it grow up to the limit.
  std::size_t capacity = 64 * 1024;
  if (S_ISREG(info.st_mode)) {
    if (static_cast<std::uintmax_t>(info.st_size) > limit) {
      return refusal(ReadError::Kind::too_large);
    }
    capacity = static_cast<std::size_t>(info.st_size) + 1;
  } else {
    // A pipe's reads wait for its writer.
    ::fcntl(file.fd, F_SETFL, ::fcntl(file.fd, F_GETFL) & ~O_NONBLOCK);
  }
  std::string bytes;
  bool at_end = false;
  int error = 0;
  while (!at_end && error == 0) {
    if (bytes.size() > limit) return refusal(ReadError::Kind::too_large);
    capacity = std::min(capacity, limit + 1);
    std::size_t filled = bytes.size();
    bytes.resize_and_overwrite(capacity, [&](char* data, std::size_t size) {
      while (filled < size) {
        const ssize_t count = ::read(file.fd, data + filled, size - filled);
        if (count == 0) {
          at_end = true;
          break;
        }
        if (count < 0) {
          if (errno == EINTR) continue;
          error = errno;
          break;
        }
        filled += static_cast<std::size_t>(count);
      }
      return filled;
    });
    capacity *= 2;
  }
  if (error != 0) return system_error(error);
  if (bytes.size() > limit) return refusal(ReadError::Kind::too_large);
  return bytes;
}

std::string read_error_text(const ReadError& error, const ReadRules& rules) {
  switch (error.kind) {
    case ReadError::Kind::system:
      return os_error_text(error.error_number);
    case ReadError::Kind::nul_in_path:
      return std::string(kNulInPath);
    case ReadError::Kind::not_a_file:
      return "not a file but " + error.what;
    case ReadError::Kind::too_large:
      return "larger than " + std::to_string(rules.max_bytes >> 20) + " MB";
  }
  return {};
}

}  // namespace varnu
