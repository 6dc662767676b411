#include "host/pages/handed_texts.hpp"

#include <utility>

#include "host/pages/page_url.hpp"
#include "support/random_token.hpp"

namespace varnu {

Json HandedTexts::hand_over(const std::string& label, std::string text) {
  if (text.size() < kByUrlLeastBytes) return Json(std::move(text));
  // Unguessable, so no other page learns of it from its name.
  std::string path = std::string(kPathPrefix) + random_token();
  std::string url = std::string(kPageOrigin) + path;
  Json handed{{"url", std::move(url)}};
  if (text.size() > kWithStartLeastBytes) {
    // Cut after a newline, so the start is whole characters and whole lines.
    if (const auto line_end = text.find('\n', kStartBytes); line_end != std::string::npos) {
      handed["start"] = text.substr(0, line_end + 1);
    }
  }
  by_path_.insert_or_assign(std::move(path), Handed{label, std::move(text)});
  return handed;
}

std::optional<std::string> HandedTexts::take(std::string_view label, std::string_view path) {
  const auto found = by_path_.find(path);
  if (found == by_path_.end() || found->second.label != label) return std::nullopt;
  std::string text = std::move(found->second.text);
  by_path_.erase(found);
  return text;
}

void HandedTexts::forget(std::string_view label) {
  std::erase_if(by_path_, [label](const auto& entry) { return entry.second.label == label; });
}

}  // namespace varnu
