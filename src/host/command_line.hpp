#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace varnu {

// Absolute paths in command-line order; duplicates are kept.
using PathList = std::vector<std::string>;

// Turns an argument vector (program name first) into the files to open.
// Options are skipped, except after "--", where every argument is a file.
// std::nullopt means *no paths*: open one reader window without a file.
std::optional<PathList> collect_paths(std::span<const std::string> args, std::string_view cwd);

}  // namespace varnu
