/*
 * Checks the text a reader window is set up with: the script that defines its page globals, its
 * title and its label. Scripts are compared as whole strings, so the order and spacing of the
 * assignments count.
 */
#include "host/windows/window_spec.hpp"

#include <gtest/gtest.h>

namespace varnu {
namespace {

TEST(ReaderPageGlobals, WithoutFileOrFrameRate) {
  EXPECT_EQ(reader_page_globals(std::nullopt, false),
            "window.__VARNU_FILE__ = null; window.__VARNU_PLATFORM__ = 'linux'; "
            "window.__VARNU_SHOW_FPS__ = false;");
}

// The error assignment comes after the usual three and escapes the quotes in the message. Without
// an error argument, as in the other tests, the assignment is left out altogether.
TEST(ReaderPageGlobals, CarryTheErrorShownInsteadOfAFile) {
  EXPECT_EQ(reader_page_globals(std::nullopt, false, "No README in /a/\"b\""),
            "window.__VARNU_FILE__ = null; window.__VARNU_PLATFORM__ = 'linux'; "
            "window.__VARNU_SHOW_FPS__ = false; window.__VARNU_ERROR__ = \"No README in "
            "/a/\\\"b\\\"\";");
}

struct GlobalsCase {
  std::string path;
  std::string literal;
};

class FileGlobalTest : public testing::TestWithParam<GlobalsCase> {};

TEST_P(FileGlobalTest, IsAJsonStringLiteral) {
  EXPECT_EQ(reader_page_globals(GetParam().path, true),
            "window.__VARNU_FILE__ = " + GetParam().literal +
                "; window.__VARNU_PLATFORM__ = 'linux'; window.__VARNU_SHOW_FPS__ = true;");
}

INSTANTIATE_TEST_SUITE_P(
    Escaping, FileGlobalTest,
    testing::Values(GlobalsCase{"/a/b.md", R"("/a/b.md")"},
                    GlobalsCase{"/a/say \"hi\".md", R"("/a/say \"hi\".md")"},
                    GlobalsCase{"/a/back\\slash.md", R"("/a/back\\slash.md")"},
                    GlobalsCase{"/a/line\nbreak\t\x01.md", R"("/a/line\nbreak\t\u0001.md")"},
                    GlobalsCase{"/a/caf\xC3\xA9 </script>.md", "\"/a/caf\xC3\xA9 </script>.md\""},
                    GlobalsCase{"/a/\xFF.md", "\"/a/\xEF\xBF\xBD.md\""}));

struct TitleCase {
  std::optional<std::string> path;
  std::string title;
};

class WindowTitleTest : public testing::TestWithParam<TitleCase> {};

TEST_P(WindowTitleTest, IsTheFileName) {
  EXPECT_EQ(reader_window_title(GetParam().path), GetParam().title);
}

// Varnu is the fallback when there is no path or no usable last name, as with / and /docs/.. here.
// A trailing slash is ignored, so /docs/dir/ gives dir.
INSTANTIATE_TEST_SUITE_P(Names, WindowTitleTest,
                         testing::Values(TitleCase{std::nullopt, "Varnu"}, TitleCase{"/", "Varnu"},
                                         TitleCase{"/docs/..", "Varnu"},
                                         TitleCase{"/docs/notes.md", "notes.md"},
                                         TitleCase{"/docs/dir/", "dir"},
                                         TitleCase{"/docs/bad\xFE.md", "bad\xEF\xBF\xBD.md"}));

TEST(ReaderLabel, IsDocAndTheNumber) { EXPECT_EQ(reader_label(12), "doc-12"); }

}  // namespace
}  // namespace varnu
