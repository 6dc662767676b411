#include "host/opening/opening_engine.hpp"

namespace varnu {
namespace {

struct StringRelease {
  void operator()(JSStringRef string) const { JSStringRelease(string); }
};
using JsString = std::unique_ptr<OpaqueJSString, StringRelease>;

JsString js_string(const std::string& text) {
  return JsString(JSStringCreateWithUTF8CString(text.c_str()));
}

std::string utf8_of(JSStringRef string) {
  std::string text(JSStringGetMaximumUTF8CStringSize(string), '\0');
  const std::size_t written = JSStringGetUTF8CString(string, text.data(), text.size());
  text.resize(written > 0 ? written - 1 : 0);
  return text;
}

// A value as JavaScript's String() gives it (an error's "Error: message").
std::string text_of(JSContextRef context, JSValueRef value) {
  JsString string(JSValueToStringCopy(context, value, nullptr));
  return string ? utf8_of(string.get()) : std::string();
}

// The string property `name` of `object`, or nothing.
std::optional<std::string> string_property(JSContextRef context, JSValueRef object,
                                           const char* name) {
  JSObjectRef as_object = JSValueToObject(context, object, nullptr);
  if (as_object == nullptr) return std::nullopt;
  JSValueRef value = JSObjectGetProperty(context, as_object, js_string(name).get(), nullptr);
  if (!JSValueIsString(context, value)) return std::nullopt;
  return text_of(context, value);
}

}  // namespace

std::expected<OpeningEngine, std::string> OpeningEngine::load(std::string_view script) {
  Context context(JSGlobalContextCreate(nullptr));
  // Not a target for the inspector: under WebDriver the host's inspector
  // serves the automation session, which would see it come and go.
  JSGlobalContextSetInspectable(context.get(), false);
  JSValueRef exception = nullptr;
  JSEvaluateScript(context.get(), js_string(std::string(script)).get(), nullptr,
                   js_string("varnu:opening_engine.js").get(), 1, &exception);
  if (exception != nullptr) {
    return std::unexpected("the opening engine failed to load: " +
                           text_of(context.get(), exception));
  }
  return OpeningEngine(std::move(context));
}

std::expected<std::string, std::string> OpeningEngine::render(const std::string& text) {
  // The engine takes C strings; a text with a NUL byte is left to the page.
  if (text.find('\0') != std::string::npos) return std::unexpected("the text holds a NUL byte");
  JSGlobalContextRef context = context_.get();
  JSObjectRef global = JSContextGetGlobalObject(context);
  JSValueRef render =
      JSObjectGetProperty(context, global, js_string("renderOpening").get(), nullptr);
  JSObjectRef function = JSValueToObject(context, render, nullptr);
  if (function == nullptr || !JSObjectIsFunction(context, function)) {
    return std::unexpected("the engine has no renderOpening");
  }
  JSValueRef argument = JSValueMakeString(context, js_string(text).get());
  JSValueRef exception = nullptr;
  // The engine runs the promise jobs the call queued before the call returns,
  // so a render that needs nothing from outside has settled by then.
  JSObjectCallAsFunction(context, function, nullptr, 1, &argument, &exception);
  if (exception != nullptr) return std::unexpected(text_of(context, exception));
  JSValueRef outcome = JSObjectGetProperty(context, global, js_string("opening").get(), nullptr);
  if (!JSValueIsObject(context, outcome)) return std::unexpected("the render did not settle");
  if (auto failure = string_property(context, outcome, "failure")) return std::unexpected(*failure);
  if (auto slices = string_property(context, outcome, "slices")) return *slices;
  return std::unexpected("the render gave no slices");
}

}  // namespace varnu
