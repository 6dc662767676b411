#pragma once

#include <string>
#include <string_view>

namespace varnu {

// Name of the script message handler that carries the bridge.
inline constexpr std::string_view kBridgeHandler = "varnu";

// Hands the window's token to the page's bridge module: run in the main
// frame only, before any page script.
std::string token_script(std::string_view token);

// A script that hands one event to the page's subscriptions.
std::string event_script(std::string_view event, std::string_view payload_json);

}  // namespace varnu
