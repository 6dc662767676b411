#include "host/webkit_workarounds.hpp"

#include <cerrno>
#include <cstdlib>

#include "support/paths.hpp"
#include "support/text.hpp"

namespace varnu {
namespace {

constexpr const char* kSettingVariable = "VARNU_WEBKIT_WORKAROUNDS";
constexpr const char* kDmabufVariable = "WEBKIT_DISABLE_DMABUF_RENDERER";
constexpr const char* kNvidiaDriverFile = "/proc/driver/nvidia/version";

std::optional<std::string_view> read_setting() {
  const char* value = std::getenv(kSettingVariable);
  if (value == nullptr) return std::nullopt;
  const std::string_view text(value);
  // A value that is not UTF-8 counts as unset.
  if (!is_valid_utf8(text)) return std::nullopt;
  return text;
}

}  // namespace

bool dmabuf_workaround_applies(std::optional<std::string_view> setting,
                               bool nvidia_driver_present) {
  if (setting == "on") return true;
  if (setting == "off") return false;
  return nvidia_driver_present;
}

std::expected<void, std::string> apply_webkit_workarounds() {
  if (!dmabuf_workaround_applies(read_setting(), path_exists(kNvidiaDriverFile))) return {};
  if (std::getenv(kDmabufVariable) != nullptr) return {};
  if (::setenv(kDmabufVariable, "1", 0) != 0) {
    return std::unexpected(std::string("could not set ") + kDmabufVariable +
                           "=1: " + os_error_text(errno));
  }
  return {};
}

}  // namespace varnu
