/*
 * Finds the current Omarchy theme directory under the home directory and turns its files into one
 * OmarchyTheme. read_omarchy_theme does the file access and passes plain texts on to
 * omarchy_theme_from_files, which picks the reader for colors.toml or alacritty.toml and touches
 * no files itself. The two readers differ in strictness: the first needs only background and
 * foreground and derives the rest, the second also needs a full normal palette. Nothing is cached
 * between calls.
 */
#include "omarchy/theme.hpp"

#include <toml++/toml.h>

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "omarchy/colours.hpp"
#include "support/paths.hpp"
#include "support/read_file.hpp"
#include "support/text.hpp"

namespace varnu {
namespace {

namespace fs = std::filesystem;

// The order of the two arrays, and the key names in the theme files.
constexpr std::array<std::string_view, 8> kColourNames = {"black", "red",     "green", "yellow",
                                                          "blue",  "magenta", "cyan",  "white"};
// These index kColourNames and both palettes, so they must change together with the order of the
// names.
constexpr std::size_t kBlack = 0;
constexpr std::size_t kWhite = 7;

using Palette = std::array<std::string, 8>;

// The file as text, or nothing when it cannot be read or is not UTF-8.
std::optional<std::string> read_utf8_file(const std::string& path) {
  // The limit is 1 MiB. A failed read and invalid UTF-8 give the same empty result, so for
  // colors.toml either one leads on to alacritty.toml.
  auto bytes = read_file(path, {.max_bytes = 1 << 20});
  if (!bytes || !is_valid_utf8(*bytes)) return std::nullopt;
  return std::move(*bytes);
}

// Theme files are outside input: a parse error is a value here, never an
// exception that leaves the reader.
std::optional<toml::table> parse_toml(std::string_view text) {
  try {
    return toml::parse(text);
  } catch (const toml::parse_error&) {
    return std::nullopt;
  }
}

// A missing key, a value that is not a string and a string that is no colour all look the same to
// callers, so one fallback covers the three.
std::optional<std::string> colour_at(const toml::table& table, std::string_view key) {
  const toml::node* node = table.get(key);
  const auto* text = node != nullptr ? node->as_string() : nullptr;
  if (text == nullptr) return std::nullopt;
  return parse_colour(text->get());
}

// The result points into `table` and is valid only as long as that table lives.
const toml::table* table_at(const toml::table& table, std::string_view key) {
  const toml::node* node = table.get(key);
  return node != nullptr ? node->as_table() : nullptr;
}

// `lower` must already be in lower case, since only `text` is folded.
bool equals_ignoring_ascii_case(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != lower[i]) return false;
  }
  return true;
}

// "light" or "dark" in any ASCII case; anything else counts as absent.
std::optional<bool> light_word_at(const toml::table& table, std::string_view key) {
  const toml::node* node = table.get(key);
  const auto* text = node != nullptr ? node->as_string() : nullptr;
  if (text == nullptr) return std::nullopt;
  if (equals_ignoring_ascii_case(text->get(), "light")) return true;
  if (equals_ignoring_ascii_case(text->get(), "dark")) return false;
  return std::nullopt;
}

// A table holding all eight colour names as valid colours.
std::optional<Palette> palette_at(const toml::table& colors, std::string_view key) {
  const toml::table* table = table_at(colors, key);
  if (table == nullptr) return std::nullopt;
  Palette palette;
  for (std::size_t i = 0; i < kColourNames.size(); ++i) {
    auto colour = colour_at(*table, kColourNames[i]);
    // One missing or invalid colour rejects the whole palette; it is never filled in from
    // elsewhere.
    if (!colour) return std::nullopt;
    palette[i] = std::move(*colour);
  }
  return palette;
}

