#include "host/webkit_workarounds.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace varnu {
namespace {

struct Case {
  std::optional<std::string_view> setting;
  bool nvidia;
  bool render_node;
  bool applies;
};

class WorkaroundDecisionTest : public testing::TestWithParam<Case> {};

TEST_P(WorkaroundDecisionTest, Decides) {
  const Case& c = GetParam();
  EXPECT_EQ(dmabuf_workaround_applies(c.setting,
                                      {.nvidia_driver = c.nvidia, .render_node = c.render_node}),
            c.applies);
}

// Every setting against every machine: "on" and "off" win; anything else
// (unset, another case, another word, empty) leaves it to the machine, where
// only a GPU render node without the NVIDIA driver keeps the DMA-BUF renderer.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Settings, WorkaroundDecisionTest,
    testing::Values(
        //   setting       nvidia render node applies
        Case{"on",          false, true,  true},
        Case{"on",          false, false, true},
        Case{"on",          true,  true,  true},
        Case{"on",          true,  false, true},
        Case{"off",         false, true,  false},
        Case{"off",         false, false, false},
        Case{"off",         true,  true,  false},
        Case{"off",         true,  false, false},
        Case{std::nullopt,  false, true,  false},
        Case{std::nullopt,  false, false, true},
        Case{std::nullopt,  true,  true,  true},
        Case{std::nullopt,  true,  false, true},
        Case{"On",          false, true,  false},
        Case{"On",          false, false, true},
        Case{"yes",         true,  true,  true},
        Case{"1",           false, true,  false},
        Case{"",            false, false, true},
        Case{"OFF",         false, false, true}));
// clang-format on

}  // namespace
}  // namespace varnu
