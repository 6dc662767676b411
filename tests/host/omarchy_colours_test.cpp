/*
 * Checks parsing, mixing and lightness of colours through three functions that take them as text.
 * A parsed colour comes out as `#` and six lower-case hex digits, the form in which the mixing and
 * lightness cases give their inputs. Parsing and mixing run from tables of cases; the lightness
 * check lists its calls outright.
 */
#include <gtest/gtest.h>

#include "omarchy/colours.hpp"

namespace varnu {
namespace {

struct ColourCase {
  std::string_view text;
  // No value means that parse_colour must reject the text.
  std::optional<std::string> expected;
};

class ParseColour : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ParseColour, NormalisesOrRejects) {
  EXPECT_EQ(parse_colour(GetParam().text), GetParam().expected) << "'" << GetParam().text << "'";
}

// White space is dropped around the colour but not inside it, and at most one prefix is taken: `#`
// or a lower-case `0x`. U+200B in the last case is not Unicode white space, so it stays and the
// text is rejected.
INSTANTIATE_TEST_SUITE_P(
    Colours, ParseColour,
    ::testing::Values(ColourCase{"#abcdef", "#abcdef"}, ColourCase{"#ABCDEF", "#abcdef"},
                      ColourCase{" 0xAABBCC ", "#aabbcc"}, ColourCase{"a1B2c3", "#a1b2c3"},
                      // U+00A0 and U+3000 are Unicode white space too.
                      ColourCase{"\xC2\xA0#123456\xE3\x80\x80\t\n", "#123456"},
                      ColourCase{"#abc", std::nullopt}, ColourCase{"#aabbccdd", std::nullopt},
                      ColourCase{"0XAABBCC", std::nullopt}, ColourCase{"##aabbcc", std::nullopt},
                      ColourCase{"#0xaabbcc", std::nullopt}, ColourCase{"# aabbcc", std::nullopt},
                      ColourCase{"#gg0000", std::nullopt}, ColourCase{"", std::nullopt},
                      ColourCase{"#", std::nullopt},
                      ColourCase{"\xE2\x80\x8B#aabbcc", std::nullopt}));

struct MixCase {
  const char* a;
  const char* b;
  double t;
  const char* expected;
};

class MixColours : public ::testing::TestWithParam<MixCase> {};

TEST_P(MixColours, RoundsHalvesAwayFromZeroAndClamps) {
  const auto& c = GetParam();
  EXPECT_EQ(mix_colours(c.a, c.b, c.t), c.expected) << c.a << " " << c.b << " " << c.t;
}

// The factor is not clamped, the channels are: from 0x80 towards 0xff, a factor of 2 gives 128 +
// 254 = 382, cut to 255, and -2 gives 128 - 254 = -126, cut to 0. Half-to-even rounding would turn
// the 0.5 of the third case into 0, not 1.
INSTANTIATE_TEST_SUITE_P(
    Colours, MixColours,
    ::testing::Values(MixCase{"#000000", "#ffffff", 0.15, "#262626"},  // 38.25
                      MixCase{"#000000", "#ffffff", 0.45, "#737373"},  // 114.75
                      MixCase{"#000000", "#010203", 0.5, "#010102"},   // 0.5, 1, 1.5
                      MixCase{"#102030", "#a0b0c0", 0.0, "#102030"},
                      MixCase{"#102030", "#a0b0c0", 1.0, "#a0b0c0"},
                      MixCase{"#808080", "#ffffff", 2.0, "#ffffff"},
                      MixCase{"#808080", "#ffffff", -2.0, "#000000"}));

// Green alone is light while red with blue is dark, so the channels are weighted; plain averages
// would give 1/3 and 2/3.
TEST(IsLightColour, ComparesLuminanceWithOneHalf) {
  EXPECT_FALSE(is_light_colour("#7f7f7f"));  // about 0.498
  EXPECT_TRUE(is_light_colour("#808080"));   // about 0.502
  EXPECT_FALSE(is_light_colour("#000000"));
  EXPECT_TRUE(is_light_colour("#ffffff"));
  EXPECT_TRUE(is_light_colour("#00ff00"));   // 0.7152
  EXPECT_FALSE(is_light_colour("#ff00ff"));  // 0.2848
}

}  // namespace
}  // namespace varnu
