#include "services/directory_readme.hpp"

#include <array>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "support/text.hpp"

namespace varnu {
namespace {

constexpr std::array<std::string_view, 4> kReadmeNames{"README.md", "readme.md", "README.markdown",
                                                       "index.md"};

}  // namespace

std::expected<std::string, std::string> document_for(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  // Anything that is not a directory, a missing file too, is read as it is
  // and fails there with the usual message.
  if (!fs::is_directory(path, error)) return path;
  const std::string directory = path.ends_with('/') ? path : path + "/";
  for (const auto name : kReadmeNames) {
    const std::string candidate = directory + std::string(name);
    if (fs::is_regular_file(candidate, error)) return candidate;
  }
  return std::unexpected("No README in " + utf8_lossy(path));
}

}  // namespace varnu
