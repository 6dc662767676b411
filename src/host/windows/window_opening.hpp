#pragma once

#include <expected>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "host/command_line.hpp"

namespace varnu {

using CreateReaderWindow =
    std::function<std::expected<void, std::string>(const std::optional<std::string>& path)>;

// One reader window per path, or one without a file for *no paths*; each
// failure is reported on `errors` and the rest are still opened. Returns how
// many windows were made.
std::size_t open_windows(const std::optional<PathList>& paths, const CreateReaderWindow& create,
                         std::ostream& errors);

// One reader window per path as received, stopping at the first failure.
std::expected<void, std::string> open_paths(const std::vector<std::string>& paths,
                                            const CreateReaderWindow& create);

}  // namespace varnu
