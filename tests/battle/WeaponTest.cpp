/*
 * Checks how a weapon turns an attack record into shots, and how a character aims it, equips it
 * and paces its attacks. The shooting tests build a record with Info, hand it to Gun, call Attack
 * and step the battle, then count what the pools have lent. Gun and test share the same record, so
 * a field changed after Initialize takes effect at the next attack. The last test covers the
 * character's own melee attack, which needs no weapon.
 */
#include <cmath>

#include "battle/characters/CharacterMeleeAttack.h"
#include "battle/characters/CharacterOrientation.h"
#include "battle/skills/CharacterHandleWeapon.h"
#include "battle/skills/Weapon.h"
#include "battle/skills/WeaponAim.h"
#include "platform/engine/Templates.h"
#include "tests/battle/WeaponFixture.h"

using namespace Ostrelvane;
using namespace BattleTest;

namespace {

class WeaponTest : public WeaponFixture {
 protected:
  // The sample gun at the origin, held by the shooter.
  ProjectileWeapon* Gun(const std::shared_ptr<AttackInfo>& info) {
    Engine::GameObject* go = Engine::Templates::Instantiate("Weapon_Gun");
    // Not an ASSERT, because gtest's ASSERT macros return without a value and so cannot be used in
    // a function that returns a pointer.
    EXPECT_NE(go, nullptr);
    auto* weapon = go->GetComponent<ProjectileWeapon>();
    weapon->SetOwner(shooter);
    weapon->Initialize(info);
    return weapon;
  }
};

}  // namespace

TEST_F(WeaponTest, AttackDelayAndContinuousWeapons) {
  auto info = Info("Projectile_EnergyBall", SkillAttackType::Basic);
  info->coolTime = 0.5f;
  ProjectileWeapon* gun = Gun(info);
  EXPECT_TRUE(gun->EvaluateAttack());
  EXPECT_TRUE(gun->Attack(nullptr));
  StepSeconds(0.3f);
  EXPECT_FALSE(gun->EvaluateAttack());
  EXPECT_FALSE(gun->Attack(nullptr));
  // 0.55 s after the first shot, past the delay of 0.5. The refused attack at 0.3 s must not have
  // restarted the delay, or the gun would not be ready before 0.8 s.
  StepSeconds(0.25f);
  EXPECT_TRUE(gun->EvaluateAttack());
  info->coolTime = 0;
  EXPECT_TRUE(gun->Attack(nullptr));
  EXPECT_TRUE(gun->EvaluateAttack()) << "no delay: always ready";
  gun->WaitingAttack();
  EXPECT_FALSE(gun->EvaluateAttack()) << "unless it waits";

  auto beam = Info("Projectile_DestructionBeam", SkillAttackType::Laser, 0, 0);
  ProjectileWeapon* laser = Gun(beam);
  EXPECT_TRUE(laser->Attack(nullptr));
  EXPECT_FALSE(laser->Attack(nullptr)) << "a continuous weapon fires once per skill level";
  // The level is raised in the record the laser already holds; no new Initialize is needed for it
  // to fire once more.
  beam->skillIInfo->level = 2;
  EXPECT_TRUE(laser->Attack(nullptr));
}

