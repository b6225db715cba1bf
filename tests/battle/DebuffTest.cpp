/*
 * Runs debuffs on one enemy with 1000 health and reads their effect from its speed impact, health,
 * hit events and the number of pooled effects lent. The braces passed to AddDebuff hold type,
 * value, interval, duration and percent chance, in that order. A debuff starts at once if its
 * chance lands and none of its type is running, then lives on game time until its duration,
 * ResetAbility or death ends it.
 */
#include <vector>

#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "tests/battle/BattleFixture.h"

using namespace Ostrelvane;
using namespace BattleTest;

namespace {
class DebuffTest : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    enemy->health()->Initialize(1000);
  }
  CharacterDebuff& Debuffs() { return *enemy->characterDebuff(); }
};
}  // namespace

TEST_F(DebuffTest, SecondSlowIsIgnoredUntilTheFirstEnds) {
  Debuffs().AddDebuff({DebuffType::Slow, 0.5f, 0, 1, 100});
  // This one would last 5 s, so if it replaced or extended the first, the slow would still be
  // there at 1.1 s. It also fetches no effect, which keeps the lent count at 1.
  Debuffs().AddDebuff({DebuffType::Slow, 0.2f, 0, 5, 100});
  EXPECT_FLOAT_EQ(enemy->speedImpactValue(), 0.5f);
  EXPECT_EQ(pools.Lent("SlowEffect"), 1);
  StepSeconds(1.1f);
  EXPECT_FALSE(Debuffs().HasDebuff(DebuffType::Slow, false));
  EXPECT_FLOAT_EQ(enemy->speedImpactValue(), 0);
  Debuffs().AddDebuff({DebuffType::Slow, 0.2f, 0, 5, 100});
  EXPECT_FLOAT_EQ(enemy->speedImpactValue(), 0.2f);
  EXPECT_EQ(pools.Lent("SlowEffect"), 2) << "each debuff object fetches its effect once";
}

