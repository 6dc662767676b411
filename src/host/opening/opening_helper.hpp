#pragma once

#include <expected>
#include <string>

namespace varnu {

// The slices `text` opens with, as the engine `script` renders them in the
// varnu-opening helper (JSON text); fails with the helper's message. Blocks
// for the render, so callers keep it off the main thread.
std::expected<std::string, std::string> render_in_helper(const std::string& script,
                                                         const std::string& text);

}  // namespace varnu
