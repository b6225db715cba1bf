/*
 * Builds a battle around a signed-in guest and drives it frame by frame. SetUp goes from storage
 * and rendering to the server, the login and finally the game manager; TearDown lets go roughly in
 * the opposite order. A test calls Enter to choose a mode, which Mode, AnswerStartLevel and
 * StepPlaying depend on, and reads outcomes from the scene recorder.
 */
#include "tests/battle/ModeFixture.h"

#include "app/Components.h"
#include "battle/flow/GameMode.h"
#include "core/IOProcessManager.h"
#include "data/Stage.h"
#include "platform/engine/Time.h"
#include "ui/framework/Console.h"

namespace BattleTest {

using namespace Ostrelvane;

void ModeFixture::SetUp() {
  NetworkFixture::SetUp();
  ASSERT_TRUE(IOProcessManager::Configure(dir.Path() / "save", "battle mode secret"));
  App::RegisterAllComponents();
  ASSERT_TRUE(App::LoadLayerNames());
  Render::RenderSettings settings;
  settings.headless = true;
  settings.assetsDir = TestCommon::AssetsDir();
  render = std::make_unique<Render::RenderSystem>(settings);
  ASSERT_TRUE(render->Install(driver->World())) << render->Error();
  manager->Initialize(false);
  driver->Step();
  ASSERT_TRUE(manager->server()->IsInitialized());
  IOProcessManager::Initialize();
  IOProcessManager::ReadDataAll();
  ASSERT_TRUE(Await([](auto cb) { Network::NetworkManager::RequestGuestLogin(cb); }));
  ASSERT_TRUE(Await([](auto cb) { Network::NetworkManager::RequestEnterGame([](int32_t) {}, cb); }));
  driver->Step(2);
  UI::Console::SetDevelopment(true);
  // The HUD takes the address of topMenu while its game pointer is still null; that pointer is set
  // once the manager exists, before Initialize hands the manager the HUD.
  hud = std::make_unique<UI::BattleHud>(&topMenu, nullptr, nullptr);
  game = std::make_unique<GameManager>();
  topMenu.game = game.get();
  game->Initialize(&scene, nullptr, nullptr, hud.get());
}

void ModeFixture::TearDown() {
  // The manager was given a raw pointer to the HUD, so it goes first.
  game.reset();
  hud.reset();
  UI::Console::SetDevelopment(false);
  Engine::Time::SetTimeScale(1);
  render.reset();
  IOProcessManager::Reset();
  NetworkFixture::TearDown();
}

void ModeFixture::ClearChapters(int32_t count) {
  for (int32_t chapter = 1; chapter <= count; ++chapter)
    ASSERT_TRUE(Await([chapter](auto cb) {
      Network::NetworkManager::RequestClearChapter(true, chapter, 100, 0, {}, cb);
    })) << chapter;
  // Clearing chapters 1 to 3 leaves 4 as the best chapter.
  ASSERT_EQ(manager->data().stage().bestChapter(), count + 1) << "the chapter reached";
}

void ModeFixture::Enter(GameModeType type) {
  game->SettingGame(type);
  ASSERT_NE(game->currentMode(), nullptr);
  driver->Step();
}

void ModeFixture::AnswerStartLevel() {
  ASSERT_TRUE(driver->StepUntil([&] { return !scene.levelUps.empty(); }, 60));
  ASSERT_EQ(scene.levelUps.back(), 1);
  Mode().SetPlayerLevelInfo(true);
  ASSERT_EQ(Engine::Time::timeScale(), 1.0f);
}

bool ModeFixture::StepPlaying(const std::function<bool()>& pred, int frames) {
  for (int i = 0; i < frames; ++i) {
    if (pred()) return true;
    if (Mode().leveling()) Mode().SetPlayerLevelInfo(true);
    driver->Step();
  }
  // The last step may have made it true, so pred is asked once more; with frames at 0 this is the
  // only check.
  return pred();
}

bool ModeFixture::StepUntilResult(int frames) {
  // Counting from here ignores results recorded earlier in the test.
  const size_t before = scene.results.size();
  return driver->StepUntil([&] { return scene.results.size() > before; }, frames);
}

}  // namespace BattleTest
