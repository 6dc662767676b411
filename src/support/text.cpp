/*
 * Checks and repairs UTF-8, decodes percent escapes and words system errors. Validation and repair
 * rest on one scan: it finds the longest valid prefix, and the repair copies that prefix, puts in
 * a replacement, skips the bad bytes and scans again.
 */
#include "support/text.hpp"

#include <cstdint>
#include <cstring>

namespace varnu {
namespace {

// U+FFFD in UTF-8.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the valid UTF-8 sequence at `at`, or the length of the maximal
// invalid subpart as a negative number.
int sequence_length(std::string_view bytes, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[at + i]); };
  const std::size_t left = bytes.size() - at;
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  int length = 0;
  // Bounds for the second byte alone; later bytes take the full continuation range. The narrower
  // bounds below keep out overlong forms (E0, F0), surrogates (ED) and values above U+10FFFF (F4).
  // So ED A0 80 fails at its second byte and gives -1; A0 and 80 then fail as leads, which makes
  // three replacements in all.
  unsigned char low = 0x80, high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return -1;
  }
  for (int i = 1; i < length; ++i) {
    // Input that ends inside a sequence counts the bytes that fitted: a final E2 82 gives -2 and
    // becomes one replacement.
    if (static_cast<std::size_t>(i) >= left) return -i;
    const unsigned char next = byte(i);
    const bool ok = i == 1 ? (next >= low && next <= high) : is_continuation(next);
    if (!ok) return -i;
  }
  return length;
}

// Length of the longest prefix of `bytes` that is valid UTF-8. ASCII, the
// common case, is skipped eight bytes at a time.
std::size_t valid_prefix_length(std::string_view bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    if (at + 8 <= bytes.size()) {
      std::uint64_t word;
      std::memcpy(&word, bytes.data() + at, sizeof word);
      // A byte outside ASCII has its top bit set, so one mask tests all eight in either byte
      // order. If it fails, the steps below go on one character at a time until a word passes
      // again.
      if ((word & 0x8080808080808080ull) == 0) {
        at += 8;
        continue;
      }
    }
    if (static_cast<unsigned char>(bytes[at]) < 0x80) {
      ++at;
      continue;
    }
    const int length = sequence_length(bytes, at);
    if (length < 0) return at;
    at += static_cast<std::size_t>(length);
  }
  return at;
}

// Appends `bytes` to `text`, each maximal invalid subpart as one U+FFFD.
void append_lossy(std::string& text, std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t valid = valid_prefix_length(bytes);
    text.append(bytes.substr(0, valid));
    bytes.remove_prefix(valid);
    if (bytes.empty()) break;
    text.append(kReplacement);
    // The scan stopped here, so the length is negative and at least one byte goes; the loop cannot
    // stall.
    bytes.remove_prefix(static_cast<std::size_t>(-sequence_length(bytes, 0)));
  }
}

}  // namespace

int hex_digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool is_valid_utf8(std::string_view bytes) { return valid_prefix_length(bytes) == bytes.size(); }

std::string utf8_lossy(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  append_lossy(text, bytes);
  return text;
}

std::string utf8_lossy(std::string&& bytes) {
  const std::size_t valid = valid_prefix_length(bytes);
  if (valid == bytes.size()) return std::move(bytes);
  std::string text;
  // A replacement takes three bytes and may stand for a single bad one, so the result can be
  // longer than the input.
  text.reserve(bytes.size() + 16);
  append_lossy(text, bytes);
  return text;
}

std::string percent_decode(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both digits must lie inside the text: "%41" passes with i = 0 and size 3, while "%4" is
    // copied unchanged.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = hex_digit_value(text[i + 1]);
      const int low = hex_digit_value(text[i + 2]);
      if (high >= 0 && low >= 0) {
        bytes.push_back(static_cast<char>(high * 16 + low));
        // Together with the loop's own step this passes the whole escape, so output is never
        // decoded again: "%2541" gives "%41".
        i += 2;
        continue;
      }
    }
    bytes.push_back(text[i]);
  }
  return bytes;
}

std::string os_error_text(int error_number) {
  char buffer[256];
  // GNU strerror_r: thread-safe, returns the message (maybe not in buffer).
  const char* message = strerror_r(error_number, buffer, sizeof buffer);
  return std::string(message) + " (os error " + std::to_string(error_number) + ")";
}

}  // namespace varnu
