// Chapter 1 from the lobby through the battle's own screen: the stick and the buttons drive the
// player, the top bar and the gauges follow the battle, a drop out of view has its arrow on the
// screen's edge, the boss takes the clock's place.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "battle/characters/Character.h"
#include "battle/characters/CharacterMovement.h"
#include "battle/characters/Health.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/GameMode.h"
#include "battle/flow/LevelManager.h"
#include "battle/flow/WaveManager.h"
#include "core/InputManager.h"
#include "data/Reward.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiSystem.h"
#include "scenes/GameScene.h"
#include "scenes/LobbyScene.h"
#include "tables/TableConstraints.h"
#include "tests/common/BattleRoad.h"
#include "tests/e2e/ModeBattleFixture.h"
#include "tests/ui/framework/ShotFixture.h"
#include "ui/battle/GameLevelUpPopup.h"
#include "ui/battle/GameTopMenu.h"
#include "ui/battle/SkillCooltimeSlot.h"
#include "ui/battle/SkillCooltimeViewer.h"
#include "ui/battle/SkillCooltimeViewerManager.h"
#include "ui/battle/WorldGuages.h"

namespace {

using namespace ModeBattle;
using Ostrelvane::Table::Constraints;

const std::string CONTROLS = "Canvas/Canvas1/SafeArea/ScreenController/";
const std::string BAR = "Canvas/Canvas1/SafeArea/GameUpperUI/Bar/";

class e2e : public ModeBattleFixture {  // NOLINT(readability-identifier-naming): the suite's name
 protected:
  [[nodiscard]] Engine::Vector2 Centre(const std::string& path) {
    return Gui::UiSystem::ScreenCenterOf(*driver->Find(path));
  }
  [[nodiscard]] std::string Text(const std::string& path) { return driver->Text(path).value_or("<none>"); }
};

TEST_F(e2e, BattleHudAndLevelUp) {
  ASSERT_NO_FATAL_FAILURE(PrepareAccount({}));
  ASSERT_NO_FATAL_FAILURE(SignInToLobby());
  ASSERT_NO_FATAL_FAILURE(
      EnterFromLobby([](Ostrelvane::LobbyScene& lobby) { lobby.OnEnterGame(GameModeType::Stage, 1); }));
  ASSERT_TRUE(Console("nodamage 1"));
  for (const std::string& path :
       {CONTROLS + "Stick", CONTROLS + "Dash", BAR + "Clock/WaveTime",
        std::string("Canvas/Canvas1/SafeArea/WaveSlider"), std::string("Canvas/Canvas3/SafeArea/ExpGuage")})
    EXPECT_TRUE(Shown(path)) << path;
  EXPECT_FALSE(Shown(BOSS_GAUGE));

  // The start card, then the weapon's slot drains with each cooldown.
  ASSERT_TRUE(Play([&] { return Shown(LEVEL_UP); }, 20));
  // A boss that arrives while the player chooses draws its banner and gauge under the cards.
  auto drawnOrder = [&](const char* path) { return driver->Find(path)->GetTransform().GetSiblingIndex(); };
  EXPECT_LT(drawnOrder(ALERT), drawnOrder(LEVEL_UP));
  EXPECT_LT(drawnOrder(BOSS_GAUGE), drawnOrder(LEVEL_UP));
  ASSERT_TRUE(driver->Click(std::string(LEVEL_UP) + "/Panel/Choice0"));
  ASSERT_TRUE(Until([&] { return !Shown(LEVEL_UP) && Engine::Time::timeScale() > 0; }, 2));
  const auto* row = Ostrelvane::SkillCooltimeViewerManager::Instance()->skillCooltimeViewer();
  ASSERT_NE(row, nullptr);
  ASSERT_FALSE(row->cooltimeSlots().empty());
  const Ostrelvane::UI::SkillCooltimeSlot* weapon = row->cooltimeSlots().begin()->second.Get();
  ASSERT_TRUE(Play([&] { return weapon->draining(); }, 10)) << "the weapon's slot never drained";

  // A drag on the stick walks at full speed whatever its length.
  walk = false;
  PlayFor(0.1f);  // the walk's keys let go
  Ostrelvane::InputManager& input = *Ostrelvane::InputManager::Instance();
  const Engine::Vector2 stick = Centre(CONTROLS + "Stick");
  driver->PointerDown(stick, 3);
  driver->Step();
  driver->PointerMove(stick + Engine::Vector2{20, 0}, 3);
  driver->Step(2);
  EXPECT_NEAR(input.movement.x, 1.0f, 1e-6f);
  EXPECT_NEAR(input.movement.y, 0.0f, 1e-6f);
  const float before = PlayerPosition().x;
  PlayFor(1);
  EXPECT_GT(PlayerPosition().x - before, 1.0f) << "the player walks right";
  driver->PointerUp(stick + Engine::Vector2{20, 0}, 3);
  driver->Step(2);
  EXPECT_EQ(input.movement, (Engine::Vector2{0, 0}));

  // The dash button dashes once, then rests for its interval of game time.
  using MS = Ostrelvane::CharacterStates::MovementStates;
  Ostrelvane::Character* player = Level()->player();
  auto pressDash = [&] {
    driver->PointerDown(Centre(CONTROLS + "Dash"), 4);
    driver->Step(2);
    const bool dashed = input.dash > 0 || player->movement->currentState == MS::Dash;
    driver->PointerUp(Centre(CONTROLS + "Dash"), 4);
    driver->Step();
    return dashed;
  };
  EXPECT_TRUE(pressDash());
  EXPECT_FALSE(pressDash()) << "pressed again within the interval";
  PlayFor(Constraints::DASH_BUTTON_COOLTIME + 0.1f);
  EXPECT_TRUE(pressDash());

  // A roulette dropped far above the view shows its arrow on the screen's top edge.
  Level()->SpawnDropItem(RewardType::REWARD_SKILL_ROULETTE, PlayerPosition() + Engine::Vector3{0, 40, 0}, 0,
                         0);
  PlayFor(0.2f);
  const std::string pointerPath = "Canvas/Canvas1/SafeArea/OutsidePointer";
  ASSERT_TRUE(Shown(pointerPath + "/Arrow"));
  const auto* pointer = driver->Find(pointerPath)->GetComponent<Ostrelvane::UI::OutsidePointer>();
  EXPECT_NEAR(pointer->screenPosition().y, Gui::Screen::Size().y - pointer->_boderSize_max.y, 0.5f);
  EXPECT_NEAR(Centre(pointerPath).y, pointer->_boderSize_max.y, 1.0f) << "placed by the layout, from the top";
  EXPECT_FALSE(Shown(pointerPath + "/Mark"));

  // The clock, the kills and the gold follow the battle.
  walk = true;
  ASSERT_TRUE(Play([&] { return WaveTime() >= 20 && Mode()->killEnemyCount() > 0; }, 60));
  const auto whole = static_cast<int32_t>(WaveTime());
  const std::string clock = Text(BAR + "Clock/WaveTime");
  EXPECT_TRUE(clock == fmt::format("{:02}:{:02}", whole / 60, whole % 60) ||
              clock == fmt::format("{:02}:{:02}", (whole - 1) / 60, (whole - 1) % 60))
      << clock << " at " << WaveTime();
  EXPECT_EQ(Text(BAR + "Kills/Value"), Ostrelvane::UI::GroupedCount(Mode()->killEnemyCount()));
  EXPECT_EQ(Text(BAR + "Gold/Value"),
            Ostrelvane::UI::GroupedCount(Mode()->RewardCount(RewardType::REWARD_GOLD)));

  // Fast forward stands through a pause.
  ASSERT_TRUE(Play([] { return Engine::Time::timeScale() > 0; }, 10));
  Tap(BAR + "FastForward");
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), Constraints::FAST_FORWARD_SPEED);
  EXPECT_EQ(Text(BAR + "FastForward/Label"), "x1.2");
  Tap(BAR + "Pause");
  EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
  Tap(std::string(PAUSE) + "/Panel/Resume");
  EXPECT_FLOAT_EQ(Engine::Time::timeScale(), Constraints::FAST_FORWARD_SPEED);

  // The first boss hides the clock and shows its gauge; its fall brings the clock back.
  ASSERT_NO_FATAL_FAILURE(FastForward(4));
  ASSERT_TRUE(Play([&] { return Waves()->bossBattle() && Shown(BOSS_GAUGE); }, 120)) << "no boss";
  EXPECT_FALSE(Shown(BAR + "Clock"));
  EXPECT_FALSE(Shown("Canvas/Canvas3/SafeArea/ExpGuage"));
  walk = false;
  Ostrelvane::Character* boss = nullptr;
  ASSERT_TRUE(Play([&] { return (boss = FindEnemy(EnemyGrade::Boss)) != nullptr; }, 10));
  ASSERT_NO_FATAL_FAILURE(StrikeDown(*boss, &player->GetGameObject()));
  ASSERT_TRUE(Play([&] { return !Waves()->bossBattle() && Shown(BAR + "Clock"); }, 20));
  EXPECT_FALSE(Shown(BOSS_GAUGE));

  // The result, and the lobby at the normal pace though fast forward was on.
  ASSERT_NO_FATAL_FAILURE(FastForward(Constraints::FAST_FORWARD_SPEED));
  ASSERT_TRUE(Console("win"));
  ASSERT_TRUE(Play([&] { return Shown(std::string(STAGE_RESULT) + "/Panel/Ok"); }, 20));
  Tap(std::string(STAGE_RESULT) + "/Panel/Ok");
  ASSERT_TRUE(Until([&] { return ActiveScene() == "Lobby"; }, 10));
  EXPECT_EQ(Engine::Time::timeScale(), 1.0f);
}

