#pragma once

#include <gio/gio.h>

#include <expected>
#include <string>

#include "host/gobject_ptr.hpp"

namespace varnu {

// A varnu-opening helper process: it loads the reader's Markdown engine as
// soon as it starts, then renders the one text it is given.
class OpeningHelper {
 public:
  static std::expected<OpeningHelper, std::string> spawn();
  OpeningHelper(OpeningHelper&&) noexcept = default;
  OpeningHelper& operator=(OpeningHelper&&) noexcept = default;
  ~OpeningHelper();

  // The slices `text` opens with (JSON text); fails with the helper's
  // message, or once the render takes too long. Blocks for the render, so
  // callers keep it off the main thread. Once per helper.
  std::expected<std::string, std::string> render(const std::string& text);

 private:
  explicit OpeningHelper(GObjectPtr<GSubprocess> process) : process_(std::move(process)) {}

  GObjectPtr<GSubprocess> process_;
};

}  // namespace varnu
