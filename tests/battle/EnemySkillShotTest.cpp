// Enemy skills on screen in chapter 1: the line, sector and circle markers of a boar, an ogre
// and an orc waiting to strike, a boar's rush, and an orc's spin. Runs under a display
// (xvfb-run); skipped without one.
#include <SDL.h>

#include <cstdlib>

#include "battle/characters/Character.h"
#include "battle/characters/DamageOnTouch.h"
#include "battle/characters/Health.h"
#include "battle/characters/Indicator.h"
#include "battle/flow/CameraController.h"
#include "battle/skills/AICharacterSkill.h"
#include "battle/skills/EnemySkillKinds.h"
#include "platform/render/Camera.h"
#include "tests/battle/WorldFixture.h"
#include "tests/battle/WorldShot.h"

namespace BattleTest {
namespace {

using namespace Ostrelvane;

class EnemySkillShotTest : public WorldFixture {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display: run under xvfb-run";
    windowed = true;
    WorldFixture::SetUp();
    Load("Level_Chapter01", 0.6f);
    world->StartLevel(false, 0);
    Player().health()->SetDamagable(false);
    driver.Step();  // a use at clock 0 would read as never used
  }

  // A row's enemy at that offset from the player, out of the player's reach, its only skill made
  // ready and started by its brain.
  AISkill& Strike(int32_t idx, Engine::Vector3 offset) {
    Character* enemy = world->SpawnEnemy(idx, Player().GetTransform().Position() + offset);
    EXPECT_NE(enemy, nullptr);
    enemy->health()->SetDamagable(false);
    if (auto* touch = enemy->GetComponent<DamageOnTouch>()) touch->SetEnabled(false);
    auto* holder = enemy->FindAbility<AICharacterSkill>();
    AISkill& skill = *holder->skills().front();
    skill.startCoolTime = 0;
    EXPECT_TRUE(driver.StepUntil([&] { return skill.active; }, 30));
    return skill;
  }

  [[nodiscard]] Engine::Vector2 Screen(Engine::Vector3 at) const {
    return world->camera()->mainCamera()->WorldToScreenPoint(at);
  }
};

TEST_F(EnemySkillShotTest, LineSectorAndCircleMarkers) {
  AISkill& charge = Strike(105, {-5, 2, 0});
  AISkill& slam = Strike(131, {3, 0, 0});
  AISkill& spin = Strike(121, {0, -3, 0});
  StepSeconds(0.4f);
  for (const AISkill* s : {&charge, &slam, &spin}) {
    ASSERT_NE(s->indicator(), nullptr);
    EXPECT_TRUE(s->indicator()->GetGameObject().ActiveInHierarchy());
  }
  SDL_Surface* shot = Shot(driver, "enemy_markers.png");
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, 1280);
  // The line and the sector are drawn where they start, the circle round the player. They lie on
  // the ground, under the enemy that casts them: red is looked for round the caster.
  for (const AISkill* s : {&charge, &slam}) {
    const Engine::Vector2 centre = Screen(s->indicator()->GetTransform().Position());
    bool red = false;
    for (float dx = -60; dx <= 60 && !red; dx += 6)
      for (float dy = -60; dy <= 60 && !red; dy += 6) {
        const Engine::Color at = Pixel(shot, centre + Engine::Vector2{dx, dy});
        red = at.r > at.g + 0.3f;
      }
    EXPECT_TRUE(red) << static_cast<int>(s->type());
  }
  EXPECT_GT(spin.indicator()->elapse(), 0.4f) << "the circle fills";
  SDL_FreeSurface(shot);
}

TEST_F(EnemySkillShotTest, ABoarRushing) {
  AISkill& charge = Strike(105, {5.5f, 0, 0});
  const Engine::Vector3 from = charge.owner()->GetTransform().Position();
  ASSERT_TRUE(driver.StepUntil([&] { return static_cast<ChargeSkill&>(charge).charging(); }, 120));
  StepSeconds(0.25f);
  const Engine::Vector3 at = charge.owner()->GetTransform().Position();
  EXPECT_GT((at - from).Magnitude(), 1.5f) << "on its way";
  SDL_Surface* shot = Shot(driver, "enemy_charge.png");
  ASSERT_NE(shot, nullptr);
  const Engine::Color field = Pixel(shot, {20, 700});
  EXPECT_GT(Distance(Pixel(shot, Screen(at)), field), 0.1f) << "the boar is drawn where it rushed to";
  SDL_FreeSurface(shot);
}

TEST_F(EnemySkillShotTest, AnOrcSpinning) {
  auto& spin = static_cast<SpinSkill&>(Strike(121, {2, 0, 0}));
  ASSERT_TRUE(driver.StepUntil([&] { return spin.attacking(); }, 180));
  StepSeconds(0.5f);
  EXPECT_TRUE(spin.active);
  const Engine::Vector3 at = spin.owner()->GetTransform().Position();
  SDL_Surface* shot = Shot(driver, "enemy_spin.png");
  ASSERT_NE(shot, nullptr);
  const Engine::Color field = Pixel(shot, {20, 700});
  EXPECT_GT(Distance(Pixel(shot, Screen(at)), field), 0.1f) << "the orc is drawn";
  SDL_FreeSurface(shot);
}

}  // namespace
}  // namespace BattleTest
