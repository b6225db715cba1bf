/*
 * Follows a blow from a contact to lost health, and checks what shields, death and invincibility
 * windows do to it. Most contact tests call touch->Colliding, which filters by layer and ignore
 * list, applies damage rate, critical and defence, and handles debuff and knockback. Others call
 * Health::Damage directly, to see the subtraction, the text and the flicker without that path. One
 * test lets the physics step make the contact itself.
 */
#include <cmath>

#include "battle/characters/DamageOnTouch.h"
#include "platform/engine/Random.h"
#include "platform/physics/Collider2D.h"
#include "tables/TableConstraints.h"
#include "tests/battle/BattleFixture.h"

using namespace Ostrelvane;
using namespace BattleTest;

namespace {
constexpr int32_t ENEMY_LAYER = 11;

class DamageTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    target = MakeFighter("Target", {3, 0}, SampleEnemy());
    target->GetGameObject().SetLayer(ENEMY_LAYER);
    target->health()->SetMaxHealth(10000);
    target->health()->SetCurrentHealth(10000);
    attacker = MakeFighter("Attacker", {0, 0}, model->character, Character::CharacterType::Player);
    touch = attacker->GetGameObject().AddComponent<DamageOnTouch>();
    touch->_targetLayerMask = 1u << ENEMY_LAYER;
  }
  // Measured from the literal 10000, so it holds only while a test starts from that health; tests
  // that set another value read currentHealth() themselves.
  [[nodiscard]] float Lost() const { return 10000 - target->health()->currentHealth(); }
  [[nodiscard]] const std::vector<std::string>& Texts() const {
    return target->GetComponent<RecordedText>()->texts;
  }

  TestFighter* target = nullptr;
  TestFighter* attacker = nullptr;
  DamageOnTouch* touch = nullptr;
};
}  // namespace

// The shown number is cut, not rounded: 12.9 gives "12". The hidden fraction still counts, so the
// two hits take 12.9 + 12.9 = 25.8. The second argument of Damage picks the number or "miss", not
// whether health drops.
TEST_F(DamageTest, HealthShowsWholeNumbersAndMissStillSubtracts) {
  Health& h = *target->health();
  h.Damage(12.9f, true, false, 0, "", 1, "", nullptr, {});
  h.Damage(12.9f, false, false, 0, "", 1, "", nullptr, {});
  EXPECT_EQ(Texts(), (std::vector<std::string>{"12", "miss"}));
  EXPECT_NEAR(Lost(), 25.8f, 1e-2f);
  EXPECT_EQ(target->GetComponent<RecordedFlicker>()->calls.back(), (std::pair<float, float>{1, 3}));
}

