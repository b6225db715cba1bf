#pragma once

// Extra damage rates by the target's remaining hit points, in bands of 25 percent. The level makes
// one per battle and shares it with every enemy it spawns; it is not changed after it is made, so
// hold it as a shared const object.
struct DamageRateContext {
  float value01 = 0;  // at 100 percent or more
  float value02 = 0;  // from 75 up to below 100
  float value03 = 0;  // from 50 up to below 75
  float value04 = 0;  // from 25 up to below 50
  float value05 = 0;  // below 25

  constexpr DamageRateContext(float v01, float v02, float v03, float v04, float v05) noexcept
      : value01(v01), value02(v02), value03(v03), value04(v04), value05(v05) {}

  // `rate` is the remaining hit points in percent of the maximum.
  [[nodiscard]] constexpr float DamagePerHp(float rate) const noexcept {
    if (rate >= 100) return value01;
    if (rate >= 75) return value02;
    if (rate >= 50) return value03;
    if (rate >= 25) return value04;
    return value05;
  }
};
