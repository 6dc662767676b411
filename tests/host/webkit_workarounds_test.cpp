#include "host/webkit_workarounds.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string_view>
#include <vector>

#include "scoped_env.hpp"

namespace varnu {
namespace {

using testing::ScopedEnv;

struct Case {
  std::optional<std::string_view> setting;
  bool nvidia;
  bool render_node;
  bool applies;
};

class WorkaroundDecisionTest : public ::testing::TestWithParam<Case> {};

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
    ::testing::Values(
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

constexpr WorkaroundVariable kDmabufOff{"WEBKIT_DISABLE_DMABUF_RENDERER", "1"};
constexpr WorkaroundVariable kNoRenderDevice{"WEBKIT_WEB_RENDER_DEVICE_FILE", "none"};

struct VariablesCase {
  std::optional<std::string_view> setting;
  bool nvidia;
  bool render_node;
  std::vector<WorkaroundVariable> variables;
};

class WorkaroundVariablesTest : public ::testing::TestWithParam<VariablesCase> {};

TEST_P(WorkaroundVariablesTest, NamesTheVariablesToSet) {
  const VariablesCase& c = GetParam();
  EXPECT_EQ(
      workaround_variables(c.setting, {.nvidia_driver = c.nvidia, .render_node = c.render_node}),
      c.variables);
}

// The render device is named as none only where there is no render node, and
// only with the workaround.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Machines, WorkaroundVariablesTest,
    ::testing::Values(
        //            setting      nvidia render node variables
        VariablesCase{std::nullopt, false, true,  {}},
        VariablesCase{std::nullopt, false, false, {kDmabufOff, kNoRenderDevice}},
        VariablesCase{std::nullopt, true,  true,  {kDmabufOff}},
        VariablesCase{std::nullopt, true,  false, {kDmabufOff, kNoRenderDevice}},
        VariablesCase{"on",         false, true,  {kDmabufOff}},
        VariablesCase{"off",        false, false, {}}));
// clang-format on

TEST(ApplyWebkitWorkarounds, KeepsTheUsersOwnSettingOfEachVariable) {
  const ScopedEnv forced("VARNU_WEBKIT_WORKAROUNDS", "on");
  const ScopedEnv dmabuf("WEBKIT_DISABLE_DMABUF_RENDERER", "0");
  const ScopedEnv device("WEBKIT_WEB_RENDER_DEVICE_FILE", "/dev/dri/renderD129");
  ASSERT_TRUE(apply_webkit_workarounds().has_value());
  EXPECT_STREQ(::getenv("WEBKIT_DISABLE_DMABUF_RENDERER"), "0");
  EXPECT_STREQ(::getenv("WEBKIT_WEB_RENDER_DEVICE_FILE"), "/dev/dri/renderD129");
}

}  // namespace
}  // namespace varnu