// The loss is 100 * (1 + rate / 100), times criticalDamage when criticalRate is 1: 100 * 1.5 * 2 =
// 300. The miss in the last row comes from target->hits and costs no health, unlike a false flag
// passed straight to Health::Damage, which still subtracts.
TEST_F(DamageTest, ContactDamageFollowsRateAndCritical) {
  struct Case {
    const char* name;
    float rate, criticalRate, criticalDamage;
    bool hits;
    float lost;
    const char* text;
  };
  const Case cases[] = {
      {"plain", 0, 0, 2, true, 100, "100"},
      {"damage rate 50", 50, 0, 2, true, 150, "150"},
      {"rate 50 and a x2 critical", 50, 1, 2, true, 300, "300"},
      {"a miss deals nothing and shows nothing", 50, 1, 2, false, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    target->health()->SetCurrentHealth(10000);
    target->GetComponent<RecordedText>()->texts.clear();
    attacker->damageOverride = 100;
    attacker->criticalRate = c.criticalRate;
    attacker->criticalDamage = c.criticalDamage;
    target->damageRate = c.rate;
    target->hits = c.hits;
    touch->Colliding(&target->GetGameObject());
    EXPECT_FLOAT_EQ(Lost(), c.lost);
    if (c.text != nullptr)
      EXPECT_EQ(Texts(), std::vector<std::string>{c.text});
    else
      EXPECT_TRUE(Texts().empty());
  }
}

TEST_F(DamageTest, DamageComesFromTheStatSourceAfterTheTargetsDefence) {
  target->defence = 0.25f;
  touch->Colliding(&target->GetGameObject());
  EXPECT_FLOAT_EQ(Lost(), model->character.GetDamage(0) * 0.75f);
  EXPECT_GT(Lost(), 0);
}

TEST_F(DamageTest, MissStillRollsTheDebuffAndCountsKnockback) {
  target->hits = false;
  attacker->knockbackForce = 1;
  touch->_skillType = SkillType::SKILL_WEAPON_ENERGY_BALL;
  touch->SetDebuff(DebuffType::Slow, 0.5f, 2, 0, 100);
  // The arguments are the skill, the number of hits per knockback and the force, so with 1 and 4 a
  // single contact must give an impact of 4, although it takes no health.
  target->RegisterHitTracker(SkillType::SKILL_WEAPON_ENERGY_BALL, 1, 4);
  touch->Colliding(&target->GetGameObject());
  EXPECT_FLOAT_EQ(Lost(), 0);
  EXPECT_TRUE(target->characterDebuff()->HasDebuff(DebuffType::Slow, false));
  EXPECT_NEAR(target->controller()->GetImpact(), 4, 1e-4f);
}

TEST_F(DamageTest, ContactsOutsideTheTargetLayersOrIgnoredDoNothing) {
  target->GetGameObject().SetLayer(ENEMY_LAYER + 1);
  touch->Colliding(&target->GetGameObject());
  EXPECT_FLOAT_EQ(Lost(), 0);
  target->GetGameObject().SetLayer(ENEMY_LAYER);
  touch->AddIgnoreObject(target->GetGameObject());
  touch->Colliding(&target->GetGameObject());
  EXPECT_FLOAT_EQ(Lost(), 0);
  touch->ClearIgnoreList();
  touch->Colliding(&target->GetGameObject());
  EXPECT_GT(Lost(), 0);
}

TEST_F(DamageTest, PhysicalContactReachesThePath) {
  attacker->characterMovement()->SetEnabled(false);  // no input: it would stop the body
  attacker->controller()->SetMovement({6, 0, 0});
  // Stops at the first loss, so the amount must be that of a single hit; a contact that struck
  // twice in one step would show as double.
  driver.StepUntil([&] { return Lost() > 0; }, 120);
  EXPECT_FLOAT_EQ(Lost(), model->character.GetDamage(0));
}

TEST_F(DamageTest, KnockbackOnEveryThirdHitOfOneSkill) {
  attacker->knockbackForce = 1;
  touch->_skillType = SkillType::SKILL_WEAPON_ENERGY_BALL;
  target->RegisterHitTracker(SkillType::SKILL_WEAPON_ENERGY_BALL, 3, 5);
  std::vector<bool> knocked;
  for (int hit = 1; hit <= 6; ++hit) {
    // Cleared before each hit, or an impact left by the third could make the fourth look like a
    // knockback.
    target->controller()->ResetImpact();
    touch->Colliding(&target->GetGameObject());
    knocked.push_back(target->controller()->GetImpact() > 0);
  }
  EXPECT_EQ(knocked, (std::vector<bool>{false, false, true, false, false, true}));
  // Another skill's hits have no tracker and never knock back.
  touch->_skillType = SkillType::SKILL_WEAPON_MAGIC_MISSILE;
  for (int hit = 0; hit < 3; ++hit) touch->Colliding(&target->GetGameObject());
  target->controller()->ResetImpact();
  touch->Colliding(&target->GetGameObject());
  EXPECT_FLOAT_EQ(target->controller()->GetImpact(), 0);
}

// Damage of 20000 against 10000 health makes the hit lethal. The tracker would knock on every hit
// with force 7, yet the lethal energy ball gives DEFAULT_KNOCKBACK_FORCE instead, and the claw
// gives 0.
TEST_F(DamageTest, LethalClawHitGivesNoKnockbackOtherSkillsUseTheDefaultForce) {
  attacker->knockbackForce = 1;
  attacker->damageOverride = 20000;
  for (SkillType skill : {SkillType::SKILL_WEAPON_CLAW, SkillType::SKILL_WEAPON_ENERGY_BALL}) {
    SCOPED_TRACE(static_cast<int>(skill));
    // The previous skill left the target dead, so each pass places and revives it again; a window
    // of 0 seconds lets the next hit land at once.
    target->RespawnAt({3, 0, 0}, Character::FacingDirection::East);
    target->health()->Revive(10000, 0);
    target->controller()->ResetImpact();
    target->RegisterHitTracker(skill, 1, 7);
    touch->_skillType = skill;
    touch->Colliding(&target->GetGameObject());
    ASSERT_TRUE(target->isDestroy());
    const float expected =
        skill == SkillType::SKILL_WEAPON_CLAW ? 0 : Table::Constraints::DEFAULT_KNOCKBACK_FORCE;
    EXPECT_NEAR(target->controller()->GetImpact(), expected, 1e-4f);
  }
}

// The shield counts hits, not damage: 1000 lowers it from 3 to 2 and leaves health alone. Hits at
// 1.9 s and 2.1 s bracket the window, and only the later one costs another charge.
TEST_F(DamageTest, ShieldTakesWholeHitsWithNoNumberAndTwoSecondsOfSafety) {
  Health& h = *target->health();
  h.SetActiveShield(true, 3);
  h.Damage(1000, true, false, 0, "", 1, "", nullptr, {});
  EXPECT_FLOAT_EQ(h.currentHealth(), 10000);
  EXPECT_FLOAT_EQ(h.currentShield(), 2);
  EXPECT_TRUE(Texts().empty());
  EXPECT_EQ(target->GetComponent<RecordedFlicker>()->calls.back(), (std::pair<float, float>{4, 2}));
  StepSeconds(1.9f);
  h.Damage(1000, true, false, 0, "", 1, "", nullptr, {});
  EXPECT_FLOAT_EQ(h.currentShield(), 2) << "still invincible";
  StepSeconds(0.2f);
  h.Damage(1000, true, false, 0, "", 1, "", nullptr, {});
  EXPECT_FLOAT_EQ(h.currentShield(), 1);
}

TEST_F(DamageTest, HitToExactlyZeroKillsOnceWithTheKillFlagAndInstigator) {
  Health& h = *target->health();
  h.SetCurrentHealth(30);
  // Set before the blow, because the death record carries this flag. The lethal hit itself raises
  // OnHit, hence a count of 1; the later hit with a null instigator must not replace the attacker
  // in that record.
  target->SetAddKillCount(true);
  int hits = 0;
  h.OnHit.Subscribe([&](Engine::GameObject*, bool) { ++hits; });
  h.Damage(30, true, false, 0, "", 1, "", &attacker->GetGameObject(), {});
  EXPECT_FLOAT_EQ(h.currentHealth(), 0);
  EXPECT_TRUE(target->isDestroy());
  EXPECT_FALSE(target->collider()->Enabled());
  h.Damage(30, true, false, 0, "", 1, "", nullptr, {});
  EXPECT_EQ(hits, 1) << "a dead target takes no hit";
  EXPECT_EQ(DeathOf(target).count, 1);
  EXPECT_TRUE(DeathOf(target).addKillCount);
  EXPECT_EQ(DeathOf(target).lastInstigator, &attacker->GetGameObject());
}

TEST_F(DamageTest, RecoveryIsCappedAndReviveGivesItsWindow) {
  Health& h = *target->health();
  h.SetCurrentHealth(9990);
  h.RecoveryHealth(50);
  EXPECT_FLOAT_EQ(h.currentHealth(), 10000);
  h.Damage(20000, true, false, 0, "", 1, "", nullptr, {});
  ASSERT_TRUE(target->isDestroy());
  target->RespawnAt({3, 0, 0}, Character::FacingDirection::East);
  // Takes the new health, then the protected seconds. A hit at 2.9 s takes nothing, and one at 3.1
  // s leaves 50 - 10 = 40.
  h.Revive(50, 3);
  EXPECT_FLOAT_EQ(h.currentHealth(), 50);
  EXPECT_TRUE(target->collider()->Enabled());
  StepSeconds(2.9f);
  h.Damage(10, true, false, 0, "", 1, "", nullptr, {});
  EXPECT_FLOAT_EQ(h.currentHealth(), 50);
  StepSeconds(0.2f);
  h.Damage(10, true, false, 0, "", 1, "", nullptr, {});
  EXPECT_FLOAT_EQ(h.currentHealth(), 40);
}

TEST_F(DamageTest, AShortWindowInsideALongOneKeepsTheLongOneAndNoDamageOutlastsBoth) {
  Health& h = *target->health();
  auto hitOnce = [&] {
    const float before = h.currentHealth();
    h.Damage(1, true, false, 0, "", 1, "", nullptr, {});
    return h.currentHealth() < before;
  };
  h.InvincibleTime(3);
  StepSeconds(0.5f);
  h.InvincibleTime(2);  // ends at 2.5 s: must not end the 3 s window
  StepSeconds(2.2f);    // 2.7 s
  EXPECT_FALSE(hitOnce());
  StepSeconds(0.4f);  // 3.1 s
  EXPECT_TRUE(hitOnce());

  // The flag and the timed window are separate conditions, and a hit needs both to allow it. The
  // end of the window must not switch the flag back.
  h.SetDamagable(false);
  h.InvincibleTime(1);
  StepSeconds(1.5f);
  EXPECT_FALSE(hitOnce()) << "SetDamagable(false) holds after the window";
  h.SetDamagable(true);
  EXPECT_TRUE(hitOnce());
}
