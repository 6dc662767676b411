#pragma once

#include <string>
#include <string_view>

namespace varnu {

// Name of the script message handler that carries the bridge.
inline constexpr std::string_view kBridgeHandler = "varnu";

// The page side of the bridge, injected into the main frame before any page
// script runs. Only the main frame gets `token`, and the host answers only
// messages that carry it.
std::string page_glue_script(std::string_view token);

// A script that hands one event to the page's subscriptions.
std::string event_script(std::string_view event, std::string_view payload_json);

}  // namespace varnu
