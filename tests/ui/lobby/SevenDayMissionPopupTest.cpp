// The seven-day missions over the real lobby and backend: day tabs that open one a day, rows
// sorted done-first and taken-last, a claim and its medals on the track, the tiers' details, the
// eighth day when only tiers are claimed, and a failed claim.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "network/server/BackendHelper.h"
#include "tests/ui/lobby/PreparedPlayer.h"
#include "ui/framework/Loading.h"
#include "ui/lobby/SevenDayMissionPopup.h"

namespace {

using LobbyTest::Player;
using LobbyTest::PreparedLobby;
using LobbyTest::TimeColumn;
using Ostrelvane::Data::RewardState;
using Ostrelvane::Network::BackendServer::BackendHelper;
using Ostrelvane::UI::SevenDayMissionItem;
using Ostrelvane::UI::SevenDayMissionMedalRewardItem;
using Ostrelvane::UI::SevenDayMissionPopup;
namespace SevenDay = Ostrelvane::UI::SevenDay;
using namespace std::chrono_literals;

// Starts a player at a chosen point of the event and finds rows and tiers by their numbers, so the
// tests don't depend on where the popup places them.
class SevenDayMissionPopupTest : public PreparedLobby {
 protected:
  // A player whose event started that long ago, with those missions already taken.
  void StartWith(std::chrono::seconds ago, const std::vector<int32_t>& taken = {}, int32_t level = 1) {
    Player player;
    player.level = level;
    auto& row = player.columns["SevenDayMission"];
    // The start date is the current time less the given span, so 0s puts the player on day one and
    // 6 * 24h on day seven.
    row[BackendHelper::EventStartDateName] = TimeColumn(Ago(ago));
    // Each listed mission gets its own column holding the Take state, as if its reward had been
    // collected before this login.
    for (int32_t idx : taken)
      row[BackendHelper::Column(BackendHelper::SevenDayMissionPrefix, idx)] =
          static_cast<int32_t>(RewardState::Take);
    ASSERT_NO_FATAL_FAILURE(StartAs(player));
  }
  // Needs a started lobby. The half second of frames lets the popup open before a test reads it.
  SevenDayMissionPopup* Open() {
    Lobby()->ShowSevenDayMissionPopup();
    driver->StepSeconds(0.5f);
    return Lobby()->SevenDayMissions();
  }
  // Rows come back in the order the presenter holds them, which is what the sorting checks rely
  // on. Fetch the list again after a claim or a change of day, since both can change it.
  std::vector<SevenDayMissionItem*> Rows(SevenDayMissionPopup* popup) {
    std::vector<SevenDayMissionItem*> rows;
    for (auto* row : popup->_missionPresenter->GetEnumerable<SevenDayMissionItem>()) rows.push_back(row);
    return rows;
  }
  // Finds only missions of the day on show; for any other day's mission it returns null, so choose
  // the tab first.
  SevenDayMissionItem* Row(SevenDayMissionPopup* popup, int32_t idx) {
    for (auto* row : Rows(popup))
      if (row->idx() == idx) return row;
    return nullptr;
  }
  // The last tier is kept apart from the presenter's list, so it is checked first; a search of the
  // slots alone might miss the 250 medal tier. The group is the medal count of the tier, not its
  // place in the row.
  SevenDayMissionMedalRewardItem* Tier(SevenDayMissionPopup* popup, int32_t group) {
    if (popup->LastRewardItem()->MedalGroup() == group) return popup->LastRewardItem();
    for (auto* slot : popup->_medalPresenter->GetEnumerable<SevenDayMissionMedalRewardItem>())
      if (slot->MedalGroup() == group) return slot;
    return nullptr;
  }
  std::string Amount(CurrencyType type) {
    return Network()->data().currency().GetCurrencyInfo(type)->value.ToString();
  }
  // Looks at the object's active state, not at whether the button would accept a press.
  static bool ButtonShown(SevenDayMissionItem* row) {
    return row->_shortCutButton->GetGameObject().ActiveSelf();
  }
};

TEST(SevenDayMissionTrackTest, TheSliderStandsOnTierNumbersAndTheTimeLeftStopsAtZero) {
  const std::vector<int32_t> groups = {30, 60, 100, 150, 250};
  // Every tier is one step long however many medals it takes. 45 medals lie halfway from 30 to 60,
  // so 1 + 15/30 = 1.5; 125 lie halfway from 100 to 150, the third and fourth tiers, so 3.5. Past
  // the last tier the medal count comes back unchanged, as with 300.
  struct Case {
    float medals, value;
  } cases[] = {{0, 0}, {15, 0.5f}, {30, 1}, {45, 1.5f}, {125, 3.5f}, {250, 5}, {300, 300}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(SevenDay::SlideValue(c.medals, groups), c.value) << c.medals;
  // With one tier there is no step to measure between, and the medal count itself is the value.
  EXPECT_FLOAT_EQ(SevenDay::SlideValue(20, {40}), 20) << "a single tier";
}

TEST_F(SevenDayMissionPopupTest, OnTheStartDateOnlyDayOneOpensAndAClaimMovesItsRowLast) {
  ASSERT_NO_FATAL_FAILURE(StartWith(0s));
  auto* popup = Open();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->_buttons.size(), 7u);
  EXPECT_FALSE(popup->_buttons[0]->_lock->ActiveSelf());
  for (size_t i = 1; i < 7; ++i) EXPECT_TRUE(popup->_buttons[i]->_lock->ActiveSelf()) << i;
  EXPECT_EQ(popup->_buttons[0]->_dayText->GetText(), "1 day");
  // Index 2 is day three, two days away on the start date. The refused tab must leave day one
  // chosen.
  popup->_buttons[2]->OnClickedButton();
  driver->Step();
  EXPECT_EQ(Toasts(), std::vector<std::string>{"Opens in 2 days."});
  EXPECT_EQ(popup->CurrentDay(), 1);

  // Logged in and chapter 1 won: two done, the kills not; done first.
  auto rows = Rows(popup);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[2]->idx(), 703);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(rows[i]->CurrentRewardState(), RewardState::BeRewarded);
    EXPECT_EQ(rows[i]->_buttonText->GetText(), "Get Reward");
  }
  EXPECT_EQ(rows[2]->_buttonText->GetText(), "Go");
  EXPECT_EQ(Row(popup, 701)->_slideValueText->GetText(), "1/1");
  EXPECT_TRUE(popup->_buttons[0]->GetComponent<Ostrelvane::UI::NotifySevenDayMissionButton>()->IsShow());
  EXPECT_EQ(popup->_medalCount->GetText(), "0");
  EXPECT_FLOAT_EQ(popup->_medalRewardSlider->Value(), 0);

  // Two presses, one request.
  Row(popup, 701)->OnClick();
  // The second press comes before any frame has run, so the first request is still open. The gems
  // below show that only one claim of 50 was paid: 1000 + 50 = 1050.
  Row(popup, 701)->OnClick();
  ASSERT_TRUE(Until([&] { return !popup->Requesting(); }));
  driver->StepSeconds(0.5f);
  EXPECT_EQ(Amount(CurrencyType::Gem), "1050");
  // The claim reorders the list, so the rows fetched earlier no longer tell the order.
  rows = Rows(popup);
  EXPECT_EQ(rows.back()->idx(), 701) << "taken rows go last";
  EXPECT_FALSE(ButtonShown(rows.back()));
  EXPECT_TRUE(rows.back()->_alreadyTakeMark->ActiveSelf());
  EXPECT_EQ(popup->_medalCount->GetText(), "10");
  // 10 medals of the 30 for the first tier fill a third of the first step.
  EXPECT_FLOAT_EQ(popup->_medalRewardSlider->Value(), 10.0f / 30);
  EXPECT_TRUE(Shown("Canvas/Canvas4/SafeArea/RewardPopup"));
  EXPECT_FALSE(Ostrelvane::UI::Loading::IsShown());
}

