// libFuzzer target for the page message decoder: no input may crash it,
// throw out of it or make it hold more than the bounds allow; what it
// accepts carries the window's token, and a decoded message written out
// again decodes to the same call.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "host/bridge/page_message.hpp"

namespace {

constexpr std::string_view kToken = "0123456789abcdef0123456789abcdef";

[[noreturn]] void fail(const char* what, std::string_view input) {
  std::fprintf(stderr, "page message fuzz: %s\ninput: %.*s\n", what, static_cast<int>(input.size()),
               input.data());
  __builtin_trap();
}

std::size_t depth_of(const varnu::Json& value) {
  std::size_t deepest = 0;
  if (value.is_structured()) {
    for (const auto& item : value) deepest = std::max(deepest, depth_of(item));
    return deepest + 1;
  }
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto decoded = varnu::decode_page_message(text, kToken);
  if (!decoded) {
    if (decoded.error().detail.empty()) fail("a refusal without a reason", text);
    return 0;
  }
  if (text.find(kToken) == std::string_view::npos) fail("accepted without the token", text);
  // The envelope is one level, so the arguments get one less.
  if (depth_of(decoded->args) + 1 > varnu::kMaxPageMessageDepth) fail("nested too deep", text);
  const varnu::Json again = {
      {"token", kToken},
      {"kind", decoded->kind == varnu::MessageKind::command ? "command" : "window"},
      {"name", decoded->name},
      {"args", decoded->args},
  };
  const auto redecoded = varnu::decode_page_message(again.dump(), kToken);
  if (!redecoded || redecoded->kind != decoded->kind || redecoded->name != decoded->name ||
      redecoded->args != decoded->args) {
    fail("a decoded message does not decode the same again", text);
  }
  return 0;
}
