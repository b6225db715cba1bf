// Chapter 1 on screen with a crowd closing in: the field, its rocks, pond and props, the
// player, enemies and experience gems. Runs under a display (xvfb-run); skipped without one.
#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "battle/characters/PartnerCharacter.h"
#include "battle/characters/Player.h"
#include "battle/flow/CameraController.h"
#include "battle/skills/ActiveSkill.h"
#include "battle/skills/CharacterSkill.h"
#include "battle/skills/SpecialSkill.h"
#include "core/InputManager.h"
#include "platform/engine/Templates.h"
#include "platform/render/Camera.h"
#include "tests/battle/LoadoutFixture.h"
#include "tests/battle/WorldFixture.h"
#include "tests/battle/WorldShot.h"

namespace BattleTest {
namespace {

using namespace Ostrelvane;

// Opens the plain world in a window. The flag has to be set before the base SetUp, which picks the
// video driver and headless mode from it. The skip returns at once, so without a display no world
// is built.
class WorldShotTest : public WorldFixture {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display: run under xvfb-run";
    windowed = true;
    WorldFixture::SetUp();
  }
};

TEST_F(WorldShotTest, ChapterOneWithACrowd) {
  Load("Level_Chapter01");
  world->StartLevel(true, 6);
  // Spreads 80 enemies over radii 7 to 15, turning 0.7 radians each time so they don't line up.
  // Number 10, for example, stands at radius 8 and angle 7.
  for (int i = 0; i < 80; ++i) {
    const float a = static_cast<float>(i) * 0.7f, r = 7 + static_cast<float>(i % 9);
    ASSERT_NE(world->SpawnEnemy(101, {r * std::cos(a), r * std::sin(a), 0}), nullptr);
  }
  StepSeconds(1.5f);
  SDL_Surface* shot = Shot(driver, "chapter1_crowd.png");
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->w, 1280);
  const Render::Camera* camera = world->camera()->mainCamera();
  // A bare piece of ground serves as the reference colour for the checks below. The screen point
  // is used as a pixel position as it stands.
  const Engine::Color field = Pixel(shot, camera->WorldToScreenPoint({-3, -8, 0}));
  EXPECT_GT(Distance(field, camera->BackgroundColor()), 0.02f) << "the field's tiles are drawn";
  EXPECT_GT(Distance(Pixel(shot, camera->WorldToScreenPoint(Player().GetTransform().Position())), field),
            0.1f)
      << "the player stands out from the field";
  EXPECT_GT(Distance(Pixel(shot, camera->WorldToScreenPoint({8, 6, 0})), field), 0.05f) << "a rock is drawn";
  // Where four tiles meet the ground goes on as one surface.
  EXPECT_LT(Distance(Pixel(shot, camera->WorldToScreenPoint({0, -8, 0})), field), 0.02f) << "no seam";
  const Engine::Color pond = Pixel(shot, camera->WorldToScreenPoint({-9, 7, 0}));
  // A margin of 0.2 is 51 steps of a 0 to 255 channel, so grey or white ground can't pass as
  // water.
  EXPECT_GT(pond.b, pond.r + 0.2f) << "the pond is blue";
  const Engine::Color prop = Pixel(shot, camera->WorldToScreenPoint({5, -4, 0}));
  // A black pixel has red and blue both at 0 and so misses the margin, as does any grey one.
  EXPECT_GT(prop.r, prop.b + 0.1f) << "the prop is brown, not black";
  SDL_FreeSurface(shot);
}

