// varnu-opening: runs the reader's Markdown engine on one document, in a
// process of its own, so the host's inspector (which serves automation) never
// sees a JavaScript context, and the engine's heap ends with the render. It
// loads the engine as it starts, before the text comes, so the host starts it
// early. What it reads and writes: opening_protocol.hpp.
#include <array>
#include <iostream>
#include <string>
#include <string_view>

#include "host/opening/opening_engine.hpp"
#include "host/opening/opening_protocol.hpp"

// The engine script, linked in from the build (opening_engine_script.S).
extern "C" const char varnu_opening_engine_script[];
extern "C" const char varnu_opening_engine_script_end[];

namespace {

constexpr int kFailureStatus = 1;

int fail(const std::string& message) {
  std::cerr << "varnu-opening: " << message << '\n';
  return kFailureStatus;
}

}  // namespace

int main() {
  const std::string_view script(varnu_opening_engine_script,
                                varnu_opening_engine_script_end - varnu_opening_engine_script);
  auto engine = varnu::OpeningEngine::load(script);
  if (!engine) return fail(engine.error());
  std::ios::sync_with_stdio(false);
  std::string request;
  if (!std::getline(std::cin, request)) return 0;
  if (request != varnu::kOpeningRequest) return fail("unknown request: " + request);
  // Read in blocks: a character at a time takes about 4 ms a megabyte.
  std::string text;
  std::array<char, 1 << 16> block;
  while (std::cin.read(block.data(), block.size()) || std::cin.gcount() > 0) {
    text.append(block.data(), static_cast<std::size_t>(std::cin.gcount()));
  }
  auto slices = engine->render(text);
  if (!slices) return fail(slices.error());
  std::cout << *slices;
  return std::cout.flush() ? 0 : kFailureStatus;
}
