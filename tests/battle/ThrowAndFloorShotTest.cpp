// The fire bottle's floors and each kind no skill type makes, on screen over chapter 1. Runs under a
// display (xvfb-run); skipped without one.
#include <SDL.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "battle/characters/Health.h"
#include "battle/characters/Player.h"
#include "battle/flow/CameraController.h"
#include "battle/skills/CharacterSkill.h"
#include "battle/skills/FireBottleSkill.h"
#include "battle/skills/ObjectPool.h"
#include "battle/skills/ObjectPooler.h"
#include "battle/skills/UnassignedSkills.h"
#include "platform/render/Camera.h"
#include "tests/battle/WorldShot.h"

namespace BattleTest {
namespace {

using namespace Ostrelvane;

class SkillShotTest : public LoadoutShotTest {
 protected:
  void SetUp() override {
    LoadoutShotTest::SetUp();
    if (IsSkipped()) return;
    Start();
    PutPropsAway();
  }
  void Crowd() {
    const Engine::Vector3 at = player->GetTransform().Position();
    for (const Engine::Vector3 off :
         {Engine::Vector3{3, 1, 0}, {-3, 0.5f, 0}, {1.5f, -2, 0}, {-1, 2.5f, 0}}) {
      Character* e = Spawn(101, at + off);
      ASSERT_NE(e, nullptr);
      Hold(*e);
      e->health()->SetMaxHealth(1e7f);
      e->health()->SetCurrentHealth(1e7f);
      world->AddScreenTarget(e);
    }
  }
  // The skill's objects out in the level, from its pools and any it holds by itself.
  static std::vector<Engine::GameObject*> Out(const ActiveSkill& skill, const ObjectPooler* extra = nullptr) {
    std::vector<Engine::GameObject*> out;
    for (const ObjectPooler* pool :
         std::initializer_list<const ObjectPooler*>{skill.objectPooler(), skill.effectPooler(), extra})
      if (pool != nullptr && pool->objectPool() != nullptr)
        for (const auto& r : pool->objectPool()->pooledObjects())
          if (Engine::GameObject* go = r.Get(); go != nullptr && go->ActiveInHierarchy()) out.push_back(go);
    return out;
  }
  // The next frame as a PNG of that name; true when one of the objects is drawn over the field there.
  bool ShotShows(const char* name, const std::vector<Engine::GameObject*>& objects) {
    SDL_Surface* shot = Shot(driver, name);
    if (shot == nullptr) return false;
    const auto pixel = [&](Engine::Vector2 p) {
      const int x = std::clamp(static_cast<int>(p.x), 0, shot->w - 1);
      const int y = std::clamp(static_cast<int>(p.y), 0, shot->h - 1);
      return static_cast<const uint32_t*>(shot->pixels)[y * (shot->pitch / 4) + x] & 0xffffffu;
    };
    const Render::Camera* camera = world->camera()->mainCamera();
    const uint32_t field = pixel({20, 700});
    bool shown = false;
    for (Engine::GameObject* go : objects)
      shown = shown || pixel(camera->WorldToScreenPoint(go->GetTransform().Position())) != field;
    const bool full = shot->w == 1280 && shot->h == 720;
    SDL_FreeSurface(shot);
    return full && shown;
  }
};

// Awakened fire bottles: the volley landed and the floors it left round the player.
TEST_F(SkillShotTest, FireBottleFloorsAtLevelFour) {
  Crowd();
  Holder().AcquiredActiveSkills(model->skill.GetActiveSkillInfo(SkillType::SKILL_ACTIVE_POISON_MINE, 3));
  Holder().AcquiredActiveSkills(model->skill.GetActiveSkillInfo(SkillType::SKILL_ACTIVE_POISON_MINE, 4));
  auto* skill = dynamic_cast<FireBottleSkill*>(Holder().GetActiveSkill(SkillType::SKILL_ACTIVE_POISON_MINE));
  ASSERT_NE(skill, nullptr);
  ASSERT_TRUE(driver.StepUntil([&] { return Out(*skill, skill->floorPooler()).size() >= 3; }, 60 * 10));
  StepSeconds(0.8f);
  EXPECT_TRUE(ShotShows("fire_bottle_floors.png", Out(*skill, skill->floorPooler())));
}

// Each kind a moment into a use, at its awakened level where that changes its look.
TEST_F(SkillShotTest, EachUnassignedKindAtWork) {
  Crowd();
  struct Case {
    UnassignedKind kind;
    int32_t level;
    float after;
  };
  for (const Case c : {Case{UnassignedKind::Bound, 1, 0.4f}, Case{UnassignedKind::Drill, 1, 0.4f},
                       Case{UnassignedKind::ElectricBall, 1, 0.3f}, Case{UnassignedKind::Bat, 1, 0.1f},
                       Case{UnassignedKind::SpiderMine, 1, 0.25f}, Case{UnassignedKind::ThrowAxe, 1, 0.3f},
                       Case{UnassignedKind::LightningAwake, 4, 0.5f}}) {
    const std::string name = UnassignedName(c.kind);
    SCOPED_TRACE(name);
    std::optional<Data::Skill::ActiveSkillInfo> row = UnassignedSampleRow(model->skill, c.kind, c.level);
    ASSERT_TRUE(row.has_value());
    ActiveSkill* skill = Holder().AddSkill(CreateUnassignedSkill(c.kind), *row);
    ASSERT_NE(skill, nullptr);
    skill->UseSkill(nullptr);
    StepSeconds(c.after);
    std::vector<Engine::GameObject*> out = Out(*skill);
    EXPECT_FALSE(out.empty() && c.kind != UnassignedKind::Bat);
    if (c.kind == UnassignedKind::Bat) out.push_back(&player->GetGameObject());
    const std::string file = "unassigned_" + name + ".png";
    EXPECT_TRUE(ShotShows(file.c_str(), out));
    Holder().RemoveSkill(UnassignedType(c.kind));
    driver.Step(2);
  }
}

}  // namespace
}  // namespace BattleTest