// The flame, ice arrow and laser partners in their ring round the player, firing at a crowd.
TEST_F(WorldShotTest, PartnersFiring) {
  Load("Level_Chapter01", 0.5f);
  world->StartLevel(false, 0);
  // Twelve enemies on radii 4, 5 and 6; number 4 stands at radius 5 and angle 3.6.
  for (int i = 0; i < 12; ++i) {
    const float a = static_cast<float>(i) * 0.9f, r = 4 + static_cast<float>(i % 3);
    Character* e = world->SpawnEnemy(101, {r * std::cos(a), r * std::sin(a), 0});
    ASSERT_NE(e, nullptr);
    // Ten million health each, so that the partners' fire doesn't thin out the crowd before the
    // picture is taken.
    e->health()->SetMaxHealth(1e7f);
    e->health()->SetCurrentHealth(1e7f);
  }
  auto* player = world->playerCharacter();
  for (const SkillType type :
       {SkillType::SKILL_ACTIVE_FLAME, SkillType::SKILL_ACTIVE_ICE_ARROW, SkillType::SKILL_ACTIVE_LASER})
    player->AcquiredActiveSkill(model->skill.GetActiveSkillInfo(type, 3));
  auto* holder = dynamic_cast<CharacterSkill*>(player->characterSkill());
  ASSERT_NE(holder, nullptr);
  ActiveSkill* flame = holder->GetActiveSkill(SkillType::SKILL_ACTIVE_FLAME);
  ASSERT_NE(flame, nullptr);
  // At 60 frames a second this allows 15 seconds for the flame to start, and the test stops here
  // if it never does.
  ASSERT_TRUE(driver.StepUntil([&] { return flame->active; }, 60 * 15));
  StepSeconds(0.3f);
  SDL_Surface* shot = Shot(driver, "partners_firing.png");
  ASSERT_NE(shot, nullptr);
  const Render::Camera* camera = world->camera()->mainCamera();
  // The reference is a fixed pixel near the left edge, away from the fight in the middle. It has
  // to show plain ground for the comparison to mean anything.
  const Engine::Color field = Pixel(shot, {20, 700});
  PartnerCharacter* partner = player->GetPartner(SkillType::SKILL_ACTIVE_ICE_ARROW);
  ASSERT_NE(partner, nullptr);
  EXPECT_GT(Distance(Pixel(shot, camera->WorldToScreenPoint(partner->GetTransform().Position())), field),
            0.1f)
      << "the partner is drawn";
  SDL_FreeSurface(shot);
}

// The chaos blade biting along a row of enemies, its still tails left behind it.
TEST_F(LoadoutShotTest, ChaosBladeTails) {
  Wear(ItemType::Weapon, 300800);
  Start();
  PutPropsAway();
  const Engine::Vector3 at = player->GetTransform().Position();
  // The row starts 2.5 units to the player's right and goes on in steps of 1.2: 2.5, 3.7, 4.9, 6.1
  // and 7.3.
  for (int i = 0; i < 5; ++i) {
    ASSERT_NE(SpawnTarget(101, at + Engine::Vector3{2.5f + 1.2f * static_cast<float>(i), 0.4f, 0}), nullptr);
  }
  // Each blade keeps its own pool of tails.
  const auto tails = [&] {
    // Searched anew on each call, so the list follows the tails as they come and go.
    return ActiveChildren(driver.Find("Weapon_ChaosBladeTail_Pooler/[ObjectPooler] Weapon_ChaosBladeTail"));
  };
  // Three tails at once are wanted within 600 frames, ten seconds.
  ASSERT_TRUE(driver.StepUntil([&] { return tails().size() >= 3; }, 60 * 10));
  StepSeconds(0.2f);  // the trail stretched out
  // Asked again because tails may have ended during the extra 0.2 seconds.
  ASSERT_FALSE(tails().empty());
  SDL_Surface* shot = Shot(driver, "chaos_blade_tails.png");
  ASSERT_NE(shot, nullptr);
  const Render::Camera* camera = world->camera()->mainCamera();
  const Engine::Color field = Pixel(shot, {20, 700});
  // Looked up after Shot, which moves the world on by a frame, so that the position belongs to the
  // picture and not to the frame before.
  Engine::GameObject* tail = tails().front();
  EXPECT_GT(Distance(Pixel(shot, camera->WorldToScreenPoint(tail->GetTransform().Position())), field), 0.1f)
      << "a tail is drawn";
  SDL_FreeSurface(shot);
}

// The meteor's rain around the player: missiles falling and blasts on the ground.
TEST_F(LoadoutShotTest, MeteorRain) {
  Start();
  PutPropsAway();
  auto* special = dynamic_cast<CharacterSpecialSkill*>(player->specialSkill());
  // The second half is evaluated only when the cast succeeded, so a holder of another type fails
  // the test without being dereferenced.
  ASSERT_TRUE(special != nullptr && special->specialSkill() != nullptr);
  // A reference to the live skill, so the wait below sees its active flag change.
  const SpecialSkill& meteor = *special->specialSkill();
  InputManager::Instance()->Initialize();
  // Stands in for the button press. The wait that follows gives the skill 120 frames, two seconds,
  // to react to it.
  InputManager::Instance()->special = 1;
  ASSERT_TRUE(driver.StepUntil([&] { return meteor.active; }, 120));
  StepSeconds(1.5f + 0.6f);  // the sweep, then a few missiles on their way down
  // The skill's own data names the missile, and the pool's path is built from that name, so the
  // test holds no template name itself.
  const std::string& missile = meteor.specialSkillInfo()->objectName;
  const std::vector<Engine::GameObject*> falling =
      ActiveChildren(driver.Find(missile + "_Pooler/[ObjectPooler] " + missile));
  ASSERT_FALSE(falling.empty());
  SDL_Surface* shot = Shot(driver, "meteor_rain.png");
  ASSERT_NE(shot, nullptr);
  const Render::Camera* camera = world->camera()->mainCamera();
  const Engine::Color field = Pixel(shot, {20, 700});
  // The list was made before the shot, but the position is read after it, so the check follows the
  // missile down to where the picture has it.
  EXPECT_GT(
      Distance(Pixel(shot, camera->WorldToScreenPoint(falling.front()->GetTransform().Position())), field),
      0.1f)
      << "a missile is drawn";
  SDL_FreeSurface(shot);
}

