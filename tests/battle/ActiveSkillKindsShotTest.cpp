// The radio strike, the drone, the turrets and the drop laser at level 4 on screen, in chapter 1
// with a ring of still enemies. Runs under a display (xvfb-run); skipped without one.
#include <SDL.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "battle/characters/Health.h"
#include "battle/characters/PartnerCharacter.h"
#include "battle/flow/CameraController.h"
#include "battle/skills/CarpetBombingSkill.h"
#include "battle/skills/DroneSkill.h"
#include "battle/skills/DropLaserSkill.h"
#include "battle/skills/ObjectPooler.h"
#include "battle/skills/SkillObjects.h"
#include "battle/skills/TurretSkill.h"
#include "platform/render/Camera.h"
#include "tests/battle/WorldShot.h"

namespace BattleTest {
namespace {

using namespace Ostrelvane;

class ActiveSkillKindsShotTest : public LoadoutShotTest {
 protected:
  void SetUp() override {
    LoadoutShotTest::SetUp();
    if (IsSkipped()) return;
    Start();
    PutPropsAway();
    for (int i = 0; i < 8; ++i) {
      const float a = static_cast<float>(i) * 0.8f, r = 2.5f + static_cast<float>(i % 3);
      Character* e = OnScreen({r * std::cos(a), r * std::sin(a), 0});
      ASSERT_NE(e, nullptr);
    }
  }
  Character* OnScreen(Engine::Vector3 offset) {
    Character* e = Dummy(offset);
    if (e != nullptr) world->AddScreenTarget(e);
    return e;
  }
  // The shot, with the object at that point drawn over the field.
  void ExpectDrawn(const char* name, Engine::Vector3 at, const char* what) {
    SDL_Surface* shot = Shot(driver, name);
    ASSERT_NE(shot, nullptr);
    const Render::Camera* camera = world->camera()->mainCamera();
    const Engine::Color field = Pixel(shot, {20, 700});
    EXPECT_GT(Distance(Pixel(shot, camera->WorldToScreenPoint(at)), field), 0.1f) << what;
    SDL_FreeSurface(shot);
  }
};

// Bombs falling round the player after the call, and their blasts.
TEST_F(ActiveSkillKindsShotTest, CarpetBombing) {
  auto* skill = Grant<CarpetBombingSkill>(SkillType::SKILL_ACTIVE_FROG_BOMB, 4);
  ASSERT_NE(skill, nullptr);
  ASSERT_TRUE(Appeared(*skill));
  skill->UseSkill(nullptr);
  ASSERT_TRUE(driver.StepUntil([&] { return skill->drops().size() >= 3; }, 120));
  const std::vector<Engine::GameObject*> falling = ActiveChildren(skill->missilePool()->waitingPool());
  ASSERT_FALSE(falling.empty());
  ExpectDrawn("skill_carpet_bombing.png", falling.back()->GetTransform().Position(), "a missile is drawn");
}

// The drone's curving missiles on their way to the enemies.
TEST_F(ActiveSkillKindsShotTest, Drone) {
  auto* skill = Grant<DroneSkill>(SkillType::SKILL_ACTIVE_FAIRY, 4);
  ASSERT_NE(skill, nullptr);
  ASSERT_TRUE(Appeared(*skill));
  skill->UseSkill(nullptr);
  StepSeconds(0.75f);
  ASSERT_GE(skill->droneController()->launches().size(), 2u);
  ExpectDrawn("skill_drone.png", skill->partnerCharacter()->GetTransform().Position(), "the drone is drawn");
}

// The awakened turrets round the player, firing at the ring.
TEST_F(ActiveSkillKindsShotTest, Turrets) {
  auto* skill = Grant<TurretSkill>(SkillType::SKILL_ACTIVE_NECROMANCER, 4);
  ASSERT_NE(skill, nullptr);
  ASSERT_TRUE(Appeared(*skill));
  skill->UseSkill(nullptr);
  StepSeconds(1.2f);
  ASSERT_EQ(skill->turrets().size(), 3u);
  ExpectDrawn("skill_turrets.png", skill->turrets()[0]->GetTransform().Position(), "a turret is drawn");
}

// The awakened drop laser's orbiters chasing the nearest enemy.
TEST_F(ActiveSkillKindsShotTest, DropLaser) {
  Data::Skill::ActiveSkillInfo first = *model->skill.GetActiveSkillInfo(SkillType::SKILL_ACTIVE_LIGHTNING, 1);
  first.type = SkillType::NONE;
  first.objectName = "DropLaser";
  Data::Skill::ActiveSkillInfo awake = *model->skill.GetActiveSkillInfo(SkillType::SKILL_ACTIVE_LIGHTNING, 4);
  awake.type = SkillType::NONE;
  awake.objectName = "DropLaserAwake";
  awake.attackPerCount = 4;
  awake.attackInterval = 0.3f;
  awake.moveSpeed = 3;  // the root chases at this speed, and the ring turns as many degrees a second
  awake.lifeTime = 3;
  DropLaserSkill skill;
  skill.Initialize(player, &first);
  skill.LevelUpSkill(&awake);
  skill.UseSkill(nullptr);
  StepSeconds(0.8f);
  const std::vector<RotateDropAwake*> orbiters = skill.awakeDropLasers();
  ASSERT_EQ(orbiters.size(), 4u);
  ExpectDrawn("skill_drop_laser.png", orbiters[0]->GetTransform().Position(), "an orbiter is drawn");
}

}  // namespace
}  // namespace BattleTest
