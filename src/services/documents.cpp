#include "services/documents.hpp"

#include <cerrno>
#include <string_view>

#include "support/read_file.hpp"
#include "support/text.hpp"

namespace varnu {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string read_error(const std::string& path, int error_number) {
  if (error_number == ENOENT) return "File not found: " + utf8_lossy(path);
  return "Could not read " + utf8_lossy(path) + ": " + os_error_text(error_number);
}

}  // namespace

std::expected<std::string, std::string> read_markdown(const std::string& path) {
  const auto bytes = read_file(path);
  if (!bytes) return std::unexpected(read_error(path, bytes.error()));
  std::string_view text(*bytes);
  // The mark is itself valid UTF-8, so dropping it before decoding is the same
  // as dropping U+FEFF after.
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  return utf8_lossy(text);
}

}  // namespace varnu