TEST_F(WeaponTest, FocusAttackMarksInReverseThenFiresAtEachMark) {
  TestFighter* target = Dummy("Target", {6, 0});
  auto info = Info("Projectile_EnergyBall", SkillAttackType::Basic, 0);
  info->attackPerCount = 2;
  info->attackCount = 3;
  info->attackPerInterval = 0.1f;
  info->focusAttack = true;
  info->targetingDistance = 1;
  info->hudName = "HudMarker";
  info->hudlifetime = 2;
  ProjectileWeapon* gun = Gun(info);
  ASSERT_TRUE(gun->Attack(&target->GetTransform()));
  EXPECT_EQ(pools.Lent("HudMarker"), 1);
  // Two attacks at each of three counts give six points, and the interval of 0.1 s is split over
  // the two. Markers go out at 0, 0.05, 0.10 and 0.15 s, so four are out here and the sixth
  // follows at 0.25 s.
  StepSeconds(0.15f);
  EXPECT_EQ(pools.Lent("HudMarker"), 4) << "0.05 s apart";
  StepSeconds(0.2f);
  ASSERT_EQ(pools.Lent("HudMarker"), 6);
  // The markers went out last point first.
  std::vector<Engine::Vector3> marked;
  for (Engine::Transform* t :
       pools.Pooler(PoolObjectType::Effect, "HudMarker")->waitingPool()->GetTransform().Children())
    marked.push_back(t->Position());
  const std::vector<Engine::Vector3>& points = gun->resultTargetPositions();
  ASSERT_EQ(points.size(), 6u);
  // Relies on the pool's children standing in the order they were lent: the first marker sits on
  // points[5] and the last on points[0].
  for (size_t i = 0; i < 6; ++i) EXPECT_EQ(marked[i], points[5 - i]) << i;
  EXPECT_GE(pools.Lent("Projectile_EnergyBall"), 1);
  StepSeconds(0.6f);
  // Six shots of the basic pattern, which lends attackPerCount (2) projectiles per shot.
  EXPECT_EQ(pools.Lent("Projectile_EnergyBall"), 12);

  info->hudName.clear();
  StepSeconds(1);
  // Attack still answers true without a marker name. That nothing was fired shows only in the
  // pool's count, which stays at 12.
  ASSERT_TRUE(gun->Attack(&target->GetTransform()));
  StepSeconds(1);
  EXPECT_EQ(pools.Lent("Projectile_EnergyBall"), 12) << "without a marker a focus attack fires nothing";
}

TEST_F(WeaponTest, EnergyBallLeavesLeftOfTheMuzzle) {
  brain->target = &Dummy("Target", {6, 0})->GetGameObject();
  auto info = Info("Projectile_EnergyBall", SkillAttackType::Basic, 0);
  ProjectileWeapon* gun = Gun(info);
  ASSERT_TRUE(gun->Attack(nullptr));
  EXPECT_NEAR(gun->spawnPosition().x, 0.4f, 1e-4f);
  // Only the skill type changes between the two shots, so the shift of the spawn point from 0.4 to
  // 0.2 comes from that alone.
  info->skillIInfo->type = SkillType::SKILL_WEAPON_ENERGY_BALL;
  ASSERT_TRUE(gun->Attack(nullptr));
  EXPECT_NEAR(gun->spawnPosition().x, 0.2f, 1e-4f);
}

TEST_F(WeaponTest, AimMirrorsClampsAndTurns) {
  ProjectileWeapon* gun = Gun(Info("Projectile_EnergyBall", SkillAttackType::Basic));
  WeaponAim* aim = gun->weaponAim();
  ASSERT_NE(aim, nullptr);
  aim->Initialize();
  // Slow enough that one call covers only a small part of a quarter turn, which lets the checks
  // tell a smooth turn from an instant one.
  aim->_weaponRotationSpeed = 1;
  auto angle = [&] { return gun->GetTransform().Rotation().AngleZ(); };

  aim->SetCurrentAim({0, 1, 0}, false);
  EXPECT_NEAR(angle(), 90, 1e-3f) << "the first aim after a turn is instant";
  aim->SetCurrentAim({1, 0, 0}, false);
  EXPECT_GT(angle(), 80) << "later aims turn smoothly";
  aim->SetCurrentAim({0, 0, 0}, true);
  EXPECT_NEAR(angle(), 0, 1e-3f) << "a zero aim returns to the initial rotation";

  shooter->orientation()->FaceDirectionX(-1);
  aim->_minimumAngle = -45;
  aim->_maximumAngle = 45;
  // Facing left negates the aim, which then points at -135 degrees. The nearest limit is -45, and
  // the rotation reports its angle without a sign, as 360 - 45 = 315.
  aim->SetCurrentAim({1, 1, 0}, false);
  EXPECT_EQ(aim->currentAim(), (Engine::Vector3{-1, -1, 0}));
  EXPECT_NEAR(angle(), 315, 1e-3f) << "-135 clamped to [-45, 45] at once after the turn";
}

