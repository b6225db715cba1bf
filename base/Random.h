#pragma once
#include <algorithm>
#include <cstdint>
#include <span>

#include "platform/engine/Random.h"

namespace Ostrelvane::Util::Random {

// Percent chance: true with probability rate / 100, so 0 (or less) never lands and 100 (or more)
// always does. Draws from Engine::Random.
[[nodiscard]] bool Probability(float rate) noexcept;

// Weighted choice: draws r uniformly with 0 <= r < max and answers the first index whose running
// sum of weights exceeds r, or -1 when none does (a max above the total leaves room for no pick).
// An entry of weight 0 (or less: counted as 0) is never picked; an empty list, all-zero weights or
// a max of 0 or less answer -1, which the caller must handle.
[[nodiscard]] int32_t Choose(std::span<const int32_t> rarities, int64_t max) noexcept;
// The same with max the total weight.
[[nodiscard]] int32_t Choose(std::span<const int32_t> rarities) noexcept;

// Choose over a list of records, each weighing weightOf(record): the same draw, with no list of
// weights made first.
template <class Items, class WeightOf>
[[nodiscard]] int32_t ChooseBy(const Items& items, int64_t max, WeightOf weightOf) noexcept {
  if (std::empty(items) || max <= 0) return -1;
  const int64_t r = Engine::Random::Range64(0, max);
  int64_t sum = 0;
  int32_t i = 0;
  for (const auto& item : items) {
    sum += std::max<int64_t>(weightOf(item), 0);
    if (sum > r) return i;  // sum grows only at positive weights
    ++i;
  }
  return -1;
}
template <class Items, class WeightOf>
[[nodiscard]] int32_t ChooseBy(const Items& items, WeightOf weightOf) noexcept {
  int64_t total = 0;
  for (const auto& item : items) total += std::max<int64_t>(weightOf(item), 0);
  return ChooseBy(items, total, weightOf);
}

}  // namespace Ostrelvane::Util::Random
