#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Ostrelvane::Art {

// Where one picture sits in the atlas.
struct Placement {
  int32_t page = 0;
  int32_t x = 0, y = 0, w = 0, h = 0;
};

// Shelf packing, tallest first, into pages of at most pageSize square with `padding` pixels of
// transparent gap so linear filtering never pulls in a neighbour. A picture larger than a page
// gets no place (nullopt); the others still pack. Sizes are in pixels.
struct PackResult {
  std::vector<std::optional<Placement>> places;  // in the order of the sizes given
  std::vector<std::array<int32_t, 2>> pages;     // width and height of each page used
};
[[nodiscard]] PackResult Pack(const std::vector<std::array<int32_t, 2>>& sizes, int32_t pageSize,
                              int32_t padding);

struct BuildOptions {
  std::filesystem::path assetsDir;  // sprites.json, tables/, templates/, art/ ...
  std::filesystem::path outDir;     // art.json, art_<n>.png, sprite_names.txt
  std::filesystem::path cacheDir;   // rendered PNGs kept between builds
  std::string rsvgConvert = "rsvg-convert";
  bool requireAll = false;  // a sprite name without a source fails the build
  int32_t jobs = 4;
  int32_t pageSize = 2048;
};

struct BuildReport {
  std::vector<std::string> errors;  // the build fails when any
  std::vector<std::string> warnings;
  std::vector<std::string> missing;  // names without a source
  int32_t rendered = 0;              // sources rendered this time (the rest came from the cache)
  int32_t packed = 0;
  size_t pageBytes = 0;  // RGBA bytes of every page
};

// Collects the sprite names, checks and renders every assets/art/*.svg whose cached picture is
// older than it (in parallel), packs the pictures into atlas pages and writes the index. The index
// and pages are written only when nothing failed.
//
// art.json: {"version": 1, "pages": [{"file": "art_0.png", "width": w, "height": h}],
//            "sprites": {"<name>": {"page": 0, "rect": [x, y, w, h], "scale": s,
//                                   "slice": [l, t, r, b]}}}
// rect and slice in page pixels; scale is the pixels per viewBox unit the picture was rendered at;
// slice only for sources with data-slice.
[[nodiscard]] BuildReport BuildArt(const BuildOptions& options);

// The long side in pixels a sprite of this sprite-list category is rendered at: twice the size
// it is usually drawn at, so it stays sharp on larger windows.
[[nodiscard]] int32_t RenderSide(const std::string& category);

}  // namespace Ostrelvane::Art
