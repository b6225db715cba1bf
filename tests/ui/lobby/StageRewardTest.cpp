// The stage reward bar under the chapter carousel and the stage reward popup over the real lobby
// and backend: the boxes' states by the best stage and the opened count, the claim of a reached
// box (one request for every closed box up to it), the tooltip and a refused claim.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Currency.h"
#include "network/server/BackendHelper.h"
#include "tests/ui/lobby/PreparedPlayer.h"
#include "ui/framework/Loading.h"
#include "ui/lobby/StageRewardPopup.h"
#include "ui/lobby/StageSelectMenu.h"

namespace {

using Helper = Ostrelvane::Network::BackendServer::BackendHelper;
using LobbyTest::MAIN;
using LobbyTest::Player;
using LobbyTest::PreparedLobby;
using Ostrelvane::UI::RewardState;
using Ostrelvane::UI::StageSelectItem;
using Ostrelvane::UI::StageSelectMenu;

// The dialog that reports a failed request; the tests look for it after refused claims and make
// sure it is absent after good ones.
constexpr const char* ERROR_DIALOG = "Canvas/Canvas6/SafeArea/ButtonActionPopup";
// Short names for the four states, so that an expected bar can be written as one row of letters.
constexpr RewardState I = RewardState::InActive, N = RewardState::None, R = RewardState::BeRewarded,
                      T = RewardState::Take;

// Starts a player by best stage and opened boxes, then reads the bar through the rows it drew, not
// through the data behind them.
class StageRewardTest : public PreparedLobby {
 protected:
  // The two numbers are independent: boxes up to the best stage may still be closed. The
  // assertions here leave only this helper when they fail, so callers wrap the call to stop the
  // test as well.
  void StartWith(int32_t best, int32_t received) {
    Player player;
    player.bestChapter = best;
    player.columns["Stage"] = {{Helper::StageMissionPrefix, received}};
    ASSERT_NO_FATAL_FAILURE(StartAs(player));
    menu = Lobby()->MainScreen()->_stageSelectMenu.Get();
    ASSERT_NE(menu, nullptr);
  }
  // The boxes on show, as the rows the bar drew hold them.
  std::vector<RewardState> Boxes() {
    std::vector<RewardState> out;
    for (auto* row : menu->_stageBoxList->GetEnumerable<StageSelectItem>()) out.push_back(row->GetState());
    return out;
  }
  // The index is a place within the chapter on show. With five boxes to a chapter, row 3 is stage
  // 4 in chapter 1 and stage 9 in chapter 2.
  StageSelectItem* Row(int32_t i) {
    return menu->_stageBoxList->GetChild(i)->GetComponent<StageSelectItem>();
  }
  // The row's name is read from the list, so the path still fits when the rows are named
  // differently.
  std::string BoxPath(int32_t i) {
    return std::string(MAIN) + "StageBar/Boxes/" + menu->_stageBoxList->GetChild(i)->Name() + "/Box";
  }
  // Chapters count from 1 and the carousel's cells from 0. The frames afterwards let the bar
  // settle on the new chapter before it is read.
  void ShowChapter(int32_t chapter) {
    Lobby()->MainScreen()->_scrollView->SelectCell(chapter - 1);
    driver->StepSeconds(0.5f);
  }
  void WaitAnswers() {
    // Bounded at 240 frames, so an answer that never comes fails the checks that follow and does
    // not hang the run. The two extra frames come after the indicator is gone.
    for (int i = 0; i < 240 && Ostrelvane::UI::Loading::IsShown(); ++i) driver->Step();
    driver->Step(2);
  }
  Ostrelvane::BigInteger Gems() {
    return Network()->data().currency().GetCurrencyInfo(CurrencyType::Gem)->value;
  }

