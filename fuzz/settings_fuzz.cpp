// libFuzzer target for the strict settings decoder: it must never crash,
// must agree with a plain reading of the rules on what it accepts, and must
// read back what the encoder writes.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/settings.hpp"
#include "support/text.hpp"

namespace {

using varnu::Settings;

// The rules written out directly over the bytes, sharing no code with the
// decoder: RFC 8259 JSON (a leading byte-order mark skipped, and a number
// beyond a double's range refused, as the decoder's parser does), one
// top-level object, no name twice in any object, only white space after it,
// well-formed UTF-8 in strings, and the six keys' types.
class PlainReading {
 public:
  // Borrows the text, which must outlive the reader. The cursor at_ only moves forward and is not
  // rewound on failure, so one reader serves for one decode, and a false from any parsing method
  // ends the whole reading.
  explicit PlainReading(std::string_view text) : text_(text) {}

  // Parses the whole text first and applies the members after, so a syntax error late in the text
  // refuses the record whatever its keys hold. A key that is absent leaves the default in
  // Settings.
  std::optional<Settings> decode() {
    if (text_.starts_with("\xEF\xBB\xBF")) at_ = 3;
    skip_white_space();
    std::vector<std::pair<std::string, Token>> members;
    if (!object(&members)) return std::nullopt;
    skip_white_space();
    // Anything left over, such as a second object, refuses the text.
    if (at_ != text_.size()) return std::nullopt;
    Settings settings;
    for (const auto& [key, token] : members) {
      if (!apply(settings, key, token)) return std::nullopt;
    }
    return settings;
  }

 private:
  enum class Kind { null, boolean, integer, other_number, string, array, object };
  struct Token {
    Kind kind = Kind::null;
    std::string text;  // a string's decoded bytes, a number's spelling, "true"/"false"
  };

  // Returns false only when a known key has a value of the wrong type or range. An unknown key is
  // accepted and changes nothing. Names are unique by now, so the order of the calls does not
  // affect the result.
  static bool apply(Settings& settings, const std::string& key, const Token& token) {
    // Gives the position of the string in the list, or -1 for another string or another type. The
    // position is cast straight to the enum, so each list must keep the order of its enumerators.
    const auto one_of = [&](std::initializer_list<std::string_view> names) -> int {
      if (token.kind != Kind::string) return -1;
      int index = 0;
      for (auto name : names) {
        if (token.text == name) return index;
        ++index;
      }
      return -1;
    };
    if (key == "followSystem") {
      if (token.kind != Kind::boolean) return false;
      settings.follow_system = token.text == "true";
    } else if (key == "appearance") {
      const int index = one_of({"light", "dark"});
      if (index < 0) return false;
      settings.appearance = static_cast<varnu::Appearance>(index);
    } else if (key == "style") {
      const int index = one_of({"clean", "book", "themed"});
      if (index < 0) return false;
      settings.style = static_cast<varnu::Style>(index);
    } else if (key == "themedSource") {
      const int index = one_of({"omarchy", "fixed"});
      if (index < 0) return false;
      settings.themed_source = static_cast<varnu::ThemedSource>(index);
    } else if (key == "palette") {
      if (token.kind != Kind::string) return false;
      settings.palette = token.text;
    } else if (key == "fontSize") {
      // The spelling decides, not the value: 12.0 and 1e1 are other_number and are refused
      // although they are whole.
      if (token.kind != Kind::integer) return false;
      std::string_view digits = token.text;
      if (digits.starts_with('-')) {
        // Only minus zero is not negative.
        if (digits.find_first_not_of('0', 1) != std::string_view::npos) return false;
        settings.font_size = 0;
        return true;
      }
      // The number grammar allows no leading zeros, so more than ten digits always exceeds the
      // 32-bit limit. Ten digits or fewer cannot overflow stoull, and the next test settles cases
      // such as 4294967296, which is refused.
      if (digits.size() > 10) return false;
      const std::uint64_t number = std::stoull(std::string(digits));
      if (number > 4294967295u) return false;
      settings.font_size = static_cast<std::uint32_t>(number);
    }
    return true;
  }

