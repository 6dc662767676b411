#include "host/opening/openings.hpp"

#include "host/background.hpp"
#include "host/opening/opening_helper.hpp"
#include "host/pages/bundle.hpp"
#include "host/startup_trace.hpp"
#include "services/documents.hpp"

namespace varnu {
namespace {

constexpr std::string_view kEngineScript = "/opening_engine.js";

std::expected<std::string, std::string> render_opening(const std::string& text) {
  const BundleFile* file = find_bundle_file(kEngineScript);
  if (file == nullptr) return std::unexpected("the page bundle has no opening engine");
  auto script = unpack(*file);
  if (!script) return std::unexpected(script.error());
  return render_in_helper(*script, text);
}

}  // namespace

CommandResult read_with_opening(const std::string& path, bool render) {
  auto text = read_markdown(path);
  if (!text) return std::unexpected(text.error());
  // Without an opening the page renders the document itself, as it would anyway.
  Json opening = Json::array();
  if (render) {
    if (auto slices = render_opening(*text)) {
      opening = Json::parse(*slices, nullptr, false);
      if (!opening.is_array()) opening = Json::array();
    }
  }
  return Json{{"text", std::move(*text)}, {"opening", std::move(opening)}};
}

void Openings::start(const std::string& label, const std::string& path) {
  openings_[label] = Opening{path, std::nullopt, nullptr};
  run_in_background([path] { return read_with_opening(path, true); },
                    [this, label](CommandResult result) { finish(label, std::move(result)); });
}

void Openings::finish(const std::string& label, CommandResult result) {
  mark_startup("opening-rendered");
  const auto found = openings_.find(label);
  if (found == openings_.end()) return;
  if (!found->second.waiting) {
    found->second.result = std::move(result);
    return;
  }
  auto reply = std::move(found->second.waiting);
  openings_.erase(found);
  reply(std::move(result));
}

bool Openings::take(const std::string& label, const std::string& path, CommandReply reply) {
  const auto found = openings_.find(label);
  if (found == openings_.end() || found->second.path != path || found->second.waiting) return false;
  if (!found->second.result) {
    found->second.waiting = std::move(reply);
    return true;
  }
  auto result = std::move(*found->second.result);
  openings_.erase(found);
  reply(std::move(result));
  return true;
}

void Openings::forget(const std::string& label) { openings_.erase(label); }

}  // namespace varnu
