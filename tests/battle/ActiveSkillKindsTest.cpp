// The radio strike, the drone, the turrets and the drop laser over the real level, player,
// enemies and templates.
#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/characters/AttackInfo.h"
#include "battle/characters/BattleClock.h"
#include "battle/characters/PartnerCharacter.h"
#include "battle/skills/CarpetBombingSkill.h"
#include "battle/skills/DroneSkill.h"
#include "battle/skills/DropLaserSkill.h"
#include "battle/skills/ObjectPooler.h"
#include "battle/skills/SkillObjects.h"
#include "battle/skills/TurretSkill.h"
#include "platform/animation/SpriteLibrary.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "tests/battle/LoadoutFixture.h"

namespace BattleTest {
namespace {

using namespace Ostrelvane;

class ActiveSkillKindsTest : public SkillFixture {
 protected:
  // The row of that type and level with the test's changes, acquired by the holder.
  template <typename T, typename Change>
  T* GrantChanged(SkillType type, int32_t level, Change change) {
    _rows.push_back(
        std::make_unique<Data::Skill::ActiveSkillInfo>(*model->skill.GetActiveSkillInfo(type, level)));
    change(*_rows.back());
    Holder().AcquiredActiveSkills(_rows.back().get());
    return dynamic_cast<T*>(Holder().GetActiveSkill(type));
  }
  // An enemy the on-screen searches find.
  Character* OnScreen(Engine::Vector3 offset) {
    Character* e = Dummy(offset);
    if (e != nullptr) world->AddScreenTarget(e);
    return e;
  }
  static float Flat(Engine::Vector3 a, Engine::Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

  std::vector<std::unique_ptr<Data::Skill::ActiveSkillInfo>> _rows;  // outlive the holder's skills
};

// The radio's end comes once per use, after the radio hid itself; then the row's count of missiles
// falls attackPerInterval apart, each landing within range of where the player stood at its launch.
TEST_F(ActiveSkillKindsTest, CarpetBombingRadioEndsOnceThenBombsFallWithinRangeOfThePlayer) {
  auto* skill = Grant<CarpetBombingSkill>(SkillType::SKILL_ACTIVE_FROG_BOMB, 3);
  ASSERT_NE(skill, nullptr);
  ASSERT_TRUE(Appeared(*skill));
  ASSERT_NE(skill->walkieTalkie(), nullptr);
  const Data::Skill::ActiveSkillInfo& row = *skill->activeSkillInfo();
  ASSERT_EQ(row.attackPerCount, 4);
  skill->UseSkill(nullptr);
  EXPECT_TRUE(skill->walkieTalkie()->GetGameObject().ActiveSelf()) << "shown for the call";
  ASSERT_TRUE(driver.StepUntil([&] { return skill->radioEnds() == 1; }, 120));
  EXPECT_FALSE(skill->walkieTalkie()->GetGameObject().ActiveSelf());
  EXPECT_TRUE(skill->drops().empty()) << "nothing falls before the call ends";
  std::vector<float> launched;
  driver.StepUntil(
      [&] {
        while (launched.size() < skill->drops().size()) launched.push_back(BattleClock::Now());
        return launched.size() == 4;
      },
      120);
  ASSERT_EQ(launched.size(), 4u);
  for (size_t i = 1; i < launched.size(); ++i)
    EXPECT_NEAR(launched[i] - launched[i - 1], row.attackPerInterval, 0.02f);
  for (const CarpetBombingSkill::Drop& d : skill->drops())
    EXPECT_LE(Flat(d.at, d.from), skill->activeSkillInfo()->range);
  StepSeconds(0.7f);
  EXPECT_EQ(skill->bursts().size(), 4u) << "each missile lands half a second after its launch";
  EXPECT_FALSE(skill->active);
  EXPECT_EQ(skill->radioEnds(), 1);
}

// A target inside two overlapping blasts is hurt by both; a blast with nothing in reach hurts none.
TEST_F(ActiveSkillKindsTest, CarpetBombingOverlappingBlastsBothHurt) {
  auto* skill = Grant<CarpetBombingSkill>(SkillType::SKILL_ACTIVE_FROG_BOMB, 1);
  ASSERT_NE(skill, nullptr);
  Character* enemy = Dummy({3, 0, 0});
  ASSERT_NE(enemy, nullptr);
  driver.Step();
  const Engine::Vector3 at = enemy->colliderPosition();
  const float reach = skill->activeSkillInfo()->subRange;
  skill->OnHit(at + Engine::Vector3{reach * 0.5f, 0, 0});
  const float once = Lost(*enemy);
  EXPECT_GT(once, 0);
  skill->OnHit(at - Engine::Vector3{reach * 0.5f, 0, 0});
  EXPECT_GT(Lost(*enemy), once * 1.5f) << "the second blast hurt again";
  skill->OnHit(at + Engine::Vector3{reach + 5, 0, 0});
  EXPECT_EQ(skill->bursts().back(), 0);
}

// A strike without a partner to call it ends at once, so the skill comes round again.
TEST_F(ActiveSkillKindsTest, CarpetBombingWithoutAPartnerEnds) {
  CarpetBombingSkill skill;  // no skill tables: no partner
  skill.Initialize(player, model->skill.GetActiveSkillInfo(SkillType::SKILL_ACTIVE_FROG_BOMB, 1));
  skill.UseSkill(nullptr);
  driver.Step(2);
  EXPECT_FALSE(skill.active);
  EXPECT_GT(skill.startCoolTime, 0) << "the cooldown runs from the stop";
  EXPECT_EQ(skill.radioEnds(), 0);
}

// A volley of 4 missiles 0.5 s apart is the use: the life time is 2 s; with no enemy on screen the
// missiles burst round the player, over the skill's size.
TEST_F(ActiveSkillKindsTest, DroneVolleyOfFourLastsTwoSecondsAndBurstsOverItsSize) {
  auto* skill = GrantChanged<DroneSkill>(SkillType::SKILL_ACTIVE_FAIRY, 1, [](auto& row) {
    row.attackPerCount = 4;
    row.attackInterval = 0.5f;
  });
  ASSERT_NE(skill, nullptr);
  EXPECT_FLOAT_EQ(skill->lifeTime, 2);
  EXPECT_FLOAT_EQ(skill->activeSkillInfo()->lifeTime, 2) << "the battle's row says so too";
  EXPECT_FLOAT_EQ(model->skill.GetActiveSkillInfo(SkillType::SKILL_ACTIVE_FAIRY, 1)->lifeTime, 8)
      << "the game's table is untouched";
  ASSERT_TRUE(Appeared(*skill));
  DroneController* drone = skill->droneController();
  ASSERT_NE(drone, nullptr);
  const float begin = BattleClock::Now();
  skill->UseSkill(nullptr);
  ASSERT_TRUE(driver.StepUntil([&] { return !skill->active; }, 60 * 4));
  EXPECT_NEAR(BattleClock::Now() - begin, 2, 0.05f);
  ASSERT_EQ(drone->launches().size(), 4u);
  for (size_t i = 1; i < 4; ++i) EXPECT_NEAR(drone->launches()[i] - drone->launches()[i - 1], 0.5f, 0.02f);
  EXPECT_FLOAT_EQ(drone->size(), skill->size());
  StepSeconds(1.1f);
  ASSERT_EQ(drone->bursts().size(), 4u);
  for (const DroneController::Burst& b : drone->bursts())
    EXPECT_LE(Flat(b.at, player->colliderPosition()), 0.7f + 0.3f) << "round the player";
}

// The missiles fly on real time: bursts still come while the game is paused; an enemy on screen is
// hit by them.
TEST_F(ActiveSkillKindsTest, DroneBurstsAfterItsFlightEvenWhilePaused) {
  auto* skill = Grant<DroneSkill>(SkillType::SKILL_ACTIVE_FAIRY, 4);
  ASSERT_NE(skill, nullptr);
  ASSERT_TRUE(Appeared(*skill));
  Character* enemy = OnScreen({1.5f, 0.5f, 0});
  ASSERT_NE(enemy, nullptr);
  driver.Step();
  skill->UseSkill(nullptr);
  DroneController* drone = skill->droneController();
  ASSERT_NE(drone, nullptr);
  ASSERT_EQ(drone->launches().size(), 1u);
  const Engine::Vector3 aim = enemy->colliderPosition();
  Engine::Time::SetTimeScale(0);
  const float paused = BattleClock::Now();
  ASSERT_TRUE(driver.StepUntil([&] { return !drone->bursts().empty(); }, 90));
  EXPECT_FLOAT_EQ(BattleClock::Now(), paused) << "no game time passed";
  EXPECT_LE(Flat(drone->bursts()[0].at, aim), 0.7f + 1e-3f) << "round the enemy";
  EXPECT_GT(Lost(*enemy), 0);
  EXPECT_EQ(drone->launches().size(), 1u) << "the volley itself waits on game time";
}

// The awakening swaps the partner's look and builds the awakened pools; removing the skill stops its
// targeting before the partner goes, so the frames after read nothing destroyed.
TEST_F(ActiveSkillKindsTest, DroneAwakeningSwapsItsLookAndRemovalLeavesNothingRunning) {
  auto* skill = Grant<DroneSkill>(SkillType::SKILL_ACTIVE_FAIRY, 3);
  ASSERT_NE(skill, nullptr);
  ASSERT_TRUE(Appeared(*skill));
  ObjectPooler* before = skill->droneController()->missilePool();
  Grant<DroneSkill>(SkillType::SKILL_ACTIVE_FAIRY, 4);
  const auto* library = skill->partnerCharacter()->GetComponent<Animation::SpriteLibrary>();
  ASSERT_NE(library, nullptr);
  ASSERT_NE(library->LibraryAsset(), nullptr);
  EXPECT_EQ(library->LibraryAsset()->Name(), DroneSkill::AWAKE_SPRITE_LIBRARY);
  ASSERT_NE(skill->droneController()->missilePool(), before);
  EXPECT_EQ(skill->droneController()->missilePool()->_gameObjectToPool, "Skill_FairyMissile_Awake");
  skill->UseSkill(nullptr);
  driver.Step();
  Holder().RemoveSkill(SkillType::SKILL_ACTIVE_FAIRY);
  driver.Step(90);
  EXPECT_EQ(player->GetPartner(SkillType::SKILL_ACTIVE_FAIRY), nullptr);
}

// Two turrets stand at 0 and 180 degrees one unit off, fire at most once per interval and leave after
// their lifetime; the skill ends its use at once.
TEST_F(ActiveSkillKindsTest, TurretsStandRoundThePlayerFireOncePerIntervalAndLeave) {
  auto* skill = GrantChanged<TurretSkill>(SkillType::SKILL_ACTIVE_NECROMANCER, 1, [](auto& row) {
    row.attackPerInterval = 0.5f;
    row.lifeTime = 3;
  });
  ASSERT_NE(skill, nullptr);
  ASSERT_TRUE(Appeared(*skill));
  ASSERT_EQ(skill->activeSkillInfo()->parentCount, 2);
  Character* enemy = OnScreen({3, 0.5f, 0});
  ASSERT_NE(enemy, nullptr);
  driver.Step();
  const Engine::Vector3 centre = player->GetTransform().Position();
  skill->UseSkill(nullptr);
  EXPECT_FALSE(skill->active) << "the turrets live on their own";
  const std::vector<Turret*> ring = skill->turrets();
  ASSERT_EQ(ring.size(), 2u);
  const float angles[] = {0, 180};
  for (size_t i = 0; i < 2; ++i) {
    const Engine::Vector3 off = ring[i]->GetTransform().Position() - centre;
    EXPECT_NEAR(std::hypot(off.x, off.y), 1, 1e-3f);
    const float deg = std::atan2(off.y, off.x) * Engine::Mathf::RAD2DEG;
    EXPECT_NEAR(std::remainder(deg - angles[i], 360.0f), 0, 1e-2f);
  }
  const auto* look = ring[0]->_spriteLibrary.Get();
  ASSERT_TRUE(look != nullptr && look->LibraryAsset() != nullptr);
  EXPECT_EQ(look->LibraryAsset()->Name(), skill->activeSkillInfo()->objectName);
  const float deployed = BattleClock::Now();
  StepSeconds(3.2f);
  for (Turret* t : ring) {
    ASSERT_GE(t->shots().size(), 2u);
    EXPECT_GT(t->shots().front() - deployed, 0.4f + 0.5f) << "armed after appearing, then an interval";
    for (size_t i = 1; i < t->shots().size(); ++i) EXPECT_GT(t->shots()[i] - t->shots()[i - 1], 0.5f);
  }
  EXPECT_GT(Lost(*enemy), 0);
  StepSeconds(0.5f);
  for (Turret* t : ring) EXPECT_FALSE(t->GetGameObject().ActiveSelf()) << "gone after the disappear";
  // The next use's turrets wear the look read at the first, not a copy read again.
  skill->UseSkill(nullptr);
  for (Turret* t : skill->turrets()) {
    ASSERT_NE(t->_spriteLibrary.Get(), nullptr);
    EXPECT_EQ(t->_spriteLibrary->LibraryAsset(), look->LibraryAsset());
  }
}

// An appear longer than the lifetime leaves a turret that never fires but still goes; a range of 25
// scales the ring to 1.
TEST_F(ActiveSkillKindsTest, TurretWhoseAppearOutlastsItsLifeNeverFiresAndARangeOf25ScalesItsRingTo1) {
  auto* skill = GrantChanged<TurretSkill>(SkillType::SKILL_ACTIVE_NECROMANCER, 1, [](auto& row) {
    row.lifeTime = 0.2f;  // the appear clip takes 0.4 s
    row.range = 25;
  });
  ASSERT_NE(skill, nullptr);
  ASSERT_TRUE(Appeared(*skill));
  ASSERT_FLOAT_EQ(skill->attackInfo()->attackRange, 25);
  ASSERT_NE(OnScreen({2, 0, 0}), nullptr);
  skill->UseSkill(nullptr);
  const std::vector<Turret*> ring = skill->turrets();
  ASSERT_EQ(ring.size(), 2u);
  const Engine::GameObject* indicator = ring[0]->_rangeIndicator.Get();
  ASSERT_NE(indicator, nullptr);
  EXPECT_NEAR(indicator->GetTransform().LocalScale().x, 1, 1e-5f);
  StepSeconds(1.5f);
  for (Turret* t : ring) {
    EXPECT_TRUE(t->shots().empty());
    EXPECT_FALSE(t->GetGameObject().ActiveSelf());
  }
}

// The rotating turret shows its barrel once it has appeared, fires as the base turret does and
// turns its barrel toward what it shoots.
TEST_F(ActiveSkillKindsTest, RotatingTurretArmsAfterAppearingAndTurnsItsBarrelToItsTarget) {
  auto* skill = GrantChanged<TurretSkill>(SkillType::SKILL_ACTIVE_NECROMANCER, 1, [](auto& row) {
    row.attackPerInterval = 0.3f;
    row.rotateSpeed = 8;
  });
  ASSERT_NE(skill, nullptr);
  Character* enemy = OnScreen({0, 3, 0});
  ASSERT_NE(enemy, nullptr);
  Engine::GameObject* go = Engine::Templates::Instantiate("RotatingTurret");
  ASSERT_NE(go, nullptr);
  auto* turret = go->GetComponent<RotatingTurret>();
  ASSERT_NE(turret, nullptr);
  turret->Initialize(player, skill->attackInfo(), 3, skill->projectilePooler());
  turret->SetDeployPosition(player->GetTransform().Position());
  turret->StartDeploy();
  driver.Step();
  EXPECT_FALSE(turret->_gunBarrel->ActiveSelf()) << "hidden while appearing";
  StepSeconds(0.5f);
  EXPECT_TRUE(turret->attackStart());
  EXPECT_TRUE(turret->_gunBarrel->ActiveSelf());
  StepSeconds(1.5f);
  EXPECT_FALSE(turret->shots().empty());
  EXPECT_NEAR(turret->aimAngle(), 90, 15);
  EXPECT_NEAR(turret->barrelAngle(), turret->aimAngle(), 5) << "turned toward it";
  Engine::Destroy(go);
}

// A row copy naming the curtain and the orbiter, as the tests and the bench hand these kinds over.
class DropLaserTest : public ActiveSkillKindsTest {
 protected:
  Data::Skill::ActiveSkillInfo Row(int32_t level) const {
    Data::Skill::ActiveSkillInfo row =
        *model->skill.GetActiveSkillInfo(SkillType::SKILL_ACTIVE_LIGHTNING, level);
    row.type = SkillType::NONE;
    row.objectName = level > 3 ? "DropLaserAwake" : "DropLaser";
    row.moveSpeed = 1;
    row.range = 2;
    row.lifeTime = 1.5f;
    row.attackPerCount = 3;
    row.attackInterval = 0.25f;
    row.rotateSpeed = 180;
    return row;
  }
};

// Two curtains start 3 above and below the player, drift apart at 1.5 x the speed with their beams
// sweeping across, hurt what the beams touch, and the use ends after the life time.
TEST_F(DropLaserTest, CurtainsDriftApartSweepingTheirBeamsAndTheUseEnds) {
  const Data::Skill::ActiveSkillInfo row = Row(1);
  DropLaserSkill skill;
  skill.Initialize(player, &row);
  Character* enemy = Dummy({0, 4.5f, 0});
  ASSERT_NE(enemy, nullptr);
  const Engine::Vector3 centre = player->GetTransform().Position();
  skill.UseSkill(nullptr);
  const std::vector<DropLaser*> curtains = skill.dropLasers();
  ASSERT_EQ(curtains.size(), 2u);
  EXPECT_NEAR(curtains[0]->GetTransform().Position().y - centre.y, -3, 1e-4f);
  EXPECT_NEAR(curtains[1]->GetTransform().Position().y - centre.y, 3, 1e-4f);
  EXPECT_EQ(curtains[0]->moveDirY(), 1);
  EXPECT_EQ(curtains[1]->moveDirY(), -1);
  EXPECT_FLOAT_EQ(curtains[0]->speedY(), 1.5f * skill.moveSpeed());
  StepSeconds(1);
  const Engine::Vector3 left = curtains[1]->_laserLeft->GetTransform().LocalPosition();
  EXPECT_NEAR(left.y, -1.5f, 0.05f) << "the second drifts down";
  EXPECT_NEAR(left.x, skill.attackRange(), 0.1f) << "across after 1 s";
  ASSERT_TRUE(driver.StepUntil([&] { return !skill.active; }, 120));
  StepSeconds(0.4f);
  for (DropLaser* c : curtains) EXPECT_FALSE(c->GetGameObject().ActiveSelf());
  skill.startCoolTime = 0;
  skill.UseSkill(nullptr);
  EXPECT_TRUE(skill.active) << "a second use";
}

// Awakened, the orbiters circle a root that chases the nearest enemy on screen and strike every
// attackInterval of their active time.
TEST_F(DropLaserTest, AwakenedOrbitersChaseTheNearestEnemyAndStrikeWhileActive) {
  const Data::Skill::ActiveSkillInfo first = Row(1);
  Data::Skill::ActiveSkillInfo awake = Row(4);
  awake.moveSpeed = 2;
  awake.knockbackForce = 0;  // the enemy stays where the root can reach it
  DropLaserSkill skill;
  skill.Initialize(player, &first);
  skill.LevelUpSkill(&awake);
  ASSERT_EQ(skill.awakeDropLasers().size(), 3u);
  for (RotateDropAwake* o : skill.awakeDropLasers()) EXPECT_FALSE(o->GetGameObject().ActiveSelf());
  Character* enemy = OnScreen({1.5f, 0, 0});
  ASSERT_NE(enemy, nullptr);
  driver.Step();
  skill.UseSkill(nullptr);
  const std::vector<RotateDropAwake*> orbiters = skill.awakeDropLasers();
  EXPECT_NEAR(orbiters[0]->angle(), 60, 1e-3f) << "an odd ring starts half a step round";
  EXPECT_NEAR(orbiters[1]->angle(), 180, 1e-3f);
  StepSeconds(1);
  const Engine::Vector3 root = skill.laserRootObject()->GetTransform().Position();
  EXPECT_LE(Flat(root, enemy->transformPosition()), 0.2f) << "on the enemy";
  EXPECT_GE(skill.hits(), 3 * 3);
  EXPECT_GT(Lost(*enemy), 0);
  ASSERT_TRUE(driver.StepUntil([&] { return !skill.active; }, 60));
  const int32_t hits = skill.hits();
  StepSeconds(0.5f);
  EXPECT_EQ(skill.hits(), hits) << "hidden after their active time";
  for (RotateDropAwake* o : orbiters) EXPECT_FALSE(o->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace BattleTest
