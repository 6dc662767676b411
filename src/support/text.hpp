#pragma once

#include <string>
#include <string_view>

namespace varnu {

// Whether `bytes` are well-formed UTF-8 throughout.
bool is_valid_utf8(std::string_view bytes);

// The value of a hexadecimal digit (either letter case), or -1.
int hex_digit_value(char c);

// Decodes bytes as UTF-8, replacing every invalid sequence with U+FFFD
// (one replacement per maximal invalid subpart, as the Unicode standard
// recommends).
std::string utf8_lossy(std::string_view bytes);
// The same, reusing the buffer when the bytes are already valid.
std::string utf8_lossy(std::string&& bytes);

// Percent-decodes every "%XX" escape; a "%" not followed by two hex digits
// is kept as it is. The result is bytes, not necessarily UTF-8.
std::string percent_decode(std::string_view text);

// The operating system's description of an error number, then
// " (os error N)".
std::string os_error_text(int error_number);

}  // namespace varnu