  // Borrowed from the main screen and null until StartWith has run.
  StageSelectMenu* menu = nullptr;
};

TEST(StageBoxStates, FollowTheBestStageAndTheOpenedCount) {
  using Ostrelvane::UI::StageBoxState;
  using Ostrelvane::UI::StageRewardItemData;
  // For best 7 and received 4, positions 0 to 3 are opened, 4 and 5 are passed but closed, 6 is
  // the current stage, and the rest are still ahead. A best stage of 0 gives the same row as 1:
  // the first box is current, never an empty bar.
  struct Case {
    int32_t best, received;
    std::vector<RewardState> states;  // positions 0 to 9
  };
  for (const Case& c :
       {Case{7, 4, {T, T, T, T, R, R, N, I, I, I}}, Case{0, 0, {N, I, I, I, I, I, I, I, I, I}},
        Case{10, 5, {T, T, T, T, T, R, R, R, R, N}}, Case{1, 0, {N, I, I, I, I, I, I, I, I, I}}}) {
    SCOPED_TRACE("best " + std::to_string(c.best) + ", received " + std::to_string(c.received));
    for (int32_t at = 0; at < 10; ++at) {
      // Position, stage number, chapter and place in the chapter go together: position 7 is stage
      // 8, chapter 2, third box.
      const StageRewardItemData e(at + 1, at / 5 + 1, at % 5 + 1, {}, RewardState::None, nullptr);
      EXPECT_EQ(StageBoxState(at, e, c.best, c.received), c.states[static_cast<size_t>(at)])
          << "position " << at;
    }
  }
}

TEST_F(StageRewardTest, TheBarDrawsEachChaptersBoxes) {
  ASSERT_NO_FATAL_FAILURE(StartWith(7, 4));
  ShowChapter(1);
  EXPECT_EQ(Boxes(), (std::vector<RewardState>{T, T, T, T, R}));
  EXPECT_TRUE(Row(0)->_checkMark->ActiveSelf());
  EXPECT_TRUE(Row(4)->_redDot->ActiveSelf());
  EXPECT_FALSE(Row(4)->_checkMark->ActiveSelf());
  // All five stages of chapter 1 are behind a best stage of 7, so its bar is full.
  EXPECT_FLOAT_EQ(menu->_stageProgressSlider->NormalizedValue(), 1);
  ShowChapter(2);
  EXPECT_EQ(Boxes(), (std::vector<RewardState>{R, N, I, I, I}));
  EXPECT_TRUE(Row(1)->data().isCurrentStage);
  EXPECT_TRUE(Row(1)->_arrowObject->ActiveSelf()) << "the current stage is selected";
  EXPECT_FALSE(Row(2)->_redDot->ActiveSelf());
  EXPECT_FLOAT_EQ(menu->_stageProgressSlider->Value(), 1) << "two passed stages: from box 1 to box 2";

  // Changes the local data only, without the backend, and then redraws the bar by hand, since
  // setting the numbers is not relied on to refresh it.
  Network()->data().stage().SetBestChapter(0);
  Network()->data().stage().SetChapterRewardRecieveCount(0);
  menu->UpdateSlider(1, 1);
  EXPECT_EQ(Boxes(), (std::vector<RewardState>{N, I, I, I, I}));
  EXPECT_TRUE(Row(0)->data().isCurrentStage);
}

// Stage 10 is the best and five boxes are open, so the first four of chapter 2 wait to be claimed.
// The tap goes to the fourth, and the three before it must open along with it.
TEST_F(StageRewardTest, TwoTapsOnAReachedBoxOpenEveryClosedBoxUpToItWithOneRequest) {
  ASSERT_NO_FATAL_FAILURE(StartWith(10, 5));
  ShowChapter(2);
  ASSERT_EQ(Boxes(), (std::vector<RewardState>{R, R, R, R, N}));
  const auto gems = Gems();
  ASSERT_TRUE(driver->Click(BoxPath(3)));
  EXPECT_TRUE(menu->Requesting());
  EXPECT_FALSE(driver->Click(BoxPath(3))) << "the busy indicator takes the second tap";
  Row(3)->OnClick();  // and a second press that reaches the box claims nothing more
  ASSERT_NO_FATAL_FAILURE(WaitAnswers());
  EXPECT_FALSE(menu->Requesting());
  EXPECT_FALSE(Shown(ERROR_DIALOG));
  EXPECT_EQ(Boxes(), (std::vector<RewardState>{T, T, T, T, N}));
  for (int32_t i = 0; i < 4; ++i) EXPECT_TRUE(Row(i)->_checkMark->ActiveSelf()) << i;
  // Five opened before and four by this claim make nine; a second claim getting through would not
  // leave this count.
  EXPECT_EQ(Network()->data().stage().chapterRewardRecieveCount(), 9);
  EXPECT_GT(Gems(), gems);
  EXPECT_TRUE(Row(3)->_arrowObject->ActiveSelf()) << "the claimed stage is selected";
}

TEST_F(StageRewardTest, AnAheadBoxShowsOnlyItsRewards) {
  ASSERT_NO_FATAL_FAILURE(StartWith(7, 4));
  ShowChapter(2);
  // Remembered to prove that looking at a box ahead does not move the chosen stage.
  const int32_t stage = Lobby()->MainScreen()->CurrentStage();
  // Row 3 of chapter 2 is stage 9, beyond the best stage of 7, so there is nothing to claim.
  ASSERT_TRUE(driver->Click(BoxPath(3)));
  driver->StepSeconds(0.4f);
  ASSERT_NE(menu->Tooltip(), nullptr);
  EXPECT_TRUE(menu->Tooltip()->_rectTransform->GetGameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(menu->Tooltip()->elapsedTime(), 1) << "scaled in";
  EXPECT_FALSE(menu->Requesting());
  EXPECT_EQ(Lobby()->MainScreen()->CurrentStage(), stage);
  EXPECT_TRUE(Row(1)->_arrowObject->ActiveSelf());
  EXPECT_FALSE(Row(3)->_arrowObject->ActiveSelf());
  driver->Touch({20, 700});  // a touch anywhere closes it
  driver->StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(menu->Tooltip()->elapsedTime(), 0) << "scaled out";
}

TEST_F(StageRewardTest, ARefusedClaimShowsOnlyTheErrorDialog) {
  ASSERT_NO_FATAL_FAILURE(StartWith(7, 4));
  ShowChapter(1);
  driver->StepSeconds(10.5f);  // past a poll, so the next backend call is the claim's
  Backend().Faults().Inject(Backend::Operation::Any, Backend::FaultKind::ClientRequestFailure);
  // The fifth box of chapter 1 is the one reached but still closed, so this tap does send a
  // request.
  ASSERT_TRUE(driver->Click(BoxPath(4)));
  driver->StepSeconds(2);
  EXPECT_TRUE(Shown(ERROR_DIALOG));
  EXPECT_FALSE(Ostrelvane::UI::Loading::IsShown());
  EXPECT_FALSE(menu->Requesting());
  // The boxes and the count move only on a good answer; after a refusal both stay as they were,
  // and the box can be claimed again.
  EXPECT_EQ(Boxes(), (std::vector<RewardState>{T, T, T, T, R}));
  EXPECT_EQ(Network()->data().stage().chapterRewardRecieveCount(), 4);
}

TEST_F(StageRewardTest, ThePopupClaimsTheFirstClosedMissionThenMovesOn) {
  ASSERT_NO_FATAL_FAILURE(StartWith(7, 4));
  Lobby()->OnClick(Ostrelvane::UI::MainButtonType::StageReward);
  driver->StepSeconds(0.6f);
  auto* popup = Lobby()->StageRewards();
  ASSERT_NE(popup, nullptr);
  // A reference to the live list, so the state read after the claim is the new one. With four
  // boxes opened, index 4 is the first closed mission.
  const auto& missions = Network()->data().stage().stageMissionInfos();
  ASSERT_NE(popup->SelectData(), nullptr);
  EXPECT_EQ(popup->SelectData()->idx, missions[4].idx);
  EXPECT_TRUE(popup->_button->GetGameObject().ActiveSelf());
  ASSERT_TRUE(driver->Click("Canvas/Canvas1/SafeArea/StageRewardPopup/Panel/Claim"));
  // Stage 6 is reached too, so a second press that got through could claim it and take the count
  // to 6. The 5 expected below rules that out.
  popup->OnClick();  // a second press while the first is on its way
  ASSERT_NO_FATAL_FAILURE(WaitAnswers());
  EXPECT_FALSE(Shown(ERROR_DIALOG));
  EXPECT_EQ(missions[4].rewardState, RewardState::Take);
  EXPECT_EQ(Network()->data().stage().chapterRewardRecieveCount(), 5);
  ASSERT_NE(popup->SelectData(), nullptr);
  EXPECT_EQ(popup->SelectData()->idx, missions[5].idx);
  EXPECT_TRUE(popup->_button->GetGameObject().ActiveSelf()) << "stage 6 is reached too";
  // The claim was made in the popup, yet the bar must show the last box of chapter 1 as opened,
  // since both read the same stage data.
  ShowChapter(1);
  EXPECT_EQ(Boxes(), (std::vector<RewardState>{T, T, T, T, T})) << "the bar follows";
}

}  // namespace
