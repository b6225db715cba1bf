#pragma once
#include <cstdint>

namespace Ostrelvane::Data {

// The chapter rules the lobby shows and the gateway enforces, written once so the two cannot drift.

// Energy one chapter start takes; the double-energy toggle doubles it (and the rewards).
inline constexpr int32_t CHAPTER_START_ENERGY = 5;
[[nodiscard]] constexpr int32_t ChapterStartCost(bool doubleEnergy) noexcept {
  return doubleEnergy ? 2 * CHAPTER_START_ENERGY : CHAPTER_START_ENERGY;
}

// A chapter, or a gold-mine level, can be entered up to one past the best chapter reached.
[[nodiscard]] constexpr bool IsChapterOpen(int32_t chapter, int32_t bestChapter) noexcept {
  return chapter <= bestChapter + 1;
}

}  // namespace Ostrelvane::Data
