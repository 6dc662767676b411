#pragma once

#include <string_view>

namespace varnu {

// How the host talks to the varnu-opening helper:
//   stdin:  the request line, then the text; nothing (the host had no text
//           for it) ends the helper quietly
//   stdout: the slices the text opens with (JSON); on failure, a message on stderr
inline constexpr std::string_view kOpeningRequest = "render";

}  // namespace varnu
