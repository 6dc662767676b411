#pragma once

#include <expected>
#include <optional>
#include <string>

namespace varnu {

// Window creation as the commands see it.
class WindowOpener {
 public:
  virtual ~WindowOpener() = default;
  virtual std::expected<void, std::string> create_reader_window(
      const std::optional<std::string>& path) = 0;
  virtual std::expected<void, std::string> open_settings_window() = 0;
};

}  // namespace varnu
