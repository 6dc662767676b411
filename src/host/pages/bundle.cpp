/*
 * Looks up page files embedded in the executable by their exact served path and decompresses them
 * on request, keeping no decompressed copy.
 */
#include "host/pages/bundle.hpp"

#include <brotli/decode.h>

#include <algorithm>

namespace varnu {

const BundleFile* find_bundle_file(std::string_view path) {
  const auto files = bundle_files();
  const auto found =
      std::ranges::find_if(files, [&](const BundleFile& file) { return file.path == path; });
  return found == files.end() ? nullptr : &*found;
}

std::expected<std::string, std::string> unpack(const BundleFile& file) {
  std::string bytes(file.size, '\0');
  // Goes in as the room in the buffer and comes out as the bytes written. Output that is too long
  // fails by status, output that is too short by the size check.
  std::size_t written = bytes.size();
  const auto status = BrotliDecoderDecompress(file.packed.size(), file.packed.data(), &written,
                                              reinterpret_cast<std::uint8_t*>(bytes.data()));
  if (status != BROTLI_DECODER_RESULT_SUCCESS || written != file.size) {
    return std::unexpected("corrupt page bundle entry " + std::string(file.path));
  }
  return bytes;
}

}  // namespace varnu
