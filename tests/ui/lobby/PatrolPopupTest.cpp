// The patrol, fast patrol and energy recharge popups over the real lobby and backend: a prepared
// returning player, the claims the backend pays, the guards that send nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/Advertisement.h"
#include "platform/ui/Button.h"
#include "tests/ui/lobby/PreparedPlayer.h"
#include "ui/framework/Loading.h"
#include "ui/lobby/EnergyRechargePopup.h"
#include "ui/lobby/PatrolPopup.h"

namespace {

using LobbyTest::Player;
using LobbyTest::PreparedLobby;
using LobbyTest::TimeColumn;
using namespace std::chrono_literals;
using Ostrelvane::BigInteger;
using Services::TestOutcome;

// Each prefix ends in a slash, so a test appends just the element's name. The popups sit on
// different canvases, so a path for one does not find the same element in another.
constexpr const char* PATROL = "Canvas/Canvas2/SafeArea/PatrolPopup/Panel/Content/";
constexpr const char* FAST = "Canvas/Canvas3/SafeArea/FastPatrolPopup/Panel/";
constexpr const char* ENERGY = "Canvas/Canvas4/SafeArea/EnergyRechargePopup/Panel/";

class PatrolPopupTest : public PreparedLobby {
 protected:
  // A player at best `best` whose patrol started `since` before the backend's now.
  void StartPatrolled(std::chrono::seconds since, int32_t best = 2,
                      nlohmann::json user = nlohmann::json::object()) {
    // The patrol time is set last and replaces one passed in `user`. It is written with the
    // account, before the sign-in, so the game loads it like any stored value.
    Player player;
    player.bestChapter = best;
    user["patrolTime"] = TimeColumn(Ago(since));
    player.columns["User"] = user;
    ASSERT_NO_FATAL_FAILURE(StartAs(player));
  }
  Ostrelvane::UI::PatrolPopup* OpenPatrol() {
    Lobby()->OnClick(Ostrelvane::UI::MainButtonType::Patrol);
    // EXPECT is used because gtest's ASSERT macros need a void function. A timeout is therefore
    // recorded but the pointer is still returned.
    EXPECT_TRUE(Until(
        [&] { return Shown(std::string(PATROL) + "PatrolTime") && !Ostrelvane::UI::Loading::IsShown(); }));
    driver->Step();
    return Lobby()->Patrol();
  }
  // A missing or inactive object counts as not interactable, so a false answer alone does not
  // prove that the button is on screen. An active object at the path must carry a Button, since
  // the component is used without a null check.
  bool Interactable(const std::string& path) {
    auto* go = driver->Find(path);
    return go != nullptr && go->ActiveInHierarchy() && go->GetComponent<Gui::Button>()->IsInteractable();
  }
  std::vector<int32_t> Counts(const std::vector<Ostrelvane::UI::PatrolRewardInfo>& infos) {
    std::vector<int32_t> out;
    out.reserve(infos.size());
    for (const auto& i : infos) out.push_back(i.count);
    return out;
  }
  std::string Amount(CurrencyType type) {
    return Network()->data().currency().GetCurrencyInfo(type)->value.ToString();
  }
  // Both monthly packages bought a day ago.
  void BuyMonthlies() {
    // This changes the game's loaded data and not the backend's row. A popup that is already open
    // has to be reopened or updated before its figures can be expected to show the raise.
    for (int32_t idx : {406000, 406001}) {
      auto* package = dynamic_cast<Ostrelvane::Data::Shop::PackageItemInfo*>(
          Network()->data().shop().GetItemInfo(ShopCategoryType::MonthlyPackage, idx));
      ASSERT_NE(package, nullptr);
      package->SetPurchaseTime(Network()->GetCurrentTime() - 24h);
    }
  }
  // Time passes for the game and the backend alike.
  void Pass(int seconds) {
    // Time moves in one-second steps, the backend's clock first, so that a request sent during a
    // step meets a backend that is already at the new second.
    for (int i = 0; i < seconds; ++i) {
      serverNow += 1s;
      driver->StepSeconds(1);
    }
  }
  void WaitAnswers() {
    // The first steps let a request get under way. Without them the wait could end at once, before
    // the busy indicator had come up.
    driver->Step(3);
    ASSERT_TRUE(Until([] { return !Ostrelvane::UI::Loading::IsShown(); }));
    driver->Step();
  }
};

TEST_F(PatrolPopupTest, FiveMinutesInCountsDownToTheClaim) {
  // The account starts with a patrol of zero seconds, and the start is then moved in the loaded
  // data. This ties the figures below to the game's clock, not to the time the sign-in took.
  ASSERT_NO_FATAL_FAILURE(StartPatrolled(0s));
  // Five minutes in by the game's own clock.
  Network()->data().user().SetPatrolTime(Network()->GetCurrentTime() - 300s);
  auto* popup = OpenPatrol();
  ASSERT_NE(popup, nullptr);
  // A claim needs ten minutes. The fraction of a second spent on opening leaves 299 whole seconds
  // of the 300, while the elapsed time still rounds down to 5m 0s.
  EXPECT_EQ(Text(std::string(PATROL) + "RemainTime"), "4m 59s") << "the countdown from five minutes";
  EXPECT_FALSE(Interactable(std::string(PATROL) + "Reward"));
  EXPECT_FALSE(Shown(std::string(PATROL) + "Rewards"));
  EXPECT_FALSE(Shown(std::string(PATROL) + "ObtainText"));
  EXPECT_EQ(Text(std::string(PATROL) + "PatrolTime"), "Patrol time 5m 0s");
  // 300 + 295 makes 595 seconds and a fraction, so a little over four of the 600 remain and the
  // text reads 0m 4s.
  Pass(295);
  EXPECT_FALSE(Interactable(std::string(PATROL) + "Reward"));
  EXPECT_EQ(Text(std::string(PATROL) + "RemainTime"), "0m 4s");
  Pass(8);  // the game's clock takes the backend's again on the way, a moment behind
  EXPECT_TRUE(Interactable(std::string(PATROL) + "Reward"));
  EXPECT_TRUE(Shown(std::string(PATROL) + "Rewards"));
  EXPECT_FALSE(Shown(std::string(PATROL) + "RemainTime"));
  EXPECT_TRUE(popup->rewardInfos().empty()) << "the preview keeps what it had";
}

TEST_F(PatrolPopupTest, RatesPreviewAndCap) {
  // Rewards count in whole units of ten minutes: 3h 5m is 185 minutes, which gives 18 units, and
  // the last five minutes earn nothing yet.
  ASSERT_NO_FATAL_FAILURE(StartPatrolled(3h + 5min));
  auto* popup = OpenPatrol();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Text(std::string(PATROL) + "GoldReward"), "900/hour");
  EXPECT_EQ(Text(std::string(PATROL) + "ExpReward"), "90/hour");
  EXPECT_EQ(Text(std::string(PATROL) + "PatrolTime"), "Patrol time 3h 5m");
  ExpectAmountsUnderTheSlots(std::string(PATROL) + "Rewards");
  ASSERT_GE(popup->rewardInfos().size(), 2u);
  EXPECT_EQ(popup->rewardInfos()[0].count, 18 * 150) << "18 units of a sixth of 900";
  EXPECT_EQ(popup->rewardInfos()[1].count, 18 * 15);
  EXPECT_TRUE(Interactable(std::string(PATROL) + "Reward"));

