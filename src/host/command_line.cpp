/*
 * Turns command-line arguments into absolute, normalised paths, resolving relative ones against
 * the given directory.
 */
#include "host/command_line.hpp"

#include "support/paths.hpp"
#include "support/text.hpp"

namespace varnu {
namespace {

constexpr std::string_view kFileScheme = "file://";

std::string argument_path(const std::string& argument) {
  if (argument.size() >= kFileScheme.size() && argument.starts_with(kFileScheme)) {
    // Host and query are not special: file://localhost/x is "localhost/x".
    return utf8_lossy(percent_decode(std::string_view(argument).substr(kFileScheme.size())));
  }
  return utf8_lossy(argument);
}

}  // namespace

std::optional<PathList> collect_paths(std::span<const std::string> args, std::string_view cwd) {
  PathList paths;
  bool options_ended = false;
  // Drops the program name; the check keeps subspan within an empty argument list.
  for (const auto& argument : args.subspan(args.empty() ? 0 : 1)) {
    if (!options_ended && argument == "--") {
      options_ended = true;
      continue;
    }
    // A lone "-" is skipped too.
    if (!options_ended && argument.starts_with('-')) continue;
    const std::string path = argument_path(argument);
    const std::string joined = path.starts_with('/') ? path : std::string(cwd) + "/" + path;
    paths.push_back(normalize_lexically(joined));
  }
  if (paths.empty()) return std::nullopt;
  return paths;
}

}  // namespace varnu
