#include "support/read_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace varnu {
namespace {

struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::expected<std::string, int> read_file(const std::string& path) {
  const Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.fd < 0) return std::unexpected(errno);
  // Read straight into the string, sized from the file's length (one more
  // byte, so that the end is seen in the same pass); a file that grows while
  // it is read, or has no length (a pipe), makes it grow.
  struct stat info {};
  std::size_t capacity = 64 * 1024;
  if (::fstat(file.fd, &info) == 0 && S_ISREG(info.st_mode)) {
    capacity = static_cast<std::size_t>(info.st_size) + 1;
  }
  std::string bytes;
  bool at_end = false;
  int error = 0;
  while (!at_end && error == 0) {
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
  if (error != 0) return std::unexpected(error);
  return bytes;
}

}  // namespace varnu
