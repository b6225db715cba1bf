#pragma once
#include "base/DebuffType.h"

// One debuff to apply to a character: a plain value, copied wherever it is passed or kept.
// `duration` is its lifetime and `interval` the time between its ticks, both in seconds; `chance`
// is the percent chance that it takes hold. Type None means no debuff.
struct DebuffContext {
  DebuffType type = DebuffType::None;
  float amount = 0;
  float interval = 0;
  float duration = 0;
  float chance = 0;

  constexpr DebuffContext() noexcept = default;
  constexpr DebuffContext(DebuffType type_, float amount_, float interval_, float duration_,
                          float chance_) noexcept
      : type(type_), amount(amount_), interval(interval_), duration(duration_), chance(chance_) {}
};