// The pieces a scenario reaches too slowly, drawn in a real window (under xvfb-run) at each size
// and language: the boss's gauge, an awakening card, and a first battle's reveal of the special
// button with the player's call to use it. The battle is played headless and the window opens for
// the shots. Every shown label must fit its box. Skipped without a display.
class BattleHudShots : public ModeBattleFixture,
                       public ::testing::WithParamInterface<UiFrameworkTest::ShotSetting> {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display: run under xvfb-run";
    ModeBattleFixture::SetUp();
    started = true;
  }
  void TearDown() override {
    render.reset();
    // A test skipped before the fixture set up has no game to tear down.
    if (started) ModeBattleFixture::TearDown();
  }
  [[nodiscard]] std::string Language() const override {
    return std::string(GetParam().language) == "ko" ? "ko-KR" : "en-US";
  }
  [[nodiscard]] Engine::Vector2 ScreenSize() const override { return GetParam().screen; }
  // Opens the window over the running game; false (the test skipped) when none opens.
  bool OpenWindow() {
    render = std::make_unique<Render::RenderSystem>(UiFrameworkTest::ShotWindowSettings(GetParam().screen));
    if (!render->Install(driver->World())) {
      render.reset();
      return false;
    }
    driver->Step(2);  // laid out with the font's measure
    return true;
  }
  // Stage 1-1 from the lobby, the player unharmed whatever the crowd does.
  void EnterStageOne() {
    ASSERT_NO_FATAL_FAILURE(PrepareAccount({}));
    ASSERT_NO_FATAL_FAILURE(SignInToLobby());
    ASSERT_NO_FATAL_FAILURE(
        EnterFromLobby([](Ostrelvane::LobbyScene& lobby) { lobby.OnEnterGame(GameModeType::Stage, 1); }));
    ASSERT_TRUE(Console("nodamage 1"));
  }
  void Shoot(const std::string& scene) {
    UiFrameworkTest::ExpectShownLabelsFit();
    const std::string name = scene + "_" + UiFrameworkTest::ShotSettingName({GetParam(), 0});
    EXPECT_TRUE(UiFrameworkTest::WriteShot(*driver, name, dir.Path() / "shots").has_value()) << name;
  }

  std::unique_ptr<Render::RenderSystem> render;
  bool started = false;
};