  // The raise is 30 % of 900, hence 270. The popup is hidden and opened again so that it reads the
  // purchases.
  BuyMonthlies();
  popup->Hide();
  popup = OpenPatrol();
  EXPECT_EQ(Text(std::string(PATROL) + "GoldReward"), "900 <color=green>+ (270)</color>\n/hour");
  EXPECT_EQ(popup->rewardInfos()[0].count, 2700) << "the preview leaves the raise out";

  // A day and an hour in: the maximum text and a day's units.
  Network()->data().user().SetPatrolTime(Network()->GetCurrentTime() - 25h);
  popup->Hide();
  popup = OpenPatrol();
  EXPECT_EQ(Text(std::string(PATROL) + "PatrolTime"), "Patrol time (max. 24 hours)");
  // Past the cap the time counts as 24 hours, or 144 units of ten minutes, so 25 hours preview
  // 21600 gold and not 22500.
  EXPECT_EQ(popup->rewardInfos()[0].count, 144 * 150);
}

TEST_F(PatrolPopupTest, AClaimPaysTheBackendsGoldAndRestartsTheCountdown) {
  ASSERT_NO_FATAL_FAILURE(StartPatrolled(3h + 5min));
  OpenPatrol();
  const std::string before = Amount(CurrencyType::Gold);
  ASSERT_TRUE(driver->Click(std::string(PATROL) + "Reward"));
  EXPECT_FALSE(driver->Click(std::string(PATROL) + "Reward")) << "one request per press";
  WaitAnswers();
  // The player starts with 1000 gold and is paid the 18 units of 150 from the preview. `before` is
  // only printed when the check fails.
  EXPECT_EQ(Amount(CurrencyType::Gold), (BigInteger(1000) + BigInteger(2700)).ToString()) << before;
  EXPECT_TRUE(Shown("Canvas/Canvas4/SafeArea/RewardPopup"));
  EXPECT_FALSE(Interactable(std::string(PATROL) + "Reward")) << "the patrol starts again";
  EXPECT_TRUE(Shown(std::string(PATROL) + "RemainTime"));
}

