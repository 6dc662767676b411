/*
 * Checks three text helpers against fixed strings: replacing invalid UTF-8, decoding percent
 * escapes and wording an errno value.
 */
#include "support/text.hpp"

#include <gtest/gtest.h>

#include <cerrno>

namespace varnu {
namespace {

struct Utf8Case {
  std::string bytes;
  std::string text;
};

class Utf8LossyTest : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8LossyTest, ReplacesEachInvalidSequence) {
  EXPECT_EQ(utf8_lossy(GetParam().bytes), GetParam().text);
}

const std::string R = "\xEF\xBF\xBD";

// E2 9C is a valid start cut short, so it gives one replacement; in ED A0 80 the A0 may not follow
// ED, so each byte gets its own. The literal is split after \xFF because the escape would
// otherwise take in the b as a hex digit.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8LossyTest,
    testing::Values(Utf8Case{"", ""}, Utf8Case{"plain", "plain"},
                    Utf8Case{"caf\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x98\x80",
                             "caf\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x98\x80"},
                    Utf8Case{"a\xFF"
                             "b",
                             "a" + R + "b"},
                    // A truncated sequence is one replacement, not one per byte.
                    Utf8Case{"\xE2\x9C"
                             "x",
                             R + "x"},
                    Utf8Case{"\xC0\xAF", R + R},                  // overlong
                    Utf8Case{"\xED\xA0\x80", R + R + R},          // surrogate
                    Utf8Case{"\xF4\x90\x80\x80", R + R + R + R},  // above U+10FFFF
                    Utf8Case{"\xE2\x9C", R}));

// An escape needs two hex digits, or the text stays as written. The result is raw bytes, so %ff
// gives a lone FF, which is not valid UTF-8.
TEST(PercentDecode, DecodesEscapesAndKeepsStrayPercents) {
  EXPECT_EQ(percent_decode("a%20b%2Fc"), "a b/c");
  EXPECT_EQ(percent_decode("100%"), "100%");
  EXPECT_EQ(percent_decode("%zz%4"), "%zz%4");
  EXPECT_EQ(percent_decode("%ff"), "\xFF");
}

TEST(OsErrorText, NamesTheErrorAndItsNumber) {
  EXPECT_EQ(os_error_text(ENOENT), "No such file or directory (os error 2)");
  EXPECT_EQ(os_error_text(EISDIR), "Is a directory (os error 21)");
}

}  // namespace
}  // namespace varnu
