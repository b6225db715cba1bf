// A stage battle with nothing above the battle linked: no battle UI, lobby, title, scenes or app.
// The game's own requests sign a guest in over an embedded backend; the battle shows itself
// through a view that records what it is told.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/characters/Registration.h"
#include "battle/flow/BattleView.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/GameMode.h"
#include "battle/flow/GameResultInfo.h"
#include "battle/flow/IGameManager.h"
#include "battle/flow/Registration.h"
#include "battle/skills/Registration.h"
#include "core/IOProcessManager.h"
#include "core/Localization.h"
#include "data/Stage.h"
#include "network/client/NetworkManager.h"
#include "platform/animation/Registration.h"
#include "platform/backend/DateTime.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Driver.h"
#include "platform/engine/LayerNames.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/navigation/Registration.h"
#include "platform/physics/Registration.h"
#include "platform/render/Registration.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/LocalDeviceServices.h"
#include "platform/tabledb/Database.h"
#include "tests/common/AwaitAnswer.h"
#include "tests/common/TempDir.h"

namespace BattleTest {
namespace {

using namespace Ostrelvane;
using Network::NetworkManager;

// What the battle asked its screen for.
class RecordingView final : public IBattleView {
 public:
  // Counted rather than flagged, so that a second load of the same battle would show up in the
  // test.
  void Load(Data::GameMode*) override { ++loads; }
  [[nodiscard]] bool HasTopBar() const override { return true; }
  void SetControlIntervals(float, float) override {}
  void ShowSpecialSkillButton(bool) override {}
  // No value means there is no routine for the caller to wait on.
  std::optional<Engine::RoutineHandle> PlayFirstSpecialSkillButton() override { return std::nullopt; }
  void ShowHud(bool show, bool) override { hudShown = show; }
  void StartWaveClock(GameModeType type, float endTime) override {
    clockType = type;
    clockEnd = endTime;
  }
  void PauseWaveClock(float) override {}
  void ResumeWaveClock(float) override {}
  // Totals replace the old value while AddExp sums its gains: 5 and then 3 leave currency at 3 but
  // exp at 8.
  void SetCurrency(int32_t total) override { currency = total; }
  void SetKillCount(int32_t count) override { kills = count; }
  void AddBattleEffect(BattleEffectType, const std::string&, const std::string&) override {}
  void UpdateBattleEffect(BattleEffectType, const std::string&) override {}
  void ActiveTopButton(bool) override {}
  void SetWaveLength(float totalTime, const std::vector<float>&) override { waveLength = totalTime; }
  [[nodiscard]] bool HasWaveProgress() const override { return true; }
  void SetWaveProgress(float time) override { waveProgress = time; }
  void ShowAlert(const std::string&) override {}
  // Answers false and drops the callback without calling it, as OfferRevival does too.
  bool ShowEffectInfo(const BattleEffects&, std::function<void(bool)>) override { return false; }
  void AddExp(int32_t gained) override { exp += gained; }
  void SetLevel(int32_t level, int32_t) override { this->level = level; }
  IHealthManager* BossHealthBar() override { return nullptr; }
  void ShowBossHealth(float, bool) override {}
  void HideBossHealth(bool) override {}
  bool OfferRevival(const Data::Revival::RevivalInfo&, RevivalAnswer) override { return false; }
  void SetCooldownData(Data::Skill*, Data::Character*) override {}
  // Keeps one entry for each skill type, holding the last level told.
  void UpdateCooldown(SkillType type, int32_t level) override { cooldowns[type] = level; }
  void AddCommand(const std::string& name, Command, const std::string&) override { commands[name] = true; }
  // The entry stays behind as false. A name that was never added also reads as false through the
  // map's index operator, so a test has to see it true first.
  void RemoveCommand(const std::string& name) override { commands[name] = false; }

