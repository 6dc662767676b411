#pragma once

#include <cstddef>
#include <expected>
#include <string>

namespace varnu {

// What a read accepts. Regular files always; pipes on request (a document
// given as <(command) is one). Devices, sockets and anything larger than
// `max_bytes` never: no file can block the reader or run it out of memory.
struct ReadRules {
  std::size_t max_bytes;
  bool pipes = false;
};

struct ReadError {
  enum class Kind {
    system,  // a step failed with `error_number` (a directory gives EISDIR)
    nul_in_path,
    not_a_file,  // `what` names it, e.g. "a character device"
    too_large,
  };
  Kind kind;
  int error_number = 0;
  std::string what;
};

// The whole contents of a file. A FIFO that is refused is never opened, so
// it cannot block.
std::expected<std::string, ReadError> read_file(const std::string& path, const ReadRules& rules);

// The error as the end of a sentence, e.g. "Is a directory (os error 21)".
std::string read_error_text(const ReadError& error, const ReadRules& rules);

}  // namespace varnu
