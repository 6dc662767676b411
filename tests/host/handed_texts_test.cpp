/*
 * Checks how a text is handed to a window: short ones stay in the reply, long ones wait at a URL
 * until that window takes them. The tests call hand_over, cut the path out of the reply and pass
 * it to take, which gives the text out once. Very long texts may also bring their first lines
 * along in the reply.
 */
#include "host/pages/handed_texts.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "host/pages/page_url.hpp"

namespace varnu {
namespace {

// Exactly the shortest length that goes by URL, so adding to it keeps it long.
const std::string kLong(HandedTexts::kByUrlLeastBytes, 'x');

// The path of the URL a long text was handed over at.
std::string path_of(const Json& handed) {
  const auto url = handed.at("url").get<std::string>();
  EXPECT_TRUE(url.starts_with(std::string(kPageOrigin) + std::string(HandedTexts::kPathPrefix)))
      << url;
  // Drops the origin but keeps the prefix, as take expects the path alone.
  return url.substr(kPageOrigin.size());
}

TEST(HandedTexts, KeepsAShortTextInTheReply) {
  HandedTexts texts;
  const std::string text(HandedTexts::kByUrlLeastBytes - 1, 'x');
  EXPECT_EQ(texts.hand_over("doc-1", text), Json(text));
}

TEST(HandedTexts, GivesALongTextToItsWindowOnceAtAPathOfItsOwn) {
  HandedTexts texts;
  const auto first = path_of(texts.hand_over("doc-1", kLong + "1"));
  const auto second = path_of(texts.hand_over("doc-1", kLong + "2"));
  EXPECT_NE(first, second);
  // The wrong window gets nothing and uses nothing up: the rightful one still takes this text
  // below.
  EXPECT_EQ(texts.take("doc-2", first), std::nullopt);
  EXPECT_EQ(texts.take("doc-1", second), kLong + "2");
  EXPECT_EQ(texts.take("doc-1", second), std::nullopt);
  EXPECT_EQ(texts.take("doc-1", first), kLong + "1");
  EXPECT_EQ(texts.take("doc-1", std::string(HandedTexts::kPathPrefix)), std::nullopt);
}

TEST(HandedTexts, GivesAVeryLongTextsStartToTheEndOfALine) {
  struct Case {
    const char* name;
    std::string text;
    std::optional<std::string> start;
  };
  // The first line with its newline fills exactly kStartBytes, so the cut falls between two lines
  // and the start runs on to the end of "line".
  const std::string lines = std::string(HandedTexts::kStartBytes - 1, 'a') + "\nline\n";
  const std::string pad(HandedTexts::kWithStartLeastBytes, 'z');
  // In the last case the length is exactly kWithStartLeastBytes, which is still too short for a
  // start even though lines end in it.
  const Case cases[] = {
      {"a line ends just before the cut: the next comes whole", lines + pad, lines},
      {"the line at the cut runs on",
       "a\n" + std::string(HandedTexts::kStartBytes, 'b') + "\nc" + pad,
       "a\n" + std::string(HandedTexts::kStartBytes, 'b') + "\n"},
      {"no line ends after the cut", std::string(HandedTexts::kWithStartLeastBytes + 1, 'x'),
       std::nullopt},
      {"not long enough for a start",
       lines + std::string(HandedTexts::kWithStartLeastBytes - lines.size(), 'z'), std::nullopt},
  };
  for (const auto& [name, text, start] : cases) {
    HandedTexts texts;
    const Json handed = texts.hand_over("doc-1", text);
    EXPECT_EQ(handed.contains("start") ? std::optional(handed.at("start").get<std::string>())
                                       : std::nullopt,
              start)
        << name;
    // The URL gives the whole text, whether or not a start came with the reply.
    EXPECT_EQ(texts.take("doc-1", path_of(handed)), text) << name;
  }
}

TEST(HandedTexts, DropsWhatAClosedWindowDidNotFetch) {
  HandedTexts texts;
  const auto gone = path_of(texts.hand_over("doc-1", kLong));
  const auto kept = path_of(texts.hand_over("doc-2", kLong));
  texts.forget("doc-1");
  EXPECT_EQ(texts.take("doc-1", gone), std::nullopt);
  EXPECT_EQ(texts.take("doc-2", kept), kLong);
}

}  // namespace
}  // namespace varnu
