// libFuzzer target for the Omarchy theme reader and the colour functions:
// never a crash, always a record of valid colours or nothing, and a
// colors.toml that can be read decides alone.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "omarchy/colours.hpp"
#include "omarchy/theme.hpp"

namespace {

// Accepts only # and six lower-case hex digits: #1a2b3c passes, #1A2B3C and #abc do not.
bool is_colour(const std::string& colour) {
  if (colour.size() != 7 || colour[0] != '#') return false;
  for (std::size_t i = 1; i < 7; ++i) {
    const char c = colour[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// Traps rather than returning an error, so libFuzzer keeps the input that broke the rule.
void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "theme fuzz: %s\n", what);
  __builtin_trap();
}

void check_theme(const varnu::OmarchyTheme& theme) {
  check(is_colour(theme.background) && is_colour(theme.foreground), "invalid base colour");
  for (const auto& colour : theme.normal) check(is_colour(colour), "invalid normal colour");
  for (const auto& colour : theme.bright) check(is_colour(colour), "invalid bright colour");
  (void)varnu::omarchy_theme_to_json(theme).dump();
}

void check_colours(const std::string& a_text, const std::string& b_text, double t) {
  const auto a = varnu::parse_colour(a_text);
  const auto b = varnu::parse_colour(b_text);
  // Parsing a colour that was already parsed must give it back unchanged.
  if (a) check(is_colour(*a) && varnu::parse_colour(*a) == a, "parse_colour not canonical");
  if (!a || !b) return;
  check(is_colour(varnu::mix_colours(*a, *b, t)), "mix_colours gave an invalid colour");
  // The ends must be exact, with no rounding away from either colour.
  check(varnu::mix_colours(*a, *b, 0.0) == *a, "mix at 0 is not the first colour");
  check(varnu::mix_colours(*a, *b, 1.0) == *b, "mix at 1 is not the second colour");
  (void)varnu::is_light_colour(*a);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const bool light_marker = input.ConsumeBool();
  // Used as two bits, so that each combination of files comes up: bit 0 supplies the first text,
  // bit 1 the second; 0 supplies neither and 3 both.
  const unsigned files = input.ConsumeIntegralInRange<unsigned>(0, 3);
  const double t = input.ConsumeProbability<double>();
  const std::string first = input.ConsumeRandomLengthString(size);
  // Must be the last draw, as it takes all that is left.
  const std::string second = input.ConsumeRemainingBytesAsString();

  // The views borrow first and second, which live until the end of the run.
  const std::optional<std::string_view> colors =
      (files & 1) != 0 ? std::optional<std::string_view>(first) : std::nullopt;
  const std::optional<std::string_view> alacritty =
      (files & 2) != 0 ? std::optional<std::string_view>(second) : std::nullopt;
  const auto theme = varnu::omarchy_theme_from_files(colors, alacritty, light_marker);
  if (theme) check_theme(*theme);
  if (colors) {
    // Holds even when the first text yields no theme: the result must then be empty with or
    // without the second text.
    check(theme == varnu::omarchy_theme_from_files(colors, std::nullopt, light_marker),
          "a readable colors.toml fell back to alacritty.toml");
  }
  // The same two strings serve again as colour texts, whichever files were supplied above.
  check_colours(first, second, t);
  return 0;
}
