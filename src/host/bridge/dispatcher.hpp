#pragma once

#include <expected>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/json_text.hpp"

namespace varnu {

using CommandResult = std::expected<Json, std::string>;
using CommandReply = std::function<void(CommandResult)>;

// One page's call of a named command: the caller's window label, the JSON
// argument object and the handle that completes the call.
class CommandCall {
 public:
  CommandCall(std::string command, std::string caller, Json args, CommandReply reply);

  const std::string& command() const { return command_; }
  const std::string& caller() const { return caller_; }

  // Named arguments, failing with the bridge's two argument errors.
  std::expected<const Json*, std::string> value_arg(std::string_view key) const;
  std::expected<std::string, std::string> string_arg(std::string_view key) const;
  std::expected<std::vector<std::string>, std::string> string_list_arg(std::string_view key) const;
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

// Maps command names (case-sensitive) to handlers.
class Dispatcher {
 public:
  void add(std::string name, CommandHandler handler);
  // For handlers that answer at once.
  void add_sync(std::string name, std::function<CommandResult(const CommandCall&)> handler);

  void dispatch(std::string_view name, std::string caller, Json args, CommandReply reply) const;

 private:
  std::map<std::string, CommandHandler, std::less<>> handlers_;
};

// How a decoding error names the value it found ("integer `5`", "map", ...).
std::string describe_json_value(const Json& value);

}  // namespace varnu
