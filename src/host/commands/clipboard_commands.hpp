#pragma once

#include "host/bridge/dispatcher.hpp"

namespace varnu {

// copy_text: puts text on the desktop's clipboard. The pages' own clipboard
// interface is not offered on the program's page scheme.
void register_clipboard_commands(Dispatcher& dispatcher);

}  // namespace varnu
