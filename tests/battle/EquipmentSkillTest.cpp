// The hero's equipment effects over the real level and player: the manager's sharing, the
// armour, invincibility and morale kinds, the waves, the kill floors, the running floors, the
// radioactive field, the slowing aura and the hard schedule.
#include <initializer_list>
#include <utility>

#include "battle/characters/BattleClock.h"
#include "battle/characters/Enemy.h"
#include "battle/characters/FloorEffect.h"
#include "battle/characters/Health.h"
#include "battle/characters/Player.h"
#include "battle/skills/CharacterSkill.h"
#include "battle/skills/EquipmentSkill.h"
#include "battle/skills/EquipmentSkillKinds.h"
#include "core/InputManager.h"
#include "data/Character.h"
#include "tests/battle/EquipRecords.h"
#include "tests/battle/WorldFixture.h"

namespace BattleTest {
namespace {

using namespace Ostrelvane;
using T = SkillType;

constexpr int32_t WALKER = 101;

class EquipmentSkillTest : public WorldFixture {
 protected:
  // A fatal failure in here keeps the test body from running, so the tests use hero without a
  // check of their own.
  void SetUp() override {
    WorldFixture::SetUp();
    Load("Level_Chapter01");
    world->StartLevel(false, 0);
    hero = world->playerCharacter();
    ASSERT_NE(hero, nullptr);
    // The input manager is a singleton that outlives the test. Movement is cleared on the way in
    // and on the way out, or a test that ends at {1, 0} would set the next hero running.
    InputManager::Instance()->movement = {0, 0};
  }
  void TearDown() override {
    InputManager::Instance()->movement = {0, 0};
    WorldFixture::TearDown();
  }
  // Gives the hero a record of that type with those values.
  void Equip(SkillType type, std::initializer_list<float> values) {
    // The hero is handed a pointer, and the deque behind records does not move its elements when
    // it grows, so earlier records stay valid through later calls.
    hero->AcquiredEquipSkill(records.Add(type, values));
  }
  [[nodiscard]] const EquipmentSkillManager& Manager() const {
    return dynamic_cast<const EquipmentSkillManager&>(*hero->equipSkillManager());
  }
  [[nodiscard]] float Ability(AbilityType type) const {
    return hero->CharacterData()->characterAbility().GetAbilityValue(type);
  }
  // Gives each active skill a cooldown of a million seconds, stamped one second ahead of the
  // clock. A failed ASSERT_NE returns from this helper and not from the test that called it.
  void HoldFire() {
    auto* holder = dynamic_cast<CharacterSkill*>(hero->characterSkill());
    ASSERT_NE(holder, nullptr);
    for (const auto& entry : holder->activeSkills()) {
      entry.second->coolTime = 1e6f;
      entry.second->startCoolTime = BattleClock::Now() + 1;
    }
  }
  // Two enemies that stay where they were put, on either side of the hero, and do not die; the
  // hero's own skills hold their fire so that only the equipment reaches them.
  std::pair<Character*, Character*> NearAndFar(float nearAt, float farAt) {
    // Fire is held before the enemies exist, so no weapon comes due in the step below.
    HoldFire();
    const Engine::Vector3 here = hero->GetTransform().Position();
    Character* near = world->SpawnEnemy(WALKER, here + Engine::Vector3{nearAt, 0, 0});
    Character* far = world->SpawnEnemy(WALKER, here - Engine::Vector3{farAt, 0, 0});
    for (Character* c : {near, far}) {
      if (c == nullptr) continue;
      c->health()->Initialize(1e6f);
      if (auto* e = dynamic_cast<Enemy*>(c)) e->SetMoveSpeed(0);
    }
    driver.Step(1);  // the bodies reach their places
    return {near, far};
  }
  // Steps until the battle clock reads `at`.
  void StepTo(float at) { StepSeconds(at - BattleClock::Now()); }

