#pragma once

#include <cstddef>
#include <expected>
#include <span>
#include <string>
#include <string_view>

namespace varnu {

// One page file linked into the executable, brotli-compressed.
struct BundleFile {
  std::string_view path;  // as served, e.g. "/index.html", "/assets/main-3f2a.js"
  std::span<const unsigned char> packed;
  std::size_t size;  // decompressed
};

// The embedded page bundle (generated at build time).
std::span<const BundleFile> bundle_files();

const BundleFile* find_bundle_file(std::string_view path);

std::expected<std::string, std::string> unpack(const BundleFile& file);

}  // namespace varnu
