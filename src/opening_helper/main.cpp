// varnu-opening: runs the reader's Markdown engine on one document, in a
// process of its own, so the host's inspector (which serves automation) never
// sees a JavaScript context, and the engine's heap ends with the render.
//   stdin:  the engine script's length in bytes, a newline, the script, then the text
//   stdout: the slices the text opens with (JSON); on failure, a message on stderr
#include <iostream>
#include <iterator>
#include <string>

#include "host/opening/opening_engine.hpp"

namespace {

constexpr int kFailureStatus = 1;

int fail(const std::string& message) {
  std::cerr << "varnu-opening: " << message << '\n';
  return kFailureStatus;
}

}  // namespace

int main() {
  std::ios::sync_with_stdio(false);
  std::string input((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
  const auto header_end = input.find('\n');
  if (header_end == std::string::npos) return fail("no script length");
  std::size_t script_length = 0;
  try {
    script_length = std::stoul(input.substr(0, header_end));
  } catch (const std::exception&) {
    return fail("the script length is not a number");
  }
  if (script_length > input.size() - header_end - 1) return fail("the script is cut short");
  const std::string_view script(input.data() + header_end + 1, script_length);
  auto engine = varnu::OpeningEngine::load(script);
  if (!engine) return fail(engine.error());
  auto slices = engine->render(input.substr(header_end + 1 + script_length));
  if (!slices) return fail(slices.error());
  std::cout << *slices;
  return std::cout.flush() ? 0 : kFailureStatus;
}
