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
constexpr std::string_view kDmabufVariable = "WEBKIT_DISABLE_DMABUF_RENDERER";
constexpr std::string_view kRenderDeviceVariable = "WEBKIT_WEB_RENDER_DEVICE_FILE";
// Names no device: the web process then has no render device, as when WebKit
// finds none itself.
constexpr std::string_view kNoRenderDevice = "none";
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

std::vector<WorkaroundVariable> workaround_variables(std::optional<std::string_view> setting,
                                                     GpuFacts gpu) {
  if (!dmabuf_workaround_applies(setting, gpu)) return {};
  std::vector<WorkaroundVariable> variables{{kDmabufVariable, "1"}};
  if (!gpu.render_node) variables.push_back({kRenderDeviceVariable, kNoRenderDevice});
  return variables;
}

std::expected<void, std::string> apply_webkit_workarounds() {
  const GpuFacts gpu{.nvidia_driver = path_exists(kNvidiaDriverFile),
                     .render_node = render_node_present()};
  for (const auto& [name, value] : workaround_variables(read_setting(), gpu)) {
    const std::string name_text(name);
    // Overwrite 0 leaves the user's own setting of the variable.
    if (::setenv(name_text.c_str(), std::string(value).c_str(), 0) != 0) {
      return std::unexpected("could not set " + name_text + "=" + std::string(value) + ": " +
                             os_error_text(errno));
    }
  }
  return {};
}

}  // namespace varnu
