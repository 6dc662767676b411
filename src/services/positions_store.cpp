/*
 * Keeps reading places in a recency list with a hash index over it, and turns them to and from the
 * JSON text kept on disk. Loading decodes the file entry by entry through the same anchor check
 * that page input gets; saving encodes the whole list and hands the text to replace_file(). Each
 * index key is a view of the path string inside its list node, so list and index have to change
 * together.
 */
#include "services/positions_store.hpp"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>

#include "support/read_file.hpp"

namespace varnu {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPositionsKey = "positions";
// A signature is a tag name and at most 60 characters; anything much longer
// is not one, and would only grow the file.
constexpr std::size_t kMaximumSignatureBytes = 1024;
// A thousand entries take a few hundred kilobytes; anything near this is not a positions file.
constexpr ReadRules kPositionsRules{.max_bytes = 16 << 20};

// A null `found` stands for an absent key: without an offset the text is "`offset`: expected a
// finite number, found nothing".
std::string field_error(std::string_view field, std::string_view expected, const Json* found) {
  return "`" + std::string(field) + "`: expected " + std::string(expected) + ", found " +
         (found ? describe_json_value(*found) : std::string("nothing"));
}

std::expected<double, std::string> finite_number(const Json& object, const char* key) {
  const Json* value = json_member(object, key);
  if (value == nullptr || !value->is_number() || !std::isfinite(value->get<double>())) {
    return std::unexpected(field_error(key, "a finite number", value));
  }
  return value->get<double>();
}

}  // namespace

std::expected<ReadingAnchor, std::string> decode_reading_anchor(const Json& value) {
  if (!value.is_object()) return std::unexpected(field_error("position", "a map", &value));
  // Four members in all, and each of the four names found below, together rule out extra fields.
  if (value.size() != 4) return std::unexpected("expected the fields index, sig, offset and ratio");
  const Json* index = json_member(value, "index");
  if (index == nullptr || !index->is_number_integer() || index->get<std::int64_t>() < -1 ||
      index->get<std::int64_t>() > std::numeric_limits<int>::max()) {
    return std::unexpected(field_error("index", "an integer from -1", index));
  }
  const Json* sig = json_member(value, "sig");
  if (sig == nullptr || !sig->is_string() ||
      sig->get_ref<const std::string&>().size() > kMaximumSignatureBytes) {
    return std::unexpected(field_error("sig", "a block signature", sig));
  }
  auto offset = finite_number(value, "offset");
  if (!offset) return std::unexpected(offset.error());
  auto ratio = finite_number(value, "ratio");
  if (!ratio) return std::unexpected(ratio.error());
  // NaN would slip past both comparisons; finite_number() has already refused it.
  if (*ratio < 0 || *ratio > 1) {
    return std::unexpected(
        field_error("ratio", "a fraction from 0 to 1", json_member(value, "ratio")));
  }
  return ReadingAnchor{static_cast<int>(index->get<std::int64_t>()), sig->get<std::string>(),
                       *offset, *ratio};
}

// The names must match those decode_reading_anchor() looks up, and a fifth field here would fail
// its count check on the next load.
Json reading_anchor_to_json(const ReadingAnchor& anchor) {
  return Json{{"index", anchor.index},
              {"sig", anchor.sig},
              {"offset", anchor.offset},
              {"ratio", anchor.ratio}};
}

std::optional<ReadingAnchor> ReadingPositions::find(std::string_view path) const {
  const auto found = by_path_.find(path);
  if (found == by_path_.end()) return std::nullopt;
  return found->second->anchor;
}

void ReadingPositions::remember(const std::string& path, ReadingAnchor anchor) {
  if (capacity_ == 0) return;
  if (const auto found = by_path_.find(path); found != by_path_.end()) {
    found->second->anchor = std::move(anchor);
    // Splicing relinks the node without moving it, so the stored iterator and the key's view of
    // its path stay valid.
    order_.splice(order_.begin(), order_, found->second);
    return;
  }
  order_.push_front({path, std::move(anchor)});
  // The key must view the node's own path, not the argument, which may not outlive this call.
  by_path_.emplace(order_.front().path, order_.begin());
  if (order_.size() > capacity_) {
    // The index entry goes first, since its key views the string that pop_back() destroys. With
    // capacity 2, remembering a, b and c makes three nodes, drops a and leaves c, b.
    by_path_.erase(order_.back().path);
    order_.pop_back();
  }
}

std::string ReadingPositions::encode() const {
  Json entries = Json::array();
  for (const auto& entry : order_) {
    // The double braces make an object; a single pair would become the array ["path", ...].
    Json record = {{"path", entry.path}};
    record.update(reading_anchor_to_json(entry.anchor));
    entries.push_back(std::move(record));
  }
  // A file name need not be valid UTF-8, and the default handler would throw on one that is not;
  // here the bad bytes are written as U+FFFD.
  return Json{{kPositionsKey, std::move(entries)}}.dump(1, '\t', false,
                                                        Json::error_handler_t::replace) +
         "\n";
}

ReadingPositions ReadingPositions::decode(std::string_view text, std::size_t capacity) {
  ReadingPositions positions(capacity);
  // With exceptions off, bad text parses to a discarded value, which is not an object and so takes
  // the early return below.
  const Json document = Json::parse(text, nullptr, false);
  if (!document.is_object()) return positions;
  const Json* entries = json_member(document, kPositionsKey);
  if (entries == nullptr || !entries->is_array()) return positions;
  // Most recent first in the file: taking them in reverse keeps that order
  // and, past the capacity, keeps the most recent.
  for (auto entry = entries->rbegin(); entry != entries->rend(); ++entry) {
    if (!entry->is_object()) continue;
    const Json* path = json_member(*entry, "path");
    if (path == nullptr || !path->is_string() ||
        !path->get_ref<const std::string&>().starts_with('/'))
      continue;
    // An entry holds five fields and the anchor decoder accepts exactly four, so the path is taken
    // out of a copy.
    Json fields = *entry;
    fields.erase("path");
    // For a path listed twice, the valid entry nearer the top of the file wins, as it is
    // remembered last.
    if (auto anchor = decode_reading_anchor(fields))
      positions.remember(path->get<std::string>(), *anchor);
  }
  return positions;
}

PositionsPaths positions_paths(const UserEnvironment& environment) {
  const fs::path directory =
      fs::path(base_directory(environment.xdg_state_home, ".local/state", environment)) / "varnu";
  return {
      .directory = directory,
      .file = directory / "positions.json",
      .temporary = directory / "positions.json.tmp",
  };
}

ReadingPositions load_positions(const PositionsPaths& paths) {
  const auto bytes = read_file(paths.file, kPositionsRules);
  if (!bytes) return ReadingPositions();
  return ReadingPositions::decode(*bytes);
}

std::expected<void, std::string> save_positions(const PositionsPaths& paths,
                                                const ReadingPositions& positions) {
  // The file is rewritten whole, not merged: entries that `positions` lacks are gone after the
  // save.
  return replace_file(paths.directory, paths.file, paths.temporary, positions.encode());
}

}  // namespace varnu