TEST_F(PatrolPopupTest, AFailedClaimShowsOnlyTheErrorDialog) {
  ASSERT_NO_FATAL_FAILURE(StartPatrolled(3h + 5min));
  driver->StepSeconds(10.5f);  // past a poll, so the next backend call is the claim's
  auto* popup = OpenPatrol();
  driver->Step(10);
  // The preview is copied as plain counts, because the popup's own list could change during the
  // claim and would then be compared with itself.
  const auto preview = Counts(popup->rewardInfos());
  Backend().Faults().Inject(Backend::Operation::Any, Backend::FaultKind::ClientRequestFailure);
  ASSERT_TRUE(driver->Click(std::string(PATROL) + "Reward"));
  driver->StepSeconds(2);
  EXPECT_TRUE(Shown("Canvas/Canvas6/SafeArea/ButtonActionPopup")) << "the network client's error dialog";
  EXPECT_FALSE(Shown("Canvas/Canvas4/SafeArea/RewardPopup"));
  EXPECT_FALSE(Ostrelvane::UI::Loading::IsShown());
  EXPECT_FALSE(popup->Requesting());
  EXPECT_EQ(Amount(CurrencyType::Gold), "1000");
  EXPECT_EQ(Counts(popup->rewardInfos()), preview);
  EXPECT_TRUE(Interactable(std::string(PATROL) + "Reward"));
}

TEST_F(PatrolPopupTest, PastTheLastChapterPatrolsTheLastRow) {
  // Best chapter 11 is one past the ten rows, so the lookup has to settle on the last row instead
  // of running off the end.
  ASSERT_NO_FATAL_FAILURE(StartPatrolled(1h, 11));
  const auto& rows = Network()->data().stage().stageInfos();
  ASSERT_EQ(rows.size(), 10u);
  const auto* row = &rows.back();
  auto* popup = OpenPatrol();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Text(std::string(PATROL) + "GoldReward"), std::to_string(row->sweepGold) + "/hour");
  ASSERT_TRUE(driver->Click(std::string(PATROL) + "Reward"));
  WaitAnswers();
  // One hour is six units, and each unit's gold is rounded down before the multiplication. An
  // hourly 905, for example, would pay 6 * 150 = 900.
  EXPECT_EQ(Amount(CurrencyType::Gold), std::to_string(1000 + 6 * (row->sweepGold / 6)));
}

