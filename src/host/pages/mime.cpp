/*
 * Maps a file name to a content type by its last extension, with a generic binary type as the
 * answer for whatever the table doesn't list.
 */
#include "host/pages/mime.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace varnu {
namespace {

// Extensions are in lower case, since the lookup lowers only the name's. The count must match the
// rows: a larger one would add empty entries, which a name ending in a dot would match.
constexpr std::array<std::pair<std::string_view, std::string_view>, 27> kTypes{{
    {"html", "text/html"},         {"htm", "text/html"},     {"js", "text/javascript"},
    {"mjs", "text/javascript"},    {"css", "text/css"},      {"json", "application/json"},
    {"map", "application/json"},   {"svg", "image/svg+xml"}, {"png", "image/png"},
    {"jpg", "image/jpeg"},         {"jpeg", "image/jpeg"},   {"gif", "image/gif"},
    {"webp", "image/webp"},        {"avif", "image/avif"},   {"bmp", "image/bmp"},
    {"ico", "image/x-icon"},       {"tif", "image/tiff"},    {"tiff", "image/tiff"},
    {"woff2", "font/woff2"},       {"woff", "font/woff"},    {"ttf", "font/ttf"},
    {"otf", "font/otf"},           {"txt", "text/plain"},    {"md", "text/markdown"},
    {"markdown", "text/markdown"}, {"mp4", "video/mp4"},     {"webm", "video/webm"},
}};

}  // namespace

std::string_view content_type_for(std::string_view file_name) {
  // Directories are cut off first, so the dot in "/a.b/readme" isn't taken for the start of an
  // extension.
  const auto slash = file_name.rfind('/');
  const auto name = slash == std::string_view::npos ? file_name : file_name.substr(slash + 1);
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return "application/octet-stream";
  // "photo.tar.PNG" gives "PNG", lowered below to "png". The copy is needed because the view can't
  // be changed.
  std::string extension(name.substr(dot + 1));
  std::ranges::transform(extension, extension.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const auto found =
      std::ranges::find_if(kTypes, [&](const auto& entry) { return entry.first == extension; });
  return found == kTypes.end() ? "application/octet-stream" : found->second;
}

}  // namespace varnu
