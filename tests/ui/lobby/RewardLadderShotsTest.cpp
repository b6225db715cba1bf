#include <string>

#include "network/server/BackendHelper.h"
#include "tests/ui/framework/ShotFixture.h"
#include "tests/ui/lobby/PreparedPlayer.h"
#include "ui/lobby/GrowthFundPopup.h"
#include "ui/lobby/StageRewardPopup.h"
#include "ui/lobby/StageSelectMenu.h"

using namespace LobbyTest;

namespace {

using Helper = Ostrelvane::Network::BackendServer::BackendHelper;

// The growth fund, the stage reward bar with a box's tooltip and the stage reward popup drawn in
// a real window for a player at level 6 and best stage 7 with four boxes opened: every size and
// language, each shown label fitting its box. Skipped without a display.
class RewardLadderShots : public UiFrameworkTest::WindowShots<PreparedLobby> {};

TEST_P(RewardLadderShots, GrowthFundStageBarAndStageRewards) {
  Player player;
  player.level = 6;
  player.bestChapter = 7;
  player.columns["Stage"] = {{Helper::StageMissionPrefix, 4}};
  ASSERT_NO_FATAL_FAILURE(StartAs(player));
  ASSERT_NO_FATAL_FAILURE(CloseAttendance());

  Lobby()->OnClick(Ostrelvane::UI::MainButtonType::GrowthFund);
  driver->StepSeconds(0.6f);
  ExpectLabelsFit();
  Shoot("lobby_growth_fund");
  Lobby()->GrowthFund()->Hide();
  driver->StepSeconds(0.4f);

  auto* main = Lobby()->MainScreen();
  ASSERT_NE(main, nullptr);
  main->_scrollView->SelectCell(1);  // chapter 2: one box to open, the current stage, three ahead
  driver->StepSeconds(0.6f);
  ExpectLabelsFit();
  Shoot("lobby_stage_bar");
  auto* ahead = main->_stageSelectMenu->_stageBoxList->GetChild(2);
  ASSERT_NE(ahead, nullptr);
  ASSERT_TRUE(driver->Click(std::string(MAIN) + "StageBar/Boxes/" + ahead->Name() + "/Box"));
  driver->StepSeconds(0.5f);
  ASSERT_NE(main->_stageSelectMenu->Tooltip(), nullptr);
  Shoot("lobby_stage_bar_tooltip");
  main->_stageSelectMenu->Tooltip()->Hide(false);
  driver->Step();

  Lobby()->OnClick(Ostrelvane::UI::MainButtonType::StageReward);
  driver->StepSeconds(0.8f);
  ExpectLabelsFit();
  Shoot("lobby_stage_rewards");
}

INSTANTIATE_TEST_SUITE_P(Screens, RewardLadderShots,
                         ::testing::ValuesIn(UiFrameworkTest::PHONE_SHOT_SETTINGS),
                         UiFrameworkTest::ShotSettingName);

}  // namespace
