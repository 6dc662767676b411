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
  auto bytes = read_file(path);
  if (!bytes) return std::unexpected(read_error(path, bytes.error()));
  // The mark is itself valid UTF-8, so dropping it before decoding is the same
  // as dropping U+FEFF after.
  if (std::string_view(*bytes).starts_with(kByteOrderMark)) bytes->erase(0, kByteOrderMark.size());
  return utf8_lossy(std::move(*bytes));
}

}  // namespace varnu
