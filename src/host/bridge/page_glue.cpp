#include "host/bridge/page_glue.hpp"

#include "support/json_text.hpp"

namespace varnu {
namespace {

constexpr std::string_view kGlue = R"JS((() => {
  'use strict';
  const token = @TOKEN@;
  const channel = window.webkit.messageHandlers.varnu;
  const post = (kind, name, args) =>
    channel.postMessage(JSON.stringify({ token, kind, name, args: args ?? {} })).then((reply) => {
      const answer = JSON.parse(reply);
      if (Object.hasOwn(answer, 'error')) throw answer.error;
      return answer.ok;
    });
  const listeners = new Map();
  const emit = (event, payload) => {
    for (const callback of [...(listeners.get(event) ?? [])]) {
      try {
        callback(payload);
      } catch (error) {
        console.error(error);
      }
    }
  };
  const listen = (event, callback) => {
    let set = listeners.get(event);
    if (!set) listeners.set(event, (set = new Set()));
    const entry = (payload) => callback(payload);
    set.add(entry);
    return Promise.resolve(() => set.delete(entry));
  };
  Object.defineProperty(window, '__VARNU_HOST__', {
    value: Object.freeze({
      invoke: (command, args) => post('command', command, args),
      call: (operation, args) => post('window', operation, args),
      listen,
    }),
  });
  Object.defineProperty(window, '__VARNU_EMIT__', { value: emit });
})();
)JS";

}  // namespace

std::string page_glue_script(std::string_view token) {
  std::string script(kGlue);
  const std::string marker = "@TOKEN@";
  script.replace(script.find(marker), marker.size(), to_json_text(std::string(token)));
  return script;
}

std::string event_script(std::string_view event, std::string_view payload_json) {
  return "window.__VARNU_EMIT__ && window.__VARNU_EMIT__(" + to_json_text(std::string(event)) +
         ", " + std::string(payload_json) + ");";
}

}  // namespace varnu
