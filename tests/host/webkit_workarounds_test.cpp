#include "host/webkit_workarounds.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace varnu {
namespace {

struct Case {
  std::optional<std::string_view> setting;
  bool nvidia;
  bool applies;
};

class WorkaroundDecisionTest : public testing::TestWithParam<Case> {};

TEST_P(WorkaroundDecisionTest, Decides) {
  const Case& c = GetParam();
  EXPECT_EQ(dmabuf_workaround_applies(c.setting, c.nvidia), c.applies);
}

INSTANTIATE_TEST_SUITE_P(Settings, WorkaroundDecisionTest,
                         testing::Values(Case{"on", false, true}, Case{"off", true, false},
                                         Case{"On", false, false}, Case{"On", true, true},
                                         Case{"yes", true, true}, Case{"1", false, false},
                                         Case{"", true, true}, Case{std::nullopt, false, false},
                                         Case{std::nullopt, true, true}));

}  // namespace
}  // namespace varnu