  int loads = 0;
  bool hudShown = false;
  // Empty until the clock is started, so a missing call can't be mistaken for some mode type.
  std::optional<GameModeType> clockType;
  float clockEnd = 0, waveLength = 0, waveProgress = 0;
  int32_t currency = 0, kills = 0, exp = 0, level = 0;
  std::map<SkillType, int32_t> cooldowns;
  std::map<std::string, bool> commands;
};

// The battle scene as the game manager reaches it; the level-up choices are answered at once.
class Scene final : public IGameManager {
 public:
  void ShowTutorial(int32_t) override {}
  // Only noted here. The test's frame loop gives the answer, through the mode.
  void OnLevelUp(int32_t level) override { levelUps.push_back(level); }
  void OnPause(bool) override {}
  void Result(const UI::GameResultInfo& info) override { results.push_back(info); }
  void ShowLuckyBox() override {}
  void ShowRandomGold() override {}
  bool GetResumeAble() override { return true; }
  void ForceObtainedSkill(SkillType, int32_t) override {}

  std::vector<int32_t> levelUps;
  std::vector<UI::GameResultInfo> results;
};

// Brings up the layers under the battle one by one: assets and components, tables and saves, the
// embedded backend, rendering, a signed-in guest and last the game manager. Much of this is global
// state, so it is reset both here and in TearDown to keep tests apart.
class HeadlessBattleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes first because the config read below is found under this root.
    Engine::Assets::SetRoot(TestCommon::AssetsDir());
    // Templates cached by an earlier test in the same process must not carry over.
    Engine::Templates::ClearCache();
    // One list of plain functions with a common signature. A module whose components the battle's
    // templates need has to be added here.
    for (auto* registration :
         {&Physics::RegisterComponents, &Navigation::RegisterComponents, &Animation::RegisterComponents,
          &Render::RegisterComponents, &RegisterCharacterComponents, &RegisterSkillComponents,
          &RegisterFlowComponents})
      registration();
    driver = std::make_unique<Engine::Driver>();
    auto config = Engine::Assets::LoadJson("config/app");
    ASSERT_TRUE(config && config->contains("layers"));
    // JSON object keys are strings, so the layer number is parsed: the key "8" becomes layer 8. A
    // key that doesn't start with a number would throw.
    for (const auto& [index, name] : (*config)["layers"].items())
      Engine::LayerNames::Set(std::stoi(index), name);
    ASSERT_TRUE(TableDb::Database::Default().LoadFile(TestCommon::PackPath()).Ok());
    Localization::Reset();
    IOProcessManager::Reset();
    Localization::Initialize();
    // Saves, device data and backend data each get a folder under the test's own temporary
    // directory, so no run sees the progress of another.
    ASSERT_TRUE(IOProcessManager::Configure(dir.Path() / "save", "headless battle secret"));
    device =
        std::make_unique<Services::LocalDeviceServices>(Services::LocalDeviceOptions{dir.Path() / "device"});
    Network::NetworkOptions options;
    options.dataDir = dir.Path() / "data";
    options.seedDir = TestCommon::AssetsDir() / "backend";
    // A plain pointer: the fixture owns the device and has to keep it alive for as long as these
    // options are in use.
    options.device = device.get();
    // The server's time stands still at one moment, so nothing in the test depends on the day it
    // is run.
    options.serverClock = [] { return *Backend::ParseTime("2026-03-10T08:00:00Z"); };
    NetworkManager::SetOptions(std::move(options));
    Render::RenderSettings settings;
    settings.headless = true;
    settings.assetsDir = TestCommon::AssetsDir();
    render = std::make_unique<Render::RenderSystem>(settings);
    // Needs the driver's world, so the driver is made earlier and, in TearDown, released later.
    ASSERT_TRUE(render->Install(driver->World())) << render->Error();
    manager = NetworkManager::Instance();
    manager->Initialize(false);
    driver->Step();
    IOProcessManager::Initialize();
    IOProcessManager::ReadDataAll();
    // The requests answer through callbacks, and Await steps the driver until the answer is in.
    // Their order matters: the guest signs in, then enters the game, and only then can a chapter
    // be reported as cleared.
    ASSERT_TRUE(Await([](auto cb) { NetworkManager::RequestGuestLogin(cb); }));
    ASSERT_TRUE(Await([](auto cb) { NetworkManager::RequestEnterGame([](int32_t) {}, cb); }));
    // A returning player: the stage starts without its intro.
    ASSERT_TRUE(Await([](auto cb) { NetworkManager::RequestClearChapter(true, 1, 100, 0, {}, cb); }));
    game = std::make_unique<GameManager>();
    // The manager gets plain pointers to the recording scene and view, which are members of this
    // fixture.
    game->Initialize(&scene, nullptr, nullptr, &view);
  }
  void TearDown() override {
    // The game goes first, while the driver, the rendering and the network it works with are still
    // there.
    game.reset();
    // The time scale is global, and a battle that ended paused or slowed would otherwise slow the
    // next test.
    Engine::Time::SetTimeScale(1);
    render.reset();
    driver.reset();
    // Drops the options that point at the device before the fixture's members, the device among
    // them, are destroyed.
    NetworkManager::SetOptions({});
    IOProcessManager::Reset();
    Localization::Reset();
  }
  template <typename Send>
  bool Await(Send send) {
    return TestCommon::AwaitAnswer(*driver, send);
  }
  // Valid only after SettingGame has made a mode; before that there is nothing to dereference.
  GameMode& Mode() { return *game->currentMode(); }

