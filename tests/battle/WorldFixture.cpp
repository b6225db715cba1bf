/*
 * Builds a battle world over real assets for tests and takes it down again. SetUp registers
 * components and layer names, installs a render system in the driver's world, then hands the world
 * a plain pointer to the recording mode, which the fixture goes on owning. Load puts a level and
 * its player into that world, so the helpers that touch the player need it first.
 */
#include "tests/battle/WorldFixture.h"

#include "app/Components.h"

#include "battle/characters/Health.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/common/TempDir.h"

namespace BattleTest {

using namespace Ostrelvane;

void WorldFixture::SetUp() {
  BattleFixture::SetUp();
  App::RegisterAllComponents();
  ASSERT_TRUE(App::LoadLayerNames());
  // The game's own sorting layers and sort by y: with the defaults every layer sorts as one, and
  // effects with a negative order fall under the ground.
  Render::RenderSettings settings;
  // Load answers with an error message on failure, so a set value is the bad case.
  const auto bad = settings.Load(TestCommon::AssetsDir() / "config" / "render.json");
  ASSERT_FALSE(bad) << *bad;
  // Set after Load, so the file can't override them.
  settings.headless = !windowed;
  if (windowed) settings.videoDriver = "x11";  // the tests' environment asks SDL for the dummy one
  settings.assetsDir = TestCommon::AssetsDir();
  render = std::make_unique<Render::RenderSystem>(settings);
  const bool installed = render->Install(driver.World());
  // Without a window the test is skipped, but a failed headless install is an error.
  if (windowed && !installed) GTEST_SKIP() << "no window: " << render->Error();
  ASSERT_TRUE(installed) << render->Error();
  rewards.Initialize();
  mode = std::make_unique<RecordingMode>(model->enemy, rewards);
  world->Initialize(&model->character, &model->skill, &model->vehicle, mode.get());
}

void WorldFixture::TearDown() {
  world.reset();
  render.reset();
}

void WorldFixture::Load(const std::string& level, float cameraSize) {
  world->SetGame(level, cameraSize);
  // The assertion leaves only this helper; the calling test runs on.
  ASSERT_NE(world->player(), nullptr);
  driver.Step(1);
}

void WorldFixture::Teleport(Engine::Vector3 at) {
  Player().GetTransform().SetPosition(at);
  if (auto* body = Player().GetComponent<Physics::Rigidbody2D>()) body->SetPosition({at.x, at.y});
}

std::vector<Engine::GameObject*> WorldFixture::Active(const std::string& poolName) {
  return ActiveChildren(
      driver.Find("[LevelManager] Pools/" + poolName + "_Pooler/[ObjectPooler] " + poolName));
}

void WorldFixture::Kill(Character& c) {
  Health* health = c.health();
  ASSERT_NE(health, nullptr);
  // Ten times the maximum: with 100 health the hit is 1000.
  health->Damage(health->GetMaxHealth() * 10, true, false, 0, "", 1, "", nullptr, {1, 0});
}

}  // namespace BattleTest
