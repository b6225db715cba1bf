// Whole games side by side in one process, each a world of its own stepped in turn: a world's
// battle plays as it would alone, whatever the other worlds draw, load or are told.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Components.h"
#include "app/ScenarioRunner.h"
#include "battle/flow/BattleHash.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Driver.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/services/LocalDeviceServices.h"
#include "platform/services/LocalGamesService.h"
#include "scenes/ApplicationManager.h"
#include "scenes/GameScene.h"
#include "scenes/LobbyScene.h"
#include "scenes/StartScenes.h"
#include "tests/app/AppFixture.h"
#include "tests/common/TempDir.h"

namespace {

using namespace Ostrelvane;

constexpr int32_t BATTLE_FRAMES = 120 * 60;

// One whole game headless on its own embedded backend and data folder, started in a development
// run's battle, with the recorded input played on it and its battle digest kept.
class GameWorld {
 public:
  GameWorld(const std::filesystem::path& root, uint64_t seed) {
    driver = std::make_unique<Engine::Driver>();
    Engine::Runtime::Scope in(driver->World());
    App::LoadLayerNames();
    device = std::make_unique<Services::LocalDeviceServices>(
        Services::LocalDeviceOptions{root / "device", false, "en-US"});
    games = std::make_unique<Services::LocalGamesService>(root / "games");
    ApplicationManager::SetOptions(AppTest::GameOptions(root, device.get(), games.get()));
    App::RegisterStartScenes();
    LobbyScene::Register();
    GameScene::Register();
    if (auto bad = input.LoadFile(OSTR_REPLAY_INPUT)) ADD_FAILURE() << *bad;
    replay.emplace(driver->World(), seed);
    ApplicationManager::Initialize(::Scene::Game);
    Engine::SceneManager::LoadScene("Game");
  }
  ~GameWorld() {
    Engine::Runtime::Scope in(driver->World());
    replay.reset();
    driver.reset();
  }
  GameWorld(const GameWorld&) = delete;
  GameWorld& operator=(const GameWorld&) = delete;

  // One frame, unless the recorded input is over.
  void Step() {
    if (done) return;
    std::optional<int32_t> code;
    {
      Engine::Runtime::Scope in(driver->World());
      code = input.BeforeFrame();
    }
    if (code) {
      EXPECT_EQ(*code, 0) << input.Failure();
      done = true;
      return;
    }
    driver->Step();
  }
  [[nodiscard]] const std::vector<std::string>& Lines() const { return replay->lines(); }

  std::unique_ptr<Engine::Driver> driver;
  std::unique_ptr<Services::LocalDeviceServices> device;
  std::unique_ptr<Services::LocalGamesService> games;
  App::ScenarioRunner input;
  std::optional<BattleReplay> replay;
  bool done = false;
};

class TwoBattleWorlds : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Assets::SetRoot(TestCommon::AssetsDir());
    Engine::Templates::ClearCache();
    App::RegisterAllComponents();
  }
  std::unique_ptr<GameWorld> Open(const std::string& name, uint64_t seed) {
    return std::make_unique<GameWorld>(dir.Path() / name, seed);
  }

  TestCommon::TempDir dir;
};

TEST_F(TwoBattleWorlds, StepsInTurnReplayTheBattleOfOneWorldAloneAndASeedOfTheirOwn) {
  std::vector<std::string> alone;
  {
    auto world = Open("alone", 7);
    for (int32_t frame = 0; frame < BATTLE_FRAMES; ++frame) world->Step();
    alone = world->Lines();
  }
  ASSERT_GE(alone.size(), 60u) << "a minute of battle";

  // A and B on one seed, C on another, stepped A, B, C, A, B, C ...; D comes and goes halfway.
  auto a = Open("a", 7);
  auto b = Open("b", 7);
  auto c = Open("c", 8);
  std::unique_ptr<GameWorld> d;
  for (int32_t frame = 0; frame < BATTLE_FRAMES; ++frame) {
    if (frame == BATTLE_FRAMES / 2) d = Open("d", 7);
    if (frame == BATTLE_FRAMES / 2 + 600) d.reset();
    a->Step();
    b->Step();
    c->Step();
    if (d) d->Step();
  }
  ASSERT_EQ(a->Lines().size(), alone.size());
  ASSERT_EQ(b->Lines().size(), alone.size());
  for (size_t i = 0; i < alone.size(); ++i) {
    EXPECT_EQ(a->Lines()[i], alone[i]) << "line " << i + 1;
    EXPECT_EQ(b->Lines()[i], alone[i]) << "line " << i + 1;
  }
  ASSERT_FALSE(c->Lines().empty());
  EXPECT_NE(c->Lines()[0], alone[0]) << "another seed draws another battle from its first second";
}

}  // namespace
