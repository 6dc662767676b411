#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varnu {

// The program's own pages: varnu://app/<path>, served from the bundle.
inline constexpr std::string_view kPageScheme = "varnu";
inline constexpr std::string_view kPageOrigin = "varnu://app";

// The page the host draws the reader's diagrams in, in a web view of its own.
inline constexpr std::string_view kDiagramPage = "diagram_page.html";

// The URL of a bundle page, e.g. "index.html".
std::string page_url(std::string_view page);

// The one rule for "our own page", shared by the scheme handler, the
// navigation policy and the bridge: the path ("/index.html") of a URL of the
// page scheme's only host, without its query or fragment; nothing for any
// other URL (another scheme or host, a user or port part, no path).
std::optional<std::string_view> own_page_path(std::string_view url);

// Whether `url` is the own page `page_url`, whatever its query or fragment.
bool is_same_own_page(std::string_view url, std::string_view page_url);

}  // namespace varnu
