#include "base/Random.h"

#include "platform/engine/Random.h"

namespace Ostrelvane::Util::Random {

bool Probability(float rate) noexcept {
  // 53 random bits: u * 100 < rate holds for a share of exactly rate / 100 of the draws, and
  // u < 1 keeps 100 always true.
  const double u = static_cast<double>(Engine::Random::NextU64() >> 11) * 0x1p-53;
  return u * 100.0 < static_cast<double>(rate);
}

int32_t Choose(std::span<const int32_t> rarities, int64_t max) noexcept {
  return ChooseBy(rarities, max, [](int32_t w) { return w; });
}

int32_t Choose(std::span<const int32_t> rarities) noexcept {
  return ChooseBy(rarities, [](int32_t w) { return w; });
}

}  // namespace Ostrelvane::Util::Random
