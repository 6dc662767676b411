#pragma once

#include <map>
#include <optional>
#include <string>

#include "host/bridge/dispatcher.hpp"

namespace varnu {

// A document read together with the slices it opens with, as `read_opening`
// answers: {text, opening}, the opening empty when it could not be rendered.
CommandResult read_with_opening(const std::string& path, bool render);

// Per reader window, its first document read and its opening rendered off the
// main thread from the moment the window is made, for its page to take once.
class Openings {
 public:
  void start(const std::string& label, const std::string& path);

  // Hands the window's opening of `path` to `reply` once it is ready; false
  // when none was started for that window and path, or it was taken already.
  bool take(const std::string& label, const std::string& path, CommandReply reply);

  void forget(const std::string& label);

 private:
  struct Opening {
    std::string path;
    std::optional<CommandResult> result;
    CommandReply waiting;
  };

  void finish(const std::string& label, CommandResult result);

  std::map<std::string, Opening> openings_;
};

}  // namespace varnu
