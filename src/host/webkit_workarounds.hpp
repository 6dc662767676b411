#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace varnu {

// "on" forces the DMA-BUF workaround, "off" forbids it (exact, case-sensitive);
// anything else leaves it to whether the proprietary NVIDIA driver is present.
bool dmabuf_workaround_applies(std::optional<std::string_view> setting, bool nvidia_driver_present);

// Runs before anything else, while the process has one thread: sets
// WEBKIT_DISABLE_DMABUF_RENDERER=1 when the workaround applies and the user
// has not set the variable.
std::expected<void, std::string> apply_webkit_workarounds();

}  // namespace varnu
