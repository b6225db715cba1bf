/*
 * Flies projectiles through the weapon fixture's world, frame by frame at 60 per second, and
 * checks where they go, what they hit and when they return to their pools. Shots arise in two
 * ways: an attack pattern is initialised with the shooter and then fired with an attack record, or
 * a single projectile is lent from the pool and set up by hand to isolate one rule. Both draw on
 * the same pools, so a test that counts flying projectiles first deactivates those it no longer
 * wants. Results are read from the active projectiles, the fighters' lost health and the texts
 * shown over them.
 */
#include <algorithm>
#include <cmath>
#include <functional>

#include "base/Math.h"
#include "battle/characters/CharacterOrientation.h"
#include "battle/skills/BaseAttack.h"
#include "battle/skills/ProjectileKinds.h"
#include "battle/skills/Weapon.h"
#include "platform/engine/Templates.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/battle/WeaponFixture.h"

using namespace Ostrelvane;
using namespace BattleTest;

namespace {

class ProjectileTest : public WeaponFixture {
 protected:
  // An instance of the template set up by hand, far from every fighter unless moved.
  template <typename T = Projectile>
  T* Lend(const std::string& path, Engine::Vector3 at = {20, 20, 0}, Engine::Vector3 direction = {1, 0, 0},
          float speed = 0) {
    // Lent rather than instantiated, so an instance freed earlier comes back with whatever these
    // setters do not overwrite, such as its size.
    Engine::GameObject* go = pools.GetPooledGameObject(PoolObjectType::Projectile, path);
    EXPECT_NE(go, nullptr) << path;
    auto* p = go != nullptr ? go->GetComponent<T>() : nullptr;
    EXPECT_NE(p, nullptr) << path;
    // ASSERT cannot be used in a function that returns a value, so the failures are recorded with
    // EXPECT and the function leaves by hand.
    if (p == nullptr) return nullptr;
    p->SetOwner(&shooter->GetGameObject());
    p->SetDirection(direction, Math::LookAt2D({direction.x, direction.y}, 0), true);
    p->SetSpeed(speed);
    p->SetPosition(at);
    return p;
  }
  static bool Active(const Engine::Component* c) { return c->GetGameObject().ActiveSelf(); }
};

// Headings in whole degrees, ascending. Rounding lets the tests compare exact lists despite float
// error, and sorting makes the order in which the pool lists its projectiles irrelevant.
std::vector<float> SortedAngles(const std::vector<Projectile*>& flying) {
  std::vector<float> a;
  a.reserve(flying.size());
  for (const Projectile* p : flying)
    a.push_back(std::round(std::atan2(p->direction().y, p->direction().x) * Engine::Mathf::RAD2DEG));
  std::sort(a.begin(), a.end());
  return a;
}

}  // namespace

TEST_F(ProjectileTest, SpreadFansEvenlyAndOneGoesStraight) {
  SpreadShoot spread;
  spread.Initialize(shooter);
  auto info = Info("Projectile_EnergyBall", SkillAttackType::Spread, 0);
  // Five shots share 60 degrees centred on the aim: the step is 60 / (5 - 1) = 15, from -30 to 30.
  info->attackPerCount = 5;
  info->attackAngle = 60;
  spread.Shoot({}, {1, 0, 0}, info);
  EXPECT_EQ(SortedAngles(Flying("Projectile_EnergyBall")), (std::vector<float>{-30, -15, 0, 15, 30}));

  // Frees the first volley, so that the list below holds the second one alone.
  for (Projectile* p : Flying("Projectile_EnergyBall")) p->GetGameObject().SetActive(false);
  // An even step of angle / (count - 1) has no value for one shot. It takes the aim itself, here
  // straight up at 90 degrees, even though the angle is still 60.
  info->attackPerCount = 1;
  spread.Shoot({}, {0, 1, 0}, info);
  EXPECT_EQ(SortedAngles(Flying("Projectile_EnergyBall")), std::vector<float>{90});
}

TEST_F(ProjectileTest, BasicShootSpacesItsProjectiles) {
  BasicShoot basic;
  basic.Initialize(shooter);
  auto info = Info("Projectile_EnergyBall", SkillAttackType::Basic, 0);
  info->attackPerCount = 3;
  info->attackPerInterval = 0.2f;
  basic.Shoot({}, {1, 0, 0}, info);
  // Frame counts at 60 per second: 0.2 s is 12 frames.
  const std::pair<int, int> expected[] = {{0, 1}, {11, 1}, {13, 2}, {23, 2}, {25, 3}, {60, 3}};
  // The table holds absolute frames, so each step covers the difference from the previous row. The
  // first shot leaves inside `Shoot`, before any frame; the others are due at frames 12 and 24 and
  // are checked one frame to either side. Frame 60 shows that no fourth follows.
  int frame = 0;
  for (const auto& [at, lent] : expected) {
    driver.Step(at - frame);
    frame = at;
    EXPECT_EQ(pools.Lent("Projectile_EnergyBall"), lent) << "frame " << at;
  }
}

