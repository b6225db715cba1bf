#include <chrono>
#include <string>

#include "network/server/BackendHelper.h"
#include "tests/ui/framework/ShotFixture.h"
#include "tests/ui/lobby/PreparedPlayer.h"
#include "ui/framework/Loading.h"
#include "ui/lobby/ChallengePopup.h"
#include "ui/lobby/PatrolPopup.h"

using namespace LobbyTest;

namespace {

using Helper = Ostrelvane::Network::BackendServer::BackendHelper;

// The patrol with three hours' gains and its fast patrol, the gold mine and the challenge list
// drawn in a real window for a player at best 4 with one challenge tier to open: every size and
// language, each shown label fitting its box. Skipped without a display.
class BattleEntryShots : public UiFrameworkTest::WindowShots<PreparedLobby> {};

TEST_P(BattleEntryShots, PatrolGoldMineAndChallenges) {
  Player player;
  player.bestChapter = 4;
  player.columns["User"] = {{"goldMineRemainCount", 2},
                            {"adGoldMineRemainCount", 1},
                            {"patrolTime", TimeColumn(Ago(std::chrono::minutes(185)))}};
  player.columns["Challenge"] = {
      {Helper::Column(Helper::ChallengePrefix, 1), Helper::ConvertChallengeParam(0, 130, 1).Json()}};
  ASSERT_NO_FATAL_FAILURE(StartAs(player));

  Lobby()->OnClick(Ostrelvane::UI::MainButtonType::Patrol);
  ASSERT_TRUE(Until([&] {
    return Shown("Canvas/Canvas2/SafeArea/PatrolPopup/Panel/Content/PatrolTime") &&
           !Ostrelvane::UI::Loading::IsShown();
  }));
  driver->StepSeconds(0.6f);
  ExpectLabelsFit();
  Shoot("lobby_patrol");
  Lobby()->Patrol()->OnClickFastPatrolButton();
  driver->StepSeconds(0.6f);
  ExpectLabelsFit();
  Shoot("lobby_fast_patrol");
  Lobby()->Patrol()->FastPatrol()->Hide();
  Lobby()->Patrol()->Hide();
  driver->StepSeconds(0.4f);

  Lobby()->OnClick(Ostrelvane::UI::MainButtonType::GoldMine);
  driver->StepSeconds(0.6f);
  ExpectLabelsFit();
  Shoot("lobby_gold_mine");
  Lobby()->GoldMine()->Hide();
  driver->StepSeconds(0.4f);

  Lobby()->OnSelectMenu(Ostrelvane::UI::MainMenu::Type::Challenge, {}, false);
  driver->StepSeconds(0.6f);
  ExpectLabelsFit();
  Shoot("lobby_challenges");
  UiFrameworkTest::ExpectMeetsTheTopBar(*driver, "Canvas/Canvas0/SafeArea/ChallengePopup");
  // The rows span the list, however wide the screen.
  const Engine::Rect list = driver->Find("Canvas/Canvas0/SafeArea/ChallengePopup/Scroll")
                                ->GetComponent<Gui::RectTransform>()
                                ->ScreenRect();
  const Engine::Rect first =
      Lobby()->Challenges()->_items->ItemAt(0)->GetComponent<Gui::RectTransform>()->ScreenRect();
  EXPECT_NEAR(first.width, list.width, 1);
  auto* row = Lobby()->Challenges()->_items->ItemAt(0)->GetComponent<Ostrelvane::UI::ChallengeItem>();
  row->_rewardItems[2]->OnClicked();
  driver->StepSeconds(0.5f);
  Shoot("lobby_challenge_tooltip");
}

INSTANTIATE_TEST_SUITE_P(Screens, BattleEntryShots, ::testing::ValuesIn(UiFrameworkTest::SHOT_SETTINGS),
                         UiFrameworkTest::ShotSettingName);

}  // namespace