  bool more() const { return at_ < text_.size(); }
  // Gives 0 at the end of the text. No grammar character is 0, so callers can compare the result
  // without testing more() first.
  unsigned char peek() const { return more() ? static_cast<unsigned char>(text_[at_]) : 0; }
  bool eat(char c) {
    if (!more() || text_[at_] != c) return false;
    ++at_;
    return true;
  }
  void skip_white_space() {
    while (more() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) ++at_;
  }

  // Reads one value of any type with the cursor on its first byte. A null out means that only the
  // grammar matters, as for everything nested below the top level; the checks are the same either
  // way.
  bool value(Token* out) {
    Token ignored;
    Token& token = out != nullptr ? *out : ignored;
    const unsigned char c = peek();
    if (c == '{') {
      token.kind = Kind::object;
      return object(nullptr);
    }
    if (c == '[') {
      token.kind = Kind::array;
      return array();
    }
    if (c == '"') {
      token.kind = Kind::string;
      return string(token.text);
    }
    if (c == '-' || (c >= '0' && c <= '9')) return number(token);
    for (const auto& [word, kind] :
         {std::pair{"true", Kind::boolean}, std::pair{"false", Kind::boolean},
          std::pair{"null", Kind::null}}) {
      // Only the prefix is compared. In truex the word matches, and the caller then refuses the x
      // where it expects a comma or a closing bracket.
      if (text_.substr(at_).starts_with(word)) {
        at_ += std::string_view(word).size();
        token.kind = kind;
        token.text = word;
        return true;
      }
    }
    return false;
  }

  // Fills members when given a list, which only decode does. Nested objects pass null but still
  // have their names checked for duplicates.
  bool object(std::vector<std::pair<std::string, Token>>* members) {
    if (!eat('{')) return false;
    std::set<std::string> names;
    skip_white_space();
    if (eat('}')) return true;
    for (;;) {
      skip_white_space();
      std::string name;
      if (peek() != '"' || !string(name)) return false;
      if (!names.insert(name).second) return false;
      skip_white_space();
      if (!eat(':')) return false;
      skip_white_space();
      Token token;
      if (!value(members != nullptr ? &token : nullptr)) return false;
      if (members != nullptr) members->emplace_back(std::move(name), std::move(token));
      skip_white_space();
      if (eat('}')) return true;
      // After a comma the loop demands another name, so a trailing comma before the brace is
      // refused.
      if (!eat(',')) return false;
    }
  }

  bool array() {
    if (!eat('[')) return false;
    skip_white_space();
    if (eat(']')) return true;
    for (;;) {
      skip_white_space();
      if (!value(nullptr)) return false;
      skip_white_space();
      if (eat(']')) return true;
      if (!eat(',')) return false;
    }
  }

  // Needs at least one digit, which is what refuses 1. and 1e.
  bool digits() {
    const std::size_t start = at_;
    while (peek() >= '0' && peek() <= '9') ++at_;
    return at_ > start;
  }

  bool number(Token& token) {
    const std::size_t start = at_;
    eat('-');
    // A leading zero stands alone: for 01 the number ends after the 0, and the caller refuses the
    // 1 that follows.
    if (!eat('0') && !(peek() >= '1' && peek() <= '9' && digits())) return false;
    bool integer = true;
    if (eat('.')) {
      integer = false;
      if (!digits()) return false;
    }
    if (eat('e') || eat('E')) {
      integer = false;
      // Takes at most one sign, so 1e+-2 fails at the digits.
      if (!eat('+')) eat('-');
      if (!digits()) return false;
    }
    token.kind = integer ? Kind::integer : Kind::other_number;
    token.text = std::string(text_.substr(start, at_ - start));
    // Refuses 1e999, which strtod turns into infinity. A tiny number such as 1e-999 passes, as it
    // only rounds towards zero.
    return !std::isinf(std::strtod(token.text.c_str(), nullptr));
  }

