// The areas skills lay on the field, on screen: the radioactive field round the hero, the fire
// floors a run leaves behind, the slowing aura among slowed enemies, an enemy's area strike
// behind its marker. Runs under a display (xvfb-run); skipped without one.
#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "battle/characters/Health.h"
#include "battle/characters/Indicator.h"
#include "battle/characters/Player.h"
#include "battle/flow/CameraController.h"
#include "battle/skills/AICharacterSkill.h"
#include "battle/skills/EnemyAreaSkills.h"
#include "battle/skills/EquipmentSkillKinds.h"
#include "core/InputManager.h"
#include "platform/render/Camera.h"
#include "tests/battle/EquipRecords.h"
#include "tests/battle/WorldFixture.h"
#include "tests/battle/WorldShot.h"

namespace BattleTest {
namespace {

using namespace Ostrelvane;
using T = SkillType;

class SkillFieldShotTest : public WorldFixture {
 protected:
  // The display check comes first and leaves the function, so no window is attempted without one.
  // `windowed` is set before the base set-up so that it is in place when the world is built.
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display: run under xvfb-run";
    windowed = true;
    WorldFixture::SetUp();
    Load("Level_Chapter01", 0.5f);
    world->StartLevel(false, 0);
    hero = world->playerCharacter();
    ASSERT_NE(hero, nullptr);
    // Enough health for the hero to outlast the enemies placed round him until the picture is
    // taken.
    hero->health()->Initialize(1e7f);
    // The input manager is shared, so movement left over from an earlier test would make the hero
    // walk.
    InputManager::Instance()->movement = {0, 0};
  }
  void TearDown() override {
    InputManager::Instance()->movement = {0, 0};
    WorldFixture::TearDown();
  }
  void Equip(SkillType type, std::initializer_list<float> values) {
    hero->AcquiredEquipSkill(records.Add(type, values));
  }
  // A ring of enemies that do not die, `radius` round the hero.
  void Ring(int count, float radius) {
    const Engine::Vector3 at = hero->GetTransform().Position();
    for (int i = 0; i < count; ++i) {
      // Spreads the enemies evenly over a full turn of 2 pi: with 8 of them they stand 45 degrees
      // apart. The centre is read once, before the first spawn.
      const float a = static_cast<float>(i) * 6.2832f / static_cast<float>(count);
      Character* e =
          world->SpawnEnemy(101, at + Engine::Vector3{radius * std::cos(a), radius * std::sin(a), 0});
      ASSERT_NE(e, nullptr);
      e->health()->Initialize(1e7f);
    }
  }
  [[nodiscard]] Engine::Vector2 Screen(Engine::Vector3 world) const {
    // The parameter hides the member of the same name, hence `this->world`.
    return this->world->camera()->mainCamera()->WorldToScreenPoint(world);
  }
  // How far the shot's colour at the point lies from the bare field's in the corner.
  static float Contrast(SDL_Surface* shot, Engine::Vector2 at) {
    // Both colours come from the same picture, so the corner at (20, 700) has to stay free of
    // effects for the distance to mean anything.
    return Distance(Pixel(shot, at), Pixel(shot, {20, 700}));
  }

