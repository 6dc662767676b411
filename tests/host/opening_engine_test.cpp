/*
 * Runs scripts through OpeningEngine in two steps, load and then render, and checks either the
 * JSON text that comes back or the reason for the failure. Small scripts stand in for the real
 * bundle to reach single outcomes, such as a rejected promise or one that stays pending. The last
 * test loads the built bundle and looks for traces of its features in the output.
 */
#include "host/opening/opening_engine.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace varnu {
namespace {

struct Case {
  std::string name;
  std::string script;
  std::string text;
  std::string slices;  // the JSON expected, or empty for a failure
  // Searched for as a part of the error, so the engine may put more text around it.
  std::string failure;
};

class OpeningEngineTest : public testing::TestWithParam<Case> {};

TEST_P(OpeningEngineTest, RendersOrSaysWhyNot) {
  const Case& c = GetParam();
  auto engine = OpeningEngine::load(c.script);
  // Loading must succeed in all these cases, even for the script without renderOpening: that lack
  // is reported by render.
  ASSERT_TRUE(engine) << engine.error();
  auto rendered = engine->render(c.text);
  if (c.slices.empty()) {
    ASSERT_FALSE(rendered) << *rendered;
    EXPECT_NE(rendered.error().find(c.failure), std::string::npos) << rendered.error();
  } else {
    ASSERT_TRUE(rendered) << rendered.error();
    EXPECT_EQ(*rendered, c.slices);
  }
}

// As the engine's entry does: the outcome lands in `opening` once settled.
std::string engine_script(const std::string& render) {
  // `opening` is cleared first, so that a promise which stays pending leaves it undefined and not
  // holding an older result. `render` is wrapped in parentheses so that an arrow function can be
  // called in place, and it must return a promise because `.then` is called on the result.
  return "globalThis.renderOpening = (text) => { globalThis.opening = undefined; (" + render +
         ")(text).then((slices) => { globalThis.opening = { slices: JSON.stringify(slices) }; },"
         " (failure) => { globalThis.opening = { failure: failure.message }; }); };";
}

// The loop of 100 awaits needs as many rounds of promise jobs, so running the queue once is not
// enough; "abc" then gives its length, `[3]`. The throwing script does without engine_script, so
// that the error leaves renderOpening itself and not a promise. The NUL case passes the length 3,
// as the text would otherwise end after `a`.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, OpeningEngineTest,
    testing::Values(
        Case{"settled", engine_script("async (text) => [{ html: text }]"), "Grüße, ✓ \"quoted\"",
             R"([{"html":"Grüße, ✓ \"quoted\""}])", ""},
        Case{"after_many_promise_jobs",
             engine_script("async (text) => { for (let i = 0; i < 100; i += 1) await null; "
                           "return [text.length]; }"),
             "abc", "[3]", ""},
        Case{"rejected", engine_script("async () => { throw new Error('no engine for that'); }"),
             "x", "", "no engine for that"},
        Case{"never_settles", engine_script("() => new Promise(() => {})"), "x", "",
             "did not settle"},
        Case{"throws_at_once", "globalThis.renderOpening = () => { throw new Error('at once'); };",
             "x", "", "at once"},
        Case{"no_function", "globalThis.other = 1;", "x", "", "no renderOpening"},
        Case{"text_with_a_nul_byte", engine_script("async (text) => [text]"),
             std::string("a\0b", 3), "", "NUL byte"}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(OpeningEngineLoad, FailsWithWhatTheScriptThrew) {
  // An error thrown while the script runs and a syntax error both make load fail, before there is
  // an engine to render with.
  auto engine = OpeningEngine::load("throw new Error('broken bundle');");
  ASSERT_FALSE(engine);
  EXPECT_NE(engine.error().find("broken bundle"), std::string::npos) << engine.error();
  EXPECT_FALSE(OpeningEngine::load("this is not JavaScript ("));
}

// The engine as built for the host: math, highlighting and heading ids with
// no DOM and no modules.
TEST(OpeningEngineBundle, RendersADocumentsOpening) {
  std::ifstream file(VARNU_OPENING_ENGINE_SCRIPT);
  ASSERT_TRUE(file) << VARNU_OPENING_ENGINE_SCRIPT;
  std::stringstream script;
  script << file.rdbuf();
  auto engine = OpeningEngine::load(script.str());
  ASSERT_TRUE(engine) << engine.error();
  auto rendered =
      engine->render("# Title\n\nInline $x^2$ and `code`.\n\n```python\nprint(1)\n```\n");
  ASSERT_TRUE(rendered) << rendered.error();
  // The result is JSON text, so quotes inside the HTML appear with a backslash. `hljs-built_in`
  // comes from highlighting `print` as Python, and `katex` from the inline formula.
  for (const char* part : {R"(<h1 id=\"title\">)", "katex", "hljs-built_in", R"("kind":"slice")"}) {
    EXPECT_NE(rendered->find(part), std::string::npos) << part << " in " << *rendered;
  }
}

}  // namespace
}  // namespace varnu