TEST_F(PatrolPopupTest, FastPatrolBatchButtonsAndGuards) {
  ASSERT_NO_FATAL_FAILURE(StartPatrolled(1h));
  auto* popup = OpenPatrol();
  BuyMonthlies();
  popup->OnClickFastPatrolButton();
  driver->Step();
  auto* fast = popup->FastPatrol();
  ASSERT_NE(fast, nullptr);
  // The raise is applied to each count and rounded down: 1800 becomes 2340 and 180 becomes 234,
  // while 2.6 and 1.3 stay at 2 and 1.
  EXPECT_EQ(Counts(fast->rewardInfos()), (std::vector<int32_t>{2340, 234, 2, 1}))
      << "30 % over 1800, 180, 2, 1";
  EXPECT_EQ(Text(std::string(FAST) + "EnergyButton/Count"), "x15");
  ExpectAmountsUnderTheSlots(std::string(FAST) + "Rewards");

  // 14 energy: the price in red, and the lobby's shortage popup (1 short) without a request.
  SetAmount(CurrencyType::Energy, 14);
  // Changing the data does not redraw the open popup, so it is updated by hand. The button still
  // takes the click when energy is short, which is how the shortage popup is reached.
  fast->UpdateInfo();
  EXPECT_EQ(Text(std::string(FAST) + "EnergyButton/Count"), "<color=red>x15</color>");
  ASSERT_TRUE(driver->Click(std::string(FAST) + "EnergyButton"));
  driver->Step();
  EXPECT_FALSE(popup->Requesting());
  EXPECT_TRUE(Shown("Canvas/Canvas4/SafeArea/CurrencyInsufficientPopup"));
  EXPECT_NE(Text("Canvas/Canvas4/SafeArea/CurrencyInsufficientPopup/Panel/Msg").find('1'), std::string::npos);

  // Free used and none left: no buttons, and the patrol's fast patrol button is off.
  Network()->data().user().SetFreeFastPatrol(true);
  Network()->data().user().SetFastPatrolRemainCount(0);
  fast->UpdateInfo();
  EXPECT_FALSE(Shown(std::string(FAST) + "AdButton"));
  EXPECT_FALSE(Shown(std::string(FAST) + "EnergyButton"));
}

TEST_F(PatrolPopupTest, TooManyBootsStopsAFastPatrolBeforeItIsSent) {
  ASSERT_NO_FATAL_FAILURE(StartPatrolled(1h, 3));
  auto& item = Network()->data().item();
  const auto* boots = item.GetItemInfos(ItemType::Boots);
  ASSERT_TRUE(boots != nullptr && !boots->empty());
  // Each pair of boots gets an id of its own, so they add up as separate items. Only the game's
  // data is filled, so the refusal has to come from the game before it asks the backend.
  for (int i = 0; i < 290; ++i)
    item.SetOwnedItem(ItemType::Boots, "boots" + std::to_string(i), boots->front().idx, 1, false, false);
  auto* popup = OpenPatrol();
  popup->OnClickFastPatrolButton();
  driver->Step();
  const auto gold = Amount(CurrencyType::Gold);
  popup->OnClickedEnergyButton();
  driver->Step(3);
  EXPECT_FALSE(popup->Requesting());
  EXPECT_EQ(Text("Canvas/Canvas3/SafeArea/ButtonActionPopup/Panel/Message"),
            "Your inventory is full. Compose or clear out equipment and try again.");
  EXPECT_EQ(Amount(CurrencyType::Gold), gold);
}

TEST_F(PatrolPopupTest, AdFastPatrolAfterAWatchedAdAFailedOneAndTheAdSkip) {
  struct Case {
    const char* name;
    TestOutcome outcome;
    bool skip;
    bool paid;
  };
  for (const Case& c :
       {Case{"watched", TestOutcome::Succeed, false, true}, Case{"failed", TestOutcome::Fail, false, false},
        Case{"ad skip", TestOutcome::Fail, true, true}}) {
    SCOPED_TRACE(c.name);
    // gtest has already run SetUp for the first case, so each round tears that down first and
    // starts with a new lobby and account. The last round is torn down by gtest itself.
    TearDown();
    SetUp();
    ASSERT_NO_FATAL_FAILURE(StartPatrolled(1h, 3));
    auto* popup = OpenPatrol();
    popup->OnClickFastPatrolButton();
    driver->Step();
    // The ad's answer and the skip are set before the click that uses them. The skip case keeps a
    // failing ad, so its payment shows that the ad's result was not needed.
    AdAnswers(c.outcome);
    Network()->data().user().SetActiveAdSkip(c.skip);
    ASSERT_TRUE(driver->Click(std::string(FAST) + "AdButton"));
    EXPECT_TRUE(Ostrelvane::UI::Loading::IsShown());
    popup->OnClickedAdButton();  // a second press while the first is on its way
    bool busyAfterAd = false;
    // The loop ends when the request does, or after 120 steps. It notes whether the busy indicator
    // was up while the request was pending and the ad was no longer showing.
    for (int i = 0; i < 120 && popup->Requesting(); ++i) {
      driver->Step();
      if (popup->Requesting() && !Ostrelvane::Advertisement::Instance()->IsShow())
        busyAfterAd = busyAfterAd || Ostrelvane::UI::Loading::IsShown();
    }
    WaitAnswers();
    // Chapter 3 pays 2100 for a fast patrol. A second payment from the extra press would leave
    // 5200, so this also checks that the press was ignored.
    EXPECT_EQ(Amount(CurrencyType::Gold), c.paid ? std::to_string(1000 + 2100) : "1000");
    EXPECT_EQ(Network()->data().user().freeFastPatrol(), c.paid);
    if (c.paid && !c.skip) {
      EXPECT_TRUE(busyAfterAd) << "the busy indicator again until the answer";
    }
    EXPECT_EQ(Shown(std::string(FAST) + "AdButton"), !c.paid);
  }
}

