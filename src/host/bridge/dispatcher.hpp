#pragma once

#include <expected>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/bridge/page_message.hpp"
#include "support/json_text.hpp"

namespace varnu {

using CommandResult = std::expected<Json, std::string>;
using CommandReply = std::function<void(CommandResult)>;

// The reply for a call that has no value: null, or the error.
CommandResult reply_value(const std::expected<void, std::string>& outcome);

// One page's call of a named command or window operation: the caller's
// window label, the JSON argument object and the handle that completes the
// call.
class CommandCall {
 public:
  CommandCall(std::string command, std::string caller, Json args, CommandReply reply);

  const std::string& caller() const { return caller_; }

  // Named arguments, failing with the bridge's two argument errors.
  std::expected<const Json*, std::string> value_arg(std::string_view key) const;
  std::expected<std::string, std::string> string_arg(std::string_view key) const;
  std::expected<std::vector<std::string>, std::string> string_list_arg(std::string_view key) const;
  // File paths: strings without a NUL byte, which the system would take for
  // the end of the path.
  std::expected<std::string, std::string> path_arg(std::string_view key) const;
  std::expected<std::vector<std::string>, std::string> path_list_arg(std::string_view key) const;
  std::string invalid_arg(std::string_view key, std::string_view detail) const;

  // Completes the call; later completions are ignored.
  void finish(CommandResult result);

 private:
  std::string command_;
  std::string caller_;
  Json args_;
  std::shared_ptr<CommandReply> reply_;
};

using CommandHandler = std::function<void(CommandCall)>;
// For handlers that answer at once.
using SyncCommandHandler = std::function<CommandResult(const CommandCall&)>;

// The one router of page messages: commands and window operations by name
// (case-sensitive), each kind in its own table.
class Dispatcher {
 public:
  void add(std::string name, CommandHandler handler);
  void add_sync(std::string name, SyncCommandHandler handler);
  // Operations on the calling window; the handler finds it by the caller's label.
  void add_window_operation(std::string name, CommandHandler handler);
  void add_window_operation_sync(std::string name, SyncCommandHandler handler);

  void dispatch(PageMessage message, std::string caller, CommandReply reply) const;

 private:
  using Table = std::map<std::string, CommandHandler, std::less<>>;
  Table commands_;
  Table window_operations_;
};

}  // namespace varnu
