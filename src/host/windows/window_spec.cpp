/*
 * Builds the strings a reader window starts with: its label, its title and the script of page
 * globals.
 */
#include "host/windows/window_spec.hpp"

#include "support/json_text.hpp"
#include "support/paths.hpp"
#include "support/text.hpp"

namespace varnu {

std::string reader_label(unsigned long number) { return "doc-" + std::to_string(number); }

std::string reader_window_title(const std::optional<std::string>& path) {
  // A path for which file_name_of finds no name gets the application title, just as no path does.
  const auto name = path ? file_name_of(*path) : std::nullopt;
  return name ? utf8_lossy(*name) : std::string(kAppTitle);
}

std::string reader_page_globals(const std::optional<std::string>& path, bool show_fps,
                                const std::optional<std::string>& error) {
  // nlohmann escapes quote, backslash and control characters and writes
  // everything else as it is.
  const std::string file = path ? to_json_text(utf8_lossy(*path)) : "null";
  // `file` is already a whole JavaScript literal, so it takes no quotes here: "/a/b.md" with its
  // quotes, or a bare null.
  std::string script = "window.__VARNU_FILE__ = " + file + "; " +
                       "window.__VARNU_PLATFORM__ = 'linux';" +
                       " window.__VARNU_SHOW_FPS__ = " + (show_fps ? "true" : "false") + ";";
  // Left undefined, not null, when there is no error.
  if (error) script += " window.__VARNU_ERROR__ = " + to_json_text(utf8_lossy(*error)) + ";";
  return script;
}

}  // namespace varnu
