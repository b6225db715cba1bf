/*
 * Draws random numbers from a xoshiro256** state filled out of one 64-bit seed. Ranged integers go
 * through Below and ranged floats through Value, both resting on NextU64. The free functions
 * forward to Current, so inside a Drawing scope even Seed and State act on the substituted
 * generator.
 */
#include "platform/engine/Random.h"

#include "platform/engine/Runtime.h"

namespace Engine::Random {
namespace {

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

inline uint64_t Rotl(uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}

}  // namespace

void Generator::Seed(uint64_t seed) noexcept {
  _seed = seed;
  uint64_t x = seed;
  // An all-zero state would yield zeros forever; SplitMix moves x on at each call, so even seed 0
  // gives four differing words.
  for (auto& w : _s) w = SplitMix(x);
}

uint64_t Generator::NextU64() noexcept {
  uint64_t result = Rotl(_s[1] * 5, 7) * 9;
  uint64_t t = _s[1] << 17;
  _s[2] ^= _s[0];
  _s[3] ^= _s[1];
  _s[1] ^= _s[2];
  _s[0] ^= _s[3];
  _s[2] ^= t;
  _s[3] = Rotl(_s[3], 45);
  return result;
}

// Unbiased integer in [0, bound) by rejection.
uint64_t Generator::Below(uint64_t bound) noexcept {
  if (bound == 0) return 0;
  // This is 2^64 mod bound; dropping that many low values leaves a whole multiple of bound. For
  // bound 10 it is 6, so r from 0 to 5 is redrawn.
  uint64_t threshold = (0 - bound) % bound;
  for (;;) {
    uint64_t r = NextU64();
    if (r >= threshold) return r % bound;
  }
}

int32_t Generator::Range(int32_t min, int32_t max) noexcept {
  if (max <= min) return min;
  // Widened first, since max - min can exceed int32_t, as from -2000000000 to 2000000000.
  return static_cast<int32_t>(min + static_cast<int64_t>(Below(static_cast<uint64_t>(int64_t{max} - min))));
}

int64_t Generator::Range64(int64_t min, int64_t max) noexcept {
  if (max <= min) return min;
  return min + static_cast<int64_t>(Below(static_cast<uint64_t>(max) - static_cast<uint64_t>(min)));
}

float Generator::Value() noexcept {
  // 24 high bits give every float in [0, 1) with a step of 2^-24.
  return static_cast<float>(NextU64() >> 40) * (1.0f / 16777216.0f);
}

float Generator::Range(float min, float max) noexcept {
  if (max <= min) return min;
  float r = min + (max - min) * Value();
  // Rounding can bring r up to max itself, which the range excludes.
  return r < max ? r : min;
}

Generator& Current() noexcept {
  Detail::CoreServices& core = Detail::Core();
  return core.drawing != nullptr ? *core.drawing : core.random;
}

// _previous reads through _slot, so _slot must stay declared first.
Drawing::Drawing(Generator& from) noexcept : _slot(&Detail::Core().drawing), _previous(*_slot) {
  *_slot = &from;
}

Drawing::~Drawing() {
  *_slot = _previous;
}

void Seed(uint64_t seed) {
  Current().Seed(seed);
}
uint64_t Seed() noexcept {
  return Current().Seed();
}
std::array<uint64_t, 4> State() noexcept {
  return Current().State();
}
uint64_t NextU64() noexcept {
  return Current().NextU64();
}
int32_t Range(int32_t min, int32_t max) noexcept {
  return Current().Range(min, max);
}
int64_t Range64(int64_t min, int64_t max) noexcept {
  return Current().Range64(min, max);
}
float Range(float min, float max) noexcept {
  return Current().Range(min, max);
}
float Value() noexcept {
  return Current().Value();
}

}  // namespace Engine::Random