TEST_F(ProjectileTest, LeftFacingSwingIsMirroredAndFollowsItsOwner) {
  shooter->orientation()->FaceDirectionX(-1);
  MeleeAttack melee;
  // Both offsets are equal, so the result does not depend on which one a left-facing owner uses.
  melee._spawnOffset = {1, 0, 0};
  melee._flipSpawnOffset = {1, 0, 0};
  melee.Initialize(shooter);
  auto info = Info("Projectile_Swing", SkillAttackType::Melee, 0);
  // The range becomes the swing's scale. A swing turned by 180 degrees and flipped on y is a
  // mirror image on x, hence the expected (2, -2, 1).
  info->attackRange = 2;
  melee.Shoot({}, {-1, 0, 0}, info);
  Engine::GameObject* swing = melee.swing();
  ASSERT_NE(swing, nullptr);
  EXPECT_EQ(swing->GetTransform().LocalScale(), (Engine::Vector3{2, -2, 1}));
  driver.Step(1);
  const Engine::Vector3 offset = swing->GetTransform().Position() - shooter->position();
  // Moves the owner through its body. The swing must keep the offset measured before the move, so
  // it follows the owner instead of staying where it was spawned.
  shooter->GetComponent<Physics::Rigidbody2D>()->SetPosition({-3, 1});
  driver.Step(3);
  const Engine::Vector3 after = swing->GetTransform().Position() - shooter->position();
  EXPECT_NEAR(after.x, offset.x, 1e-3f);
  EXPECT_NEAR(after.y, offset.y, 1e-3f);
}

TEST_F(ProjectileTest, ParabolaBlastHitsEachDummyInRangeOnceAndShowsZeroAndMiss) {
  // The blast has a radius of 3 round (5, 0). Missed is sqrt(1.5² + 1²) = 1.8 away and inside;
  // Outside is 4 away.
  TestFighter* landing = Dummy("Landing", {5, 0});
  TestFighter* missed = Dummy("Missed", {6.5f, 1});
  TestFighter* outside = Dummy("Outside", {9, 0});
  // Two results that take no health but must still be shown: a failed hit roll gives "miss" and a
  // damage of 0 gives "0". The exact one-element lists below also prove that each fighter was
  // struck once.
  missed->hits = false;
  shooter->damageOverride = 0;
  brain->target = &landing->GetGameObject();
  ParabolaShoot parabola;
  parabola.Initialize(shooter);
  auto info = Info("Projectile_Parabola", SkillAttackType::Parabola, 1);
  info->projectileInfo->subEffectPath = "Explosion_Small";
  info->projectileInfo->subEffectRange = 3;
  info->skillIInfo->damageRate = 1;
  driver.Step(2);
  // Position and direction are left at zero: the landing point comes from the brain's target.
  parabola.Shoot({}, {}, info);
  StepSeconds(1.5f);
  EXPECT_EQ(Texts(*landing), std::vector<std::string>{"0"});
  EXPECT_EQ(Texts(*missed), std::vector<std::string>{"miss"});
  EXPECT_TRUE(Texts(*outside).empty());
  EXPECT_TRUE(Flying("Projectile_Parabola").empty());
}

TEST_F(ProjectileTest, LimitDistanceEndsJustPastTheLimit) {
  Projectile* p = Lend("Projectile_EnergyBall");
  p->SetLimitDistance(5);
  p->SetLimitDistance(0);
  p->SetLimitDistance(-1);
  EXPECT_EQ(p->limitDistance(), 5) << "a limit of 0 or less keeps the earlier one";
  // The flight began at x = 20, so this is exactly 5 away and not yet over the limit. At 25.01 the
  // distance exceeds it and the projectile ends.
  p->rigidBody()->SetPosition({25, 20});
  driver.Step(3);
  EXPECT_TRUE(Active(p)) << "exactly at the limit it flies on";
  p->rigidBody()->SetPosition({25.01f, 20});
  driver.Step(3);
  EXPECT_FALSE(Active(p));
}