TEST_P(BattleHudShots, BossGuageAndAnAwakeningCard) {
  ASSERT_NO_FATAL_FAILURE(EnterStageOne());
  ASSERT_NO_FATAL_FAILURE(FastForward(4));
  ASSERT_TRUE(Play([&] { return Waves()->bossBattle() && Shown(BOSS_GAUGE); }, 150)) << "no boss";
  ASSERT_NO_FATAL_FAILURE(FastForward(1));
  PlayFor(0.5f);
  if (!OpenWindow()) GTEST_SKIP() << "no window";
  Shoot("battle_boss_guage");

  // A held active at its top with a passive that awakens it: the next choice offers the awakening.
  using Ostrelvane::UI::GameLevelUpPopup;
  auto* popup = driver->Find(LEVEL_UP)->GetComponent<GameLevelUpPopup>();
  ASSERT_NE(popup, nullptr);
  bool prepared = false;
  for (SkillType active : popup->acquiredActiveTypes()) {
    for (int32_t t = 150; t <= 157 && !prepared; ++t) {
      const auto passive = static_cast<SkillType>(t);
      const auto* info = popup->skillInfo(passive);
      const auto& held = popup->acquiredPassiveTypes();
      const bool room = info != nullptr && (info->level > 0 || held.size() < 4);
      if (!room ||
          std::find(info->combineInfos.begin(), info->combineInfos.end(), active) == info->combineInfos.end())
        continue;
      popup->SetSkillLevel(active, Constraints::SKILL_MAX_LEVEL);
      if (info->level == 0) popup->SetSkillLevel(passive, 1);
      prepared = true;
    }
    if (prepared) break;
  }
  ASSERT_TRUE(prepared) << "no held active can be awakened";
  Engine::Time::SetTimeScale(0);
  auto awakening = [&] {
    for (const auto* card : popup->shownItems())
      if (card->backgroundName() == Ostrelvane::UI::GameLevelUpItem::AWAKE_SKILL_CARD) return true;
    return false;
  };
  for (int draw = 0; draw < 20 && !awakening(); ++draw) {
    popup->Show(Constraints::PASSIVE_SKILL_VISIBLE_LEVEL, nullptr);
    driver->Step();
  }
  ASSERT_TRUE(awakening());
  driver->StepSeconds(1.2f);  // the cards' entrance
  Shoot("battle_awakening_card");
}