TEST_F(DebuffTest, BleedingTicksAfterEachIntervalAndEndsAtItsDuration) {
  std::vector<float> ticks;
  // Records the absolute game time, so the expected 1, 2 and 3 s rely on the clock standing near
  // zero when the debuff is added. The duration of 3.5 s ends it before a fourth tick.
  enemy->health()->OnHit.Subscribe([&](Engine::GameObject*, bool) { ticks.push_back(Engine::Time::time()); });
  Debuffs().AddDebuff({DebuffType::Bleeding, 10, 1, 3.5f, 100});
  StepSeconds(4);
  ASSERT_EQ(ticks.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(ticks[i], i + 1, 0.05f);
  EXPECT_FLOAT_EQ(enemy->health()->currentHealth(), 970);
  EXPECT_EQ(enemy->GetComponent<RecordedText>()->texts, (std::vector<std::string>{"10", "10", "10"}));
  EXPECT_FALSE(Debuffs().HasDebuff(DebuffType::Bleeding, false));
  EXPECT_EQ(Debuffs().activeDebuffCount(), 0u);
}

TEST_F(DebuffTest, DurationBelowTheIntervalNeverTicks) {
  Debuffs().AddDebuff({DebuffType::Bleeding, 10, 3, 1, 100});
  StepSeconds(4);
  EXPECT_FLOAT_EQ(enemy->health()->currentHealth(), 1000);
  EXPECT_EQ(pools.Lent("BloodEffect"), 1) << "the blood shows once, at the start";
}

TEST_F(DebuffTest, ChanceIsAPercentageFromTheSeededGenerator) {
  auto landed = [&](float chance, int tries) {
    int n = 0;
    for (int i = 0; i < tries; ++i) {
      Debuffs().AddDebuff({DebuffType::Slow, 0.5f, 0, 1, chance});
      if (Debuffs().HasDebuff(DebuffType::Slow, false)) ++n;
      // Without this, a slow that landed would still be running and would block the next try, so
      // one success would count for all later ones.
      Debuffs().ResetAbility();
    }
    return n;
  };
  EXPECT_EQ(landed(0, 1000), 0);
  EXPECT_EQ(landed(100, 1000), 1000);
  Engine::Random::Seed(7);
  const int half = landed(50, 4000);
  EXPECT_NEAR(half, 2000, 150);  // about 5 standard deviations
  Engine::Random::Seed(7);
  EXPECT_EQ(landed(50, 4000), half) << "a seeded run replays";
}

TEST_F(DebuffTest, OtherTypesDoNothing) {
  for (DebuffType t : {DebuffType::None, DebuffType::Stunned, DebuffType::Freezing, DebuffType::Poisoning,
                       DebuffType::Burn, DebuffType::Knockback}) {
    // If one of these ran, its interval of 0.1 s would tick several times within the second
    // stepped below. HasDebuff with true also rules out a remembered one.
    Debuffs().AddDebuff({t, 5, 0.1f, 2, 100});
    EXPECT_FALSE(Debuffs().HasDebuff(t, true));
  }
  StepSeconds(1);
  EXPECT_EQ(Debuffs().activeDebuffCount(), 0u);
  EXPECT_FLOAT_EQ(enemy->health()->currentHealth(), 1000);
  EXPECT_FLOAT_EQ(enemy->speedImpactValue(), 0);
}

// The second argument of HasDebuff chooses the question: false asks what runs now, true also finds
// what was running at death.
TEST_F(DebuffTest, DeathStopsTheSlowAndRemembersIt) {
  Debuffs().AddDebuff({DebuffType::Slow, 0.5f, 0, 10, 100});
  enemy->health()->Damage(5000, true, false, 0, "", 1, "", nullptr, {});
  ASSERT_TRUE(enemy->isDestroy());
  EXPECT_FLOAT_EQ(enemy->speedImpactValue(), 0);
  EXPECT_FALSE(Debuffs().HasDebuff(DebuffType::Slow, false));
  EXPECT_TRUE(Debuffs().HasDebuff(DebuffType::Slow, true));
}

TEST_F(DebuffTest, ALethalBleedingTickKillsOnce) {
  enemy->health()->SetCurrentHealth(15);
  // Ticks of 10 take the health from 15 to 5 at 0.5 s and to zero at 1 s. The duration would allow
  // more ticks up to the 3 s stepped, and none may report a second death.
  Debuffs().AddDebuff({DebuffType::Bleeding, 10, 0.5f, 5, 100});
  StepSeconds(3);
  EXPECT_TRUE(enemy->isDestroy());
  EXPECT_EQ(DeathOf(enemy).count, 1);
  EXPECT_EQ(Debuffs().activeDebuffCount(), 0u);
}

TEST_F(DebuffTest, ADebuffAddedWhileNoneRunsTicksAgain) {
  // After one ends by itself, and after one is cut short, with idle frames between.
  int ticks = 0;
  enemy->health()->OnHit.Subscribe([&](Engine::GameObject*, bool) { ++ticks; });
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    // Only the tick at 1 s fits into 1.5 s, and the rest of the 2 s is idle. The second debuff is
    // reset before it can tick, so three rounds cost 3 * 10 and leave 970.
    Debuffs().AddDebuff({DebuffType::Bleeding, 10, 1, 1.5f, 100});
    StepSeconds(2);
    EXPECT_EQ(ticks, round + 1);
    EXPECT_EQ(Debuffs().activeDebuffCount(), 0u);
    Debuffs().AddDebuff({DebuffType::Bleeding, 10, 1, 5, 100});
    Debuffs().ResetAbility();
    StepSeconds(2);
    EXPECT_EQ(ticks, round + 1) << "a stopped debuff does not tick";
  }
  EXPECT_FLOAT_EQ(enemy->health()->currentHealth(), 970);
}
