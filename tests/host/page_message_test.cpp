/*
 * Checks how the text of a page message is decoded into a call, and how a bad one is refused with
 * a cause and a detail. Helpers start from one well-formed message and change a single field or
 * its nesting, so a refusal can be put down to that change. Two tables feed the same refusal test,
 * one for wrong fields and one for texts that fail as a whole. The last tests take the exact
 * limits and the replies made from a refusal.
 */
#include "host/bridge/page_message.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace varnu {
namespace {

using ::testing::HasSubstr;

constexpr std::string_view kToken = "0123456789abcdef0123456789abcdef";

// A well-formed message with one field replaced (or, for a discarded value,
// left out).
std::string message_with(std::string_view field, Json value) {
  Json message = {{"token", kToken},
                  {"kind", "command"},
                  {"name", "read_markdown"},
                  {"args", {{"path", "/a.md"}}}};
  // A discarded value marks a field to leave out. Null could not do this, because a field that is
  // present and null is a case of its own.
  if (value.is_discarded()) {
    message.erase(std::string(field));
  } else {
    message[std::string(field)] = std::move(value);
  }
  return message.dump();
}

const Json kMissing = Json(Json::value_t::discarded);

std::string nested_arrays(std::size_t depth) {
  // A depth of 3 gives `[[[]]]`.
  return std::string(depth, '[') + std::string(depth, ']');
}

// A message whose argument "x" holds containers nested so that the whole
// message is `depth` levels deep.
std::string message_of_depth(std::size_t depth) {
  // The message object and its `args` object are the first two levels, so the arrays supply depth
  // - 2 more: a depth of 4 puts `[[]]` in place of the 0. The depth must be at least 2, as the
  // unsigned subtraction would wrap below that.
  const std::string text = message_with("args", {{"x", 0}});
  // The search for the 0 starts at "x" because the token contains zeros too.
  const auto at = text.find('0', text.find("\"x\""));
  return text.substr(0, at) + nested_arrays(depth - 2) + text.substr(at + 1);
}

TEST(DecodePageMessage, ReadsACall) {
  // Replaces the kind with `window`, so the test also shows that the kind is read from the message
  // and not assumed to be `command`.
  const auto decoded = decode_page_message(message_with("kind", "window"), kToken);
  ASSERT_TRUE(decoded.has_value()) << decoded.error().detail;
  EXPECT_EQ(decoded->kind, MessageKind::window);
  EXPECT_EQ(decoded->name, "read_markdown");
  EXPECT_EQ(decoded->args, Json({{"path", "/a.md"}}));
}

TEST(DecodePageMessage, LeftOutArgumentsAreAnEmptyMap) {
  // Leaving `args` out is allowed, while an explicit null is refused in the table below.
  const auto decoded = decode_page_message(message_with("args", kMissing), kToken);
  ASSERT_TRUE(decoded.has_value()) << decoded.error().detail;
  EXPECT_EQ(decoded->args, Json::object());
}

struct Refused {
  const char* name;
  std::string text;
  // The cause tells a bad token from a message that is badly formed; reply() words its answer by
  // it.
  MessageRefusal::Cause cause;
  const char* detail;  // a part of the logged reason
};

class DecodePageMessageRefuses : public ::testing::TestWithParam<Refused> {};

// The detail is matched in part, so its wording may grow around the expected piece. An exception
// from the decoder would fail the test.
TEST_P(DecodePageMessageRefuses, WithAReasonAndNoException) {
  const auto decoded = decode_page_message(GetParam().text, kToken);
  ASSERT_FALSE(decoded.has_value());
  EXPECT_EQ(decoded.error().cause, GetParam().cause);
  EXPECT_THAT(decoded.error().detail, HasSubstr(GetParam().detail));
}

// In the field table the faults of the token are untrusted and those of the other fields
// malformed. Texts that cannot be taken as a message at all are malformed too, whether or not they
// hold a token.
constexpr auto kUntrusted = MessageRefusal::Cause::untrusted;
constexpr auto kMalformed = MessageRefusal::Cause::malformed;

// Every field with every wrong type, and the bounds.
INSTANTIATE_TEST_SUITE_P(
    Fields, DecodePageMessageRefuses,
    ::testing::Values(
        Refused{"token_missing", message_with("token", kMissing), kUntrusted, "no `token`"},
        Refused{"token_integer", message_with("token", 5), kUntrusted, "integer `5`"},
        Refused{"token_float", message_with("token", 1.5), kUntrusted, "floating point"},
        Refused{"token_null", message_with("token", nullptr), kUntrusted, "null"},
        Refused{"token_boolean", message_with("token", true), kUntrusted, "boolean `true`"},
        Refused{"token_sequence", message_with("token", Json::array()), kUntrusted, "sequence"},
        Refused{"token_map", message_with("token", Json::object()), kUntrusted, "map"},
        Refused{"token_wrong", message_with("token", "0123456789abcdef0123456789abcdee"),
                kUntrusted, "wrong token"},
        Refused{"token_prefix", message_with("token", kToken.substr(0, 31)), kUntrusted,
                "wrong token"},
        Refused{"token_empty", message_with("token", ""), kUntrusted, "wrong token"},
        Refused{"kind_missing", message_with("kind", kMissing), kMalformed, "no `kind`"},
        Refused{"kind_integer", message_with("kind", 5), kMalformed, "integer `5`"},
        Refused{"kind_null", message_with("kind", nullptr), kMalformed, "null"},
        Refused{"kind_boolean", message_with("kind", false), kMalformed, "boolean"},
        Refused{"kind_sequence", message_with("kind", {"command"}), kMalformed, "sequence"},
        Refused{"kind_map", message_with("kind", Json::object()), kMalformed, "map"},
        Refused{"kind_unknown", message_with("kind", "Command"), kMalformed, "string \"Command\""},
        Refused{"name_missing", message_with("name", kMissing), kMalformed, "no `name`"},
        Refused{"name_integer", message_with("name", 7), kMalformed, "integer `7`"},
        Refused{"name_null", message_with("name", nullptr), kMalformed, "null"},
        Refused{"name_boolean", message_with("name", true), kMalformed, "boolean"},
        Refused{"name_sequence", message_with("name", {"show"}), kMalformed, "sequence"},
        Refused{"name_map", message_with("name", Json::object()), kMalformed, "map"},
        Refused{"args_integer", message_with("args", 5), kMalformed, "`args` is integer"},
        Refused{"args_null", message_with("args", nullptr), kMalformed, "`args` is null"},
        Refused{"args_boolean", message_with("args", true), kMalformed, "`args` is boolean"},
        Refused{"args_string", message_with("args", "x"), kMalformed, "`args` is string"},
        Refused{"args_sequence", message_with("args", {1, 2}), kMalformed, "`args` is sequence"}),
    [](const auto& info) { return std::string(info.param.name); });

// The duplicate key is written by hand, since a Json object keeps one value per key. In the
// invalid UTF-8, 0xC3 opens a two-byte sequence but 0x28 cannot continue it. The 100,000 nested
// arrays must be turned away by the depth limit and not by running out of stack. The overlong
// message has an argument as long as the whole limit, so the text around it takes it over.
INSTANTIATE_TEST_SUITE_P(
    Texts, DecodePageMessageRefuses,
    ::testing::Values(
        Refused{"empty", "", kMalformed, "not JSON"},
        Refused{"not_json", "{token: 1}", kMalformed, "not JSON"},
        Refused{"trailing_text", message_with("name", "show") + " x", kMalformed, "not JSON"},
        Refused{"sequence", "[1]", kMalformed, "the message is sequence"},
        Refused{"string", "\"x\"", kMalformed, "the message is string"},
        Refused{"invalid_utf8", "{\"token\": \"\xC3\x28\"}", kMalformed, "not JSON"},
        Refused{"nul_byte", message_with("name", "show") + std::string(1, '\0'), kMalformed,
                "NUL byte"},
        // Which "token" counts would depend on the parser; neither does.
        Refused{"token_twice",
                "{\"token\": \"" + std::string(kToken) + "\", \"token\": \"" + std::string(kToken) +
                    "\", \"kind\": \"command\", \"name\": \"x\"}",
                kMalformed, "duplicate key `token`"},
        Refused{"too_deep", message_of_depth(kMaxPageMessageDepth + 1), kMalformed,
                "nested deeper than"},
        Refused{"far_too_deep", nested_arrays(100'000), kMalformed, "nested deeper than"},
        Refused{"too_long", message_with("args", {{"x", std::string(kMaxPageMessageBytes, 'a')}}),
                kMalformed, "longer than"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DecodePageMessage, AcceptsTheBoundsThemselves) {
  // Together with the refusal at one level more, this fixes the depth limit as inclusive.
  EXPECT_TRUE(decode_page_message(message_of_depth(kMaxPageMessageDepth), kToken).has_value());
  std::string longest = message_with("args", {{"x", ""}});
  // Each `a` takes one byte in JSON, so the filler makes up exactly what the message lacks to the
  // limit.
  const std::string filler(kMaxPageMessageBytes - longest.size(), 'a');
  // The first pair of adjacent quotes is the value of "x", as the other strings in the message
  // have content; adding 1 lands between the quotes.
  longest.insert(longest.find("\"\"") + 1, filler);
  // Guards the test itself: a message even one byte shorter would pass without trying the limit.
  ASSERT_EQ(longest.size(), kMaxPageMessageBytes);
  EXPECT_TRUE(decode_page_message(longest, kToken).has_value());
}

TEST(MessageRefusal, TellsAnUntrustedPageNothingMore) {
  // The detail "wrong token" stays out of this reply, while a malformed message gets its detail
  // back. The parentheses around the refusal keep the macro from splitting its arguments at the
  // comma in the braces.
  EXPECT_EQ((MessageRefusal{kUntrusted, "wrong token"}.reply()),
            "refused: not one of the program's pages");
  EXPECT_EQ((MessageRefusal{kMalformed, "no `name`"}.reply()),
            "malformed bridge message: no `name`");
}

}  // namespace
}  // namespace varnu
