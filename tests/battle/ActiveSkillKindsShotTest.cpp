// The active skills at level 4 on screen, in chapter 1 with a ring of still enemies. Runs under a display
// (xvfb-run); skipped without one.
#include <SDL.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "battle/characters/Health.h"
#include "battle/characters/PartnerCharacter.h"
#include "battle/flow/CameraController.h"
#include "battle/skills/BoomerangSkill.h"
#include "battle/skills/CarpetBombingSkill.h"
#include "battle/skills/DefenderSkill.h"
#include "battle/skills/DroneSkill.h"
#include "battle/skills/DropLaserSkill.h"
#include "battle/skills/LightningSkill.h"
#include "battle/skills/ObjectPool.h"
#include "battle/skills/ObjectPooler.h"
#include "battle/skills/ShieldSkill.h"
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

// The kinds whose objects come from the skill's own pool, each awakened and used once: the guards'
// ring, the blades out, the saws, the strikes and the aura.
TEST_F(ActiveSkillKindsShotTest, PooledKinds) {
  struct Case {
    SkillType type;
    const char* file;
    float seconds;
  };
  for (const Case& c : {Case{SkillType::SKILL_ACTIVE_DEFENDER, "skill_defender.png", 0.8f},
                        Case{SkillType::SKILL_ACTIVE_DEVIL_SWORD, "skill_devil_sword.png", 0.3f},
                        Case{SkillType::SKILL_ACTIVE_AXE_THROWER, "skill_saws.png", 0.3f},
                        Case{SkillType::SKILL_ACTIVE_LIGHTNING, "skill_lightning.png", 0.1f},
                        Case{SkillType::SKILL_ACTIVE_SHIELD, "skill_shield.png", 0.5f}}) {
    SCOPED_TRACE(c.file);
    auto* skill = Grant<ActiveSkill>(c.type, 4);
    ASSERT_NE(skill, nullptr);
    std::vector<Engine::GameObject*> out;
    const auto collect = [&] {
      out.clear();
      const auto add = [&out](const auto& objects) {
        for (const auto* o : objects)
          if (o != nullptr && o->GetGameObject().ActiveInHierarchy()) out.push_back(&o->GetGameObject());
      };
      if (const auto* k = dynamic_cast<DefenderSkill*>(skill)) add(k->defenders());
      if (const auto* k = dynamic_cast<BoomerangSkill*>(skill)) add(k->boomerangs());
      if (const auto* k = dynamic_cast<LightningSkill*>(skill)) add(k->lightnings());
      if (const auto* k = dynamic_cast<ShieldSkill*>(skill);
          k != nullptr && k->shield() != nullptr && k->shield()->running())
        add(std::vector<const Shield*>{k->shield()});
      for (const ObjectPooler* pool : {skill->objectPooler(), skill->effectPooler()})
        if (pool != nullptr && pool->objectPool() != nullptr)
          for (const auto& r : pool->objectPool()->pooledObjects())
            if (Engine::GameObject* go = r.Get(); go != nullptr && go->ActiveInHierarchy()) out.push_back(go);
      return !out.empty();
    };
    // the guards' ring is made by hand; the rest are used once their partner stands
    if (auto* k = dynamic_cast<DefenderSkill*>(skill)) {
      k->CreateDefender();
    } else {
      ASSERT_TRUE(skill->partnerCharacter() == nullptr || Appeared(*skill));
      skill->UseSkill(nullptr);
    }
    ASSERT_TRUE(driver.StepUntil(collect, 600)) << "nothing out";
    StepSeconds(c.seconds);
    collect();
    ASSERT_FALSE(out.empty()) << "nothing out";
    Engine::Vector3 at = out.front()->GetTransform().Position();
    // The aura sits on the player, who would hide its absence: look beside the player, inside the
    // aura's range and clear of the ring.
    if (c.type == SkillType::SKILL_ACTIVE_SHIELD) at += Engine::Vector3{0, 1.5f, 0};
    ExpectDrawn(c.file, at, "an object is drawn");
    Holder().RemoveSkill(c.type);
    StepSeconds(0.2f);
  }
}

}  // namespace
}  // namespace BattleTest
