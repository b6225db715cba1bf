#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/LruCache.h"

namespace Render {

// Where one sprite's picture sits in the packed art.
struct AtlasEntry {
  int32_t page = 0;
  int32_t x = 0, y = 0, w = 0, h = 0;  // in page pixels
  float scale = 1;                     // page pixels per unit of the source drawing
  // 9-slice borders (left, top, right, bottom) in page pixels; all zero for a sprite that
  // stretches whole.
  std::array<int32_t, 4> slice{};
  [[nodiscard]] bool Sliced() const noexcept { return slice[0] + slice[1] + slice[2] + slice[3] > 0; }
};

struct AtlasPage {
  std::filesystem::path file;
  int32_t width = 0, height = 0;
  bool preload = false;  // the menus' pages: decoded ahead, off the main thread
};

// The index of the packed art (the build's packed/art.json): pages and, per sprite name, its
// rectangle. Outside bytes: every page, rectangle and border is checked against the others, and a
// damaged index is refused whole with the reason, leaving the index empty.
//
// {"version": 1, "pages": [{"file": "art_0.png", "width": w, "height": h}],
//  "sprites": {"<name>": {"page": 0, "rect": [x, y, w, h], "scale": s, "slice": [l, t, r, b]}}}
class AtlasIndex {
 public:
  std::optional<std::string> Load(const std::filesystem::path& path);
  // Page files are relative to `folder`.
  std::optional<std::string> LoadFromString(std::string_view json, const std::filesystem::path& folder);

  [[nodiscard]] const AtlasEntry* Find(std::string_view name) const;
  [[nodiscard]] const std::vector<AtlasPage>& Pages() const noexcept { return _pages; }
  [[nodiscard]] size_t Count() const noexcept { return _entries.size(); }

 private:
  std::vector<AtlasPage> _pages;
  std::unordered_map<std::string, AtlasEntry, StringHash, std::equal_to<>> _entries;
};

}  // namespace Render
