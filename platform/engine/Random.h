#pragma once
#include <array>
#include <cstdint>

namespace Engine {

// The one seedable random generator of the process (xoshiro256**). Every draw of the game goes
// through it so that a seeded run replays. Main thread only.
namespace Random {

void Seed(uint64_t seed);
[[nodiscard]] uint64_t Seed() noexcept;  // the seed last set
// The generator's words as they stand, for replay checks; reading draws nothing.
[[nodiscard]] std::array<uint64_t, 4> State() noexcept;
[[nodiscard]] uint64_t NextU64() noexcept;
// Uniform integer with min <= r < max (min when max <= min).
[[nodiscard]] int32_t Range(int32_t min, int32_t max) noexcept;
[[nodiscard]] int64_t Range64(int64_t min, int64_t max) noexcept;
// Uniform float with min <= r < max.
[[nodiscard]] float Range(float min, float max) noexcept;
// Uniform float in [0, 1).
[[nodiscard]] float Value() noexcept;

}  // namespace Random
}  // namespace Engine
