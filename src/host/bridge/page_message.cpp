/*
 * Turns the text of a page message into a PageMessage or a refusal. The checks run from the
 * outside in: size, JSON syntax, outer type, token, then kind, name and args, and the first
 * failure ends the decoding. Failures at the token are untrusted, the others malformed, and
 * MessageRefusal::reply words the answer accordingly.
 */
#include "host/bridge/page_message.hpp"

namespace varnu {
namespace {

std::unexpected<MessageRefusal> untrusted(std::string detail) {
  return std::unexpected(MessageRefusal{MessageRefusal::Cause::untrusted, std::move(detail)});
}

std::unexpected<MessageRefusal> malformed(std::string detail) {
  return std::unexpected(MessageRefusal{MessageRefusal::Cause::malformed, std::move(detail)});
}

std::string field_error(std::string_view field, const Json* value, std::string_view expected) {
  // A null pointer means that the field is absent, unlike a field holding JSON null.
  if (value == nullptr) return "no `" + std::string(field) + "`";
  return "`" + std::string(field) + "` is " + describe_json_value(*value) + ", expected " +
         std::string(expected);
}

// Compares in time independent of where the texts differ.
bool same_token(std::string_view given, std::string_view expected) {
  if (given.size() != expected.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < given.size(); ++i) {
    // XOR leaves bits set where two bytes differ and OR keeps them: 'a' against 'c' gives 0x61 ^
    // 0x63 = 2, and no later match clears it.
    difference |= static_cast<unsigned char>(given[i] ^ expected[i]);
  }
  return difference == 0;
}

}  // namespace

std::string MessageRefusal::reply() const {
  // The detail stays out of this answer, so the sender is not told whether its token was missing
  // or wrong.
  if (cause == Cause::untrusted) return "refused: not one of the program's pages";
  return "malformed bridge message: " + detail;
}

std::expected<PageMessage, MessageRefusal> decode_page_message(std::string_view text,
                                                               std::string_view token) {
  // Checked before parsing, so an oversized text costs no parse.
  if (text.size() > kMaxPageMessageBytes) {
    return malformed("longer than " + std::to_string(kMaxPageMessageBytes) + " bytes");
  }
  auto parsed = parse_strict_json(text, kMaxPageMessageDepth);
  if (!parsed) return malformed("not JSON: " + parsed.error());
  const Json& message = *parsed;
  if (!message.is_object()) {
    return malformed("the message is " + describe_json_value(message) + ", expected a map");
  }

  const Json* given = json_member(message, "token");
  if (given == nullptr || !given->is_string()) {
    return untrusted(field_error("token", given, "a string"));
  }
  if (!same_token(given->get_ref<const std::string&>(), token)) return untrusted("wrong token");

  PageMessage decoded;
  const Json* kind = json_member(message, "kind");
  if (kind == nullptr || !kind->is_string()) {
    return malformed(field_error("kind", kind, "`command` or `window`"));
  }
  if (*kind == "command") {
    decoded.kind = MessageKind::command;
  } else if (*kind == "window") {
    decoded.kind = MessageKind::window;
  } else {
    return malformed(field_error("kind", kind, "`command` or `window`"));
  }

  const Json* name = json_member(message, "name");
  if (name == nullptr || !name->is_string())
    return malformed(field_error("name", name, "a string"));
  decoded.name = name->get<std::string>();

  // Found through parsed because message is const and the arguments are moved out. Without "args"
  // the empty object from PageMessage stays; "args": null is refused.
  if (const auto args = parsed->find("args"); args != parsed->end()) {
    if (!args->is_object()) return malformed(field_error("args", &*args, "a map"));
    decoded.args = std::move(*args);
  }
  return decoded;
}

}  // namespace varnu
