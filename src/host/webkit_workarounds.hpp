#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// One variable the workaround sets, unless the user has set it already.
struct WorkaroundVariable {
  std::string_view name;
  std::string_view value;
  bool operator==(const WorkaroundVariable&) const = default;
};

// The variables the workaround sets: the DMA-BUF renderer off; and without a
// render node, the web process's render device named as none. WebKit would
// otherwise start software GL in this process only to look for a render node
// (it finds none); that start holds up the first web process and keeps tens
// of megabytes of GL driver in this process.
std::vector<WorkaroundVariable> workaround_variables(std::optional<std::string_view> setting,
                                                     GpuFacts gpu);

// Runs before anything else, while the process has one thread: sets the
// workaround's variables that the user has not set.
std::expected<void, std::string> apply_webkit_workarounds();

}  // namespace varnu
