#include "host/bridge/dispatcher.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace varnu {
namespace {

// Dispatches one call and returns what it replied.
CommandResult call(const Dispatcher& dispatcher, std::string_view name, Json args) {
  std::optional<CommandResult> result;
  dispatcher.dispatch(name, "doc-1", std::move(args), [&](CommandResult r) { result = r; });
  EXPECT_TRUE(result.has_value());
  return result.value_or(std::unexpected("no reply"));
}

Dispatcher read_dispatcher(int* handler_runs) {
  Dispatcher dispatcher;
  dispatcher.add_sync("read_markdown", [handler_runs](const CommandCall& c) -> CommandResult {
    auto path = c.string_arg("path");
    if (!path) return std::unexpected(path.error());
    ++*handler_runs;
    return *path + " from " + c.caller();
  });
  dispatcher.add_sync("open_paths", [](const CommandCall& c) -> CommandResult {
    auto paths = c.string_list_arg("paths");
    if (!paths) return std::unexpected(paths.error());
    return static_cast<int>(paths->size());
  });
  return dispatcher;
}

TEST(Dispatcher, RunsTheNamedHandlerWithTheCaller) {
  int runs = 0;
  const auto dispatcher = read_dispatcher(&runs);
  EXPECT_EQ(call(dispatcher, "read_markdown", {{"path", "/a.md"}}), Json("/a.md from doc-1"));
  EXPECT_EQ(runs, 1);
}

struct ErrorCase {
  std::string command;
  Json args;
  std::string error;
};

class DispatcherErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(DispatcherErrors, FailBeforeTheHandler) {
  int runs = 0;
  const auto dispatcher = read_dispatcher(&runs);
  EXPECT_EQ(call(dispatcher, GetParam().command, GetParam().args),
            CommandResult(std::unexpected(GetParam().error)));
  EXPECT_EQ(runs, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, DispatcherErrors,
    testing::Values(
        ErrorCase{"read_markdown",
                  {{"file", "/a.md"}},
                  "command read_markdown missing required key path"},
        ErrorCase{"read_markdown", Json::array(),
                  "command read_markdown missing required key path"},
        ErrorCase{"read_markdown",
                  {{"path", 5}},
                  "invalid args `path` for command `read_markdown`: invalid type: integer `5`, "
                  "expected a string"},
        ErrorCase{"read_markdown",
                  {{"path", nullptr}},
                  "invalid args `path` for command `read_markdown`: invalid type: null, expected "
                  "a string"},
        ErrorCase{"open_paths",
                  {{"paths", {"a", 1.5}}},
                  "invalid args `paths` for command `open_paths`: invalid type: floating point "
                  "`1.5`, expected a string"},
        ErrorCase{"open_paths",
                  {{"paths", {{"a", 1}}}},
                  "invalid args `paths` for command `open_paths`: invalid type: map, expected a "
                  "sequence"},
        ErrorCase{"READ_MARKDOWN", {{"path", "/a.md"}}, "command READ_MARKDOWN not found"},
        ErrorCase{"", Json::object(), "command  not found"}));

TEST(CommandCall, CompletesOnce) {
  int replies = 0;
  CommandCall call("x", "doc-1", Json::object(), [&](CommandResult) { ++replies; });
  CommandCall copy = call;
  call.finish(nullptr);
  copy.finish(nullptr);
  EXPECT_EQ(replies, 1);
}

}  // namespace
}  // namespace varnu
