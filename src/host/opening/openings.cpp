#include "host/opening/openings.hpp"

#include <memory>
#include <utility>

#include "host/background.hpp"
#include "host/startup_trace.hpp"
#include "services/documents.hpp"

namespace varnu {

namespace {

// A longer text has the page render its first screen from its start alone,
// while the helper's cost (the hand-over, the scan of the whole text for
// definitions) grows with the text: about 0.4 s at 10 MB.
constexpr std::size_t kOpeningMostBytes = 1 << 20;

}  // namespace

CommandResult read_with_opening(const std::string& path, std::optional<OpeningHelper> helper) {
  auto text = read_markdown(path);
  if (!text) return std::unexpected(text.error());
  // Without an opening the page renders the document itself, as it would anyway.
  Json opening = Json::array();
  if (helper && text->size() <= kOpeningMostBytes) {
    if (auto slices = helper->render(*text)) {
      opening = Json::parse(*slices, nullptr, false);
      if (!opening.is_array()) opening = Json::array();
    }
  }
  return Json{{"text", std::move(*text)}, {"opening", std::move(opening)}};
}

void Openings::prepare() {
  if (auto helper = OpeningHelper::spawn()) prepared_ = std::move(*helper);
}

void Openings::start(const std::string& label, const std::string& path) {
  std::optional<OpeningHelper> helper = std::exchange(prepared_, std::nullopt);
  if (!helper) {
    if (auto spawned = OpeningHelper::spawn()) helper = std::move(*spawned);
  }
  openings_[label] = Opening{path, std::nullopt, nullptr};
  run_in_background(
      [path, helper = std::make_shared<std::optional<OpeningHelper>>(std::move(helper))] {
        return read_with_opening(path, std::move(*helper));
      },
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
