/*
 * Checks that remaining hit points select one of five damage values and that a debuff returns its
 * constructor arguments.
 */
#include <gtest/gtest.h>

#include "base/DamageRateContext.h"
#include "base/DebuffContext.h"

TEST(DamageRateContext, BandsOfRemainingHitPoints) {
  const DamageRateContext context(1, 2, 3, 4, 5);
  // A boundary belongs to the upper band: 75 gives 2, 74.9 gives 3. Inputs outside 0 to 100 use
  // the end bands.
  const std::pair<float, float> cases[] = {
      {150, 1},   {100, 1}, {99.9f, 2}, {75, 2}, {74.9f, 3}, {50, 3},
      {49.9f, 4}, {25, 4},  {24.9f, 5}, {0, 5},  {-10, 5},
  };
  for (auto [rate, expected] : cases) EXPECT_EQ(context.DamagePerHp(rate), expected) << rate;
}

TEST(DebuffContext, FieldsInConstructorOrder) {
  const DebuffContext d(DebuffType::Bleeding, 1, 2, 3, 4);
  EXPECT_EQ(d.type, DebuffType::Bleeding);
  EXPECT_EQ(d.amount, 1);
  EXPECT_EQ(d.interval, 2);
  EXPECT_EQ(d.duration, 3);
  EXPECT_EQ(d.chance, 4);
}