TEST_F(ProjectileTest, PathModeEndsAtItsDestinationNeverPast) {
  // On a path the speed is the share of the whole way covered per second, not units per second: 4
  // units at speed 2 take 1 / 2 = 0.5 s.
  Projectile* p = Lend("Projectile_Path", {20, 20, 0}, {1, 0, 0}, 2);
  p->SetTarget(Engine::Vector3{24, 20, 0});
  float maxX = 0;
  int frames = 0;
  // The frame cap makes a projectile that does not end fail the time check instead of hanging the
  // test. The furthest x is taken after every frame, so an overshoot that is corrected later would
  // still show.
  while (Active(p) && frames < 120) {
    driver.Step(1);
    ++frames;
    maxX = std::max(maxX, p->GetTransform().Position().x);
  }
  EXPECT_NEAR(frames / 60.0f, 0.5f, 0.05f);
  EXPECT_LE(maxX, 24.001f);
}

TEST_F(ProjectileTest, OwnersDeathLeavesAPathToItsPooledLifetime) {
  Projectile* p = Lend("Projectile_Path", {20, 20, 0}, {1, 0, 0}, 0.2f);
  p->SetTarget(Engine::Vector3{24, 20, 0});
  // The path would take 1 / 0.2 = 5 s and this lifetime is 10 s. Neither is over at 0.4 s, so the
  // end seen there follows from the owner's death at 0.3 s.
  p->StartDeactivate(10, false, nullptr);
  StepSeconds(0.3f);
  ASSERT_TRUE(Active(p));
  shooter->condition->ChangeState(Character::Conditions::Dead);
  StepSeconds(0.1f);
  EXPECT_FALSE(Active(p)) << "the five-second path ends with its lifetime, not its end";
}

TEST_F(ProjectileTest, SizeZeroIsOneAndASizeComesBackOnReuse) {
  Projectile* p = Lend("Projectile_EnergyBall");
  // A size of 0 counts as 1, so the projectile does not shrink to nothing.
  p->SetSize(0);
  EXPECT_EQ(p->GetTransform().LocalScale(), (Engine::Vector3{1, 1, 1}));
  p->SetSize(2);
  p->GetGameObject().SetActive(false);
  // `Lend` sets no size, and the scale of 2 survives the trip through the pool. Code that reuses
  // an instance and needs another size must set it.
  Projectile* again = Lend("Projectile_EnergyBall");
  EXPECT_EQ(again, p) << "the pool lends its first free instance";
  EXPECT_EQ(again->GetTransform().LocalScale(), (Engine::Vector3{2, 2, 1}));
}

TEST_F(ProjectileTest, ContactsSpareProjectileIgnoringTargetsAndCancelOpposingShots) {
  TestFighter* ghost = Dummy("Ghost", {3, 0});
  ghost->_ignoreProjectileAttack = true;
  // At speed 10 it covers 5 units in half a second, from 1.2 to about 6.2, passing the ghost at x
  // = 3 on the way.
  Projectile* through = Lend("Projectile_EnergyBall", {1.2f, 0, 0}, {1, 0, 0}, 10);
  through->SetInfo(Info("Projectile_EnergyBall", SkillAttackType::Basic));
  // Flies at y = 5, clear of the ghost, into an enemy bullet standing 1 unit ahead. At speed 5
  // they meet within 0.2 s, and both must end.
  Projectile* mine = Lend("Projectile_EnergyBall", {8, 5, 0}, {1, 0, 0}, 5);
  Engine::GameObject* theirs = pools.GetPooledGameObject(PoolObjectType::Projectile, "EnemyBullet");
  ASSERT_NE(theirs, nullptr);
  theirs->GetComponent<Projectile>()->SetPosition({9, 5, 0});
  theirs->GetComponent<Projectile>()->SetSpeed(0);
  StepSeconds(0.5f);
  EXPECT_EQ(Lost(*ghost), 0);
  EXPECT_TRUE(Active(through)) << "a target that ignores projectiles does not end them";
  EXPECT_GT(through->GetTransform().Position().x, 3.5f);
  EXPECT_FALSE(Active(mine));
  EXPECT_FALSE(theirs->ActiveSelf());
}

TEST_F(ProjectileTest, MisusedSettersChangeNothingAndSayWhy) {
  LogCounter log("PROJECTILE");
  Projectile* box = Lend("Projectile_Swing");
  box->SetCollisionRadius(2);
  box->SetCollisionRadius(3);
  EXPECT_EQ(log.count(), 1) << "a non-circle collider is reported once";
  Projectile* ball = Lend("Projectile_EnergyBall");
  TestFighter* dummy = Dummy("Dummy", {-5, -5});
  driver.Step(1);
  // `Lend` gives the projectile no attack info, so the hit is refused: it returns false, takes no
  // health and logs one message, bringing the count from 1 to 2.
  EXPECT_FALSE(ball->OnDamage(*dummy->collider(), "", "")) << "no attack info with a skill part";
  EXPECT_EQ(Lost(*dummy), 0);
  EXPECT_EQ(log.count(), 2);
}