// Half a minute into stage 1-1: the crowd, the drops and the bars as a player sees them then.
TEST_P(BattleHudShots, HalfAMinuteIn) {
  ASSERT_NO_FATAL_FAILURE(EnterStageOne());
  ASSERT_TRUE(Play([&] { return WaveTime() >= 30 && !Paused(); }, 60)) << "not at 00:30";
  if (!OpenWindow()) GTEST_SKIP() << "no window";
  const std::string clock = driver->Text(BAR + "Clock/WaveTime").value_or("");
  EXPECT_TRUE(clock == "00:30" || clock == "00:29") << clock;
  Shoot("battle_0030");

  // The controls in use: the stick's pad under a drag and the dash button midway through its
  // recharge, its sweep part way round.
  walk = false;
  const Engine::Vector2 screen = Gui::Screen::Size();
  const Engine::Vector2 touch{screen.x * 0.18f, screen.y * 0.72f};
  driver->PointerDown(touch, 3);
  driver->Step();
  driver->PointerMove(touch + Engine::Vector2{screen.x * 0.03f, -screen.y * 0.03f}, 3);
  const Engine::Vector2 dash = Gui::UiSystem::ScreenCenterOf(*driver->Find(CONTROLS + "Dash"));
  driver->PointerDown(dash, 4);
  driver->Step();
  driver->PointerUp(dash, 4);
  driver->StepSeconds(Constraints::DASH_BUTTON_COOLTIME * 0.5f);
  EXPECT_TRUE(Shown(CONTROLS + "Stick/Base"));
  const auto* sweep = driver->Find(CONTROLS + "Dash/Slide")->GetComponent<Gui::Image>();
  ASSERT_NE(sweep, nullptr);
  EXPECT_GT(sweep->FillAmount(), 0.2f);
  EXPECT_LT(sweep->FillAmount(), 0.8f);
  Shoot("battle_controls");
  driver->PointerUp(touch, 3);
}

TEST_P(BattleHudShots, TheFirstBattlesRevealOfTheSpecialButton) {
  ASSERT_TRUE(EnterAsNewPlayer());
  ASSERT_TRUE(Until([&] { return Mode() != nullptr; }, 10));
  const std::string special = CONTROLS + "SpecialSlot/Special";
  for (int frame = 0; frame < 150 * 60 && !Shown(special); ++frame)
    if (!TestCommon::AnswerBattlePopup(*driver) && !TestCommon::PassTutorial(*driver)) driver->Step();
  ASSERT_TRUE(Shown(special)) << "no reveal";
  ASSERT_TRUE(Until([&] { return Shown(TestCommon::TUTORIAL); }, 5));
  if (!OpenWindow()) GTEST_SKIP() << "no window";
  driver->StepSeconds(0.5f);
  Shoot("battle_reveal");
}

INSTANTIATE_TEST_SUITE_P(Screens, BattleHudShots, ::testing::ValuesIn(UiFrameworkTest::PHONE_SHOT_SETTINGS),
                         UiFrameworkTest::ShotSettingName);

}  // namespace