// colors.toml: a flat table; missing optional colours are derived.
std::optional<OmarchyTheme> theme_from_colors(const toml::table& table, bool light_marker) {
  auto background = colour_at(table, "background");
  auto foreground = colour_at(table, "foreground");
  if (!background || !foreground) return std::nullopt;
  // The higher `t`, the closer to the foreground: from #101010 to #f0f0f0, 0.15 gives #323232 and
  // 0.45 gives #757575.
  const auto mixed = [&](double t) { return mix_colours(*background, *foreground, t); };
  const std::string accent = colour_at(table, "accent").value_or(*foreground);
  // "muted" is tried when "dark_foreground" is absent or invalid, and the mix comes last. The
  // result becomes bright black.
  const std::string dim = colour_at(table, "dark_foreground")
                              .or_else([&] { return colour_at(table, "muted"); })
                              .value_or(mixed(0.45));

  OmarchyTheme theme;
  theme.background = *background;
  theme.foreground = *foreground;
  theme.normal[kBlack] = colour_at(table, "lighter_background").value_or(mixed(0.15));
  theme.bright[kBlack] = dim;
  // Covers red to cyan only. Black and white are set outside the loop from other keys, so "black"
  // and "white" entries in colors.toml are not read.
  for (std::size_t i = kBlack + 1; i < kWhite; ++i) {
    const std::string name(kColourNames[i]);
    theme.normal[i] = colour_at(table, name).value_or(accent);
    // Needs normal[i] to be set first. With neither "red" nor "bright_red" in the file, both
    // become the accent, which is itself the foreground when absent.
    theme.bright[i] = colour_at(table, "bright_" + name).value_or(theme.normal[i]);
  }
  theme.normal[kWhite] = *foreground;
  theme.bright[kWhite] = colour_at(table, "bright_foreground").value_or(*foreground);
  // An explicit word beats the marker file and the luminance: "dark" yields an engaged optional
  // holding false, which ends the chain even when light.mode exists. An unknown word in "mode"
  // falls through to "theme_type".
  theme.light = light_word_at(table, "mode")
                    .or_else([&] { return light_word_at(table, "theme_type"); })
                    .value_or(light_marker || is_light_colour(*background));
  return theme;
}

// alacritty.toml: only the "colors" table of a terminal configuration.
std::optional<OmarchyTheme> theme_from_alacritty(const toml::table& table, bool light_marker) {
  const toml::table* colors = table_at(table, "colors");
  if (colors == nullptr || colors->empty()) return std::nullopt;
  const toml::table* primary = table_at(*colors, "primary");
  if (primary == nullptr || primary->empty()) return std::nullopt;
  auto background = colour_at(*primary, "background");
  auto foreground = colour_at(*primary, "foreground");
  auto normal = palette_at(*colors, "normal");
  // Nothing is derived for this format, except that an incomplete bright palette is replaced as a
  // whole by the normal one below.
  if (!background || !foreground || !normal) return std::nullopt;
  return OmarchyTheme{
      .background = *background,
      .foreground = *foreground,
      .normal = *normal,
      .bright = palette_at(*colors, "bright").value_or(*normal),
      .light = light_marker || is_light_colour(*background),
  };
}

}  // namespace

std::vector<std::string> omarchy_theme_candidates(const std::optional<std::string>& home) {
  if (!home) return {};
  const fs::path base(*home);
  // Both functions below take the first match, so this order is the preference.
  return {base / ".local/state/omarchy/current/theme", base / ".config/omarchy/current/theme"};
}

std::optional<std::string> omarchy_watch_target(const std::optional<std::string>& home) {
  for (const auto& candidate : omarchy_theme_candidates(home)) {
    // Only the parent has to exist, so the returned entry itself may not be there yet.
    if (is_directory(parent_directory_of(candidate))) return candidate;
  }
  return std::nullopt;
}

std::optional<OmarchyTheme> read_omarchy_theme(const std::optional<std::string>& home) {
  const auto candidates = omarchy_theme_candidates(home);
  // Here the theme directory itself must exist. The choice is final: if its files turn out
  // unusable, the next candidate is not tried.
  const auto directory = std::ranges::find_if(candidates, is_directory);
  if (directory == candidates.end()) return std::nullopt;
  const fs::path theme(*directory);
  const auto colors = read_utf8_file(theme / "colors.toml");
  // alacritty.toml is only read when colors.toml cannot be.
  const auto alacritty = colors ? std::nullopt : read_utf8_file(theme / "alacritty.toml");
  // Only the existence of light.mode counts, not its content. The texts are passed as views of the
  // local strings, which outlive the call.
  return omarchy_theme_from_files(colors, alacritty, path_exists(theme / "light.mode"));
}

std::optional<OmarchyTheme> omarchy_theme_from_files(std::optional<std::string_view> colors_toml,
                                                     std::optional<std::string_view> alacritty_toml,
                                                     bool light_marker) {
  if (colors_toml) {
    auto table = parse_toml(*colors_toml);
    // A malformed colors.toml ends here with nothing, even if an alacritty text was passed too.
    return table ? theme_from_colors(*table, light_marker) : std::nullopt;
  }
  if (!alacritty_toml) return std::nullopt;
  auto table = parse_toml(*alacritty_toml);
  return table ? theme_from_alacritty(*table, light_marker) : std::nullopt;
}

Json omarchy_theme_to_json(const std::optional<OmarchyTheme>& theme) {
  if (!theme) return nullptr;
  // A braced list of pairs that each start with a string becomes a JSON object in nlohmann; the
  // two palettes become arrays of eight strings.
  return {
      {"background", theme->background}, {"foreground", theme->foreground},
      {"normal", theme->normal},         {"bright", theme->bright},
      {"light", theme->light},
  };
}

}  // namespace varnu
