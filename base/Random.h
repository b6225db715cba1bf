#pragma once
#include <cstdint>
#include <span>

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

}  // namespace Ostrelvane::Util::Random