TEST_F(WeaponTest, HandleWeaponEquipsItsInitialWeaponAndRefusesWithoutChangingTarget) {
  auto* handle = shooter->GetGameObject().AddComponent<CharacterHandleWeapon>();
  handle->_initialWeapon = "Weapon_Gun";
  handle->Initialize();
  ASSERT_NE(handle->currentWeapon(), nullptr) << "a new inventory has a record, so the weapon is equipped";
  EXPECT_EQ(handle->currentWeapon()->GetGameObject().Name(), "Weapon_Gun");
  const Weapon* first = handle->currentWeapon();
  handle->Initialize();
  EXPECT_EQ(handle->currentWeapon(), first) << "a same-named weapon is not equipped again";
  handle->inventory()->SetWeaponInfo(Info("Projectile_EnergyBall", SkillAttackType::Basic));

  TestFighter* a = Dummy("A", {5, 0});
  TestFighter* b = Dummy("B", {5, 3});
  handle->ShootStart(&a->GetTransform());
  EXPECT_EQ(handle->target(), &a->GetTransform());
  EXPECT_EQ(pools.Lent("Projectile_EnergyBall"), 1);
  struct Case {
    const char* name;
    std::function<void()> set, reset;
  };
  // Each case sets one reason to refuse and takes it back afterwards, so the next is tested by
  // itself. A refused call must leave both the old target and the number of lent projectiles as
  // they were.
  const Case refusals[] = {
      {"cannot attack", [&] { handle->CanAttack(false); }, [&] { handle->CanAttack(true); }},
      {"dead", [&] { shooter->condition->ChangeState(Character::Conditions::Dead); },
       [&] { shooter->condition->ChangeState(Character::Conditions::Normal); }},
  };
  for (const Case& c : refusals) {
    SCOPED_TRACE(c.name);
    c.set();
    driver.Step(2);
    handle->ShootStart(&b->GetTransform());
    EXPECT_EQ(handle->target(), &a->GetTransform());
    EXPECT_EQ(pools.Lent("Projectile_EnergyBall"), 1);
    c.reset();
  }
}

TEST_F(WeaponTest, WeaponWithoutAPatternRefusesOnceLogged) {
  // Made before the gun, so the one message is counted whether Initialize or Attack writes it.
  LogCounter log("WEAPON");
  ProjectileWeapon* gun = Gun(Info("Projectile_EnergyBall", SkillAttackType::Melee));
  EXPECT_EQ(gun->shootContorller(), nullptr);
  EXPECT_FALSE(gun->Attack(nullptr));
  EXPECT_FALSE(gun->Attack(nullptr));
  EXPECT_EQ(log.count(), 1);
  gun->Initialize(Info("Projectile_EnergyBall", SkillAttackType::Spread));
  // The cast gives null both for a missing pattern and for one of another type, so one check
  // covers the two.
  ASSERT_NE(dynamic_cast<SpreadShoot*>(gun->shootContorller()), nullptr);
  gun->Initialize(Info("Projectile_EnergyBall", SkillAttackType::Laser));
  EXPECT_NE(dynamic_cast<LaserShoot*>(gun->shootContorller()), nullptr) << "one of another type is replaced";
  EXPECT_TRUE(gun->Attack(nullptr));
}

TEST_F(WeaponTest, MeleeEntriesCycleAndAttacksArePaced) {
  auto* melee = shooter->GetGameObject().AddComponent<CharacterMeleeAttack>();
  melee->_meleeAttackInfos = {{CharacterMeleeAttack::AttackStates::Attack, "A", 1},
                              {CharacterMeleeAttack::AttackStates::Attack, "B", 2},
                              {CharacterMeleeAttack::AttackStates::Attack, "C", 3}};
  std::vector<std::string> order;
  order.reserve(4);
  // Each call moves on by one entry and wraps after the third, so after these four the next in
  // turn is B.
  for (int i = 0; i < 4; ++i) order.push_back(melee->GetMeleeAttackInfo()->StateName);
  EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C", "A"}));
  melee->_attackDelay = 1;
  melee->Attack();
  StepSeconds(0.1f);
  melee->Attack();
  // The first attack took B. The second came 0.1 s later, within the delay of 1 s, and used up no
  // entry, so C is next; had it gone through, this would be A.
  EXPECT_EQ(melee->GetMeleeAttackInfo()->StateName, "C") << "the second attack was too early";
}
