#pragma once

#include <JavaScriptCore/JavaScript.h>

#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace varnu {

// The reader's Markdown engine (ui/opening_engine, built as one script) in a
// JavaScript engine outside the pages: the varnu-opening helper renders with
// it the slices a document opens with while the window's web process is
// still starting, so the page can show them before its parse worker is up.
// One thread uses one engine.
class OpeningEngine {
 public:
  // Runs `script`, which defines renderOpening(text); fails with what it threw.
  static std::expected<OpeningEngine, std::string> load(std::string_view script);

  // The slices `text` (UTF-8) opens with, as the JSON text of an array.
  std::expected<std::string, std::string> render(const std::string& text);

 private:
  struct Release {
    void operator()(JSGlobalContextRef context) const { JSGlobalContextRelease(context); }
  };
  using Context = std::unique_ptr<OpaqueJSContext, Release>;

  explicit OpeningEngine(Context context) : context_(std::move(context)) {}

  Context context_;
};

}  // namespace varnu
