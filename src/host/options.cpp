/*
 * Turns the command line into one of three requests or an unknown option, and builds the texts
 * that go with them. Nothing here prints or exits: the functions return values, and the caller
 * acts on them. The key table feeds the help text through key_lines(), so a shortcut added to the
 * table shows up in --help with its column aligned.
 */
#include "host/options.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "version.hpp"

namespace varnu {
namespace {

constexpr std::string_view kEndOfOptions = "--";
// Tests drive the program through WebKitWebDriver with this flag; it is
// not offered to users.
constexpr std::string_view kAutomationFlag = "--automation";

struct KeyHelp {
  std::string_view keys;
  std::string_view action;
};

// The reader's keys, as --help lists them.
constexpr std::array kKeys{
    KeyHelp{"j / k, Down / Up (held)", "glide down / up"},
    KeyHelp{"d / u", "half a page down / up"},
    KeyHelp{"Space / Shift+Space, PageDown / PageUp", "a page down / up"},
    KeyHelp{"gg / G, Home / End", "top / bottom"},
    KeyHelp{"] / [", "next / previous heading"},
    KeyHelp{"o", "heading outline"},
    KeyHelp{"/, n / N, Escape", "find, next / previous match, clear"},
    KeyHelp{"f, then the letters shown", "follow a link in view"},
    KeyHelp{"F, then the letters shown", "copy a code block in view"},
    KeyHelp{"c / C", "next / previous changed block"},
    KeyHelp{"t / T", "next style / light or dark"},
    KeyHelp{"Ctrl+= / Ctrl+- / Ctrl+0", "font size bigger / smaller / reset"},
    KeyHelp{"Backspace", "back to the last document or place"},
    KeyHelp{"Ctrl+,", "settings"},
    KeyHelp{"Ctrl+O, Ctrl+W, q", "open a file, close the window"},
};

std::string key_lines() {
  // The longest keys entry sets the column. It is 38 characters here (the Space / PageDown row),
  // so "d / u" with 5 is followed by 38 - 5 + 3 = 36 spaces. Sizes count bytes, so the columns
  // line up only while the keys stay ASCII.
  const auto widest =
      std::ranges::max(kKeys, {}, [](const KeyHelp& key) { return key.keys.size(); }).keys.size();
  std::string lines;
  for (const auto& [keys, action] : kKeys) {
    lines += "  ";
    lines += keys;
    lines.append(widest - keys.size() + 3, ' ');
    lines += action;
    lines += '\n';
  }
  return lines;
}

}  // namespace

std::expected<Request, UnknownOption> read_options(std::span<const std::string> args) {
  bool help = false;
  bool version = false;
  // Skips the program name. An empty vector has nothing to skip, and a subspan from 1 would be out
  // of its range.
  for (const auto& argument : args.subspan(args.empty() ? 0 : 1)) {
    if (argument == kEndOfOptions) break;
    // A plain argument is passed over, not the end of the options, so "a.md --help" still asks for
    // help. A lone "-" goes on to the checks below and counts as unknown.
    if (!argument.starts_with('-')) continue;
    if (argument == "--help" || argument == "-h") {
      // Only noted, not returned, so that an unknown option later on the line still fails it.
      help = true;
    } else if (argument == "--version") {
      version = true;
    } else if (argument != kAutomationFlag) {
      return std::unexpected(UnknownOption{argument});
    }
  }
  if (help) return Request::help;
  if (version) return Request::version;
  return Request::open;
}

std::string usage_text() {
  // The literals on each side of key_lines() are joined by the compiler; the + needs the
  // std::string between them.
  return "Usage: varnu [OPTION...] [FILE...]\n"
         "Read Markdown files, each in a window of its own.\n"
         "\n"
         "A FILE is a path or a file:// URI; a directory opens its README (the first of\n"
         "README.md, readme.md, README.markdown and index.md). When Varnu is already\n"
         "running, the files open there. Without a FILE, an empty window opens.\n"
         "\n"
         "Options:\n"
         "  -h, --help     print this help and exit\n"
         "      --version  print the version and exit\n"
         "      --         take every later argument as a FILE\n"
         "\n"
         "Keys:\n" +
         key_lines() +
         "\n"
         "Settings live in $XDG_CONFIG_HOME/varnu/settings.json (by default\n"
         "~/.config/varnu/settings.json). See varnu(1) for the environment variables.\n";
}

std::string version_text() { return "varnu " + std::string(kVersion) + "\n"; }

std::string unknown_option_text(const UnknownOption& unknown) {
  return "varnu: unknown option '" + unknown.option +
         "'\n"
         "Try 'varnu --help' for more information.\n";
}

}  // namespace varnu
