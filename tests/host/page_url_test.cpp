#include "host/pages/page_url.hpp"

#include <gtest/gtest.h>

namespace varnu {
namespace {

TEST(PageUrl, NamesABundlePage) { EXPECT_EQ(page_url("index.html"), "varnu://app/index.html"); }

struct UrlCase {
  std::string_view url;
  // The path with its leading slash, without query and fragment, or nullopt when the URL has to be
  // refused.
  std::optional<std::string_view> path;
};

class OwnPagePath : public ::testing::TestWithParam<UrlCase> {};

TEST_P(OwnPagePath, AcceptsOnlyThePageHost) {
  EXPECT_EQ(own_page_path(GetParam().url), GetParam().path) << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(
    Urls, OwnPagePath,
    ::testing::Values(UrlCase{"varnu://app/index.html", "/index.html"},
                      UrlCase{"varnu://app/assets/main-1a2b.js", "/assets/main-1a2b.js"},
                      UrlCase{"varnu://app/index.html?x=1#top", "/index.html"},
                      UrlCase{"varnu://app/", "/"}, UrlCase{"varnu://app", std::nullopt},
                      UrlCase{"varnu://apps/index.html", std::nullopt},
                      UrlCase{"varnu://evil/index.html", std::nullopt},
                      UrlCase{"varnu://app.evil/index.html", std::nullopt},
                      UrlCase{"varnu://app:8080/index.html", std::nullopt},
                      UrlCase{"varnu://user@app/index.html", std::nullopt},
                      UrlCase{"varnu://app@evil/index.html", std::nullopt},
                      UrlCase{"asset://localhost/%2Fetc%2Fpasswd", std::nullopt},
                      UrlCase{"https://app/index.html", std::nullopt},
                      UrlCase{"about:blank", std::nullopt}, UrlCase{"", std::nullopt}));

TEST(IsSameOwnPage, IgnoresOnlyQueryAndFragment) {
  EXPECT_TRUE(is_same_own_page("varnu://app/index.html#top", "varnu://app/index.html"));
  EXPECT_TRUE(is_same_own_page("varnu://app/index.html?a", "varnu://app/index.html"));
  EXPECT_FALSE(is_same_own_page("varnu://app/settings.html", "varnu://app/index.html"));
  EXPECT_FALSE(is_same_own_page("varnu://other/index.html", "varnu://app/index.html"));
  // Equal text is not enough, since about:blank is not an own page.
  EXPECT_FALSE(is_same_own_page("about:blank", "about:blank"));
}

}  // namespace
}  // namespace varnu
