#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Render {

// The configured sorting layers of the current runtime, back to front. Set at start-up by each
// runtime's render system (from the render settings); main thread only. A name missing from the list sorts as
// "Default" (or the first layer when the list has no "Default"), with one warning per name.
class SortingLayers {
 public:
  static void Set(std::vector<std::string> names);
  [[nodiscard]] static const std::vector<std::string>& Names();
  [[nodiscard]] static int32_t IndexOf(std::string_view name);
  // Bumped by Set, so that renderers can keep their resolved index until the list changes.
  [[nodiscard]] static uint32_t Version() noexcept;
};

// Where a renderer stands in the draw order. Drawn back to front: lower layer index, then lower
// order in layer, then (when sorting by y) higher y, so that lower y stands in front, then the
// renderer made first.
struct SortKey {
  int32_t layer = 0;
  int32_t order = 0;
  float y = 0;
  uint64_t creation = 0;
};

// True when a is drawn before (behind) b.
[[nodiscard]] bool DrawsBefore(const SortKey& a, const SortKey& b, bool sortByY) noexcept;

}  // namespace Render
