/*
 * Exercises the follower movement of Chasing, the fill of the skill markers and the template names
 * found in the skill data. The chaser tests build a target and a follower with a physics body and
 * advance from one fixed step to the next, reading the position after each. The marker tests show
 * a marker, step time and compare the sizes of its named child sprites. The last test runs no
 * frames: it gathers names from the skill tables and from the skill classes' constants, then
 * instantiates or loads each one.
 */
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/Components.h"
#include "base/ResourceManager.h"
#include "battle/characters/Chasing.h"
#include "battle/characters/Indicator.h"
#include "battle/skills/CarpetBombingSkill.h"
#include "battle/skills/DroneSkill.h"
#include "battle/skills/MeteorSkill.h"
#include "battle/skills/TurretSkill.h"
#include "battle/skills/WeaponSkillKinds.h"
#include "platform/animation/SpriteLibrary.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/battle/BattleFixture.h"

using namespace Ostrelvane;
using namespace BattleTest;

namespace {

class PartnerTest : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    App::RegisterAllComponents();
  }
  // A body that chases a point `distance` to its right.
  Chasing* Chaser(float distance, float chaseDistance, bool arriveLock, float arriveOffset, float moveSpeed) {
    // Each call overwrites the fixture's target pointer, so a test that builds chasers in a loop
    // has to destroy the old pair before the next call or it loses its hold on the earlier slot.
    target = Engine::GameObject::Create("Slot");
    target->GetTransform().SetPosition({distance, 0, 0});
    auto* go = Engine::GameObject::Create("Partner");
    go->AddComponent<Physics::Rigidbody2D>()->SetFreezeRotation(true);
    auto* c = go->AddComponent<Chasing>();
    c->_chaseDistance = chaseDistance;
    c->_useArriveLock = arriveLock;
    c->_arriveOffset = arriveOffset;
    c->_moveSpeed = moveSpeed;
    c->SetTarget(&target->GetTransform());
    return c;
  }
  // Steps frames until one fixed step has run; the x the chaser then stands at.
  float AfterOneFixedStep(const Chasing& c) {
    // A frame (about 1/60 s) is shorter than a fixed step (0.02 s), so a frame may run no fixed
    // step at all. Waiting for the fixed clock to leave its old value gives one step per call,
    // which a frame count would not.
    const float before = Engine::Time::fixedTime();
    while (Engine::Time::fixedTime() == before) driver.Step();
    return c.GetTransform().Position().x;
  }
  Engine::GameObject* target = nullptr;
};

