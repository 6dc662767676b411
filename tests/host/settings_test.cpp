/*
 * Checks how settings pass between JSON and the Settings record in both directions. Decoding takes
 * text or an already parsed value: missing keys get defaults, unknown keys are skipped, and one
 * bad key fails the whole record with a message. Encoding is compared as exact text and then
 * decoded again to show that both directions agree. Two tables of texts drive the parameterized
 * tests, so a new rule for text is usually a new row.
 */
#include "services/settings.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace varnu {
namespace {

using ::testing::HasSubstr;

// Builds an expected record by letting the callback alter the defaults. The callback must take its
// argument by reference, or its change is lost. A row then names just the fields its text sets.
Settings with(auto change) {
  Settings settings;
  change(settings);
  return settings;
}

struct Accepted {
  const char* name;
  std::string_view text;
  Settings expected;
};

class DecodeAccepts : public ::testing::TestWithParam<Accepted> {};

TEST_P(DecodeAccepts, CompletesTheRecordFromDefaults) {
  const auto decoded = decode_settings_text(GetParam().text);
  // Has to end the test on failure, since the next line dereferences the result, which is
  // undefined when it holds an error.
  ASSERT_TRUE(decoded.has_value()) << decoded.error();
  EXPECT_EQ(*decoded, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, DecodeAccepts,
    ::testing::Values(Accepted{"empty_object", "{}", Settings{}},
                      Accepted{"one_key", R"({"style": "book"})",
                               with([](Settings& s) { s.style = Style::book; })},
                      Accepted{"every_key",
                               R"({"followSystem": false, "appearance": "dark", "style": "themed",
                     "themedSource": "fixed", "palette": "gruvbox", "fontSize": 300})",
                               Settings{false, Appearance::dark, Style::themed, ThemedSource::fixed,
                                        "gruvbox", 300}},
                      Accepted{"unknown_keys_ignored",
                               R"({"zoom": [1, {"a": null}], "fontSize": 0})",
                               with([](Settings& s) { s.font_size = 0; })},
                      Accepted{"largest_size", R"({"fontSize": 4294967295})",
                               with([](Settings& s) { s.font_size = 4294967295u; })},
                      Accepted{"surrounding_white_space", " \n\t{\"palette\": \"x\"}\r\n ",
                               with([](Settings& s) { s.palette = "x"; })},
                      Accepted{"palette_is_free_text", R"({"palette": "sépia \u2603"})",
                               with([](Settings& s) { s.palette = "sépia \xE2\x98\x83"; })}),
    [](const auto& info) { return std::string(info.param.name); });

struct Rejected {
  const char* name;
  std::string_view text;
  const char* error;  // a part of the message
};

class DecodeRejects : public ::testing::TestWithParam<Rejected> {};

TEST_P(DecodeRejects, FailsTheWholeRecord) {
  const auto decoded = decode_settings_text(GetParam().text);
  ASSERT_FALSE(decoded.has_value()) << "accepted: " << GetParam().text;
  EXPECT_THAT(decoded.error(), HasSubstr(GetParam().error));
}

