#include "platform/engine/Random.h"

namespace Engine::Random {
namespace {

struct State {
  uint64_t seed = 0x5eed;
  uint64_t s[4] = {};
};

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

State MakeState(uint64_t seed) {
  State st;
  st.seed = seed;
  uint64_t x = seed;
  for (auto& w : st.s) w = SplitMix(x);
  return st;
}

State& G() {
  static State state = MakeState(0x5eed);
  return state;
}

inline uint64_t Rotl(uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}

// Unbiased integer in [0, bound) by rejection.
uint64_t Below(uint64_t bound) {
  if (bound == 0) return 0;
  uint64_t threshold = (0 - bound) % bound;
  for (;;) {
    uint64_t r = NextU64();
    if (r >= threshold) return r % bound;
  }
}

}  // namespace

void Seed(uint64_t seed) {
  G() = MakeState(seed);
}
uint64_t Seed() noexcept {
  return G().seed;
}
std::array<uint64_t, 4> State() noexcept {
  const auto& s = G().s;
  return {s[0], s[1], s[2], s[3]};
}

uint64_t NextU64() noexcept {
  auto& s = G().s;
  uint64_t result = Rotl(s[1] * 5, 7) * 9;
  uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 45);
  return result;
}

int32_t Range(int32_t min, int32_t max) noexcept {
  if (max <= min) return min;
  return static_cast<int32_t>(min + static_cast<int64_t>(Below(static_cast<uint64_t>(int64_t{max} - min))));
}

int64_t Range64(int64_t min, int64_t max) noexcept {
  if (max <= min) return min;
  return min + static_cast<int64_t>(Below(static_cast<uint64_t>(max) - static_cast<uint64_t>(min)));
}

float Value() noexcept {
  // 24 high bits give every float in [0, 1) with a step of 2^-24.
  return static_cast<float>(NextU64() >> 40) * (1.0f / 16777216.0f);
}

float Range(float min, float max) noexcept {
  if (max <= min) return min;
  float r = min + (max - min) * Value();
  return r < max ? r : min;
}

}  // namespace Engine::Random
