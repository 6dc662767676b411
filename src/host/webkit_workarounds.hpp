#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace varnu {

// What the machine offers the DMA-BUF renderer.
struct GpuFacts {
  bool nvidia_driver;  // the proprietary driver, whose DMA-BUF path misrenders
  bool render_node;    // a GPU render node; without one rendering is in software
};

// "on" forces the DMA-BUF workaround, "off" forbids it (exact, case-sensitive);
// anything else applies it with the proprietary NVIDIA driver or without a
// render node, where the DMA-BUF renderer leaves new windows blank for about a
// second and costs each web process much more memory.
bool dmabuf_workaround_applies(std::optional<std::string_view> setting, GpuFacts gpu);

// Runs before anything else, while the process has one thread: sets
// WEBKIT_DISABLE_DMABUF_RENDERER=1 when the workaround applies and the user
// has not set the variable.
std::expected<void, std::string> apply_webkit_workarounds();

}  // namespace varnu
