#pragma once

#include <string>

namespace varnu {

// 128 random bits from the kernel, as 32 lowercase hex digits: a secret a
// page cannot guess.
std::string random_token();

}  // namespace varnu
