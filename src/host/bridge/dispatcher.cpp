/*
 * Routes page messages to handlers by name and gives those handlers checked access to their
 * arguments. dispatch picks the table by message kind, wraps the message in a CommandCall and
 * passes that to the handler, which completes it through finish, at once or later. Synchronous
 * handlers are wrapped into the same form, so dispatch knows only one kind. Argument errors come
 * back as values that a handler can pass on as its result.
 */
#include "host/bridge/dispatcher.hpp"

#include <algorithm>

#include "support/paths.hpp"

namespace varnu {
namespace {

CommandHandler answering_at_once(SyncCommandHandler handler) {
  return [handler = std::move(handler)](CommandCall call) { call.finish(handler(call)); };
}

}  // namespace

CommandResult reply_value(const std::expected<void, std::string>& outcome) {
  if (!outcome) return std::unexpected(outcome.error());
  return nullptr;
}

// The reply sits behind a shared pointer, so all copies of a call share one completion.
CommandCall::CommandCall(std::string command, std::string caller, Json args, CommandReply reply)
    : command_(std::move(command)),
      caller_(std::move(caller)),
      args_(std::move(args)),
      reply_(std::make_shared<CommandReply>(std::move(reply))) {}

std::string CommandCall::invalid_arg(std::string_view key, std::string_view detail) const {
  return "invalid args `" + std::string(key) + "` for command `" + command_ +
         "`: " + std::string(detail);
}

// The pointer leads into args_ and is valid only as long as this call object. A key whose value is
// null counts as present: {"path": null} passes here and fails in string_arg with a type error.
std::expected<const Json*, std::string> CommandCall::value_arg(std::string_view key) const {
  if (args_.is_object()) {
    if (auto found = args_.find(key); found != args_.end()) return &*found;
  }
  return std::unexpected("command " + command_ + " missing required key " + std::string(key));
}

std::expected<std::string, std::string> CommandCall::string_arg(std::string_view key) const {
  auto value = value_arg(key);
  if (!value) return std::unexpected(value.error());
  if (!(*value)->is_string()) {
    return std::unexpected(
        invalid_arg(key, "invalid type: " + describe_json_value(**value) + ", expected a string"));
  }
  return (*value)->get<std::string>();
}

std::expected<std::vector<std::string>, std::string> CommandCall::string_list_arg(
    std::string_view key) const {
  auto value = value_arg(key);
  if (!value) return std::unexpected(value.error());
  if (!(*value)->is_array()) {
    return std::unexpected(invalid_arg(
        key, "invalid type: " + describe_json_value(**value) + ", expected a sequence"));
  }
  std::vector<std::string> list;
  // One item of another type fails the whole list; an empty array gives an empty list.
  for (const auto& item : **value) {
    if (!item.is_string()) {
      return std::unexpected(
          invalid_arg(key, "invalid type: " + describe_json_value(item) + ", expected a string"));
    }
    list.push_back(item.get<std::string>());
  }
  return list;
}

std::expected<std::string, std::string> CommandCall::path_arg(std::string_view key) const {
  auto path = string_arg(key);
  // A missing key or wrong type keeps the error from string_arg; the NUL check runs only on a
  // string.
  if (path && !is_path_text(*path)) return std::unexpected(invalid_arg(key, kNulInPath));
  return path;
}

std::expected<std::vector<std::string>, std::string> CommandCall::path_list_arg(
    std::string_view key) const {
  auto paths = string_list_arg(key);
  if (paths && !std::ranges::all_of(*paths, is_path_text)) {
    return std::unexpected(invalid_arg(key, kNulInPath));
  }
  return paths;
}

void CommandCall::finish(CommandResult result) {
  // The shared reply is emptied before it is called, so a second finish, even one made from inside
  // the reply, finds nothing to call.
  if (auto reply = std::exchange(*reply_, nullptr)) reply(std::move(result));
}

void Dispatcher::add(std::string name, CommandHandler handler) {
  // Registering a name again replaces the earlier handler.
  commands_.insert_or_assign(std::move(name), std::move(handler));
}

void Dispatcher::add_sync(std::string name, SyncCommandHandler handler) {
  add(std::move(name), answering_at_once(std::move(handler)));
}

void Dispatcher::add_window_operation(std::string name, CommandHandler handler) {
  window_operations_.insert_or_assign(std::move(name), std::move(handler));
}

void Dispatcher::add_window_operation_sync(std::string name, SyncCommandHandler handler) {
  add_window_operation(std::move(name), answering_at_once(std::move(handler)));
}

void Dispatcher::dispatch(PageMessage message, std::string caller, CommandReply reply) const {
  const bool command = message.kind == MessageKind::command;
  const Table& table = command ? commands_ : window_operations_;
  const auto found = table.find(message.name);
  // An unknown name is answered here, so the page's call does not stay open.
  if (found == table.end()) {
    reply(std::unexpected(command ? "command " + message.name + " not found"
                                  : "unknown window operation " + message.name));
    return;
  }
  // The message can be moved from now, as found points into the table and not into the message.
  found->second(CommandCall(std::move(message.name), std::move(caller), std::move(message.args),
                            std::move(reply)));
}

}  // namespace varnu
