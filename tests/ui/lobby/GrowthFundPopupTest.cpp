// The growth fund over the real lobby and backend: which steps the player's level opens, the
// slider, the three tracks' claims with the ad's answers, the pass and a refused claim.
#include <gtest/gtest.h>

#include <string>

#include "core/Localization.h"
#include "data/Currency.h"
#include "data/GrowthFund.h"
#include "data/Shop.h"
#include "tests/ui/lobby/PreparedPlayer.h"
#include "ui/framework/Loading.h"
#include "ui/lobby/GrowthFundPopup.h"

namespace {

using LobbyTest::Player;
using LobbyTest::PreparedLobby;
using Ostrelvane::UI::GrowthFundItem;
using Ostrelvane::UI::GrowthFundPopup;
using Ostrelvane::UI::GrowthFundRewardItem;
using Ostrelvane::UI::GrowthFundRewardType;
using Services::TestOutcome;

constexpr const char* FUND = "Canvas/Canvas1/SafeArea/GrowthFundPopup/Panel/";
constexpr const char* ERROR_DIALOG = "Canvas/Canvas6/SafeArea/ButtonActionPopup";

TEST(GrowthFundSlider, StandsHalfwayPastTheLastOpenStep) {
  struct Case {
    int32_t unlocked, steps;
    float value;
  };
  // Between the ends the value is (unlocked - 0.5) / (steps - 1): 4 of 10 gives 3.5 / 9, halfway
  // between the fourth and fifth marks. None open gives 0 and all open gives 1. With a single step
  // the divisor would be zero, so only the two end values apply, and an empty fund counts as full.
  for (const Case& c : {Case{0, 10, 0}, Case{1, 10, 0.5f / 9}, Case{4, 10, 3.5f / 9}, Case{9, 10, 8.5f / 9},
                        Case{10, 10, 1}, Case{0, 1, 0}, Case{1, 1, 1}, Case{0, 0, 1}}) {
    SCOPED_TRACE(std::to_string(c.unlocked) + " of " + std::to_string(c.steps));
    EXPECT_FLOAT_EQ(Ostrelvane::UI::GrowthFundSliderValue(c.unlocked, c.steps), c.value);
  }
}

class GrowthFundPopupTest : public PreparedLobby {
 protected:
  // Brings a player of this level to the open popup. It must run before any other helper here,
  // since they read the popup pointer it sets. The attendance popup is closed first.
  void StartAt(int32_t level) {
    Player player;
    player.level = level;
    ASSERT_NO_FATAL_FAILURE(StartAs(player));
    ASSERT_NO_FATAL_FAILURE(CloseAttendance());
    Lobby()->OnClick(Ostrelvane::UI::MainButtonType::GrowthFund);
    driver->StepSeconds(0.6f);
    popup = Lobby()->GrowthFund();
    ASSERT_NE(popup, nullptr);
    // The tests use one row number for both lists, so their lengths have to match.
    ASSERT_EQ(popup->Infos().size(), Network()->data().growthFund().growthFundInfos().size());
  }
  // Finds a row's cell for one track, taking the children of the list in step order. Gives null
  // when the row or its item is missing; any type other than Free and AD means the paid cell.
  GrowthFundRewardItem* Cell(size_t row, GrowthFundRewardType type) {
    auto* go = popup->_items->GetChild(static_cast<int32_t>(row));
    auto* item = go != nullptr ? go->GetComponent<GrowthFundItem>() : nullptr;
    if (item == nullptr) return nullptr;
    return type == GrowthFundRewardType::Free ? item->_freeItem.Get()
           : type == GrowthFundRewardType::AD ? item->_adItem.Get()
                                              : item->_paidItem.Get();
  }
  // Checks that the client's data, the popup's own list and the mark on the cell agree, then
  // returns the data's answer. A mismatch is reported but does not stop the test.
  bool Taken(size_t row, GrowthFundRewardType type) {
    const auto& steps = Network()->data().growthFund().growthFundInfos();
    const bool data = steps[row].GetRewardInfo(type)->taken;
    const bool shown = popup->Infos()[row].GetRewardInfo(type)->taken;
    EXPECT_EQ(data, shown) << "row " << row;
    EXPECT_EQ(Cell(row, type)->_rewarded->ActiveSelf(), data) << "row " << row;
    return data;
  }
  void WaitAnswers() {
    // Waits for both the popup's request and the loading cover, for at most 240 steps, so a stuck
    // request cannot hang the test.
    for (int i = 0; i < 240 && (popup->Requesting() || Ostrelvane::UI::Loading::IsShown()); ++i)
      driver->Step();
    driver->Step(2);
  }
  Ostrelvane::BigInteger Amount(CurrencyType type) {
    return Network()->data().currency().GetCurrencyInfo(type)->value;
  }

