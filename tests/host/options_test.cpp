/*
 * Pins what the command line asks for, as a Request or as the first unknown option, and the texts
 * printed in answer. The rules are a table of argument lists that a single test runs through
 * read_options; the texts are checked apart from it.
 */
#include "host/options.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "version.hpp"

namespace varnu {
namespace {

struct OptionsCase {
  std::vector<std::string> args;  // without the program name
  std::expected<Request, UnknownOption> expected;
};

class ReadOptionsTest : public testing::TestWithParam<OptionsCase> {};

TEST_P(ReadOptionsTest, DecidesWhatTheCommandLineAsks) {
  // The program name goes in front, as in a real argv, and must not be taken for an argument.
  std::vector<std::string> argv{"varnu"};
  argv.insert(argv.end(), GetParam().args.begin(), GetParam().args.end());
  EXPECT_EQ(read_options(argv), GetParam().expected);
}

const auto unknown = [](std::string option) {
  return std::unexpected(UnknownOption{std::move(option)});
};

// An unknown option outweighs help, help outweighs version, and their order does not matter:
// `--help -x --y` reports `-x`, the first unknown one. `--` ends the options, so `--version --
// --bogus` still asks for the version. A lone `-` counts as an unknown option, not as a file.
INSTANTIATE_TEST_SUITE_P(
    Rules, ReadOptionsTest,
    testing::Values(OptionsCase{{}, Request::open},
                    OptionsCase{{"a.md", "file:///b.md", "dir"}, Request::open},
                    OptionsCase{{"--automation", "a.md"}, Request::open},
                    OptionsCase{{"--help"}, Request::help}, OptionsCase{{"-h"}, Request::help},
                    OptionsCase{{"--version"}, Request::version},
                    OptionsCase{{"--version", "a.md", "--help"}, Request::help},
                    OptionsCase{{"--bogus"}, unknown("--bogus")},
                    OptionsCase{{"--help", "-x", "--y"}, unknown("-x")},
                    OptionsCase{{"-"}, unknown("-")},
                    OptionsCase{{"--help=all"}, unknown("--help=all")},
                    OptionsCase{{"--", "--help", "-x"}, Request::open},
                    OptionsCase{{"--version", "--", "--bogus"}, Request::version}));

TEST(OptionTexts, VersionAndErrorLines) {
  EXPECT_EQ(version_text(), "varnu " + std::string(kVersion) + "\n");
  EXPECT_EQ(unknown_option_text({"--bogus"}),
            "varnu: unknown option '--bogus'\nTry 'varnu --help' for more information.\n");
}

TEST(OptionTexts, UsageFitsAnEightyColumnTerminal) {
  const std::string usage = usage_text();
  EXPECT_TRUE(usage.starts_with("Usage: varnu [OPTION...] [FILE...]\n"));
  std::size_t start = 0;
  // Moves from one newline to the next, so end - start is the line's length in bytes without its
  // newline.
  for (std::size_t end; (end = usage.find('\n', start)) != std::string::npos; start = end + 1) {
    EXPECT_LE(end - start, 80u) << usage.substr(start, end - start);
  }
  // After the last newline, start is one past it. For "ab\ncd\n" that is 6, the size; without the
  // final newline it would stop at 3 while the size is 5.
  EXPECT_EQ(start, usage.size()) << "ends with a newline";
}

}  // namespace
}  // namespace varnu