  Ostrelvane::Player* hero = nullptr;
  EquipRecords records;
};

TEST_F(EquipmentSkillTest, SharedKindsAreOneObjectAndATypeIsRegisteredOnce) {
  Equip(T::MORALE_HEAL_OVERTIME, {5, 1});
  Equip(T::MORALE_ATK_UP, {7});
  Equip(T::PULSE_ONHIT, {1, 1, 1});
  Equip(T::PULSE_ON_ENEMY_KILL, {1, 1, 1, 5});
  Equip(T::ENEMY_DAMAGE_PER_HP, {1, 2, 3, 4, 5});
  Equip(T::ARMOR_BULLETPROOF, {30});
  Equip(T::ARMOR_BULLETPROOF, {80});
  const EquipmentSkillManager& m = Manager();
  ASSERT_NE(m.moralSkill(), nullptr);
  EXPECT_EQ(m.GetSkill(T::MORALE_HEAL_OVERTIME), m.moralSkill());
  EXPECT_EQ(m.GetSkill(T::MORALE_ATK_UP), m.moralSkill());
  EXPECT_NE(m.GetSkill(T::PULSE_ONHIT), m.GetSkill(T::PULSE_ON_ENEMY_KILL));
  EXPECT_EQ(m.GetSkill(T::ENEMY_DAMAGE_PER_HP), nullptr);
  // Seven records give five entries: two morale types, two pulse types and one armour.
  // ENEMY_DAMAGE_PER_HP gets no object and the second armour record is dropped.
  EXPECT_EQ(m.equipmentSkills().size(), 5u);
  EXPECT_FLOAT_EQ(m.GetSkill(T::ARMOR_BULLETPROOF)->value, 0.3f) << "the first record stays";

  // A boss kill activates the shared object once per morale type; a hit ends it.
  hero->EvaluateEnemyKillGrade(EnemyGrade::Boss);
  EXPECT_FLOAT_EQ(Ability(AbilityType::MORALE_ATTACK_UP), 7);
  hero->OnHit(nullptr, false);
  EXPECT_FLOAT_EQ(Ability(AbilityType::MORALE_ATTACK_UP), 0);
}

TEST_F(EquipmentSkillTest, BulletProofReducesRangedHitsAndFiresWavesWhileRepeatsRemain) {
  Equip(T::ARMOR_BULLETPROOF, {50, -10, 2, 1.5f, 4});
  EXPECT_FLOAT_EQ(hero->GetAttackDownRate(AttackType::Melee), 0);
  struct Hit {
    float reduction;
    size_t waves;
  };
  size_t fired = 0;
  // The values 50, -10 and 2 give 50 % on the first ranged hit and 50 - 10 = 40 % after it, with a
  // wave on the first two hits. Later hits stay at 40 % instead of falling to 30 %.
  for (const Hit& hit : {Hit{0.5f, 1}, Hit{0.4f, 1}, Hit{0.4f, 0}, Hit{0.4f, 0}}) {
    // Asking for the ranged rate is itself what fires a wave, so each row asks once. No frame is
    // stepped between the two counts, so nothing else can change them.
    const size_t before = Active(ArmorBulletProofSkill::SHOCKWAVE_PATH_NAME).size();
    EXPECT_NEAR(hero->GetAttackDownRate(AttackType::Range), hit.reduction, 1e-5f) << fired;
    EXPECT_EQ(Active(ArmorBulletProofSkill::SHOCKWAVE_PATH_NAME).size() - before, hit.waves) << fired;
    ++fired;
  }
}

TEST_F(EquipmentSkillTest, InvincibilityStartsOnAHitAndWaitsItsCooldownFromItsStart) {
  // Two seconds of invincibility, ten of cooldown. The hit at 5 s lands because the cooldown still
  // bars a restart. The one at 10.5 s starts it again; a cooldown counted from the end of the
  // effect would last until 12 s and let that hit through.
  Equip(T::INVINCIBILITY, {2, 10});
  const float t0 = BattleClock::Now();
  EXPECT_FALSE(hero->IsHit(nullptr)) << "the hit that starts it is refused";
  StepTo(t0 + 1);
  EXPECT_FALSE(hero->IsHit(nullptr));
  StepTo(t0 + 5);
  EXPECT_TRUE(hero->IsHit(nullptr));
  StepTo(t0 + 10.5f);
  EXPECT_FALSE(hero->IsHit(nullptr)) << "past the cooldown a hit starts it again";
}

TEST_F(EquipmentSkillTest, MoraleHealsAtOnceAndEverySecondUntilHit) {
  Equip(T::MORALE_HEAL_OVERTIME, {5, 1});
  Health& h = *hero->health();
  h.Initialize(1000);
  h.SetCurrentHealth(100);
  // The heal is 5 % of the hero's stat health, not of the 1000 set above, and is cut to whole
  // points twice: a stat of 250.7 counts as 250, and 5 % of that, 12.5, heals 12.
  const float heal = std::trunc(5 * std::trunc(hero->statInfo()->GetHp()) / 100);
  ASSERT_GT(heal, 0);
  hero->EvaluateEnemyKillGrade(EnemyGrade::MidBoss);
  EXPECT_FLOAT_EQ(h.currentHealth(), 100 + heal);
  // One more heal falls within 1.5 s. Without the hit, the two seconds after it would bring two
  // more.
  StepSeconds(1.5f);
  EXPECT_FLOAT_EQ(h.currentHealth(), 100 + 2 * heal);
  hero->OnHit(nullptr, false);
  StepSeconds(2);
  EXPECT_FLOAT_EQ(h.currentHealth(), 100 + 2 * heal) << "a hit ends the healing";
}

TEST_F(EquipmentSkillTest, RevivalArmourRevivesOnceWithItsBonuses) {
  Equip(T::ARMOR_REVIVAL, {1, 50, 20, 20});
  const float attack = Ability(AbilityType::CHA_ATTACK_UP);
  Kill(*hero);
  // The condition shows that the blow did kill, which makes the false from IsDead below mean a
  // revival and not a survived hit.
  ASSERT_EQ(hero->condition->currentState, CharacterStates::Conditions::Dead);
  EXPECT_FALSE(hero->IsDead());
  const Health& h = *hero->health();
  EXPECT_FLOAT_EQ(h.currentHealth(), h.GetMaxHealth() * 0.5f);
  EXPECT_FLOAT_EQ(Ability(AbilityType::CHA_ATTACK_UP), attack + 20);
  StepSeconds(4);  // past the revival's invincibility
  Kill(*hero);
  EXPECT_TRUE(hero->IsDead());
  EXPECT_FLOAT_EQ(Ability(AbilityType::CHA_ATTACK_UP), attack + 20) << "the final death adds nothing";
}

TEST_F(EquipmentSkillTest, HealthShareKindsFollowEachChangeBesideOtherBonuses) {
  struct Case {
    SkillType type;
    float v1, v2;
    AbilityType ability;
    float atFull, atLow;
  };
  // The rows write to three different abilities, so equipment kept from an earlier row does not
  // disturb a later one. The thresholds differ in unit: 70 and 30 are percentages, 0.8 is a
  // fraction.
  for (const Case& c :
       {Case{T::EXCEED_HP_MOVESPD_BUFF, 70, 15, AbilityType::EQUIP_MOVESPEED_BUFF_OVER_HP, 15, 0},
        Case{T::LESS_HP_DAMAGE_REDUCE_BUFF, 30, 20, AbilityType::EQUIP_DAMAGE_REDUCE, 0, 20},
        Case{T::OVER_HP_ATTACK_UP_BUFF, 0.8f, 15, AbilityType::CHA_ATTACK_UP, 15, 0}}) {
    Health& h = *hero->health();
    h.SetCurrentHealth(h.GetMaxHealth());
    hero->UpdateAbility(c.ability, 3, true);  // another source's share stays
    Equip(c.type, {c.v1, c.v2});
    driver.Step(1);
    EXPECT_FLOAT_EQ(Ability(c.ability), 3 + c.atFull) << static_cast<int32_t>(c.type);
    for (int i = 0; i < 2; ++i) {  // the same state twice adds nothing more
      // The second pass adds one point, so health changes while the state does not. A skill that
      // added its share on each change would give 3 + 40 for the damage reduction instead of 3 +
      // 20.
      h.SetCurrentHealth(h.GetMaxHealth() * 0.2f + static_cast<float>(i));
      driver.Step(1);
    }
    EXPECT_FLOAT_EQ(Ability(c.ability), 3 + c.atLow) << static_cast<int32_t>(c.type);
    // No step follows, so the skills have to react inside the recovery call itself.
    hero->RecoveryHealth(h.GetMaxHealth());
    EXPECT_FLOAT_EQ(Ability(c.ability), 3 + c.atFull) << static_cast<int32_t>(c.type);
  }
}

TEST_F(EquipmentSkillTest, KillTriggersCountEveryKillAndCooldownsTakeTheReductionAtOnce) {
  // Each second kill heals 3 % of 1000, so health goes 100, 130, 130, 160.
  Equip(T::ENEMY_KILL_RECOVERY_HP, {2, 3});
  // Each kill adds 10 as long as the sum is still under 25, which lets it overshoot: 20 is under,
  // so the third kill makes 30, and the fourth adds nothing.
  Equip(T::ENEMY_KILL_COOLDOWN_REDUCE, {1, 10, 25});
  auto* holder = dynamic_cast<CharacterSkill*>(hero->characterSkill());
  ASSERT_TRUE(holder != nullptr && !holder->activeSkills().empty());
  const Skill& weapon = *holder->activeSkills().front().second;
  const float coolTime = weapon.coolTime;
  Health& h = *hero->health();
  h.Initialize(1000);
  h.SetCurrentHealth(100);
  struct Kill {
    float health, reduce;
  };
  int32_t kills = 0;
  for (const Kill& k : {Kill{100, 10}, Kill{130, 20}, Kill{130, 30}, Kill{160, 30}}) {
    hero->EvaluateEnemyKillGrade(kills % 2 == 0 ? EnemyGrade::Normal : EnemyGrade::Elite);
    ++kills;
    EXPECT_FLOAT_EQ(h.currentHealth(), k.health) << kills;
    EXPECT_FLOAT_EQ(Ability(AbilityType::EQUIP_COOLDOWN_REDUCE), k.reduce) << kills;
    if (kills == 1) {
      EXPECT_LT(weapon.coolTime, coolTime) << "the weapon's cooldown shrinks with no level-up";
    }
  }
}

TEST_F(EquipmentSkillTest, HitWavesWaitThreeSecondsFromTheLastWave) {
  Equip(T::PULSE_ONHIT, {1, 1.2f, 3});
  const float t0 = BattleClock::Now();
  // Active counts the waves alive at that moment, not the waves fired: at 2 s the first has gone.
  // The wave at 3 s shows that the refused hit at 2 s did not restart the wait.
  for (auto [at, waves] : {std::pair{0.0f, 1u}, std::pair{2.0f, 0u}, std::pair{3.0f, 1u}}) {
    StepTo(t0 + at);
    hero->OnHit(nullptr, false);
    EXPECT_EQ(Active(PulseSkill::PULSE_WAVE_PATH_NAME).size(), waves) << at;
  }
}

TEST_F(EquipmentSkillTest, KillFloorsWaitTheirDurationAndNeedATarget) {
  Equip(T::PULSE_ON_ENEMY_KILL, {1, 1, 0.5f, 5});
  // This kill must not start the wait either: the kill at t0, half a second later, is expected to
  // place a floor.
  hero->EvaluateEnemyKillGrade(EnemyGrade::Normal);
  EXPECT_TRUE(Active(PulseSkill::PULSE_FLOOR_PATH_NAME).empty()) << "no target, no floor";
  ASSERT_NE(world->SpawnEnemy(WALKER, hero->GetTransform().Position() + Engine::Vector3{3, 0, 0}), nullptr);
  StepSeconds(0.5f);
  const float t0 = BattleClock::Now();
  // With a duration of 5, the floor placed at 0 s is still the one counted at 3 s. By 6 s it has
  // ended, so the floor counted then is new.
  for (auto [at, floors] : {std::pair{0.0f, 1u}, std::pair{3.0f, 1u}, std::pair{6.0f, 1u}}) {
    StepTo(t0 + at);
    hero->EvaluateEnemyKillGrade(EnemyGrade::Normal);
    EXPECT_EQ(Active(PulseSkill::PULSE_FLOOR_PATH_NAME).size(), floors) << at;
  }
  hero->EvaluateEnemyKillGrade(EnemyGrade::MidBoss);
  EXPECT_EQ(Active(PulseSkill::PULSE_FLOOR_PATH_NAME).size(), 1u) << "a mid-boss kill places none";
}

TEST_F(EquipmentSkillTest, FireWalkRateDependsOnTheOrderOfItsTypes) {
  struct Case {
    SkillType first, second;
    float rate;
  };
  for (const Case& c : {Case{T::FIRE_FLOOR_ON_MOVING, T::FIRE_FLOOR_UP_AND_ADD_SLOW, 1.5f},
                        Case{T::FIRE_FLOOR_UP_AND_ADD_SLOW, T::FIRE_FLOOR_ON_MOVING, 1.0f}}) {
    EquipmentSkillManager manager(*hero);
    Data::Skill::EquipSkillInfo walk{
        .type = T::FIRE_FLOOR_ON_MOVING, .skillValue01 = 1, .skillValue02 = 1.0f};
    Data::Skill::EquipSkillInfo up{
        .type = T::FIRE_FLOOR_UP_AND_ADD_SLOW, .skillValue01 = 1, .skillValue02 = 1.5f};
    manager.AcquiredEquipmentSkill(c.first == walk.type ? &walk : &up);
    manager.AcquiredEquipmentSkill(c.second == walk.type ? &walk : &up);
    ASSERT_NE(manager.fireWalkSkill(), nullptr);
    EXPECT_EQ(manager.GetSkill(T::FIRE_FLOOR_ON_MOVING), manager.GetSkill(T::FIRE_FLOOR_UP_AND_ADD_SLOW));
    // Both types share one object and the record acquired last sets the rate: 1.5 when the up
    // record comes second, 1.0 when the walk record does.
    EXPECT_FLOAT_EQ(manager.fireWalkSkill()->damageRate(), c.rate) << static_cast<int32_t>(c.first);
  }
}

TEST_F(EquipmentSkillTest, StandingStillPausesTheRunningFloors) {
  Equip(T::FIRE_FLOOR_ON_MOVING, {1, 1, 10, 0.5f});
  Equip(T::PULSE_ON_MOVING_REMAIN, {1, 1, 0, 10, 0.5f});
  InputManager& input = *InputManager::Instance();
  input.movement = {1, 0};
  StepSeconds(0.6f);
  ASSERT_EQ(hero->movement->currentState, CharacterStates::MovementStates::Running);
  input.movement = {0, 0};
  StepSeconds(1.5f);
  EXPECT_TRUE(Active(EquipFireWalkSkill::FIRE_WALK_EFFECT).empty());
  input.movement = {1, 0};
  // 0.6 s before the pause and 0.7 s after it make 1.3 s of running. Had standing counted, the 2.1
  // s up to the check above would have placed a floor already.
  StepSeconds(0.7f);
  EXPECT_EQ(Active(EquipFireWalkSkill::FIRE_WALK_EFFECT).size(), 1u)
      << "the count went on from where it paused";
  EXPECT_TRUE(Active(PulseSkill::PULSE_FLOOR_PATH_NAME).empty()) << "10 s of running not reached";
}

TEST_F(EquipmentSkillTest, TheRadioactiveFieldFollowsTheHeroAndHitsWithinItsRangeAtItsInterval) {
  const Engine::Vector3 here = hero->GetTransform().Position();
  auto [near, far] = NearAndFar(1.5f, 3);
  ASSERT_TRUE(near != nullptr && far != nullptr);
  // Equipped after the enemies are in place, because the first tick lands within this call and
  // health is read before another step.
  Equip(T::PULSE_REAMAIN_AROUND, {1, 2, 0.5f});
  auto* pulse = dynamic_cast<PulseSkill*>(Manager().GetSkill(T::PULSE_REAMAIN_AROUND));
  ASSERT_TRUE(pulse != nullptr && pulse->radioactivity() != nullptr);
  EXPECT_TRUE(pulse->radioactivity()->running());
  const auto health = [](Character* c) { return c->health()->currentHealth(); };
  const float first = health(near);
  EXPECT_LT(first, 1e6f) << "the first tick lands at once";
  StepSeconds(0.3f);
  EXPECT_EQ(health(near), first) << "no tick before the interval";
  StepSeconds(0.3f);
  EXPECT_LT(health(near), first);
  EXPECT_EQ(health(far), 1e6f) << "out of range";
  Teleport(here + Engine::Vector3{4, 4, 0});
  driver.Step(1);
  const Engine::Vector3 field = pulse->radioactivity()->GetTransform().Position();
  EXPECT_NEAR(field.x, hero->GetTransform().Position().x, 1e-3f);
  EXPECT_NEAR(field.y, hero->GetTransform().Position().y, 1e-3f);
}

TEST_F(EquipmentSkillTest, TheSlowingAuraSlowsWhatItTouchesOnly) {
  auto [near, far] = NearAndFar(1, 6);
  ASSERT_TRUE(near != nullptr && far != nullptr);
  Equip(T::AMULET_SLOW, {30});
  bool slowed = false;
  for (int i = 0; i < 10; ++i) {
    driver.Step(1);
    // The impact need not read 30 in each frame, so one sighting in ten steps is enough, while the
    // far enemy is checked at each step.
    slowed = slowed || near->speedImpactValue() == 30;
    EXPECT_EQ(far->speedImpactValue(), 0) << i;
  }
  EXPECT_TRUE(slowed);
  EXPECT_EQ(near->health()->currentHealth(), 1e6f) << "the aura slows, it does not hurt";
}

TEST_F(EquipmentSkillTest, AHardScheduleRunsItsLifetimeFromTheLastTrigger) {
  Equip(T::ENEMY_KILL_ADD_HARD_SCHEDULE, {1, 3, 25});
  const float t0 = BattleClock::Now();
  hero->EvaluateEnemyKillGrade(EnemyGrade::Normal);
  EXPECT_TRUE(hero->GetActivateHardSchedule());
  EXPECT_FLOAT_EQ(Ability(AbilityType::HARD_SCHEDULE_MOVE_SPEED_UP), 25);
  StepTo(t0 + 2);
  // The second kill moves the end from 3 s to 5 s, so 4 s is inside and 5.2 s outside. The bonus
  // stays at 25 and does not add up to 50.
  hero->EvaluateEnemyKillGrade(EnemyGrade::Normal);
  StepTo(t0 + 4);
  EXPECT_TRUE(hero->GetActivateHardSchedule()) << "the first trigger's end does not cut the second";
  EXPECT_FLOAT_EQ(Ability(AbilityType::HARD_SCHEDULE_MOVE_SPEED_UP), 25);
  StepTo(t0 + 5.2f);
  EXPECT_FALSE(hero->GetActivateHardSchedule());
  EXPECT_FLOAT_EQ(Ability(AbilityType::HARD_SCHEDULE_MOVE_SPEED_UP), 0);
}

}  // namespace
}  // namespace BattleTest
