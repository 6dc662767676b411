#include "services/documents.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "support/text.hpp"

namespace varnu {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kMinimumBuffer = 64 * 1024;

class OpenFile {
 public:
  explicit OpenFile(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Reads to the end of the file; the size from fstat is only a hint, since
// the file may change while it is read. Fails with errno.
std::expected<std::string, int> read_all(int fd) {
  struct stat status {};
  std::size_t expected_size = 0;
  if (::fstat(fd, &status) == 0 && status.st_size > 0) {
    expected_size = static_cast<std::size_t>(status.st_size);
  }
  std::string bytes;
  bytes.resize(std::max(expected_size + 1, kMinimumBuffer));
  std::size_t used = 0;
  for (;;) {
    if (used == bytes.size()) bytes.resize(bytes.size() * 2);
    const ssize_t count = ::read(fd, bytes.data() + used, bytes.size() - used);
    if (count < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(errno);
    }
    if (count == 0) break;
    used += static_cast<std::size_t>(count);
  }
  bytes.resize(used);
  return bytes;
}

std::string read_error(const std::string& path, int error_number) {
  if (error_number == ENOENT) return "File not found: " + utf8_lossy(path);
  return "Could not read " + utf8_lossy(path) + ": " + os_error_text(error_number);
}

}  // namespace

std::expected<std::string, std::string> read_markdown(const std::string& path) {
  const OpenFile file(path);
  if (file.fd() < 0) return std::unexpected(read_error(path, errno));
  auto bytes = read_all(file.fd());
  if (!bytes) return std::unexpected(read_error(path, bytes.error()));
  std::string_view text(*bytes);
  // The mark is itself valid UTF-8, so dropping it before decoding is the same
  // as dropping U+FEFF after.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  return utf8_lossy(text);
}

}  // namespace varnu