  // Belongs to the lobby and is null until StartAt has run.
  GrowthFundPopup* popup = nullptr;
};

TEST_F(GrowthFundPopupTest, TheLevelOpensTheStepsAndMovesTheSlider) {
  ASSERT_NO_FATAL_FAILURE(StartAt(1));
  const auto n = popup->Infos().size();
  struct Case {
    int32_t level;
    size_t open;
  };
  // The numbers follow the authored fund: level 2 opens the first step, level 5 has two open, and
  // only level 25 opens the last. A change to those levels has to be made here too.
  for (const Case& c : {Case{1, 0}, Case{2, 1}, Case{5, 2}, Case{24, n - 1}, Case{25, n}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    Network()->data().user().SetLevel(c.level);
    popup->Show();
    driver->Step();
    for (size_t i = 0; i < n; ++i) {
      // Steps are ordered by level, so the open ones are always the first rows.
      EXPECT_EQ(popup->Infos()[i].unlocked, i < c.open) << "step " << i;
      EXPECT_EQ(Cell(i, GrowthFundRewardType::Free)->_button->IsInteractable(), i < c.open) << "step " << i;
    }
    EXPECT_FLOAT_EQ(
        popup->_levelSlider->NormalizedValue(),
        Ostrelvane::UI::GrowthFundSliderValue(static_cast<int32_t>(c.open), static_cast<int32_t>(n)));
    // The handle shows only between the ends: with no step or every step open it is hidden.
    EXPECT_EQ(popup->_levelHandle->ActiveSelf(), c.open > 0 && c.open < n);
  }
}

TEST_F(GrowthFundPopupTest, AFreeCellClaimsOncePerPressAndThenSaysItWasTaken) {
  ASSERT_NO_FATAL_FAILURE(StartAt(6));
  // Read before the press, so the check below sees just this claim's reward. Two claims would add
  // the count twice.
  const auto gold = Amount(CurrencyType::Gold);
  const int32_t count = popup->Infos()[0].GetRewardInfo(GrowthFundRewardType::Free)->count;
  Cell(0, GrowthFundRewardType::Free)->OnClickButton();
  Cell(0, GrowthFundRewardType::Free)->OnClickButton();  // while the first is on its way
  EXPECT_TRUE(popup->Requesting());
  ASSERT_NO_FATAL_FAILURE(WaitAnswers());
  EXPECT_TRUE(Taken(0, GrowthFundRewardType::Free));
  EXPECT_EQ(Amount(CurrencyType::Gold), gold + Ostrelvane::BigInteger(count));
  EXPECT_FALSE(Shown(ERROR_DIALOG));
  // The second step is open at level 6 as well, so this shows that a claim takes its own row and
  // not every open one.
  EXPECT_FALSE(Taken(1, GrowthFundRewardType::Free));
  // The third press comes after the claim has settled: it must send nothing and answer with a
  // toast instead.
  Cell(0, GrowthFundRewardType::Free)->OnClickButton();
  driver->Step(2);
  EXPECT_FALSE(popup->Requesting());
  const auto toasts = Toasts();
  ASSERT_FALSE(toasts.empty());
  EXPECT_EQ(toasts.back(), Ostrelvane::Localization::Get("Event_battlepass_basic_005"));
}

TEST_F(GrowthFundPopupTest, TheAdCellClaimsOnlyForAWatchedAdOrTheAdSkip) {
  // Level 25 opens all steps, so each case below can use a row of its own that is open and not yet
  // claimed.
  ASSERT_NO_FATAL_FAILURE(StartAt(25));
  struct Case {
    const char* name;
    TestOutcome outcome;
    bool skip;
    bool claimed;
  };
  // The last case pairs the skip with a failing outcome, so a claim there cannot come from a
  // watched ad.
  const Case cases[] = {{"watched", TestOutcome::Succeed, false, true},
                        {"failed", TestOutcome::Fail, false, false},
                        {"cancelled", TestOutcome::Cancel, false, false},
                        {"ad skip", TestOutcome::Fail, true, true}};
  for (size_t row = 0; row < std::size(cases); ++row) {
    const Case& c = cases[row];
    SCOPED_TRACE(c.name);
    AdAnswers(c.outcome);
    Network()->data().user().SetActiveAdSkip(c.skip);
    Cell(row, GrowthFundRewardType::AD)->OnClickButton();
    ASSERT_NO_FATAL_FAILURE(WaitAnswers());
    // The first wait may end while the ad is still up, as it looks only at the popup and the
    // loading cover. This loop waits for the ad to close, and the wait after it covers the claim
    // that the ad's answer may start.
    for (int i = 0; i < 120 && Ostrelvane::Advertisement::Instance()->IsShow(); ++i) driver->Step();
    ASSERT_NO_FATAL_FAILURE(WaitAnswers());
    EXPECT_EQ(Taken(row, GrowthFundRewardType::AD), c.claimed);
    EXPECT_FALSE(Shown(ERROR_DIALOG));
  }
}

TEST_F(GrowthFundPopupTest, ThePaidCellWaitsForThePass) {
  // At level 6 the first three steps are open and the fourth is closed, which the row checks below
  // depend on.
  ASSERT_NO_FATAL_FAILURE(StartAt(6));
  auto* paid = Cell(0, GrowthFundRewardType::Paid);
  EXPECT_TRUE(paid->_lock->ActiveSelf());
  EXPECT_FALSE(paid->_enableReward->ActiveSelf());
  paid->OnClickButton();
  driver->Step(2);
  EXPECT_FALSE(popup->Requesting());
  ASSERT_FALSE(Toasts().empty());
  EXPECT_EQ(Toasts().back(), Ostrelvane::Localization::Get("Event_battlepass_basic_003"));
  EXPECT_TRUE(popup->_paid->_button->IsInteractable());
  EXPECT_TRUE(popup->_paid->_tag->ActiveSelf());

  ASSERT_TRUE(driver->Click(std::string(FUND) + "PaidButton"));
  // The purchase is answered on later steps, so the test waits for the data to change before it
  // looks at the buttons.
  ASSERT_TRUE(Until(
      [&] { return Network()->data().shop().GetPassItemInfo(ShopPassType::GROWTH_PASS)->purchase; }, 10));
  ASSERT_NO_FATAL_FAILURE(WaitAnswers());
  EXPECT_FALSE(popup->_paid->_button->IsInteractable());
  EXPECT_EQ(popup->_paid->_text->GetText(), Ostrelvane::Localization::Get("Event_battlepass_basic_013"));
  EXPECT_FALSE(popup->_paid->_tag->ActiveSelf());
  // The pass unlocks paid cells only on open steps: rows 0 and 2 are ready, while row 3 still
  // waits for the level.
  for (size_t row : {0u, 2u}) EXPECT_TRUE(Cell(row, GrowthFundRewardType::Paid)->_enableReward->ActiveSelf());
  EXPECT_FALSE(Cell(3, GrowthFundRewardType::Paid)->_enableReward->ActiveSelf()) << "a closed step";

  // Taken after the purchase, so that the difference holds only the claimed reward.
  const auto gems = Amount(CurrencyType::Gem);
  Cell(0, GrowthFundRewardType::Paid)->OnClickButton();
  ASSERT_NO_FATAL_FAILURE(WaitAnswers());
  EXPECT_TRUE(Taken(0, GrowthFundRewardType::Paid));
  EXPECT_EQ(
      Amount(CurrencyType::Gem),
      gems + Ostrelvane::BigInteger(popup->Infos()[0].GetRewardInfo(GrowthFundRewardType::Paid)->count));
}

TEST_F(GrowthFundPopupTest, ARefusedClaimShowsOnlyTheErrorDialog) {
  ASSERT_NO_FATAL_FAILURE(StartAt(6));
  driver->StepSeconds(10.5f);  // past a poll, so the next backend call is the claim's
  const auto gold = Amount(CurrencyType::Gold);
  // The fault fits any operation and so strikes whichever backend call comes first. A poll in
  // between would use it up and let the claim through.
  Backend().Faults().Inject(Backend::Operation::Any, Backend::FaultKind::ClientRequestFailure);
  Cell(0, GrowthFundRewardType::Free)->OnClickButton();
  driver->StepSeconds(2);
  EXPECT_TRUE(Shown(ERROR_DIALOG));
  EXPECT_FALSE(Ostrelvane::UI::Loading::IsShown());
  EXPECT_FALSE(popup->Requesting());
  EXPECT_FALSE(Taken(0, GrowthFundRewardType::Free));
  // The cell is still ready, so the player can press it again after the failure.
  EXPECT_TRUE(Cell(0, GrowthFundRewardType::Free)->_enableReward->ActiveSelf());
  EXPECT_EQ(Amount(CurrencyType::Gold), gold);
}

TEST_F(GrowthFundPopupTest, ARefusedPassPurchaseLeavesThePaidCellsLocked) {
  ASSERT_NO_FATAL_FAILURE(StartAt(6));
  driver->StepSeconds(10.5f);  // past a poll, so the next backend call is the purchase's
  Backend().Faults().Inject(Backend::Operation::Any, Backend::FaultKind::ClientRequestFailure);
  ASSERT_TRUE(driver->Click(std::string(FUND) + "PaidButton"));
  driver->StepSeconds(2);
  EXPECT_TRUE(Shown(ERROR_DIALOG));
  EXPECT_FALSE(Ostrelvane::UI::Loading::IsShown());
  EXPECT_FALSE(Network()->data().shop().GetPassItemInfo(ShopPassType::GROWTH_PASS)->purchase);
  // The button stays usable so that the purchase can be tried again.
  EXPECT_TRUE(popup->_paid->_button->IsInteractable());
  EXPECT_TRUE(Cell(0, GrowthFundRewardType::Paid)->_lock->ActiveSelf());
}

}  // namespace