class EnergyRechargeTest : public PatrolPopupTest {};

TEST_F(EnergyRechargeTest, GemPricesRiseThenTheRowGoes) {
  Player player;
  player.gem = 1000;
  ASSERT_NO_FATAL_FAILURE(StartAs(player));
  // PrepareAccount grants three gem recharges, and the price follows how many are used. Together
  // they cost 600 of the 1000 gems, so the row disappears for want of recharges and not of gems.
  for (int32_t price : {100, 200, 300}) {
    SCOPED_TRACE(price);
    Lobby()->OnClickCurrency(CurrencyType::Energy);
    driver->Step();
    EXPECT_EQ(Text(std::string(ENERGY) + "Title"), "Recharge your energy.");
    ASSERT_TRUE(Shown(std::string(ENERGY) + "GemRow"));
    EXPECT_EQ(Text(std::string(ENERGY) + "GemRow/GemButton/Count"), "x" + std::to_string(price));
    const BigInteger gems = Network()->data().currency().GetCurrencyInfo(CurrencyType::Gem)->value;
    ASSERT_TRUE(driver->Click(std::string(ENERGY) + "GemRow/GemButton"));
    EXPECT_FALSE(driver->Click(std::string(ENERGY) + "GemRow/GemButton")) << "one request per press";
    WaitAnswers();
    EXPECT_EQ(Amount(CurrencyType::Gem), (gems - BigInteger(price)).ToString());
    EXPECT_FALSE(Shown(std::string(ENERGY) + "GemRow")) << "the popup hides after a recharge";
  }
  // The gem recharges are used up, but the ad row has its own count, which is untouched, and so it
  // stays.
  Lobby()->OnClickCurrency(CurrencyType::Energy);
  driver->Step();
  EXPECT_FALSE(Shown(std::string(ENERGY) + "GemRow"));
  EXPECT_TRUE(Shown(std::string(ENERGY) + "AdRow"));
}

TEST_F(EnergyRechargeTest, ShortGemsAndAnExhaustedAdRow) {
  Player player;
  player.gem = 150;
  // These columns are written after PrepareAccount's own values. With one gem recharge left the
  // price is the third one, 300. At zero the ad row stays visible with its button disabled, unlike
  // the gem row, which goes.
  player.columns["User"] = {{"gemRechargeRemainCount", 1}, {"adRechargeRemainCount", 0}};
  ASSERT_NO_FATAL_FAILURE(StartAs(player));
  Lobby()->OnClickCurrency(CurrencyType::Energy);
  driver->Step();
  EXPECT_EQ(Text(std::string(ENERGY) + "GemRow/GemButton/Count"), "x300");
  EXPECT_EQ(Text(std::string(ENERGY) + "AdRow/Remain"), "Left today: 0");
  EXPECT_TRUE(Shown(std::string(ENERGY) + "AdRow/AdButton"));
  EXPECT_FALSE(Interactable(std::string(ENERGY) + "AdRow/AdButton"));
  ASSERT_TRUE(driver->Click(std::string(ENERGY) + "GemRow/GemButton"));
  driver->Step();
  EXPECT_FALSE(Shown(std::string(ENERGY) + "GemRow")) << "the popup hid";
  EXPECT_FALSE(Lobby()->EnergyRecharge()->Requesting());
  ASSERT_TRUE(Shown("Canvas/Canvas4/SafeArea/CurrencyInsufficientPopup"));
  // The message names the shortfall, 300 - 150 = 150. The recharge popup has hidden by then and no
  // request is pending.
  EXPECT_NE(Text("Canvas/Canvas4/SafeArea/CurrencyInsufficientPopup/Panel/Msg").find("150"),
            std::string::npos);
}

}  // namespace
