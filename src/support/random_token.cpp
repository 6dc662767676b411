/*
 * Draws sixteen bytes from getrandom and spells each as two hex digits.
 */
#include "support/random_token.hpp"

#include <sys/random.h>

#include <cstdio>

namespace varnu {

std::string random_token() {
  unsigned char bytes[16] = {};
  std::size_t filled = 0;
  while (filled < sizeof bytes) {
    const auto got = ::getrandom(bytes + filled, sizeof bytes - filled, 0);
    // A short read is continued and a failed call repeated, so no unfilled byte reaches the token.
    if (got > 0) filled += static_cast<std::size_t>(got);
  }
  std::string token;
  for (unsigned char byte : bytes) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", byte);
    token += hex;
  }
  return token;
}

}  // namespace varnu
