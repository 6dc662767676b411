/*
 * Turns paths into calls of a window-creating callback; a failure is either logged and passed over
 * or returned at once.
 */
#include "host/windows/window_opening.hpp"

namespace varnu {

std::size_t open_windows(const std::optional<PathList>& paths, const CreateReaderWindow& create,
                         std::ostream& errors) {
  std::vector<std::optional<std::string>> wanted;
  // An engaged but empty list leaves `wanted` empty and gives 0; only an absent list asks for a
  // window without a file.
  if (paths)
    wanted.assign(paths->begin(), paths->end());
  else
    wanted.emplace_back(std::nullopt);
  std::size_t opened = 0;
  for (const auto& path : wanted) {
    if (auto made = create(path)) {
      ++opened;
    } else {
      errors << "varnu: could not open window: " << made.error() << '\n';
    }
  }
  return opened;
}

std::expected<void, std::string> open_paths(const std::vector<std::string>& paths,
                                            const CreateReaderWindow& create) {
  for (const auto& path : paths) {
    if (auto made = create(path); !made) return made;
  }
  return {};
}

}  // namespace varnu
