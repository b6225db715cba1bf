#pragma once
#include <array>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Ostrelvane::Art {

// The art's colours, "#rrggbb" in lower case, from assets/art/palette.json ({"colors": {name: hex}}).
struct Palette {
  std::set<std::string> colors;
};
// The palette, or the reason it cannot be read.
[[nodiscard]] std::optional<std::string> LoadPalette(const std::filesystem::path& file, Palette& out);

// What the build needs of one SVG source: its viewBox size and its 9-slice border, if any
// (root attribute data-slice="l t r b", in viewBox units).
struct SvgInfo {
  float width = 0;
  float height = 0;
  std::optional<std::array<float, 4>> slice;
  std::vector<std::string> problems;  // each a sentence naming what is wrong
};

// Reads the root element and checks every fill, stroke and stop colour (attributes and style
// declarations) against the palette: "none", "currentColor", "transparent", "inherit" and url(...)
// references pass; anything else must be a palette colour as #rrggbb or #rgb.
[[nodiscard]] SvgInfo InspectSvg(std::string_view text, const Palette& palette);

}  // namespace Ostrelvane::Art
