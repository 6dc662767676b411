#pragma once

#include <webkit2/webkit2.h>

#include <string_view>

namespace varnu {

// The program's own pages: varnu://app/<path>, served from the bundle.
inline constexpr std::string_view kPageScheme = "varnu";
inline constexpr std::string_view kPageOrigin = "varnu://app";
// Local files for pages: asset://localhost/<percent-encoded absolute path>.
inline constexpr std::string_view kAssetScheme = "asset";

inline constexpr std::string_view kContentSecurityPolicy =
    "default-src 'self'; base-uri 'none'; object-src 'none'; script-src 'self'; "
    "style-src 'self' 'unsafe-inline'; font-src 'self' data:; "
    "img-src 'self' asset: http://asset.localhost https: data: blob:; connect-src 'self'";

std::string page_url(std::string_view page);
bool is_own_page_url(std::string_view url);

// Registers both schemes on the context; call before any web view exists.
void register_page_schemes(WebKitWebContext* context);

}  // namespace varnu
