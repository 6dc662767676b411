#include "support/read_file.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <thread>

#include "temp_dir.hpp"

namespace varnu {
namespace {

using testing::TempDir;
using testing::write_file;

constexpr ReadRules kTenBytes{.max_bytes = 10, .pipes = true};

TEST(ReadFile, ReadsUpToTheBoundAndRefusesOneByteMore) {
  TempDir dir;
  write_file(dir.file("ten"), "0123456789");
  write_file(dir.file("eleven"), "0123456789a");
  EXPECT_EQ(read_file(dir.file("ten"), kTenBytes).value_or("<error>"), "0123456789");
  const auto refused = read_file(dir.file("eleven"), kTenBytes);
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().kind, ReadError::Kind::too_large);
  EXPECT_EQ(read_error_text(refused.error(), {.max_bytes = std::size_t{3} << 20}),
            "larger than 3 MB");
}

// A pipe has no length to check first: the read itself stops at the bound.
TEST(ReadFile, StopsAnEndlessPipeAtTheBound) {
  TempDir dir;
  const std::string fifo = dir.file("endless");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto previous = std::signal(SIGPIPE, SIG_IGN);  // the writer learns of the end by EPIPE
  std::thread writer([&] {
    const int fd = ::open(fifo.c_str(), O_WRONLY);
    const std::string chunk(4096, 'x');
    // Ends when the reader has gone (EPIPE).
    while (::write(fd, chunk.data(), chunk.size()) > 0) {
    }
    ::close(fd);
  });
  const auto refused = read_file(fifo, kTenBytes);
  writer.join();
  std::signal(SIGPIPE, previous);
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().kind, ReadError::Kind::too_large);
}

TEST(ReadFile, RefusesAPipeUnlessAskedWithoutOpeningIt) {
  TempDir dir;
  const std::string fifo = dir.file("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // No writer ever comes: opening it would wait for ever.
  const auto refused = read_file(fifo, {.max_bytes = 10});
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error().kind, ReadError::Kind::not_a_file);
  EXPECT_EQ(read_error_text(refused.error(), {.max_bytes = 10}), "not a file but a pipe");
}

}  // namespace
}  // namespace varnu
