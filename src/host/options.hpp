#pragma once

#include <expected>
#include <span>
#include <string>

// The options the program answers by itself, before any display, window or
// running instance is involved.
namespace varnu {

enum class Request { open, help, version };

struct UnknownOption {
  std::string option;
  bool operator==(const UnknownOption&) const = default;
};

// Reads the options of an argument vector (program name first). Arguments
// after "--" are never options. Any unknown option makes the whole command
// line fail; otherwise --help wins over --version.
std::expected<Request, UnknownOption> read_options(std::span<const std::string> args);

// What --help prints.
std::string usage_text();
// What --version prints: "varnu VERSION".
std::string version_text();
// The error for an unknown option and the hint that follows it.
std::string unknown_option_text(const UnknownOption& unknown);

}  // namespace varnu
