#include "host/bridge/page_glue.hpp"

#include "support/json_text.hpp"

namespace varnu {

std::string token_script(std::string_view token) {
  // Configurable, so that the bridge module can take it off the window.
  return "Object.defineProperty(window, '__VARNU_TOKEN__', { value: " +
         to_json_text(std::string(token)) + ", configurable: true });";
}

std::string event_script(std::string_view event, std::string_view payload_json) {
  return "window.__VARNU_EMIT__ && window.__VARNU_EMIT__(" + to_json_text(std::string(event)) +
         ", " + std::string(payload_json) + ");";
}

}  // namespace varnu
