#include "services/documents.hpp"

#include <cerrno>
#include <string_view>

#include "support/read_file.hpp"
#include "support/text.hpp"

namespace varnu {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Far above any real document: a bound on what one read can make the host hold.
constexpr ReadRules kDocumentRules{.max_bytes = std::size_t{256} << 20, .pipes = true};

std::string read_error(const std::string& path, const ReadError& error) {
  if (error.kind == ReadError::Kind::system && error.error_number == ENOENT) {
    return "File not found: " + utf8_lossy(path);
  }
  return "Could not read " + utf8_lossy(path) + ": " + read_error_text(error, kDocumentRules);
}

}  // namespace

std::expected<std::string, std::string> read_markdown(const std::string& path) {
  auto bytes = read_file(path, kDocumentRules);
  if (!bytes) return std::unexpected(read_error(path, bytes.error()));
  // The mark is itself valid UTF-8, so dropping it before decoding is the same
  // as dropping U+FEFF after.
  if (std::string_view(*bytes).starts_with(kByteOrderMark)) bytes->erase(0, kByteOrderMark.size());
  return utf8_lossy(std::move(*bytes));
}

}  // namespace varnu
