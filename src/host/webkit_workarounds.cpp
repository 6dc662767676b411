#include "host/webkit_workarounds.hpp"

#include <dirent.h>

#include <cerrno>
#include <cstdlib>
#include <memory>

#include "support/paths.hpp"
#include "support/text.hpp"

namespace varnu {
namespace {

constexpr const char* kSettingVariable = "VARNU_WEBKIT_WORKAROUNDS";
constexpr const char* kDmabufVariable = "WEBKIT_DISABLE_DMABUF_RENDERER";
constexpr const char* kNvidiaDriverFile = "/proc/driver/nvidia/version";
constexpr const char* kDriDirectory = "/dev/dri";
constexpr std::string_view kRenderNodePrefix = "renderD";

// Plain libc: this runs before GLib or GTK may be touched.
bool render_node_present() {
  const std::unique_ptr<DIR, decltype(&::closedir)> dri(::opendir(kDriDirectory), &::closedir);
  if (!dri) return false;
  while (const dirent* entry = ::readdir(dri.get())) {
    if (std::string_view(entry->d_name).starts_with(kRenderNodePrefix)) return true;
  }
  return false;
}

std::optional<std::string_view> read_setting() {
  const char* value = std::getenv(kSettingVariable);
  if (value == nullptr) return std::nullopt;
  const std::string_view text(value);
  // A value that is not UTF-8 counts as unset.
  if (!is_valid_utf8(text)) return std::nullopt;
  return text;
}

}  // namespace

bool dmabuf_workaround_applies(std::optional<std::string_view> setting, GpuFacts gpu) {
  if (setting == "on") return true;
  if (setting == "off") return false;
  return gpu.nvidia_driver || !gpu.render_node;
}

std::expected<void, std::string> apply_webkit_workarounds() {
  const GpuFacts gpu{.nvidia_driver = path_exists(kNvidiaDriverFile),
                     .render_node = render_node_present()};
  if (!dmabuf_workaround_applies(read_setting(), gpu)) return {};
  if (std::getenv(kDmabufVariable) != nullptr) return {};
  if (::setenv(kDmabufVariable, "1", 0) != 0) {
    return std::unexpected(std::string("could not set ") + kDmabufVariable +
                           "=1: " + os_error_text(errno));
  }
  return {};
}

}  // namespace varnu
