#pragma once

#include <string_view>

namespace varnu {

// Content type for a file name, chosen from its extension (any letter case).
std::string_view content_type_for(std::string_view file_name);

}  // namespace varnu
