#pragma once

#include <cstddef>
#include <expected>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "services/settings_store.hpp"
#include "support/json_text.hpp"

namespace varnu {

// Where a document was being read, as the reader page measures it: the
// block at the top of the view (its position and signature), how far into
// it the view starts, and the scroll fraction as a fallback.
struct ReadingAnchor {
  int index = -1;
  std::string sig;
  double offset = 0;
  double ratio = 0;

  bool operator==(const ReadingAnchor&) const = default;
};

// Page input: an object with exactly the four fields, finite numbers, an
// index from -1 and a ratio from 0 to 1. Errors name the field.
std::expected<ReadingAnchor, std::string> decode_reading_anchor(const Json& value);
Json reading_anchor_to_json(const ReadingAnchor& anchor);

// The reading places of the most recently read documents, keyed by absolute
// path, the least recently used dropped beyond the capacity.
class ReadingPositions {
 public:
  static constexpr std::size_t kCapacity = 1000;

  explicit ReadingPositions(std::size_t capacity = kCapacity) : capacity_(capacity) {}
  ReadingPositions(const ReadingPositions&) = delete;
  ReadingPositions& operator=(const ReadingPositions&) = delete;
  ReadingPositions(ReadingPositions&&) = default;
  ReadingPositions& operator=(ReadingPositions&&) = default;

  std::optional<ReadingAnchor> find(std::string_view path) const;
  // Makes `path` the most recently used.
  void remember(const std::string& path, ReadingAnchor anchor);
  std::size_t size() const { return order_.size(); }

  // The file's text: the entries, most recently used first.
  std::string encode() const;
  // Never fails: text that is not a positions file gives no entries, and
  // entries that do not decode are skipped.
  static ReadingPositions decode(std::string_view text, std::size_t capacity = kCapacity);

 private:
  struct Entry {
    std::string path;
    ReadingAnchor anchor;
  };
  std::size_t capacity_;
  std::list<Entry> order_;  // most recently used first
  std::unordered_map<std::string_view, std::list<Entry>::iterator> by_path_;
};

struct PositionsPaths {
  std::string directory;  // .../varnu
  std::string file;       // .../varnu/positions.json
  std::string temporary;  // .../varnu/positions.json.tmp
};

// XDG_STATE_HOME when absolute, else ~/.local/state; without a home
// directory the temporary directory stands in.
PositionsPaths positions_paths(const UserEnvironment& environment);

// Never fails: a missing, unreadable or damaged file gives no entries.
ReadingPositions load_positions(const PositionsPaths& paths);
// Written as the settings file is (replace_file): readers see the old or
// the new file, never a partial one.
std::expected<void, std::string> save_positions(const PositionsPaths& paths,
                                                const ReadingPositions& positions);

}  // namespace varnu