TEST_F(SevenDayMissionPopupTest, GradeNamesAndProgressPastTheTarget) {
  // Six full days after the start is the seventh day, the first on which all seven tabs are open.
  // Level 12 overshoots the level mission's target of 10.
  ASSERT_NO_FATAL_FAILURE(StartWith(6 * 24h, {}, 12));
  auto* popup = Open();
  ASSERT_NE(popup, nullptr);
  for (auto& tab : popup->_buttons) EXPECT_FALSE(tab->_lock->ActiveSelf());
  popup->_buttons[3]->OnClickedButton();
  // Looked up after the tab press, because the rows on show belong to the chosen day.
  auto* grade = Row(popup, 711);
  ASSERT_NE(grade, nullptr);
  EXPECT_EQ(grade->_nameText->GetText(), "Equip 2 items of Rare grade or higher");
  EXPECT_FLOAT_EQ(grade->_clearSlider->_maxValue, 2);
  EXPECT_EQ(grade->_slideValueText->GetText(), "0/2");

  popup->_buttons[6]->OnClickedButton();
  EXPECT_EQ(popup->CurrentDay(), 7);
  auto* level = Row(popup, 721);
  ASSERT_NE(level, nullptr);
  // The text keeps the real count, 12 of 10, while the bar stops at full.
  EXPECT_EQ(level->_slideValueText->GetText(), "12/10");
  EXPECT_FLOAT_EQ(level->_clearSlider->NormalizedValue(), 1);
  EXPECT_EQ(level->CurrentRewardState(), RewardState::BeRewarded);
  EXPECT_EQ(Rows(popup).front()->idx(), 721);
  popup->Close();
  driver->StepSeconds(0.5f);
  EXPECT_EQ(Open()->CurrentDay(), 7) << "reopens on the last day chosen";
}

