// The player's skill holders, weapon skills and meteor over the real level, loadouts and enemies.
#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <set>
#include <vector>

#include "battle/characters/BattleClock.h"
#include "battle/characters/CharacterController.h"
#include "battle/characters/Health.h"
#include "battle/characters/PartnerCharacter.h"
#include "battle/characters/Player.h"
#include "battle/skills/CharacterSkill.h"
#include "battle/skills/MeteorSkill.h"
#include "battle/skills/ObjectPooler.h"
#include "battle/skills/ProjectileKinds.h"
#include "battle/skills/WeaponSkill.h"
#include "battle/skills/WeaponSkillKinds.h"
#include "core/InputManager.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "tables/TableConstraints.h"
#include "tests/battle/LoadoutFixture.h"

namespace BattleTest {
namespace {

using namespace Ostrelvane;
using MS = CharacterStates::MovementStates;

constexpr int32_t WALKER = 101;

TEST_F(LoadoutFixture, TheHolderMakesOneSkillPerTypeAndStoresNothingForATypeWithoutAClass) {
  Start();
  CharacterSkill& holder = Holder();
  ASSERT_EQ(holder.activeSkills().size(), 1u) << "the weapon";
  const SkillType weapon = holder.activeSkills().front().first;
  holder.AcquiredActiveSkills(model->skill.GetActiveSkillInfo(weapon, 2));
  EXPECT_EQ(holder.activeSkills().size(), 1u) << "picked again: levelled up";
  EXPECT_EQ(holder.GetActiveSkill(weapon)->skillInfo->level, 2);
  for (SkillType none : {SkillType::SKILL_PASSIVE_WARRIORS_GAUNTLET, SkillType::MORALE_ATK_UP}) {
    // A valid weapon row with only its type swapped, so the type alone can be the reason that
    // nothing is stored.
    Data::Skill::ActiveSkillInfo row = *model->skill.GetActiveSkillInfo(weapon, 1);
    row.type = none;
    holder.AcquiredActiveSkills(&row);
  }
  // A null row must be ignored as well; the size check below covers it together with the two rows
  // of the loop.
  holder.AcquiredActiveSkills(nullptr);
  EXPECT_EQ(holder.activeSkills().size(), 1u);

  // -1 is the answer for a passive that is not held. This type was offered above as an active row,
  // so the check also shows that the refused row did not end up among the passives.
  EXPECT_EQ(holder.GetPassiveSkill(SkillType::SKILL_PASSIVE_WARRIORS_GAUNTLET), -1);
  holder.AcquiredPassiveSkills(SkillType::SKILL_ACTIVE_FLAME, 2);
  EXPECT_TRUE(holder.passiveSkills().empty()) << "not a passive type";
  holder.AcquiredPassiveSkills(SkillType::SKILL_PASSIVE_WARRIORS_SHIELD, 1);
  // The later pick replaces the level and does not add to it: 1 and then 3 reads as 3, not 4.
  holder.AcquiredPassiveSkills(SkillType::SKILL_PASSIVE_WARRIORS_SHIELD, 3);
  EXPECT_EQ(holder.GetPassiveSkill(SkillType::SKILL_PASSIVE_WARRIORS_SHIELD), 3);
  EXPECT_TRUE(holder.IsSkillStoped());
}

TEST_F(LoadoutFixture, APartnerSkillUpdatedKeepsItsOnePartner) {
  Start();
  const Data::Skill::ActiveSkillInfo* flame =
      model->skill.GetActiveSkillInfo(SkillType::SKILL_ACTIVE_FLAME, 1);
  ASSERT_NE(flame, nullptr);
  Holder().AcquiredActiveSkills(flame);
  ActiveSkill* skill = Holder().GetActiveSkill(SkillType::SKILL_ACTIVE_FLAME);
  ASSERT_TRUE(skill != nullptr && skill->partnerCharacter() != nullptr);
  PartnerCharacter* partner = skill->partnerCharacter();
  // The same row goes in again. Comparing pointers from both the skill and the player catches a
  // partner that was made anew, and also one that only one of the two still knows.
  Holder().UpdateSkill(flame);
  EXPECT_EQ(skill->partnerCharacter(), partner);
  EXPECT_EQ(player->GetPartner(SkillType::SKILL_ACTIVE_FLAME), partner);
}

TEST_F(LoadoutFixture, APassivePickShortensEveryCooldownThroughTheHolder) {
  Start();
  ActiveSkill& weapon = *Holder().activeSkills().front().second;
  const float before = weapon.coolTime;
  // The ability alone changes nothing yet, because the weapon keeps its cooldown as a stored
  // value. AcquiredPassiveSkill below is what makes the holder work it out again.
  player->UpdateAbility(AbilityType::SKILL_COOLTIME_REDUCE, 20, true);
  EXPECT_FLOAT_EQ(weapon.coolTime, before) << "read when the pick reaches the holder";
  player->AcquiredPassiveSkill(AbilityType::SKILL_COOLTIME_REDUCE, 20,
                               SkillType::SKILL_PASSIVE_WARRIORS_GAUNTLET, 1);
  EXPECT_LT(weapon.coolTime, before);
  const float reduced = weapon.coolTime;
  Holder().AcquiredActiveSkills(model->skill.GetActiveSkillInfo(weapon.type, 2));
  // Measured against the level-two row and not against `reduced`, since the two levels need not
  // share a base cooldown.
  EXPECT_LT(weapon.coolTime, model->skill.GetActiveSkillInfo(weapon.type, 2)->coolTime)
      << "still after the level-up";
  EXPECT_GT(reduced, 0);
}

TEST_F(LoadoutFixture, TheEnergyBallIsFirstReadyAtThreeAndAHalfSecondsAndBurstsAtTheNearest) {
  Start();
  const Engine::Vector3 at = player->GetTransform().Position();
  // The two stand on opposite sides, 4 and 6.5 units away, so a shot at the nearer one flies away
  // from the other and cannot hurt it by passing through.
  Character* near = Spawn(WALKER, at + Engine::Vector3{4, 0, 0});
  Character* far = Spawn(WALKER, at + Engine::Vector3{-6.5f, 0, 0});
  ASSERT_TRUE(near != nullptr && far != nullptr);
  Hold(*near);
  Hold(*far);
  ActiveSkill& weapon = *Holder().GetActiveSkill(SkillType::SKILL_WEAPON_ENERGY_BALL);
  StepUntilClock(3.4f);
  EXPECT_FALSE(weapon.active) << "not before 3.5 s";
  EXPECT_FLOAT_EQ(Lost(*near), 0);
  StepUntilClock(3.8f);
  // By 3.8 s the burst may still be running or may already have landed, so either sign is
  // accepted. The damage itself is checked at 5 s, when the shot has had time to arrive.
  EXPECT_TRUE(weapon.active || Lost(*near) > 0) << BattleClock::Now();
  StepUntilClock(5);
  EXPECT_GT(Lost(*near), 0);
  EXPECT_FLOAT_EQ(Lost(*far), 0) << "one attack a burst, at the nearest";
}

// Each weapon of the pack, worn as its normal item: a row of three held enemies in
// front of the player falls to its pattern. The breath fire is aimed by hand: the player faces the row.
class EveryWeapon : public LoadoutFixture, public testing::WithParamInterface<int32_t> {};

TEST_P(EveryWeapon, KillsARowOfEnemiesWithItsPattern) {
  Wear(ItemType::Weapon, GetParam());
  Start();
  const SkillType type = player->skillInfo()->skillType;
  ASSERT_NE(Holder().GetActiveSkill(type), nullptr) << static_cast<int32_t>(type);
  // Facing the row: the hand-aimed weapons fire along the movement direction, the blade turns with it.
  player->controller()->SetMovement({1, 0, 0});
  const Engine::Vector3 at = player->GetTransform().Position();
  PutPropsAway();
  // Within half the weapon's reach, so that the melee weapons reach the row too.
  const float dx = std::min(1.6f, player->skillInfo()->skillInfo->range * 0.4f);
  std::vector<Character*> row;
  for (float dy : {-0.6f, 0.f, 0.6f}) {
    // dx is 0.4 of the weapon's range with a ceiling of 1.6: a range of 2 puts the row at 0.8, and
    // ranges from 4 upwards put it at 1.6.
    Character* enemy = Spawn(WALKER, at + Engine::Vector3{dx, dy, 0});
    ASSERT_NE(enemy, nullptr);
    Hold(*enemy);
    // With one point of health left a single ordinary hit is enough, so the test asks whether the
    // pattern reaches all three enemies and not how much damage it does.
    enemy->health()->SetCurrentHealth(1);
    row.push_back(enemy);
  }
  for (int32_t second = 0; second < 12; ++second) {
    StepSeconds(1);
    player->controller()->SetMovement({1, 0, 0});
  }
  // A killed enemy may already be marked destroyed, so that is asked first and its health is read
  // only when it is not.
  for (Character* enemy : row) EXPECT_TRUE(enemy->isDestroy() || enemy->health()->currentHealth() <= 0);
}

// gtest numbers the instances from 0 in the order of this list, so a failure in the one ending in
// /3 belongs to weapon 300400.
INSTANTIATE_TEST_SUITE_P(Pack, EveryWeapon,
                         testing::Values(300100, 300200, 300300, 300400, 300500, 300600, 300700, 300800));

TEST_F(LoadoutFixture, SurplusAttacksGoToTheTargetsInTurnAndNoneWithoutATarget) {
  Start();
  auto& weapon = dynamic_cast<WeaponSkill&>(*Holder().GetActiveSkill(SkillType::SKILL_WEAPON_ENERGY_BALL));
  // Works on a copy, so the shared table keeps its own attack count and interval. The copy's
  // objectName is still the weapon's, which lets the loop below look for its projectiles.
  Data::Skill::ActiveSkillInfo row = *weapon.activeSkillInfo();
  row.attackCount = 3;
  row.attackInterval = 0.2f;
  weapon.LevelUpSkill(&row);
  const Engine::Vector3 at = player->GetTransform().Position();
  PutPropsAway();
  weapon.UseSkill(nullptr);
  bool fired = false;
  // Looks after every frame, because a projectile that came and went between two looks would
  // otherwise be missed.
  for (int32_t frame = 0; frame < 72; ++frame) {
    driver.Step();
    fired = fired || !Active(row.objectName).empty();
  }
  EXPECT_FALSE(fired) << "no target, no attack (none at the player's own feet)";
  EXPECT_FALSE(weapon.active);

  Character* enemy = Spawn(WALKER, at + Engine::Vector3{3, 0, 0});
  ASSERT_NE(enemy, nullptr);
  Hold(*enemy);
  // Health far above what three hits can take keeps the enemy alive as the one target for the
  // whole burst.
  enemy->health()->SetMaxHealth(1e6f);
  enemy->health()->SetCurrentHealth(1e6f);
  int32_t hits = 0;
  (void)enemy->health()->OnHit.Subscribe([&hits](Engine::GameObject*, bool) { ++hits; });
  driver.Step(2);
  weapon.UseSkill(nullptr);
  EXPECT_TRUE(weapon.active);
  // The waits add up to 0.15 + 3 * 0.2 = 0.75 s and the stop follows 0.1 s later, at 0.85 s. The
  // two checks stand on either side of it, at 0.80 and 0.90 s.
  StepSeconds(0.15f + 3 * 0.2f + 0.05f);
  EXPECT_TRUE(weapon.active) << "stops 0.1 s after the last wait";
  StepSeconds(0.1f);
  EXPECT_FALSE(weapon.active);
  // The stop at about 0.85 s lies some 0.05 s back by now, which the tolerance of 0.06 just
  // covers. A cooldown counted from the start of the use would be 0.9 s off.
  EXPECT_NEAR(weapon.startCoolTime, BattleClock::Now(), 0.06f) << "the cooldown starts at the stop";
  // Shots still in flight get a second to land before the hits are counted.
  StepSeconds(1);
  EXPECT_EQ(hits, 3) << "all three at the one enemy";
}

TEST_F(LoadoutFixture, TheRecordKeepsTheReducedCooldownAndTheLifeTimeOfItsModifiers) {
  Start();
  player->UpdateAbility(AbilityType::SKILL_COOLTIME_REDUCE, 30, true);
  auto& weapon = dynamic_cast<WeaponSkill&>(*Holder().activeSkills().front().second);
  const Data::Skill::ActiveSkillInfo* second = model->skill.GetActiveSkillInfo(weapon.type, 2);
  weapon.LevelUpSkill(second);
  // A reduction of 30 leaves 0.7 of the row's cooldown, but never less than the row's minimum: 10
  // s becomes 7 s, or 8 s if the minimum is 8.
  EXPECT_FLOAT_EQ(weapon.coolTime, std::max(second->coolTime * 0.7f, second->minimumCoolTime));
  // The record has to carry the skill's worked-out values, not the raw ones of the row, since it
  // is what the weapon is handed.
  EXPECT_FLOAT_EQ(weapon.attackInfo()->coolTime, weapon.coolTime);
  EXPECT_FLOAT_EQ(weapon.attackInfo()->projectileInfo->lifeTime, weapon.lifeTime);
}

// A weapon's equipment skill, held before the weapon skill is made, acts from its first use.
struct EquipCase {
  int32_t weapon;
  SkillType equip;
  float value;
};

// gtest finds this overload through the namespace of EquipCase and uses it in test listings and
// failures; without it the struct would be printed as raw bytes.
void PrintTo(const EquipCase& c, std::ostream* os) {
  *os << c.weapon << " with " << static_cast<int32_t>(c.equip);
}

class WeaponEquipment : public LoadoutFixture, public testing::WithParamInterface<EquipCase> {};

TEST_P(WeaponEquipment, ActsFromTheFirstUse) {
  const EquipCase c = GetParam();
  Wear(ItemType::Weapon, c.weapon);
  Start();
  const SkillType type = player->skillInfo()->skillType;
  // The equipment as the character data holds it, then the weapon skill made again over it.
  Data::Skill::EquipSkillInfo equip;
  equip.type = c.equip;
  // All three value fields get the same number, so a case need not say which of them its equipment
  // type reads.
  equip.skillValue01 = equip.skillValue02 = equip.skillValue03 = c.value;
  model->character.characterAbility().AddSkillInfo(c.equip, &equip);
  // The row is fetched before the skill that hands it out is removed. Only a skill made after
  // AddSkillInfo shows that the equipment is read at its making, with no level-up in between.
  const Data::Skill::ActiveSkillInfo* row = Holder().GetActiveSkill(type)->activeSkillInfo();
  Holder().RemoveSkill(type);
  Holder().AcquiredActiveSkills(row);
  auto& weapon = dynamic_cast<WeaponSkill&>(*Holder().GetActiveSkill(type));
  const AttackInfo& r = *weapon.attackInfo();
  switch (c.equip) {
    case SkillType::WEAPON_KUNAI_BOUNCE:
      EXPECT_EQ(r.destroyAttackCount, row->destroyAttackCount + 2);
      break;
    case SkillType::WEAPON_LAUNCHER_EXPLOSION_RANGE:
      // The value counts as a percentage on top of the row: 50 turns a subRange of 2 into 3.
      // WEAPON_ATTACK_UP below works the same way, with 20 giving a factor of 1.2, while the
      // kunai's 2 is added as a plain count.
      EXPECT_FLOAT_EQ(r.projectileInfo->subEffectRange, 1.5f * row->subRange);
      break;
    case SkillType::WEAPON_CHAIN_SAW_SIZE_UP:
      EXPECT_FLOAT_EQ(dynamic_cast<ChainSawWeapon&>(weapon).sizeUp(), 20);
      break;
    case SkillType::WEAPON_ATTACK_UP:
      EXPECT_FLOAT_EQ(r.skillIInfo->damageRate, row->damageMultiply * 1.2f);
      break;
    case SkillType::USE_SPECIAL_PROJECTILE:
      // The special projectile takes over as the main shot, and the row's own object moves to the
      // sub effect.
      EXPECT_EQ(r.projectileInfo->path, player->skillInfo()->specialProjectile);
      EXPECT_EQ(r.projectileInfo->subEffectPath, row->objectName);
      break;
    case SkillType::WEAPON_BLEEDING: {
      // A null list and an empty one both count as having no debuffs.
      const bool ownDebuffs = row->debuffInfos && !row->debuffInfos->empty();
      // Checks both directions at once: bleeding must be there if the row has no debuffs, and must
      // be absent if it has some.
      ASSERT_EQ(r.debuffInfo != nullptr, !ownDebuffs) << "a row with debuffs of its own gets no bleeding";
      if (r.debuffInfo != nullptr) {
        EXPECT_EQ(r.debuffInfo->type, DebuffType::Bleeding);
      }
      break;
    }
    default:
      // A case added to the list without a check of its own fails here and does not pass
      // unchecked.
      FAIL();
  }
  // Clears the entry, which was given the address of the local `equip`, before that goes out of
  // scope.
  model->character.characterAbility().AddSkillInfo(c.equip, nullptr);
}

// One entry for each kind of equipment, except bleeding, which is tried on two weapons because its
// result depends on the debuffs of the weapon's row.
INSTANTIATE_TEST_SUITE_P(Pack, WeaponEquipment,
                         testing::Values(EquipCase{300200, SkillType::WEAPON_KUNAI_BOUNCE, 2},
                                         EquipCase{300300, SkillType::WEAPON_LAUNCHER_EXPLOSION_RANGE, 50},
                                         EquipCase{300400, SkillType::WEAPON_CHAIN_SAW_SIZE_UP, 20},
                                         EquipCase{300100, SkillType::WEAPON_ATTACK_UP, 20},
                                         EquipCase{300100, SkillType::USE_SPECIAL_PROJECTILE, 1},
                                         EquipCase{300100, SkillType::WEAPON_BLEEDING, 10},
                                         EquipCase{300400, SkillType::WEAPON_BLEEDING, 10}));

TEST_F(LoadoutFixture, TheChainsawIsOnePercentAboveTheRowSizeWithoutItsSizeUp) {
  Wear(ItemType::Weapon, 300400);
  Start();
  auto& saw = dynamic_cast<ChainSawWeapon&>(*Holder().activeSkills().front().second);
  // The base is 1 and not 0. The equipment value takes its place and is not added: the
  // WeaponEquipment case with 20 reads 20, not 21.
  EXPECT_FLOAT_EQ(saw.sizeUp(), 1);
  ASSERT_NE(saw.chainSaw(), nullptr) << "the blade is out from the start";
  StepSeconds(3);
  EXPECT_TRUE(saw.chainSaw()->GetGameObject().ActiveInHierarchy()) << "and stays out";
}

// The weapon kinds' own patterns, each with the equipment that brings it, over held enemies
// whose health runs deep enough to count every hit.
class WeaponKinds : public LoadoutFixture {
 protected:
  // The offset counts from where the player stands at the time of the call. The result can be
  // null, so callers assert it before use.
  Character* Target(Engine::Vector3 offset) {
    return SpawnTarget(WALKER, player->GetTransform().Position() + offset);
  }
  // Steps until the weapon has started `uses` more uses.
  bool Uses(const WeaponSkill& weapon, int32_t uses) {
    // Starts from the present state, so a use already running is not counted. Called with 4 in the
    // middle of a use, it waits for that one to end and then for four starts. It returns on the
    // frame the last one starts, before its hits can be relied on, and gives false after 3600
    // frames.
    bool was = weapon.active;
    return driver.StepUntil(
        [&] {
          // Counts only the change from inactive to active, so two uses need at least one inactive
          // frame between them to be told apart.
          if (weapon.active && !was) --uses;
          was = weapon.active;
          return uses <= 0;
        },
        60 * 60);
  }
};

// Facing right: one enemy up-left only the spinning cutter's diagonals reach, every fifth attack;
// one below, beyond the saber's reach, only the sword dance's circle, every tenth.
TEST_F(WeaponKinds, TheLightSaberSpinsEveryFifthAttackAndDancesEveryTenth) {
  WeaponSkill& saber =
      Arm(300600, {SkillType::WEAPON_LIGHTSABER_SPINNING_CUTTER, SkillType::WEAPON_LIGHTSABER_SWORD_RANBU});
  player->controller()->SetMovement({1, 0, 0});
  Character* front = Target({1.5f, 0, 0});  // keeps the saber attacking
  Character* diagonal = Target({-1.4f, 1.4f, 0});
  Character* below = Target({0, -4.5f, 0});
  ASSERT_TRUE(front != nullptr && diagonal != nullptr && below != nullptr);
  ASSERT_TRUE(Uses(saber, 4));
  // Time for the fourth attack to land. It has to stay shorter than the pause before the fifth: a
  // use that started during this wait would be missed by the next call of Uses, and the counts of
  // five and ten would shift.
  StepSeconds(0.5f);
  EXPECT_GT(Lost(*front), 0);
  EXPECT_FLOAT_EQ(Lost(*diagonal), 0) << "four plain attacks";
  ASSERT_TRUE(Uses(saber, 1));
  StepSeconds(0.5f);
  EXPECT_GT(Lost(*diagonal), 0) << "the fifth spins";
  EXPECT_FLOAT_EQ(Lost(*below), 0);
  ASSERT_NE(saber.effectPooler(), nullptr);
  ASSERT_TRUE(Uses(saber, 4));
  EXPECT_FLOAT_EQ(Lost(*below), 0) << "nine attacks";
  ASSERT_TRUE(Uses(saber, 1));
  StepSeconds(0.5f);
  EXPECT_GT(Lost(*below), 0) << "the tenth dances";
  EXPECT_FALSE(ActiveChildren(saber.effectPooler()->waitingPool()).empty()) << "the dance shows";
  // The dance was visible half a second after its start and must be gone at one and a half, which
  // brackets its length of one second.
  StepSeconds(1);
  EXPECT_TRUE(ActiveChildren(saber.effectPooler()->waitingPool()).empty()) << "for a second";
}

// Each blast leaves a burning floor that keeps hurting what stands in it, then goes out.
TEST_F(WeaponKinds, TheLauncherLeavesBurningFloorsWithItsFloorEquipment) {
  // Casting to a reference throws if the weapon is of another kind, so the test fails here and not
  // later on a null pointer.
  auto& launcher = dynamic_cast<LauncherWeaponSkill&>(Arm(300300, {SkillType::WEAPON_LAUNCHER_FIRE_FLOOR}));
  EXPECT_GT(launcher.FireFloorMultiplier(), 0);
  Character* enemy = Target({3, 0, 0});
  ASSERT_NE(enemy, nullptr);
  ASSERT_NE(launcher.effectPooler(), nullptr);
  ASSERT_TRUE(driver.StepUntil(
      [&] { return !ActiveChildren(launcher.effectPooler()->waitingPool()).empty(); }, 60 * 10))
      << "a floor where a shot ended";
  // No more shots after this burst; the enemy, pushed off by the blasts, is put back into a floor.
  ASSERT_TRUE(driver.StepUntil([&] { return !launcher.active; }, 60 * 5));
  // Has to come after the burst has ended, because the stop writes startCoolTime itself and would
  // overwrite this value. A start 1000 s ahead keeps the cooldown from running out during the
  // test.
  launcher.startCoolTime = BattleClock::Now() + 1000;
  StepSeconds(0.3f);
  const std::vector<Engine::GameObject*> floors = ActiveChildren(launcher.effectPooler()->waitingPool());
  ASSERT_FALSE(floors.empty());
  const Engine::Vector3 floor = floors.back()->GetTransform().Position();
  enemy->GetTransform().SetPosition(floor);
  // The physics body has a position of its own, so it is moved together with the transform; with
  // only one moved, the two would disagree about where the enemy stands.
  if (auto* body = enemy->GetComponent<Physics::Rigidbody2D>()) body->SetPosition({floor.x, floor.y});
  driver.Step(2);
  // Taken after the last shots have ended and the enemy has been moved, so the earlier blast
  // damage is already in it and any increase comes from the floor.
  const float before = Lost(*enemy);
  StepSeconds(0.6f);
  EXPECT_GT(Lost(*enemy), before) << "the floor keeps burning";
  StepSeconds(2);
  EXPECT_TRUE(ActiveChildren(launcher.effectPooler()->waitingPool()).empty()) << "and goes out";
}

// Over a seeded run the awakened blade drops swords on about half the attacks that find no drop
// running (a burst's second attack comes while its first's drop still falls), one to three at a
// time.
TEST_F(WeaponKinds, TheAwakenedChaosBladeDropsSwordsOnAboutHalfItsAttacks) {
  auto& blade = dynamic_cast<ChaosBladeWeaponSkill&>(Arm(300800, {}));
  // The level after SKILL_MAX_LEVEL is the awakened one. Picking it levels up the skill already
  // held, so `blade` stays valid.
  Holder().AcquiredActiveSkills(
      model->skill.GetActiveSkillInfo(blade.type, Table::Constraints::SKILL_MAX_LEVEL + 1));
  ASSERT_NE(blade.swordPool(), nullptr);
  ASSERT_NE(blade.objectPooler(), nullptr);
  std::vector<Character*> ring;
  for (Engine::Vector3 d : {Engine::Vector3{2, 0, 0}, {-2, 0, 0}, {0, 2, 0}, {0, -2, 0}})
    ring.push_back(Target(d));
  for (Character* c : ring) ASSERT_NE(c, nullptr);
  // Seeded after the weapon and the enemies are made, so random draws during that setup cannot
  // shift the sequence of the run.
  Engine::Random::Seed(11);
  std::set<Engine::GameObject*> bladesOut, swordsOut;
  int32_t attacks = 0, drops = 0, swords = 0, swordsThisDrop = 0, fewest = 99, most = 0;
  bool dropping = false;
  // Counts the objects that are active now but were not at the last call, then remembers the
  // present set. With a and b out before and b and c out now it returns 1. A pooled object lent
  // again counts anew, provided one call has seen it inactive, so this must run on every frame.
  auto fresh = [](ObjectPooler& pool, std::set<Engine::GameObject*>& out) {
    int32_t n = 0;
    std::set<Engine::GameObject*> now;
    for (Engine::GameObject* go : ActiveChildren(pool.waitingPool())) {
      now.insert(go);
      n += out.contains(go) ? 0 : 1;
    }
    out = std::move(now);
    return n;
  };
  // Ends after 80 attacks or when the battle clock reaches 300; the assertion after the loop tells
  // the two apart.
  while (attacks < 80 && BattleClock::Now() < 300) {
    driver.Step();
    attacks += fresh(*blade.objectPooler(), bladesOut);
    const int32_t s = fresh(*blade.swordPool(), swordsOut);
    swords += s;
    swordsThisDrop += s;
    if (blade.droppingSwords() && !dropping) ++drops;
    // A drop is closed on the frame its flag falls. This frame's swords were added before, so they
    // still belong to it. A drop that is running when the loop ends counts in `drops` but not in
    // `fewest` or `most`.
    if (!blade.droppingSwords() && dropping) {
      fewest = std::min(fewest, swordsThisDrop);
      most = std::max(most, swordsThisDrop);
      swordsThisDrop = 0;
    }
    dropping = blade.droppingSwords();
  }
  ASSERT_GE(attacks, 80);
  const double share = static_cast<double>(drops) / attacks;
  // For 80 attacks the bounds allow 21 to 47 drops. The lower one leaves room for attacks that
  // cannot start a drop because another is still falling.
  EXPECT_GT(share, 0.25) << drops << " of " << attacks;
  EXPECT_LT(share, 0.6) << drops << " of " << attacks;
  // `fewest` starts at 99 and `most` at 0, so these two checks also fail if no drop was ever
  // completed.
  EXPECT_EQ(fewest, 1);
  EXPECT_EQ(most, 3);
  EXPECT_GT(swords, drops);
}

TEST_F(LoadoutFixture, TheMeteorSweepsThenRainsItsMissilesAndEndsAfterTheLast) {
  Start();
  auto* special = dynamic_cast<CharacterSpecialSkill*>(player->specialSkill());
  ASSERT_TRUE(special != nullptr && special->specialSkill() != nullptr);
  auto& meteor = dynamic_cast<MeteorSkill&>(*special->specialSkill());
  const Data::Skill::SpecialSkillInfo& row = *meteor.specialSkillInfo();
  // Pins the table values that the times and distances below are built on, so that a changed row
  // fails here and not as an odd timing error further down.
  ASSERT_EQ(row.attackPerCount, 12);
  ASSERT_FLOAT_EQ(row.attackPerInterval, 0.12f);
  ASSERT_FLOAT_EQ(row.subRange, 2.2f);
  PutPropsAway();
  // A cross of held enemies around the player, within the rain, and one beyond its reach.
  const Engine::Vector3 at = player->GetTransform().Position();
  std::vector<Character*> near;
  for (Engine::Vector3 d : {Engine::Vector3{0, 0, 0}, {3, 0, 0}, {-3, 0, 0}, {0, 3, 0}, {0, -3, 0}})
    near.push_back(Spawn(WALKER, at + d));
  // The furthest point the rain can touch is its range plus the blast radius; one unit more keeps
  // this enemy clear of it.
  Character* far = Spawn(WALKER, at + Engine::Vector3{row.range + row.subRange + 1, 0, 0});
  // Joins the list only to share the setup in the loop and is taken out again after it, so that
  // its losses are not added to those of the enemies within the rain.
  near.push_back(far);
  for (Character* c : near) {
    ASSERT_NE(c, nullptr);
    Hold(*c);
    c->health()->SetMaxHealth(1e6f);
    c->health()->SetCurrentHealth(1e6f);
  }
  near.pop_back();
  ActiveSkill& weapon = *Holder().activeSkills().front().second;
  // A start time of 0 makes the weapon's own cooldown long past, so the running special skill is
  // what makes IsExpiredCoolTime answer false below.
  weapon.startCoolTime = 0;  // ready, but for the special skill
  InputManager::Instance()->Initialize();
  // Triggers the skill through the input, as a player would, and not by a direct call. It may take
  // some frames to start, hence the wait of up to 120.
  InputManager::Instance()->special = 1;
  driver.StepUntil([&] { return meteor.active; }, 120);
  ASSERT_TRUE(meteor.active);
  const float start = BattleClock::Now();
  EXPECT_FALSE(weapon.IsExpiredCoolTime()) << "no active skill is ready meanwhile";
  StepSeconds(1.4f);
  ASSERT_NE(meteor.dragonShadow(), nullptr);
  EXPECT_TRUE(meteor.dragonShadow()->ActiveSelf()) << "the sweep";
  // The shadow is looked at 1.4 s and 1.6 s after the start, on either side of the sweep's end at
  // 1.5 s.
  StepSeconds(0.2f);
  EXPECT_FALSE(meteor.dragonShadow()->ActiveSelf());
  // Twelve missiles have eleven gaps between them: 1.5 + 11 * 0.12 puts the last drop 2.82 s after
  // the start, and so the end of the skill near 3.44 s.
  const float lastDrop = start + 1.5f + 11 * 0.12f;
  driver.StepUntil([&] { return !meteor.active; }, 600);
  EXPECT_NEAR(BattleClock::Now() - lastDrop, 0.62f, 0.05f) << "the end 0.62 s after the last missile";
  // The player stays in this state for a while after the meteor itself has ended; the wait at the
  // bottom covers the return to idle.
  EXPECT_EQ(player->movement->currentState, MS::UsingSpecialSkill);
  StepSeconds(1 / meteor.moveSpeed());  // the last missile's fall
  // Only the sum is checked, since no single enemy of the cross is sure to be struck.
  float hit = 0;
  for (Character* c : near) hit += Lost(*c);
  EXPECT_GT(hit, 0) << "the rain hits around the player";
  EXPECT_FLOAT_EQ(Lost(*far), 0) << "nothing beyond its range and blast";
  driver.StepUntil([&] { return !player->isUsingSpecialSkill(); }, 120);
  EXPECT_EQ(player->movement->currentState, MS::Idle);
}

}  // namespace
}  // namespace BattleTest
