#include "base/Random.h"

#include <algorithm>

#include "platform/engine/Random.h"

namespace Ostrelvane::Util::Random {

bool Probability(float rate) noexcept {
  // 53 random bits: u * 100 < rate holds for a share of exactly rate / 100 of the draws, and
  // u < 1 keeps 100 always true.
  const double u = static_cast<double>(Engine::Random::NextU64() >> 11) * 0x1p-53;
  return u * 100.0 < static_cast<double>(rate);
}

int32_t Choose(std::span<const int32_t> rarities, int64_t max) noexcept {
  if (rarities.empty() || max <= 0) return -1;
  const int64_t r = Engine::Random::Range64(0, max);
  int64_t sum = 0;
  for (size_t i = 0; i < rarities.size(); ++i) {
    sum += std::max(rarities[i], 0);
    if (sum > r) return static_cast<int32_t>(i);  // sum grows only at positive weights
  }
  return -1;
}

int32_t Choose(std::span<const int32_t> rarities) noexcept {
  int64_t total = 0;
  for (int32_t w : rarities) total += std::max(w, 0);
  return Choose(rarities, total);
}

}  // namespace Ostrelvane::Util::Random
