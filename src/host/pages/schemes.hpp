#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "host/pages/page_url.hpp"

namespace varnu {

// Local files for pages: asset://localhost/<percent-encoded absolute path>.
inline constexpr std::string_view kAssetScheme = "asset";

// No frames: a frame of one of our own pages would run the page bundle next
// to the window's page.
inline constexpr std::string_view kContentSecurityPolicy =
    "default-src 'self'; base-uri 'none'; object-src 'none'; "
    "frame-src 'none'; "
    "script-src 'self'; style-src 'self' 'unsafe-inline'; font-src 'self' data:; "
    "img-src 'self' asset: http://asset.localhost https: data: blob:; connect-src 'self'";

// The long text the page in `view` fetches at `path` (handed_texts.hpp),
// taken; nothing when there is none for that page.
using HandedTextSource =
    std::function<std::optional<std::string>(WebKitWebView* view, std::string_view path)>;

// Registers both schemes on the context; call before any web view exists.
void register_page_schemes(WebKitWebContext* context, HandedTextSource texts);

}  // namespace varnu