  Ostrelvane::Player* hero = nullptr;
  EquipRecords records;
};

TEST_F(SkillFieldShotTest, RadioactiveField) {
  Ring(8, 2.5f);
  Equip(T::PULSE_REAMAIN_AROUND, {1, 2, 0.5f});
  StepSeconds(1);
  SDL_Surface* shot = Shot(driver, "equip_radioactive_field.png");
  ASSERT_NE(shot, nullptr);
  // The sampled point is sqrt(1.2² + 1.2²) = 1.7 from the hero, away from his own sprite and
  // inside the ring of enemies at 2.5.
  EXPECT_GT(Contrast(shot, Screen(hero->GetTransform().Position() + Engine::Vector3{1.2f, -1.2f, 0})), 0.05f)
      << "the field is drawn round the hero";
  // The surface returned by `Shot` is the test's to free, once the last pixel has been read.
  SDL_FreeSurface(shot);
}

TEST_F(SkillFieldShotTest, FireWalkFloors) {
  Equip(T::FIRE_FLOOR_ON_MOVING, {0.3f, 1, 4, 0.5f});
  InputManager::Instance()->movement = {1, 0.3f};
  StepSeconds(2.5f);
  // Stops the hero before the picture, so that no more walking happens while the last frames run.
  InputManager::Instance()->movement = {0, 0};
  const std::vector<Engine::GameObject*> floors = Active(EquipFireWalkSkill::FIRE_WALK_EFFECT);
  ASSERT_GE(floors.size(), 4u);
  StepSeconds(0.2f);
  SDL_Surface* shot = Shot(driver, "equip_fire_walk_floors.png");
  ASSERT_NE(shot, nullptr);
  // Takes a floor from the middle of the list, index 2 of 4, and converts its position after the
  // picture with the camera as it then stands.
  EXPECT_GT(Contrast(shot, Screen(floors[floors.size() / 2]->GetTransform().Position())), 0.1f)
      << "a floor is drawn";
  SDL_FreeSurface(shot);
}

TEST_F(SkillFieldShotTest, SlowingAura) {
  // A ring this tight puts the enemies close to the hero, so the picture shows them inside the
  // aura. The sampled point lies 1.27 away from him.
  Ring(10, 1.2f);
  Equip(T::AMULET_SLOW, {30});
  StepSeconds(1);
  SDL_Surface* shot = Shot(driver, "equip_slowing_aura.png");
  ASSERT_NE(shot, nullptr);
  EXPECT_GT(Contrast(shot, Screen(hero->GetTransform().Position() + Engine::Vector3{-0.9f, 0.9f, 0})), 0.05f)
      << "the aura is drawn round the hero";
  SDL_FreeSurface(shot);
}

TEST_F(SkillFieldShotTest, EnemyAreaStrikeBehindItsMarker) {
  Ring(3, 3.5f);
  const Engine::Vector3 at = hero->GetTransform().Position() + Engine::Vector3{-3, -1.5f, 0};
  Character* caster = world->SpawnEnemy(101, at);
  ASSERT_NE(caster, nullptr);
  // Keeps the caster alive until its strike, whatever hits it first.
  caster->health()->SetDamagable(false);
  Data::EnemySkillInfo r;
  r.skillType = AISkillType::SKILL_AREA_ATTACK;
  r.range = 1.5f;
  // The caster stands sqrt(3² + 1.5²) = 3.35 from the hero, beyond the range of 1.5, so this flag
  // must be set for the skill to start from there.
  r.useIgnoreRange = true;
  r.effectInfo = Data::Skill::BaseSkillInfo::IndicatorInfo{SkillIndicatorType::Circle, 5, {3, 3}};
  auto* holder = caster->FindAbility<AICharacterSkill>();
  ASSERT_NE(holder, nullptr);
  // The holder takes ownership of the skill and returns a reference to it. Casting to a reference
  // throws if the type is wrong, so no null check is needed.
  auto& skill = dynamic_cast<AreaAttackSkill&>(
      holder->AddSkill(std::make_unique<AreaAttackSkill>(AreaAttackSkillInfo{"Explosion_Large"}), r));
  // The skill has to become active through the enemy's own updates, within 60 frames.
  ASSERT_TRUE(driver.StepUntil([&] { return skill.active; }, 60));
  StepSeconds(0.5f);
  skill.OnAnimationEvent(AnimationEventType::Attack);  // the strike lands while the marker still shows
  SDL_Surface* shot = Shot(driver, "enemy_area_strike.png");
  ASSERT_NE(shot, nullptr);
  ASSERT_NE(skill.indicator(), nullptr);
  const Engine::Vector3 marker = skill.indicator()->GetTransform().Position();
  // The marker is 3 wide, so 1.2 to the side of its centre is still inside its half-width of 1.5.
  EXPECT_GT(Contrast(shot, Screen(marker + Engine::Vector3{1.2f, 0, 0})), 0.05f) << "the marker is drawn";
  SDL_FreeSurface(shot);
}

}  // namespace
}  // namespace BattleTest