TEST_F(SevenDayMissionPopupTest, OnTheEighthDayMissionsClaimNothingButAReachedTierStillClaims) {
  // Seven days and one hour is the eighth day. The three missions already taken bring enough
  // medals for the tier at 30 but not for the one at 60.
  ASSERT_NO_FATAL_FAILURE(StartWith(7 * 24h + 1h, {701, 704, 707}));
  auto* popup = Open();
  ASSERT_NE(popup, nullptr);
  auto* chapter = Row(popup, 702);
  ASSERT_NE(chapter, nullptr);
  EXPECT_FALSE(ButtonShown(chapter)) << "done, but the mission days are over";
  chapter->OnClick();
  // Goes past the row and asks the popup itself, so both ways to a claim have to refuse once the
  // mission days are over.
  popup->GetReward(702);
  EXPECT_FALSE(popup->Requesting()) << "nothing is sent";
  // 23 hours to the tiers' end, less the seconds the start took.
  EXPECT_NE(popup->_remainTime->GetText().find("22h"), std::string::npos)
      << "[" << popup->_remainTime->GetText() << "]";

  auto* tier = Tier(popup, 30);
  ASSERT_NE(tier, nullptr);
  EXPECT_EQ(tier->state(), RewardState::BeRewarded);
  EXPECT_TRUE(tier->_glow->ActiveSelf());
  EXPECT_EQ(Tier(popup, 60)->state(), RewardState::None);
  tier->OnClick();
  ASSERT_TRUE(Until([&] { return !popup->Requesting(); }));
  driver->StepSeconds(0.5f);
  EXPECT_EQ(tier->state(), RewardState::Take);
  EXPECT_FALSE(tier->_glow->ActiveSelf());
  EXPECT_EQ(Amount(CurrencyType::Gem), "1100");
  EXPECT_EQ(Amount(CurrencyType::Gold), "6000");
}

TEST_F(SevenDayMissionPopupTest, TierDetailsATooltipForABoxAndTheWeaponAtLevelOne) {
  ASSERT_NO_FATAL_FAILURE(StartWith(0s));
  auto* popup = Open();
  ASSERT_NE(popup, nullptr);
  // Nothing has been claimed yet, so this tier is out of reach and a press shows its contents
  // without sending a claim.
  Tier(popup, 60)->OnClick();
  driver->Step(30);
  ASSERT_NE(popup->Tooltip(), nullptr);
  EXPECT_EQ(popup->Tooltip()->elapsedTime(), 1.0f) << "fully open";
  popup->_eventTrigger->OnClick().Raise();  // the popup's background
  driver->Step(30);
  // The tooltip's time runs from 0 when closed to 1 when open, so 30 frames must be enough to
  // reach either end.
  EXPECT_EQ(popup->Tooltip()->elapsedTime(), 0.0f) << "a touch on the background closes it";

  auto* weapon = popup->LastRewardItem();
  EXPECT_EQ(weapon->MedalGroup(), 250);
  EXPECT_TRUE(weapon->_item->ActiveSelf());
  weapon->OnClick();
  driver->StepSeconds(0.5f);
  auto* detail = popup->ItemPopup();
  ASSERT_NE(detail, nullptr);
  EXPECT_TRUE(detail->IsShow());
  // The level text has the form level/maximum, and this finds a current level of exactly 1: the
  // slash keeps 10 or 12 from matching.
  EXPECT_NE(detail->_level->GetText().find(": 1/"), std::string::npos) << detail->_level->GetText();
}

TEST_F(SevenDayMissionPopupTest, AFailedClaimShowsOnlyTheErrorDialog) {
  ASSERT_NO_FATAL_FAILURE(StartWith(0s));
  driver->StepSeconds(10.5f);  // past a poll, so the next backend call is the claim's
  auto* popup = Open();
  ASSERT_NE(popup, nullptr);
  // The fault fits any operation, so the first backend call after this line takes it. It is set
  // once the popup is open, just before the press, to keep the opening from using it up.
  Backend().Faults().Inject(Backend::Operation::Any, Backend::FaultKind::ClientRequestFailure);
  Row(popup, 701)->OnClick();
  driver->StepSeconds(2);
  EXPECT_TRUE(Shown("Canvas/Canvas6/SafeArea/ButtonActionPopup"));
  EXPECT_FALSE(Shown("Canvas/Canvas4/SafeArea/RewardPopup"));
  EXPECT_TRUE(Toasts().empty());
  EXPECT_FALSE(Ostrelvane::UI::Loading::IsShown());
  // A failed claim must leave the row claimable and the gems at 1000, so the player can press
  // again.
  EXPECT_EQ(Row(popup, 701)->CurrentRewardState(), RewardState::BeRewarded);
  EXPECT_EQ(Amount(CurrencyType::Gem), "1000");
}

}  // namespace