  // Members are destroyed in reverse order, so the directory, declared first, outlives everything
  // that keeps files in it. The view and scene likewise come before the game that points at them.
  TestCommon::TempDir dir;
  std::unique_ptr<Engine::Driver> driver;
  std::unique_ptr<Services::LocalDeviceServices> device;
  std::unique_ptr<Render::RenderSystem> render;
  NetworkManager* manager = nullptr;
  RecordingView view;
  Scene scene;
  std::unique_ptr<GameManager> game;
};

TEST_F(HeadlessBattleTest, AStageBattlePlaysToItsResultThroughTheView) {
  // The chapter has to be chosen before SettingGame, which sets up the battle.
  manager->data().stage().currentChapter = 1;
  game->SettingGame(GameModeType::Stage);
  ASSERT_NE(game->currentMode(), nullptr);
  const auto* info = manager->data().stage().GetStageInfo(1);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(view.loads, 1);
  EXPECT_TRUE(view.hudShown);
  EXPECT_EQ(view.clockType, GameModeType::Stage);
  // Compared with the stage table's own value, so a change of the game's data doesn't break the
  // test.
  EXPECT_FLOAT_EQ(view.clockEnd, info->waveEndTime);
  EXPECT_GT(view.waveLength, 0);
  EXPECT_FALSE(view.cooldowns.empty()) << "the worn weapon's cooldown";
  EXPECT_TRUE(view.commands["win"]);

  // Ten seconds of battle, every level-up choice answered as a player would.
  for (int frame = 0; frame < 600; ++frame) {
    // Checked before each step, so a choice that came up in one frame is answered before the next.
    if (Mode().leveling()) Mode().SetPlayerLevelInfo(true);
    driver->Step();
  }
  EXPECT_FALSE(scene.levelUps.empty());
  // Ten seconds were played; the bound of 9 leaves a second for time that didn't count towards the
  // wave.
  EXPECT_GE(view.waveProgress, 9);
  EXPECT_EQ(view.level, Mode().playerLevel());

  Mode().AcquiredItem(RewardType::REWARD_GOLD, 300);
  // Checked against the mode's own count and not against 300, since gold may have been picked up
  // during the battle. The kill count below is treated the same way.
  EXPECT_EQ(view.currency, Mode().RewardCount(RewardType::REWARD_GOLD));
  Mode().AddKillEnemyCount();
  EXPECT_EQ(view.kills, Mode().killEnemyCount());
  Mode().Result(true, 10);
  // The result needn't arrive in the same frame, so it gets up to 240 frames, four seconds.
  ASSERT_TRUE(driver->StepUntil([&] { return !scene.results.empty(); }, 240));
  EXPECT_TRUE(scene.results.back().win);
  EXPECT_EQ(scene.results.back().chapter, 1);
  // Tells something only because the same command was seen as present at the start.
  EXPECT_FALSE(view.commands["win"]) << "the commands leave with the result";
}

}  // namespace
}  // namespace BattleTest