TEST_F(ProjectileTest, KindsFollowTheirOwnRules) {
  struct Case {
    const char* name;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"bounce: back inside the view with jitter, not again on x within 0.1 s",
       [&] {
         auto* p = Lend<BoundProjectile>("Projectile_Bound", {9, 0, 0});
         p->Initialize(&cameras, &shooter->GetGameObject(), "", "");
         p->Shoot(1, 0, 0.01f, {1, 0.2f}, 1, 0);
         driver.Step(2);
         EXPECT_LT(p->direction().x, 0) << "right of the box: x turns to -|x| plus jitter";
         // Moved to the other side two frames after the first bounce, well inside the 0.1 s wait,
         // so x keeps its sign although the projectile is outside the view. Once the wait has
         // passed it turns to positive.
         p->rigidBody()->SetPosition({-9, 0});
         driver.Step(2);
         EXPECT_LT(p->direction().x, 0) << "within 0.1 s the x bounce waits";
         StepSeconds(0.15f);
         EXPECT_GT(p->direction().x, 0);
       }},
      {"chain: re-aims on contacts 1 and 2, ends on contact 3",
       [&] {
         TestFighter* a = Dummy("A", {3, 10});
         Dummy("B", {5, 10});
         TestFighter* c = Dummy("C", {7, 10});
         auto* p = Lend<ChainProjectile>("Projectile_Chain", {a->position().x, a->position().y, 0});
         p->SetAttackCount(3);
         // Contacts are reported by hand and no frame passes between them, so the projectile stays
         // at A's place while its direction changes. The third contact reaches the attack count of
         // 3 and ends it.
         p->ContactingTarget();
         EXPECT_TRUE(Active(p));
         p->ContactingTarget();
         EXPECT_TRUE(Active(p));
         // A positive product means that the direction points to the same side on x as C.
         EXPECT_GT((c->position() - p->GetTransform().Position()).x * p->direction().x, 0)
             << "aims at the third";
         p->ContactingTarget();
         EXPECT_FALSE(Active(p));
       }},
      {"snake: chases 0.75 s, swings back 0.35 s, repeats",
       [&] {
         TestFighter* prey = Dummy("Prey", {10, 45});
         // Nearly at rest, so that turning is almost all it does and the angle to the prey hardly
         // changes.
         auto* p = Lend<SnakeMovingProjectile>("Projectile_Snake", {0, 50, 0}, {1, 0, 0}, 0.01f);
         p->SetRotateSpeed(360);
         std::vector<std::pair<bool, int>> runs;  // (toward the prey, frames)
         for (int f = 0; f < 240; ++f) {
           driver.Step(1);
           const Engine::Vector3 right = p->GetTransform().Right();
           const Engine::Vector3 toPrey = (prey->position() - p->GetTransform().Position()).Normalized();
           // The dot product of two unit vectors is the cosine of the angle between them; above
           // 0.999 they are within about 2.6 degrees.
           const bool chasing = right.x * toPrey.x + right.y * toPrey.y > 0.999f;
           // Packs the frames into runs: a change of state opens a new run, otherwise the last one
           // grows by a frame.
           if (runs.empty() || runs.back().first != chasing)
             runs.emplace_back(chasing, 1);
           else
             ++runs.back().second;
         }
         ASSERT_GE(runs.size(), 4u);
         // The first and last runs are cut short by the start and the end of the recording, so
         // they are not measured. At least four runs leave one complete run of each kind.
         for (size_t i = 1; i + 1 < runs.size(); ++i)
           EXPECT_NEAR(runs[i].second / 60.0f, runs[i].first ? 0.75f : 0.35f, 0.05f) << "run " << i;
       }},
      {"split: two children 45 degrees apart, only through a weapon",
       [&] {
         auto info = Info("Projectile_Split", SkillAttackType::Basic, 0);
         info->projectileInfo->subEffectPath = "Projectile_EnergyBall";
         info->projectileInfo->destroyAttackCount = 2;
         Engine::GameObject* gun = Engine::Templates::Instantiate("Weapon_Gun");
         ASSERT_NE(gun, nullptr);
         auto* weapon = gun->GetComponent<ProjectileWeapon>();
         weapon->SetOwner(shooter);
         weapon->Initialize(info);
         // Fired through the weapon, which gives the projectile something to spawn its children
         // with when it makes contact.
         weapon->SpawnProjectile({20, 20, 0}, {1, 0, 0}, *info->projectileInfo, nullptr);
         std::vector<Projectile*> splits = Flying("Projectile_Split");
         ASSERT_EQ(splits.size(), 1u);
         splits[0]->ContactingTarget();
         EXPECT_FALSE(Active(splits[0]));
         const std::vector<Projectile*> children = Flying("Projectile_EnergyBall");
         ASSERT_EQ(children.size(), 2u);
         // The difference is taken without its sign, because the order of the two children is not
         // fixed.
         EXPECT_NEAR(std::fabs(AngleOf(children[0]->direction()) - AngleOf(children[1]->direction())), 45,
                     1e-3f);
         // Clears the weapon's children, so that the empty list at the end speaks for the
         // pattern's shot alone.
         for (Projectile* p : Flying("Projectile_EnergyBall")) p->GetGameObject().SetActive(false);
         BasicShoot pattern;
         pattern.Initialize(shooter);
         pattern.Shoot({}, {1, 0, 0}, info);
         splits = Flying("Projectile_Split");
         ASSERT_EQ(splits.size(), 1u);
         splits[0]->ContactingTarget();
         EXPECT_TRUE(Flying("Projectile_EnergyBall").empty()) << "a pattern gives no weapon: no split";
       }},
      {"laser: first hit after 0.3 s, then 0.1 s on and its interval off",
       [&] {
         auto* p = Lend<LaserProjectile>("Projectile_DestructionBeam");
         p->StartAttack(0.3f);
         // The first window opens at 0.3 s, frame 18, and lasts 6 frames: off at 15, on at 21, off
         // again at 27. The next one opens after frame 35 and by frame 39.
         const std::pair<int, bool> expected[] = {
             {15, false}, {21, true}, {27, false}, {35, false}, {39, true}};
         int frame = 0;
         for (const auto& [at, on] : expected) {
           driver.Step(at - frame);
           frame = at;
           EXPECT_EQ(p->collider()->Enabled(), on) << "frame " << at;
         }
       }},
      {"parabola: collider off, called back with its destination after 1 s",
       [&] {
         // As on a path, speed 1 means 1 / 1 = 1 s for the whole flight, whatever the distance.
         auto* p = Lend<ParabolaProjectile>("Projectile_Parabola", {20, 20, 0}, {1, 0, 0}, 1);
         p->SetTarget(Engine::Vector3{23, 20, 0});
         Engine::Vector3 landed{};
         int calledAt = -1;
         int frame = 0;
         // The callback takes `frame` by reference, so it notes the frame in which it is called;
         // -1 means not yet. The loop ends on the call or after 90 frames.
         p->SetDeactivateCallback([&](Engine::Vector3 at) {
           landed = at;
           calledAt = frame;
         });
         EXPECT_FALSE(p->collider()->Enabled());
         for (; frame < 90 && calledAt < 0; ++frame) driver.Step(1);
         EXPECT_NEAR(calledAt / 60.0f, 1.0f, 0.05f);
         EXPECT_EQ(landed, (Engine::Vector3{23, 20, 0}));
         EXPECT_FALSE(Active(p));
       }},
  };
  // These cases share one world and its pools, in order. They keep apart by place, and the split
  // case counts every flying energy ball, so a case added before it must not leave any in the air.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.run();
  }
}

TEST_F(ProjectileTest, ALobbedShotOfAPatternThatIsGoneLandsHarmlessly) {
  TestFighter* landing = Dummy("Landing", {5, 0});
  brain->target = &landing->GetGameObject();
  auto info = Info("Projectile_Parabola", SkillAttackType::Parabola, 1);
  info->projectileInfo->subEffectPath = "Explosion_Small";
  info->projectileInfo->subEffectRange = 3;
  driver.Step(2);
  {
    // The pattern is destroyed at the end of this block, 0.1 s into the flight, so the landing
    // must not reach back into it. The shot still ends, but there is no blast, although the target
    // stands on the landing point.
    ParabolaShoot parabola;
    parabola.Initialize(shooter);
    parabola.Shoot({}, {}, info);
    driver.Step(6);
  }
  StepSeconds(1.5f);
  EXPECT_EQ(Lost(*landing), 0);
  EXPECT_TRUE(Texts(*landing).empty());
  EXPECT_TRUE(Flying("Projectile_Parabola").empty());
}