// Rows with a NUL byte pass an explicit length, because a view made from the bare literal would
// stop at the NUL and see a valid {}. 18446744073709551616 is 2^64, one more than an unsigned
// 64-bit integer holds, so it is reported as floating point, unlike 4294967296, which is an
// integer out of range. Duplicate keys fail even when the values match or the key is unknown or
// nested.
INSTANTIATE_TEST_SUITE_P(
    Settings, DecodeRejects,
    ::testing::Values(
        Rejected{"empty", "", "unexpected end of input"},
        Rejected{"only_white_space", "  \n", "unexpected end of input"},
        Rejected{"invalid_json", R"({"style": "book")", "parse error"},
        Rejected{"not_an_object", "[]", "invalid type: sequence, expected a settings object"},
        Rejected{"null", "null", "expected a settings object"},
        Rejected{"bool_as_string", R"({"followSystem": "true"})",
                 "key `followSystem`: invalid type: string \"true\", expected a boolean"},
        Rejected{"enum_case", R"({"appearance": "Dark"})", "unknown variant `Dark`"},
        Rejected{"unknown_style", R"({"style": "fancy"})",
                 "key `style`: unknown variant `fancy`, expected one of `clean`, `book`, "
                 "`themed`"},
        Rejected{"enum_null", R"({"themedSource": null})", "invalid type: null"},
        Rejected{"palette_number", R"({"palette": 5})", "invalid type: integer `5`"},
        Rejected{"size_with_fraction", R"({"fontSize": 17.0})",
                 "key `fontSize`: invalid type: floating point `17.0`, expected an integer from "
                 "0 to 4294967295"},
        Rejected{"size_with_exponent", R"({"fontSize": 1e1})", "floating point"},
        Rejected{"size_negative", R"({"fontSize": -1})", "invalid value: integer `-1`"},
        Rejected{"size_too_large", R"({"fontSize": 4294967296})",
                 "invalid value: integer `4294967296`"},
        Rejected{"size_beyond_64_bits", R"({"fontSize": 18446744073709551616})", "floating point"},
        Rejected{"size_as_string", R"({"fontSize": "17"})", "invalid type: string \"17\""},
        Rejected{"duplicate_key", R"({"style": "book", "style": "book"})", "duplicate key `style`"},
        Rejected{"duplicate_unknown_key", R"({"x": 1, "x": 2})", "duplicate key `x`"},
        Rejected{"duplicate_nested_key", R"({"x": {"a": 1, "a": 2}})", "duplicate key `a`"},
        Rejected{"trailing_object", "{} {}", "expected end of input"},
        Rejected{"trailing_text", "{\"style\": \"book\"}x", "expected end of input"},
        Rejected{"trailing_comma", "{\"style\": \"book\",}", "parse error"},
        Rejected{"trailing_after_nul", std::string_view("{}\0{}", 5), "NUL byte at offset 2"},
        Rejected{"trailing_nul", std::string_view("{}\0", 3), "NUL byte at offset 2"},
        Rejected{"invalid_utf8_in_string", "{\"palette\": \"a\xFF\"}", "ill-formed UTF-8"},
        Rejected{"invalid_utf8_in_ignored_key", "{\"x\xC3\": 1}", "ill-formed UTF-8"},
        Rejected{"lone_surrogate", R"({"palette": "\ud800"})", "surrogate"}),
    [](const auto& info) { return std::string(info.param.name); });

// Values that arrive already parsed (the save_settings argument) follow the
// same type rules.
TEST(DecodeValue, AppliesTheSameRulesToParsedValues) {
  EXPECT_EQ(decode_settings(Json{{"fontSize", 300}}).value().font_size, 300u);
  EXPECT_FALSE(decode_settings(Json{{"fontSize", -1}}).has_value());
  // The number's type counts, not only its value: 17.0 is refused although it has no fraction,
  // just as in text.
  EXPECT_FALSE(decode_settings(Json{{"fontSize", 17.0}}).has_value());
  EXPECT_FALSE(decode_settings(Json{{"style", "fancy"}}).has_value());
  EXPECT_FALSE(decode_settings(Json::array()).has_value());
}

// Whole strings are compared, so key order, the two-space indent and the lack of a newline after
// the closing brace are all fixed here.
TEST(EncodeSettings, WritesTheFileLayoutExactly) {
  EXPECT_EQ(encode_settings(Settings{}),
            "{\n"
            "  \"followSystem\": true,\n"
            "  \"appearance\": \"light\",\n"
            "  \"style\": \"clean\",\n"
            "  \"themedSource\": \"omarchy\",\n"
            "  \"palette\": \"tokyo-night\",\n"
            "  \"fontSize\": 17\n"
            "}");
  const Settings other{false,
                       Appearance::dark,
                       Style::themed,
                       ThemedSource::fixed,
                       "s\xC3\xA9pia \"q\"\\\t\x01",
                       4294967295u};
  EXPECT_EQ(encode_settings(other),
            "{\n"
            "  \"followSystem\": false,\n"
            "  \"appearance\": \"dark\",\n"
            "  \"style\": \"themed\",\n"
            "  \"themedSource\": \"fixed\",\n"
            "  \"palette\": \"s\xC3\xA9pia \\\"q\\\"\\\\\\t\\u0001\",\n"
            "  \"fontSize\": 4294967295\n"
            "}");
  EXPECT_EQ(decode_settings_text(encode_settings(other)).value(), other);
}

TEST(SettingsJson, UsesThePagesKeyNames) {
  const auto json = settings_to_json(with([](Settings& s) { s.style = Style::book; }));
  EXPECT_EQ(json.dump(), R"({"followSystem":true,"appearance":"light","style":"book",)"
                         R"("themedSource":"omarchy","palette":"tokyo-night","fontSize":17})");
}

}  // namespace
}  // namespace varnu
