/*
 * Checks how calls reach their handlers and how bad calls are answered. A shared dispatcher holds
 * two commands and one window operation that count their runs through a pointer, and a helper
 * sends one call as "doc-1" and hands back the reply. The tests compare that reply with an exact
 * value or error text, then the run count. The last test works on a call object directly to show
 * that it replies once.
 */
#include "host/bridge/dispatcher.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace varnu {
namespace {

// Dispatches one call and returns what it replied.
CommandResult call(const Dispatcher& dispatcher, std::string_view name, Json args,
                   MessageKind kind = MessageKind::command) {
  // The callback writes to this local, so the reply has to arrive before dispatch returns. That
  // holds here because the handlers are all added as synchronous ones.
  std::optional<CommandResult> result;
  dispatcher.dispatch({kind, std::string(name), std::move(args)}, "doc-1",
                      [&](CommandResult r) { result = r; });
  EXPECT_TRUE(result.has_value());
  return result.value_or(std::unexpected("no reply"));
}

// Each handler counts a run only after its argument was read without error, so a count of 0 means
// the call stopped at the lookup or at the argument. The handlers keep the pointer, so the counter
// must outlive the dispatcher.
Dispatcher read_dispatcher(int* handler_runs) {
  Dispatcher dispatcher;
  dispatcher.add_sync("read_markdown", [handler_runs](const CommandCall& c) -> CommandResult {
    auto path = c.path_arg("path");
    if (!path) return std::unexpected(path.error());
    ++*handler_runs;
    return *path + " from " + c.caller();
  });
  dispatcher.add_sync("open_paths", [handler_runs](const CommandCall& c) -> CommandResult {
    auto paths = c.path_list_arg("paths");
    if (!paths) return std::unexpected(paths.error());
    ++*handler_runs;
    return static_cast<int>(paths->size());
  });
  dispatcher.add_window_operation_sync("set_title",
                                       [handler_runs](const CommandCall& c) -> CommandResult {
                                         auto title = c.string_arg("title");
                                         if (!title) return std::unexpected(title.error());
                                         ++*handler_runs;
                                         return *title + " for " + c.caller();
                                       });
  return dispatcher;
}

TEST(Dispatcher, RunsTheNamedHandlerWithTheCaller) {
  int runs = 0;
  const auto dispatcher = read_dispatcher(&runs);
  EXPECT_EQ(call(dispatcher, "read_markdown", {{"path", "/a.md"}}), Json("/a.md from doc-1"));
  EXPECT_EQ(runs, 1);
}

TEST(Dispatcher, KeepsCommandsAndWindowOperationsApart) {
  int runs = 0;
  const auto dispatcher = read_dispatcher(&runs);
  EXPECT_EQ(call(dispatcher, "set_title", {{"title", "A"}}, MessageKind::window),
            Json("A for doc-1"));
  // The same name and arguments as above, but sent as a command: the lookup must not fall back to
  // the window operations, and each kind has its own error text.
  EXPECT_EQ(call(dispatcher, "set_title", {{"title", "A"}}),
            CommandResult(std::unexpected("command set_title not found")));
  EXPECT_EQ(call(dispatcher, "read_markdown", {{"path", "/a.md"}}, MessageKind::window),
            CommandResult(std::unexpected("unknown window operation read_markdown")));
  // Of the three calls only the first reached a handler.
  EXPECT_EQ(runs, 1);
}

struct ErrorCase {
  std::string command;
  Json args;
  std::string error;
  // Last and defaulted, so that only the window cases have to name it.
  MessageKind kind = MessageKind::command;
};

class DispatcherErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(DispatcherErrors, FailBeforeTheHandler) {
  int runs = 0;
  const auto dispatcher = read_dispatcher(&runs);
  EXPECT_EQ(call(dispatcher, GetParam().command, GetParam().args, GetParam().kind),
            CommandResult(std::unexpected(GetParam().error)));
  EXPECT_EQ(runs, 0);
}

// Braces decide the JSON shape: {"a", 1.5} is a list, whose second item is refused, while {{"a",
// 1}} is a map and is refused as a whole. The strings with a NUL pass their length, because a bare
// literal would end at the NUL: "/etc/hostname" has 13 bytes, the NUL 1 and ".md" 3, which makes
// 17.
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
        ErrorCase{"read_markdown",
                  {{"path", std::string("/etc/hostname\0.md", 17)}},
                  "invalid args `path` for command `read_markdown`: the path contains a NUL "
                  "byte"},
        ErrorCase{"open_paths",
                  {{"paths", {"/a.md", std::string("/etc/passwd\0.md", 15)}}},
                  "invalid args `paths` for command `open_paths`: the path contains a NUL byte"},
        // Window operations get the same argument errors as commands.
        ErrorCase{"set_title", Json::object(), "command set_title missing required key title",
                  MessageKind::window},
        ErrorCase{"set_title",
                  {{"title", {"a"}}},
                  "invalid args `title` for command `set_title`: invalid type: sequence, "
                  "expected a string",
                  MessageKind::window},
        ErrorCase{"READ_MARKDOWN", {{"path", "/a.md"}}, "command READ_MARKDOWN not found"},
        ErrorCase{"", Json::object(), "command  not found"}));

TEST(CommandCall, CompletesOnce) {
  int replies = 0;
  CommandCall call("x", "doc-1", Json::object(), [&](CommandResult) { ++replies; });
  // The copy shares the reply state with the original, so finishing either one uses up the single
  // reply and the second finish does nothing.
  CommandCall copy = call;
  call.finish(nullptr);
  copy.finish(nullptr);
  EXPECT_EQ(replies, 1);
}

}  // namespace
}  // namespace varnu
