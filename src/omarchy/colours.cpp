/*
 * Parses, mixes and rates theme colours. parse_colour is the gate: it trims and checks outside
 * text and returns the "#rrggbb" form that the other functions take without checking the digits
 * again. Mixing and rating both split that form into three integer channels, and mixing writes the
 * result back in the same form.
 */
#include "omarchy/colours.hpp"

#include <array>
#include <cmath>
#include <cstdint>

#include "support/text.hpp"

namespace varnu {
namespace {

// The code point of the UTF-8 sequence starting at `at` and its length; the
// text comes from a TOML string, so it is valid UTF-8.
std::pair<char32_t, std::size_t> code_point_at(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  // A sequence cut off by the end counts as U+FFFD, which is not white space, so trimming stops
  // there without reading past the text.
  if (at + length > text.size()) return {0xFFFD, 1};
  char32_t code = length == 1   ? lead
                  : length == 2 ? lead & 0x1F
                  : length == 3 ? lead & 0x0F
                                : lead & 0x07;
  // Each following byte adds six bits: C3 A9 gives 0x03, then 0x03 << 6 | 0x29 = 0xE9.
  for (std::size_t i = 1; i < length; ++i) code = (code << 6) | (byte(i) & 0x3F);
  return {code, length};
}

// Unicode's White_Space property.
bool is_white_space(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

std::string_view trim_white_space(std::string_view text) {
  while (!text.empty()) {
    const auto [code, length] = code_point_at(text, 0);
    if (!is_white_space(code)) break;
    text.remove_prefix(length);
  }
  while (!text.empty()) {
    // Step back to the start of the last sequence.
    std::size_t start = text.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    if (!is_white_space(code_point_at(text, start).first)) break;
    text.remove_suffix(text.size() - start);
  }
  return text;
}

using Channels = std::array<int, 3>;

Channels channels_of(std::string_view colour) {
  Channels channels{};
  // Text shorter than seven characters leaves all channels at 0, which is black.
  for (std::size_t i = 0; i < 3 && colour.size() >= 7; ++i) {
    channels[i] = hex_digit_value(colour[1 + 2 * i]) * 16 + hex_digit_value(colour[2 + 2 * i]);
  }
  return channels;
}

std::string colour_of(const Channels& channels) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string colour = "#";
  for (int channel : channels) {
    // Channels must lie in 0 to 255, or the index leaves kDigits; mix_colours clamps before it
    // calls this.
    colour += kDigits[channel >> 4];
    colour += kDigits[channel & 0xF];
  }
  return colour;
}

}  // namespace

std::optional<std::string> parse_colour(std::string_view text) {
  text = trim_white_space(text);
  if (text.starts_with('#')) {
    // Only one prefix goes: "#0x1234" becomes "0x1234", which has six characters but fails on the
    // "x".
    text.remove_prefix(1);
  } else if (text.starts_with("0x")) {
    text.remove_prefix(2);
  }
  if (text.size() != 6) return std::nullopt;
  std::string colour = "#";
  for (char c : text) {
    const int digit = hex_digit_value(c);
    if (digit < 0) return std::nullopt;
    colour += "0123456789abcdef"[digit];
  }
  return colour;
}

std::string mix_colours(std::string_view a, std::string_view b, double t) {
  const Channels from = channels_of(a);
  const Channels to = channels_of(b);
  Channels mixed{};
  for (std::size_t i = 0; i < 3; ++i) {
    // With 0x10 and 0xf0 at t = 0.45 this is 16 + 224 * 0.45 = 116.8, so 117, or 0x75.
    const double value = std::round(from[i] + (to[i] - from[i]) * t);  // halves away from zero
    // fmax returns the number when the other operand is NaN, so a NaN becomes 0 before the cast to
    // int.
    mixed[i] = static_cast<int>(std::fmin(std::fmax(value, 0.0), 255.0));
  }
  return colour_of(mixed);
}

bool is_light_colour(std::string_view colour) {
  const Channels c = channels_of(colour);
  // The weights add up to 1 and apply to the channel values as stored, without gamma expansion.
  // Grey #808080 gives 128 / 255, about 0.502, and is light; #7f7f7f gives about 0.498 and is
  // dark.
  return (0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2]) / 255.0 > 0.5;
}

}  // namespace varnu