  // Reads exactly four hex digits of either case, high digit first: 00e9 gives 0xE9.
  std::optional<unsigned> hex4() {
    if (at_ + 4 > text_.size()) return std::nullopt;
    unsigned value = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = text_[at_++];
      value <<= 4;
      if (c >= '0' && c <= '9') {
        value |= static_cast<unsigned>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        value |= static_cast<unsigned>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        value |= static_cast<unsigned>(c - 'A' + 10);
      } else {
        return std::nullopt;
      }
    }
    return value;
  }

  // Writes one to four bytes by the size of the code: 0xE9 becomes C3 A9. The code must not be a
  // surrogate and must not exceed 0x10FFFF; escape() ensures both.
  static void append_utf8(std::string& out, unsigned code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  // Called with the cursor just past the backslash; appends the decoded character to out.
  bool escape(std::string& out) {
    if (!more()) return false;
    const char c = text_[at_++];
    switch (c) {
      case '"':
        out += '"';
        return true;
      case '\\':
        out += '\\';
        return true;
      case '/':
        out += '/';
        return true;
      case 'b':
        out += '\b';
        return true;
      case 'f':
        out += '\f';
        return true;
      case 'n':
        out += '\n';
        return true;
      case 'r':
        out += '\r';
        return true;
      case 't':
        out += '\t';
        return true;
      case 'u':
        break;
      default:
        return false;
    }
    auto code = hex4();
    // A low surrogate cannot come first.
    if (!code || (*code >= 0xDC00 && *code <= 0xDFFF)) return false;
    if (*code >= 0xD800 && *code <= 0xDBFF) {
      if (!eat('\\') || !eat('u')) return false;
      const auto low = hex4();
      if (!low || *low < 0xDC00 || *low > 0xDFFF) return false;
      // Each half of the pair carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200
      // = 0x1F600.
      code = 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00);
    }
    append_utf8(out, *code);
    return true;
  }

  // Appends to out, which must be empty at the start, because the UTF-8 check at the closing quote
  // covers all of it. Checking there lets the loop copy bytes of 0x80 and above one at a time.
  bool string(std::string& out) {
    if (!eat('"')) return false;
    for (;;) {
      if (!more()) return false;
      const unsigned char c = peek();
      if (c == '"') {
        ++at_;
        return varnu::is_valid_utf8(out);
      }
      // Control characters must be escaped. This also refuses a raw zero byte, which more() has
      // already told apart from the end of the text.
      if (c < 0x20) return false;
      if (c == '\\') {
        ++at_;
        if (!escape(out)) return false;
      } else {
        out += static_cast<char>(c);
        ++at_;
      }
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

// The precision bounds the print because the input has no terminating zero. The trap stops the
// process, so libFuzzer reports the input as a crash.
[[noreturn]] void fail(const char* what, std::string_view input, const std::string& detail) {
  std::fprintf(stderr, "settings fuzz: %s\ninput: %.*s\ndetail: %s\n", what,
               static_cast<int>(input.size()), input.data(), detail.c_str());
  __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto strict = varnu::decode_settings_text(text);
  const auto plain = PlainReading(text).decode();
  if (strict.has_value() != plain.has_value()) {
    // The detail is the record as encoded if the decoder accepted the text, or the decoder's own
    // error if it refused.
    fail(strict ? "decoder accepted what the rules reject" : "decoder rejected a valid record",
         text, strict ? varnu::encode_settings(*strict) : strict.error());
  }
  // Both sides agree on acceptance here, so this one test covers the two dereferences below.
  if (!strict) return 0;
  if (*strict != *plain) fail("decoder and rules disagree on the record", text, "");
  const std::string encoded = varnu::encode_settings(*strict);
  const auto again = varnu::decode_settings_text(encoded);
  if (!again || *again != *strict) fail("the encoding does not read back", text, encoded);
  return 0;
}
