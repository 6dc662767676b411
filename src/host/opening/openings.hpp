#pragma once

#include <map>
#include <optional>
#include <string>

#include "host/bridge/dispatcher.hpp"
#include "host/opening/opening_helper.hpp"

namespace varnu {

// A document as `read_opening` answers: {text, opening}, the slices it opens
// with as `helper` renders them; none without a helper, or when it failed.
CommandResult read_with_opening(const std::string& path,
                                std::optional<OpeningHelper> helper = std::nullopt);

// Per reader window, its first document read and its opening rendered off the
// main thread from the moment the window is made, for its page to take once.
class Openings {
 public:
  // Starts a helper for the first window, while the program is still starting.
  void prepare();
  // Ends a prepared helper that no window took.
  void drop_prepared() { prepared_.reset(); }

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
  std::optional<OpeningHelper> prepared_;
};

}  // namespace varnu
