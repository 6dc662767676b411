#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "support/json_text.hpp"

namespace varnu {

// A long document text goes to its page as a fetch of a one-time URL of the
// page scheme, not inside the bridge's reply: the reply's JSON and the
// engine's string made of it held the main thread for 130 ms at 10 MB, where
// a fetch moves the bytes as they are, a chunk at a time.
class HandedTexts {
 public:
  // Texts shorter than this stay in the reply, which takes no further request.
  static constexpr std::size_t kByUrlLeastBytes = std::size_t{256} << 10;
  // Where the URLs' paths start, in the page scheme's one origin.
  static constexpr std::string_view kPathPrefix = "/texts/";
  // A text longer than this comes with its start, to the end of the line at
  // or after kStartBytes: the page's parse worker renders the first screen
  // from it while the page fetches the rest (about 70 ms at 10 MB).
  static constexpr std::size_t kWithStartLeastBytes = std::size_t{1} << 20;
  static constexpr std::size_t kStartBytes = std::size_t{64} << 10;

  // `text` as the reply carries it to window `label`: itself when short, else
  // {"url": ...} for that window's page to fetch it from, once, with
  // "start" when it is that long and has a line end after kStartBytes.
  Json hand_over(const std::string& label, std::string text);
  // The text behind `path` (a URL's path) for window `label`, which it no
  // longer holds; nothing for a path it never gave that window.
  std::optional<std::string> take(std::string_view label, std::string_view path);
  // Drops what the window's page did not fetch.
  void forget(std::string_view label);

 private:
  struct Handed {
    std::string label;
    std::string text;
  };
  std::map<std::string, Handed, std::less<>> by_path_;
};

}  // namespace varnu
