#pragma once

#include <optional>

#include "host/bridge/dispatcher.hpp"
#include "services/positions_store.hpp"

namespace varnu {

// reading_position and remember_position: where each document was last
// read, kept for every window of the process and in the positions file.
class PositionCommands {
 public:
  void register_on(Dispatcher& dispatcher);

 private:
  // Read from the file at first use, then kept here; every change is written back.
  ReadingPositions& positions();

  std::optional<PositionsPaths> paths_;
  std::optional<ReadingPositions> positions_;
};

}  // namespace varnu
