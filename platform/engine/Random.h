#pragma once
#include <array>
#include <cstdint>

namespace Engine {

// Seedable random generators (xoshiro256**). Every draw of a world goes through its runtime's
// generator (the functions below) so that a seeded run replays whatever another world draws
// beside it; a stream that must not depend on the world's draws (the server's) keeps a Generator
// of its own. Main thread only.
namespace Random {

class Generator {
 public:
  explicit Generator(uint64_t seed = DEFAULT_SEED) noexcept { Seed(seed); }

  void Seed(uint64_t seed) noexcept;
  [[nodiscard]] uint64_t Seed() const noexcept { return _seed; }  // the seed last set
  // The generator's words as they stand, for replay checks; reading draws nothing.
  [[nodiscard]] std::array<uint64_t, 4> State() const noexcept { return {_s[0], _s[1], _s[2], _s[3]}; }
  [[nodiscard]] uint64_t NextU64() noexcept;
  // Uniform integer with min <= r < max (min when max <= min).
  [[nodiscard]] int32_t Range(int32_t min, int32_t max) noexcept;
  [[nodiscard]] int64_t Range64(int64_t min, int64_t max) noexcept;
  // Uniform float with min <= r < max.
  [[nodiscard]] float Range(float min, float max) noexcept;
  // Uniform float in [0, 1).
  [[nodiscard]] float Value() noexcept;

  static constexpr uint64_t DEFAULT_SEED = 0x5eed;

 private:
  [[nodiscard]] uint64_t Below(uint64_t bound) noexcept;

  uint64_t _seed = DEFAULT_SEED;
  uint64_t _s[4] = {};
};

// The current runtime's generator (or the one a Drawing names); with no runtime, one that a
// runtime made then starts from (so a seed set before the world is made is the world's).
[[nodiscard]] Generator& Current() noexcept;

// While it lives, the current runtime's draws (the functions below and what is built on them) come
// from another generator: a stream kept apart from the world's, drawn by code that knows only these
// functions. Scopes nest; end one in the runtime it was made in.
class Drawing {
 public:
  explicit Drawing(Generator& from) noexcept;
  ~Drawing();
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;

 private:
  Generator** _slot;
  Generator* _previous;
};

// The current runtime's generator, as Generator's members.
void Seed(uint64_t seed);
[[nodiscard]] uint64_t Seed() noexcept;
[[nodiscard]] std::array<uint64_t, 4> State() noexcept;
[[nodiscard]] uint64_t NextU64() noexcept;
[[nodiscard]] int32_t Range(int32_t min, int32_t max) noexcept;
[[nodiscard]] int64_t Range64(int64_t min, int64_t max) noexcept;
[[nodiscard]] float Range(float min, float max) noexcept;
[[nodiscard]] float Value() noexcept;

}  // namespace Random
}  // namespace Engine
