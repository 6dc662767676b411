#include "host/bridge/dispatcher.hpp"

namespace varnu {

std::string describe_json_value(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return std::string("boolean `") + (value.get<bool>() ? "true" : "false") + "`";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "integer `" + value.dump() + "`";
    case Json::value_t::number_float:
      return "floating point `" + value.dump() + "`";
    case Json::value_t::string:
      return "string " + value.dump(-1, ' ', false, Json::error_handler_t::replace);
    case Json::value_t::array:
      return "sequence";
    case Json::value_t::object:
      return "map";
    default:
      return "value";
  }
}

CommandCall::CommandCall(std::string command, std::string caller, Json args, CommandReply reply)
    : command_(std::move(command)),
      caller_(std::move(caller)),
      args_(std::move(args)),
      reply_(std::make_shared<CommandReply>(std::move(reply))) {}

std::string CommandCall::invalid_arg(std::string_view key, std::string_view detail) const {
  return "invalid args `" + std::string(key) + "` for command `" + command_ +
         "`: " + std::string(detail);
}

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
  for (const auto& item : **value) {
    if (!item.is_string()) {
      return std::unexpected(
          invalid_arg(key, "invalid type: " + describe_json_value(item) + ", expected a string"));
    }
    list.push_back(item.get<std::string>());
  }
  return list;
}

void CommandCall::finish(CommandResult result) {
  if (auto reply = std::exchange(*reply_, nullptr)) reply(std::move(result));
}

void Dispatcher::add(std::string name, CommandHandler handler) {
  handlers_.insert_or_assign(std::move(name), std::move(handler));
}

void Dispatcher::add_sync(std::string name,
                          std::function<CommandResult(const CommandCall&)> handler) {
  add(std::move(name),
      [handler = std::move(handler)](CommandCall call) { call.finish(handler(call)); });
}

void Dispatcher::dispatch(std::string_view name, std::string caller, Json args,
                          CommandReply reply) const {
  const auto found = handlers_.find(name);
  if (found == handlers_.end()) {
    reply(std::unexpected("command " + std::string(name) + " not found"));
    return;
  }
  found->second(
      CommandCall(std::string(name), std::move(caller), std::move(args), std::move(reply)));
}

}  // namespace varnu