// The light saber's sword dance round the player in a ring of enemies.
TEST_F(LoadoutShotTest, SwordDance) {
  // The player is used right after this with no call to Start, so Arm has to leave a battle
  // already running.
  WeaponSkill& saber = Arm(300600, {SkillType::WEAPON_LIGHTSABER_SWORD_RANBU});
  const Engine::Vector3 at = player->GetTransform().Position();
  for (int i = 0; i < 8; ++i) {
    // 0.785 is about a quarter of pi, so eight targets close a full circle of radius 2.5. Number
    // 2, at 1.57 radians, stands almost straight above the player.
    const float a = static_cast<float>(i) * 0.785f;
    ASSERT_NE(SpawnTarget(101, at + Engine::Vector3{2.5f * std::cos(a), 2.5f * std::sin(a), 0}), nullptr);
  }
  ASSERT_NE(saber.effectPooler(), nullptr);
  // Running effects are children of the pool's node too; being active is what sets them apart from
  // the idle ones.
  const auto dance = [&] { return ActiveChildren(saber.effectPooler()->waitingPool()); };
  // Up to 1800 frames, 30 seconds, as several attacks must pass before the dance comes.
  ASSERT_TRUE(driver.StepUntil([&] { return !dance().empty(); }, 60 * 30)) << "the tenth attack dances";
  StepSeconds(0.3f);
  ASSERT_FALSE(dance().empty());
  SDL_Surface* shot = Shot(driver, "sword_dance.png");
  ASSERT_NE(shot, nullptr);
  const Render::Camera* camera = world->camera()->mainCamera();
  const Engine::Color field = Pixel(shot, {20, 700});
  // Sampled one unit right and one up from the effect's position, since the player in the middle
  // of the dance could differ from the field by itself and pass the check.
  const Engine::Vector3 effect = dance().front()->GetTransform().Position() + Engine::Vector3{1, 1, 0};
  EXPECT_GT(Distance(Pixel(shot, camera->WorldToScreenPoint(effect)), field), 0.1f) << "the dance is drawn";
  SDL_FreeSurface(shot);
}

// The launcher's blasts leaving burning floors among a row of enemies.
TEST_F(LoadoutShotTest, LauncherFloors) {
  WeaponSkill& launcher = Arm(300300, {SkillType::WEAPON_LAUNCHER_FIRE_FLOOR});
  const Engine::Vector3 at = player->GetTransform().Position();
  // Three targets in a column 3.5 units to the right, 1.2 apart.
  for (float dy : {-1.2f, 0.f, 1.2f}) {
    ASSERT_NE(SpawnTarget(101, at + Engine::Vector3{3.5f, dy, 0}), nullptr);
  }
  ASSERT_NE(launcher.effectPooler(), nullptr);
  const auto floors = [&] { return ActiveChildren(launcher.effectPooler()->waitingPool()); };
  // Six floors are twice the number of targets. The shot follows at once, while they are still
  // burning.
  ASSERT_TRUE(driver.StepUntil([&] { return floors().size() >= 6; }, 60 * 10));
  SDL_Surface* shot = Shot(driver, "launcher_floors.png");
  ASSERT_NE(shot, nullptr);
  const Render::Camera* camera = world->camera()->mainCamera();
  const Engine::Color field = Pixel(shot, {20, 700});
  EXPECT_GT(
      Distance(Pixel(shot, camera->WorldToScreenPoint(floors().front()->GetTransform().Position())), field),
      0.1f)
      << "a floor is drawn";
  SDL_FreeSurface(shot);
}

}  // namespace
}  // namespace BattleTest
