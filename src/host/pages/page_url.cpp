#include "host/pages/page_url.hpp"

namespace varnu {

std::string page_url(std::string_view page) {
  return std::string(kPageOrigin) + "/" + std::string(page);
}

std::optional<std::string_view> own_page_path(std::string_view url) {
  // WebKit hands URLs over canonical (scheme and host in lower case), so the
  // origin is matched byte for byte; "varnu://app:1/" or "varnu://x@app/"
  // differ from it before the path.
  if (!url.starts_with(kPageOrigin)) return std::nullopt;
  url.remove_prefix(kPageOrigin.size());
  if (!url.starts_with('/')) return std::nullopt;
  return url.substr(0, url.find_first_of("?#"));
}

bool is_same_own_page(std::string_view url, std::string_view page_url) {
  const auto path = own_page_path(url);
  return path && path == own_page_path(page_url);
}

}  // namespace varnu