TEST_F(PartnerTest, AChaserMovesOnlyFromItsChaseDistanceOnAFractionOfTheWay) {
  // The chase distance is 1 in each case. The middle one sits exactly on it and must move, so the
  // limit is inclusive.
  const struct {
    float distance;
    bool moves;
  } cases[] = {{0.9f, false}, {1.0f, true}, {2.0f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    Chasing* chaser = Chaser(c.distance, 1, false, 0, 1);
    const float x = AfterOneFixedStep(*chaser);
    // Without the lock each step covers move speed x step time of the remaining way.
    EXPECT_NEAR(x, c.moves ? c.distance * Engine::Time::fixedDeltaTime() : 0, 1e-4f);
    // From 2 the first step reaches 2 * 0.02 = 0.04 and the second 0.04 + 1.96 * 0.02 = 0.0792.
    // The case at 1.0 has no second step to check: its first one cuts the gap to 0.98, under the
    // chase distance.
    if (c.distance > 1.5f) {
      EXPECT_NEAR(AfterOneFixedStep(*chaser), x + (c.distance - x) * 0.02f, 1e-4f) << "of what remains";
    }
    Engine::Destroy(&chaser->GetGameObject());
    Engine::Destroy(target);
  }
}

TEST_F(PartnerTest, WithTheArriveLockAChaserSnapsOntoItsPlaceOnceWithinOneAndAHalf) {
  Chasing* chaser = Chaser(3, 1, true, 0.5f, 1);
  // Holds the position before the current step, so 3 - last is the gap the locking step found. The
  // lower bound of 1.43 catches a lock that comes later than the first step inside the limit.
  float last = 0;
  for (;;) {
    const float x = AfterOneFixedStep(*chaser);
    if (chaser->arriveLock()) {
      // The step that finds it within 1.5 locks and, at move speed 1, snaps onto the place.
      EXPECT_LE(3 - last, 1.5f);
      EXPECT_GT(3 - last, 1.5f - 0.07f);
      EXPECT_NEAR(x, 3, 1e-3f);
      break;
    }
    // A smooth follow: small steps, each closer.
    EXPECT_GT(x, last);
    EXPECT_LT(x - last, 0.1f);
    last = x;
    // The loop has no other exit when the lock never comes; the fatal assertion returns from the
    // test.
    ASSERT_LT(Engine::Time::fixedTime(), 10.0f) << "never arrived";
  }
  // From 3 to 5 is a gap of 2, wider than the 1.5 that set the lock, so landing on 5 in one step
  // shows that the lock outlives the condition that set it.
  target->GetTransform().SetPosition({5, 0, 0});
  EXPECT_NEAR(AfterOneFixedStep(*chaser), 5, 1e-3f) << "locked for good: each step onto its place";
  // Moved away by 0.9: nearer than its chase distance, it stays.
  target->GetTransform().SetPosition({5.9f, 0, 0});
  EXPECT_NEAR(AfterOneFixedStep(*chaser), 5, 1e-3f);
}

TEST_F(PartnerTest, AChaserStraightBelowItsTargetKeepsItsFacing) {
  // The target starts on the left to give a facing of -1 first. If a zero horizontal offset
  // counted as right, the facing would then flip and the last checks would catch it.
  Chasing* chaser = Chaser(-2, 0.1f, false, 0, 1);
  auto* sprite = chaser->GetGameObject().AddComponent<Render::SpriteRenderer>();
  chaser->_spriteRenderer = sprite;
  chaser->_useFacing = true;
  AfterOneFixedStep(*chaser);
  AfterOneFixedStep(*chaser);
  ASSERT_EQ(chaser->facingDirection(), -1);
  EXPECT_TRUE(sprite->FlipX());
  // Taking x from the chaser itself makes the horizontal offset zero, so its sign gives no
  // direction to face.
  target->GetTransform().SetPosition({chaser->GetTransform().Position().x, 3, 0});
  AfterOneFixedStep(*chaser);
  AfterOneFixedStep(*chaser);
  EXPECT_EQ(chaser->facingDirection(), -1);
  EXPECT_TRUE(sprite->FlipX());
}

// The fill of a 1 s marker, frame by frame: the outline is complete at a third, the fill at the end.
TEST_F(PartnerTest, AMarkersOutlineIsCompleteAtAThirdAndItsFillAtTheEnd) {
  Indicator* marker = Indicator::CreateIndicator("SkillCircleIndicator");
  ASSERT_NE(marker, nullptr);
  marker->ShowIndicator({1, 2, 0}, {2, 4}, 1, nullptr);
  const auto size = [&](const char* part) {
    return marker->GetGameObject()
        .GetTransform()
        .Find(part)
        ->GetGameObject()
        .GetComponent<Render::SpriteRenderer>()
        ->Size();
  };
  // 0.3 s lies just before a third of the marker's 1 s and 0.35 s just after it, so the two
  // readings bracket the moment the outline reaches its full 2 by 4. The fill takes the whole
  // second and is only about 0.7 wide by then.
  StepSeconds(0.3f);
  EXPECT_LT(size("Line").x, 2);
  StepSeconds(0.05f);
  EXPECT_FLOAT_EQ(size("Line").x, 2);
  EXPECT_FLOAT_EQ(size("Line").y, 4);
  EXPECT_NEAR(size("Fill").x, 2 * 0.35f, 0.1f);
  EXPECT_NEAR(size("Shadow").x, 2, 1e-5f) << "a circle's shadow starts full";
  StepSeconds(0.7f);
  EXPECT_FLOAT_EQ(size("Fill").x, 2);
  EXPECT_TRUE(marker->GetGameObject().ActiveSelf()) << "its owner hides it";

  // Hidden mid-fill and shown again: the fill starts over.
  marker->GetGameObject().SetActive(false);
  marker->ShowIndicator({1, 2, 0}, {2, 4}, 1, nullptr);
  // After 0.1 s a fresh fill is about 0.2 wide, while one left over from the first showing would
  // still read 2.
  StepSeconds(0.1f);
  EXPECT_LT(size("Fill").x, 0.5f);
}

TEST_F(PartnerTest, ALineMarkerFollowsItsTargetForHalfItsTimeAndTellsOnce) {
  // This local hides the fixture's member of the same name, which the test leaves null.
  auto* target = Engine::GameObject::Create("Target");
  target->GetTransform().SetPosition({3, 0, 0});
  for (const bool follow : {true, false}) {
    SCOPED_TRACE(follow);
    SkillLineIndicator* line = SkillLineIndicator::CreateIndicator("");
    ASSERT_NE(line, nullptr);
    std::vector<float> told;
    // Storing the elapsed time at each call lets one vector answer both how often and when the
    // marker told. The callback holds references to locals of this pass, so it must not run once
    // the pass has ended.
    line->ShowIndicator({0, 0, 0}, {4, 1}, &target->GetTransform(), 1, follow,
                        [&](Engine::Vector3, Engine::Vector3) { told.push_back(line->elapse()); });
    // The line's fill grows in width only; its shadow starts at 35 % of the width.
    const auto part = [&](const char* name) {
      return line->GetTransform().Find(name)->GetGameObject().GetComponent<Render::SpriteRenderer>()->Size();
    };
    EXPECT_FLOAT_EQ(part("Fill").y, 1);
    EXPECT_NEAR(part("Shadow").x, 0.35f * 4, 0.1f);
    // Moving the target from the right to straight above turns the wanted angle from 0 to 90
    // degrees while a following line still tracks it. The move back after 1.25 s would return the
    // angle to 0 if the line had not been fixed by then.
    target->GetTransform().SetPosition({0, 3, 0});
    StepSeconds(0.25f);
    EXPECT_NEAR(line->GetTransform().RotationZ(), follow ? 90 : 0, 1e-3f);
    StepSeconds(1);
    target->GetTransform().SetPosition({3, 0, 0});
    StepSeconds(0.1f);
    if (follow) {
      ASSERT_EQ(told.size(), 1u);
      // The call comes on a whole frame, so it may be up to one sixtieth of a second off the half.
      EXPECT_NEAR(told[0], 0.5f, 1.0f / 60 + 1e-4f);
      EXPECT_NEAR(line->GetTransform().RotationZ(), 90, 1e-3f) << "fixed after half its time";
    } else {
      EXPECT_TRUE(told.empty());
    }
  }
}

// Every template a skill row names (partners, shots, sub-effects, hit effects, special shots) is
// one the game can instantiate, and a partner skill's shots are not its partner.
TEST_F(PartnerTest, EveryTemplateTheSkillRowsNameResolves) {
  std::set<std::string> names;
  // Fields a row leaves empty are dropped here. A row's object name in the first loop is inserted
  // without this filter, so an empty one would reach the checks below.
  const auto add = [&](const std::string& name) {
    if (!name.empty()) names.insert(name);
  };
  const Data::Skill& skills = model->skill;
  // Kept apart from the templates because these names are loaded as sprite library assets, not
  // instantiated.
  std::set<std::string> libraries{DroneSkill::AWAKE_SPRITE_LIBRARY};
  for (const auto& row : skills.activeSkillInfos()) {
    // The turrets wear the row's object as their look.
    (row.type == SkillType::SKILL_ACTIVE_NECROMANCER ? libraries : names).insert(row.objectName);
    add(row.subEffectName);
    add(row.hitEffect.value_or(""));
    for (const bool awake : {false, true}) {
      const Data::Skill::SkillInfo* info = skills.GetSkillInfo(row.type, awake);
      if (info == nullptr) continue;
      add(info->prefab);
      add(info->specialProjectile);
      add(info->indicator);
      add(info->hudName);
      if (info->prefab.empty() || info->attackType == SkillAttackType::None) continue;
      if (row.type == SkillType::SKILL_ACTIVE_FLAME || row.type == SkillType::SKILL_ACTIVE_LASER ||
          row.type == SkillType::SKILL_ACTIVE_ICE_ARROW) {
        EXPECT_NE(row.objectName, info->prefab) << static_cast<int>(row.type) << " level " << row.level;
      }
    }
  }
  for (const auto& row : skills.specialSkillInfos()) {
    add(row.objectName);
    add(row.subEffectName);
    add(row.hitEffect.value_or(""));
  }
  // And those the skills name themselves.
  for (const char* fixed :
       {MeteorSkill::DRAGON, "DirectionIndicator", "SkillCircleIndicator", "SkillLineIndicator",
        "SkillSectorIndicator", CarpetBombingSkill::WALKIE_TALKIE_PATH_NAME,
        CarpetBombingSkill::HUD_PATH_NAME, TurretSkill::TURRET_PATH_NAME, LauncherWeaponSkill::FIRE_FLOOR,
        LauncherWeaponSkill::RANGE_INDICATOR, LightSaberWeaponSkill::SWORD_RANBU_EFFECT,
        LightSaberWeaponSkill::SWORD_RANBU_AWAKE_EFFECT})
    add(fixed);
  // Without a floor on the count, empty skill tables would leave almost nothing to check and the
  // test would still pass.
  ASSERT_GT(names.size(), 60u);
  for (const std::string& name : names) {
    Engine::GameObject* made = Engine::Templates::Instantiate(name);
    EXPECT_NE(made, nullptr) << name;
    if (made != nullptr) Engine::Destroy(made);
  }
  for (const std::string& name : libraries)
    EXPECT_NE(Core::ResourceManager::Load<Animation::SpriteLibraryAsset>(name), nullptr) << name;
}

}  // namespace
