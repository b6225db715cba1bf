// The main screen's offers over the real lobby, backend and store stand-in: the need-package
// countdown, the monthly packages' rows and claims, the periodic shop's track and offers and the
// first-purchase offer with its tooltips.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include "core/Localization.h"
#include "data/Currency.h"
#include "data/Shop.h"
#include "network/server/BackendHelper.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "tests/tables/equipment/Sources.h"
#include "tests/ui/lobby/PreparedPlayer.h"
#include "ui/framework/Loading.h"
#include "ui/framework/Tooltips.h"
#include "ui/screens/ItemTooltip.h"
#include "ui/screens/NeedPackagePopup.h"
#include "ui/screens/PeriodicShopPopup.h"
#include "ui/screens/ShopMonthlyPackagePopup.h"

namespace {

using namespace std::chrono_literals;
using LobbyTest::Player;
using LobbyTest::PreparedLobby;
using Services::TestOutcome;
using Helper = Ostrelvane::Network::BackendServer::BackendHelper;
using B = Ostrelvane::UI::MainButtonType;
namespace UI = Ostrelvane::UI;
namespace Data = Ostrelvane::Data;

// The paths end in a slash so that a child's name can be appended directly. They are C strings, so
// each use wraps them in std::string before adding a literal. ERROR_DIALOG names the popup itself
// and has no slash.
constexpr const char* NEED = "Canvas/Canvas4/SafeArea/NeedPackagePopup/Panel/";
constexpr const char* MONTHLY = "Canvas/Canvas1/SafeArea/ShopMonthlyPackagePopup/Panel/Rows/";
constexpr const char* PERIODIC = "Canvas/Canvas1/SafeArea/PeriodicShopPopup/Panel/";
constexpr const char* FIRST = "Canvas/Canvas1/SafeArea/FirstRewardPopup/Panel/";
constexpr const char* ERROR_DIALOG = "Canvas/Canvas6/SafeArea/ButtonActionPopup";
constexpr int32_t PREMIUM = 406001;
constexpr int32_t FIRST_PAYMENT = 403101;
constexpr int32_t NEED_PACKAGE = 405000;

// The column name comes from the backend helper's own prefix and function, so the prepared player
// is written under the same key the helper forms.
std::string Column(int32_t idx) {
  return Helper::Column(Helper::ShopPrefix, idx);
}

// Shared by the popup fixtures below. Helpers that hold an ASSERT return void, and a failed ASSERT
// leaves only the helper, so callers wrap them in ASSERT_NO_FATAL_FAILURE to stop the test as
// well.
class OfferFixture : public PreparedLobby {
 protected:
  void WaitAnswers() {
    // The wait ends as soon as no loading screen is up, which is also true before one has
    // appeared, so a few frames pass first. The last step lets the screen redraw after the answer.
    driver->Step(3);
    ASSERT_TRUE(Until([] { return !UI::Loading::IsShown(); }));
    driver->Step();
  }
  // The backend's clock moves on and the game reads it at its next fetch.
  void Later(std::chrono::seconds span) {
    // Moving serverNow alone changes nothing on the game's side until it asks again, so the frames
    // then run past one whole fetch interval, with five seconds to spare.
    serverNow += span;
    driver->StepSeconds(Ostrelvane::Network::NetworkManager::SERVER_TIME_INTERVAL + 5);
  }
  [[nodiscard]] Data::Shop& Shop() { return Network()->data().shop(); }
  // Null when the entry is not a package, because the pointer cast fails, so use it only with
  // categories whose entries are packages.
  [[nodiscard]] Data::Shop::PackageItemInfo* Package(ShopCategoryType category, int32_t idx) {
    return dynamic_cast<Data::Shop::PackageItemInfo*>(Shop().GetItemInfo(category, idx));
  }
  // Parsing stops at the first character that is not a digit, so this holds only while the balance
  // prints as a plain whole number. The tests compare differences, not absolute balances.
  [[nodiscard]] int64_t Gems() {
    return std::stoll(Network()->data().currency().GetCurrencyInfo(CurrencyType::Gem)->value.ToString());
  }
  // A missing object and an object without a button both read as false, so a false answer alone
  // does not prove that the path exists. The monthly test checks Shown on the same path first.
  bool Interactable(const std::string& path) {
    auto* go = driver->Find(path);
    auto* b = go != nullptr ? go->GetComponent<Gui::Button>() : nullptr;
    return b != nullptr && b->IsInteractable();
  }
  // A backend failure for whatever is sent next, past the next poll so that it is the request's.
  void FailNextCall() {
    driver->StepSeconds(10.5f);
    // The fault matches any operation, so the press under test has to follow at once. Frames
    // stepped in between could let another call use it up.
    Backend().Faults().Inject(Backend::Operation::Any, Backend::FaultKind::ClientRequestFailure);
  }
};

// --- need package ------------------------------------------------------------------------------

TEST(NeedPackageRemainText, HoursWithinTheDayAndMinutesOrNoneOnceEnded) {
  // The end is a fixed point and now is derived as end minus left. For 53h 7m 30s left the whole
  // days drop out, 53 mod 24 = 5, and the seconds are cut, giving "5h 7m". Exactly 24h therefore
  // reads "0h 0m", while exactly zero already counts as ended and gives no text.
  const Data::DateTime end{std::chrono::hours(1000)};
  struct Case {
    std::chrono::milliseconds left;
    const char* text;
  };
  for (const Case& c :
       {Case{48h + 5h + 7min + 30s, "5h 7m"}, Case{59s, "0h 0m"}, Case{23h + 59min, "23h 59m"},
        Case{24h, "0h 0m"}, Case{0ms, nullptr}, Case{-1h, nullptr}}) {
    const auto text = UI::NeedPackageRemainText("{0}h {1}m", end - c.left, end);
    if (c.text == nullptr) {
      EXPECT_FALSE(text.has_value()) << c.left.count();
    } else {
      // The fallback text makes an unexpectedly missing result fail as a readable mismatch, and
      // the remaining cases still run.
      EXPECT_EQ(text.value_or("<none>"), c.text) << c.left.count();
    }
  }
}

class NeedPackagePopupTest : public OfferFixture {
 protected:
  // The offer started so long ago that `left` of its seven days remain; already bought when `bought`.
  void StartWithOffer(std::chrono::seconds left, bool bought = false) {
    // The start is placed back by the part of the span already used. With 53h 7m 30s left of 168h,
    // the offer began 114h 52m 30s before the backend's now.
    Player player;
    player.bestChapter = 3;
    // Offered: the unlock request has started the seven days.
    const Data::DateTime start =
        Helper::FromBackendTime(serverNow) - (UI::NeedPackagePopup::OFFER_SPAN - left);
    Ostrelvane::Network::BackendServer::Shop::PackageItemInfo info;
    auto param = Helper::ConvertShopPackageItemStartLimitTimeParam(info, start);
    // One column holds the whole package entry, so the flag and the purchase count are merged into
    // the start-time parameter instead of being written as columns of their own.
    param.Set("unlocked", true);
    if (bought) param.Set("purchaseCount", 1);
    player.columns["Shop"] = {{Column(NEED_PACKAGE), param.Json()}};
    ASSERT_NO_FATAL_FAILURE(StartAs(player));
  }
  // Goes through the lobby's own button handler, so the lobby creates and owns the popup. The
  // pointer is read only after two frames, and tests check it for null before use.
  UI::NeedPackagePopup* Open() {
    Lobby()->OnClick(B::NeedPackage);
    driver->Step(2);
    return Lobby()->NeedPackage();
  }
};

TEST_F(NeedPackagePopupTest, CountsDownOncePerShowingAndHidesItsLabelPastTheEnd) {
  ASSERT_NO_FATAL_FAILURE(StartWithOffer(48h + 5h + 7min + 30s));
  auto* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Text(std::string(NEED) + "RemainTime"), "5h 7m");
  EXPECT_EQ(Text(std::string(NEED) + "Buy/Label"), Ostrelvane::Localization::Get("shop_price_cash"));
  EXPECT_EQ(popup->Countdowns(), 1);
  // Show is called here on a popup that is still open, with no Hide in between. A count of 2 would
  // mean that the earlier countdown was left running beside the new one.
  popup->Show();
  driver->Step(2);
  EXPECT_EQ(popup->Countdowns(), 1) << "reopened, the old countdown is gone";
  popup->Hide();
  driver->Step(2);
  EXPECT_EQ(popup->Countdowns(), 0);

  // Past the end the label goes at the first step; the popup still opens.
  Later(54h);
  popup->Show();
  driver->Step(2);
  EXPECT_TRUE(popup->IsShow());
  EXPECT_FALSE(Shown(std::string(NEED) + "RemainTime"));
  EXPECT_EQ(popup->Countdowns(), 0);
}

TEST_F(NeedPackagePopupTest, ABuyHidesThePopupAndTheMainScreensButtonAndATapMeanwhileSendsNothing) {
  ASSERT_NO_FATAL_FAILURE(StartWithOffer(72h));
  auto* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(Shown(std::string(LobbyTest::MAIN) + "Right/NeedPackage"));
  const int64_t gems = Gems();
  ASSERT_TRUE(driver->Click(std::string(NEED) + "Buy"));
  EXPECT_TRUE(popup->Purchasing());
  // Calling the method directly reaches the popup whatever state its button is in, so it is the
  // popup's own purchasing flag that is tested. The gem difference and the purchase count below
  // would both reveal a second purchase.
  popup->Purchase();  // a second press while the first is on its way
  ASSERT_NO_FATAL_FAILURE(WaitAnswers());
  EXPECT_FALSE(popup->IsShow());
  EXPECT_EQ(Package(ShopCategoryType::NeedPackage, NEED_PACKAGE)->purchaseCount, 1);
  EXPECT_EQ(Gems(), gems + 400) << "one purchase, its 400 gems once";
  EXPECT_FALSE(Shown(std::string(LobbyTest::MAIN) + "Right/NeedPackage"));
}

// After a refusal the purchasing flag has to be cleared, or the popup would stay open with a buy
// button that does nothing. The count of 0 shows that the local data was not changed ahead of the
// answer.
TEST_F(NeedPackagePopupTest, AFailedBuyShowsOnlyTheErrorDialogAndKeepsThePopup) {
  ASSERT_NO_FATAL_FAILURE(StartWithOffer(72h));
  auto* popup = Open();
  FailNextCall();
  ASSERT_TRUE(driver->Click(std::string(NEED) + "Buy"));
  driver->StepSeconds(2);
  EXPECT_TRUE(Shown(ERROR_DIALOG));
  EXPECT_FALSE(UI::Loading::IsShown());
  EXPECT_TRUE(popup->IsShow());
  EXPECT_FALSE(popup->Purchasing());
  EXPECT_EQ(Package(ShopCategoryType::NeedPackage, NEED_PACKAGE)->purchaseCount, 0);
}

// --- monthly packages ----------------------------------------------------------------------------

TEST(MonthlyPackageRowState, WaitingRewardsClaimAndDaysLeft) {
  // All cases fit one rule: waiting is the whole days since the purchase, plus one for the day of
  // purchase, minus the days already received. At 73h with 1 received that is 3 + 1 - 1 = 3, and
  // days left is 29 - 3 = 26. At exactly 30 days the row is no longer active and days left stays
  // at 0, yet 30 + 1 - 2 = 29 rewards are still claimable.
  const Data::DateTime bought{std::chrono::hours(1000)};
  Data::Shop::PackageItemInfo row;
  row.idx = PREMIUM;
  row.cycleType = ShopCycleType::Monthly;
  row.purchaseTime = bought;
  UI::MonthlyPackage::PackageItemInfo model(row, "", "");
  struct Case {
    std::chrono::milliseconds since;
    int32_t p;
    bool active, claimable;
    int32_t waiting, left;
  };
  for (const Case& c :
       {Case{3h, 0, true, true, 1, 29}, Case{3h, 1, true, false, 0, 29}, Case{72h + 1h, 1, true, true, 3, 26},
        Case{29 * 24h + 1h, 2, true, true, 28, 0}, Case{30 * 24h, 2, false, true, 29, 0}}) {
    // For a monthly package purchaseCount holds the number of daily rewards received, not how
    // often the package was bought.
    model.purchaseCount = c.p;
    const auto state = UI::MonthlyPackage::RowStateOf(model, bought + c.since);
    SCOPED_TRACE(std::to_string(c.since.count()));
    EXPECT_EQ(state.active, c.active);
    EXPECT_EQ(state.claimable, c.claimable);
    EXPECT_EQ(state.waiting, c.waiting);
    EXPECT_EQ(state.daysLeft, c.left);
  }
  model.purchaseTime = Data::NEVER;
  EXPECT_FALSE(UI::MonthlyPackage::RowStateOf(model, bought).active) << "never bought";
}

class MonthlyPackagePopupTest : public OfferFixture {
 protected:
  // The entry is stored with a count of 1, meaning that the first day's reward is already
  // received. A card bought an hour ago therefore has 0 days waiting, and one bought 49h ago has
  // 2.
  void StartWithPremium(std::chrono::seconds ago) {
    Player player;
    player.bestChapter = 5;  // where the monthly packages open
    Ostrelvane::Network::BackendServer::Shop::PackageItemInfo info;
    player.columns["Shop"] = {{Column(PREMIUM), Helper::ConvertShopPackageItemPurchaseTimeParam(
                                                    info, 1, Helper::FromBackendTime(serverNow - ago))
                                                    .Json()}};
    ASSERT_NO_FATAL_FAILURE(StartAs(player));
  }
  UI::ShopMonthlyPackagePopup* Open() {
    Lobby()->OnClick(B::MonthlyPackage);
    driver->Step(2);
    return Lobby()->MonthlyPackage();
  }
  [[nodiscard]] std::string Row() { return std::string(MONTHLY) + "ShopMonthlyPackageItem_0/"; }
  // Falls back to a name no sprite check expects, so a missing button or image fails the
  // comparison instead of crashing the test.
  [[nodiscard]] std::string ClaimSprite() {
    auto* go = driver->Find(Row() + "Claim");
    auto* image = go != nullptr ? go->GetComponent<UI::AtlasImage>() : nullptr;
    return image != nullptr ? std::string(image->SpriteName()) : "<none>";
  }
};

// One card is followed through its age: 1h, then 25h, then 73h, giving 0, 1 and 3 days waiting.
// The popup is hidden before each jump and shown after it, because the row is redrawn at a
// showing.
TEST_F(MonthlyPackagePopupTest, OneRowForThePremiumCardRedrawnAtEachShowingAndClaimedOnce) {
  ASSERT_NO_FATAL_FAILURE(StartWithPremium(1h));
  auto* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(Loaded(std::string(MONTHLY) + "ShopMonthlyPackageItem_1")) << "406000 has no row";
  EXPECT_EQ(Text(Row() + "Title"), Ostrelvane::Localization::Get("shop_package_monthly_premium"));
  EXPECT_EQ(Text(Row() + "Rewards/ShopMonthlyPackageRewardItem001/Count"), "200");
  EXPECT_EQ(Text(Row() + "Descs/ShopMonthlyPackageDescItem001/Desc"),
            "Patrol income +<color=green>20</color>% (premium)")
      << "a perk's text with its count in green";
  EXPECT_TRUE(Shown(Row() + "Claim"));
  EXPECT_FALSE(Shown(Row() + "Buy"));
  EXPECT_FALSE(Interactable(Row() + "Claim"));
  EXPECT_EQ(ClaimSprite(), "button_gray");
  EXPECT_EQ(Text(Row() + "Claim/Text"), "Get Reward\n0 days waiting");
  EXPECT_EQ(Text(Row() + "Remain"), "29 days left");

  popup->Hide();
  Later(24h);
  popup->Show();
  driver->Step();
  EXPECT_TRUE(Interactable(Row() + "Claim")) << "a day later, without a rebuild";
  EXPECT_EQ(ClaimSprite(), "button_yellow");
  EXPECT_EQ(Text(Row() + "Claim/Text"), "Get Reward\n1 days waiting");

  popup->Hide();
  Later(48h);
  popup->Show();
  driver->Step();
  EXPECT_EQ(Text(Row() + "Claim/Text"), "Get Reward\n3 days waiting");
  const int64_t gems = Gems();
  ASSERT_TRUE(driver->Click(Row() + "Claim"));
  // Repeats the claim before the first is answered. The row pays 200 a day, so three waiting days
  // make 600, and a second payout would push the balance past that.
  popup->OnReceiveReward(ShopCategoryType::MonthlyPackage, PREMIUM, nullptr);  // pressed again meanwhile
  ASSERT_NO_FATAL_FAILURE(WaitAnswers());
  EXPECT_EQ(Gems(), gems + 600) << "three days in one claim";
  EXPECT_FALSE(Interactable(Row() + "Claim"));
  EXPECT_EQ(Text(Row() + "Claim/Text"), "Get Reward\n0 days waiting");
  EXPECT_TRUE(Shown("Canvas/Canvas4/SafeArea/RewardPopup")) << "the lobby shows what came";
}

// One hour past the 30 days the card is inactive, so Buy replaces Claim and the days-left label
// goes. Buying again starts a new cycle, which reads 29 days left because the day of purchase is
// already counted.
TEST_F(MonthlyPackagePopupTest, PastTheCycleTheBuyButtonIsBackAndBuysAgain) {
  ASSERT_NO_FATAL_FAILURE(StartWithPremium(30 * 24h + 1h));
  auto* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(Shown(Row() + "Buy"));
  EXPECT_FALSE(Shown(Row() + "Claim"));
  EXPECT_FALSE(Shown(Row() + "Remain"));
  ASSERT_TRUE(driver->Click(Row() + "Buy"));
  ASSERT_NO_FATAL_FAILURE(WaitAnswers());
  EXPECT_TRUE(Shown(Row() + "Claim"));
  EXPECT_EQ(Text(Row() + "Remain"), "29 days left");
}

// At 49h two days are waiting. The text must still say 2 after the failure, since a claim that is
// refused may not use up any waiting days, and the request flag must be cleared for another try.
TEST_F(MonthlyPackagePopupTest, AFailedClaimShowsOnlyTheErrorDialog) {
  ASSERT_NO_FATAL_FAILURE(StartWithPremium(48h + 1h));
  auto* popup = Open();
  const int64_t gems = Gems();
  FailNextCall();
  ASSERT_TRUE(driver->Click(Row() + "Claim"));
  driver->StepSeconds(2);
  EXPECT_TRUE(Shown(ERROR_DIALOG));
  EXPECT_FALSE(Shown("Canvas/Canvas4/SafeArea/RewardPopup"));
  EXPECT_FALSE(UI::Loading::IsShown());
  EXPECT_FALSE(popup->Requesting());
  EXPECT_EQ(Gems(), gems);
  EXPECT_EQ(Text(Row() + "Claim/Text"), "Get Reward\n2 days waiting");
}

// --- periodic shop -------------------------------------------------------------------------------

TEST(PeriodicTrack, SliderStandsAtEachReachedStepAndLinearInBetween) {
  // The value is a position among the steps, not a day count. For 5 days, day 3 stands at 2 and
  // day 7 at 3, so the value is 2 + (5 - 3) / (7 - 3) = 2.5. Past the last step the function
  // returns the count itself, as with 31.
  const std::vector<int32_t> days{1, 3, 7, 14, 30};
  struct Case {
    int32_t count;
    float value;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, 1.5f}, Case{5, 2.5f}, Case{30, 5}, Case{31, 31}})
    EXPECT_FLOAT_EQ(UI::Periodic::SliderValue(days, c.count), c.value) << c.count;
}

// The received value is the day of the last claimed step, not a number of claims. With 8 days and
// 1 received, days 3 and 7 are both reached, but only day 3 is BeRewarded and day 7 stays None
// until day 3 is taken. With everything claimed, no day is offered.
TEST(PeriodicTrack, OnlyTheEarliestReachedUnclaimedDayClaims) {
  const std::vector<int32_t> days{1, 3, 7, 14, 30};
  using S = Data::RewardState;
  struct Case {
    int32_t count, received;
    std::vector<S> states;
  };
  for (const Case& c : {Case{0, 0, {S::None, S::None, S::None, S::None, S::None}},
                        Case{8, 1, {S::Take, S::BeRewarded, S::None, S::None, S::None}},
                        Case{8, 3, {S::Take, S::Take, S::BeRewarded, S::None, S::None}},
                        Case{40, 30, {S::Take, S::Take, S::Take, S::Take, S::Take}}}) {
    const int32_t first = UI::Periodic::FirstClaimableDay(days, c.count, c.received);
    for (size_t i = 0; i < days.size(); ++i)
      EXPECT_EQ(UI::Periodic::TrackState(days[i], c.received, first), c.states[i])
          << c.count << "/" << c.received << " day " << days[i];
  }
}

class PeriodicShopPopupTest : public OfferFixture {
 protected:
  // The authored tables keep the periodic shop closed until an update; here it is open.
  void SetUp() override {
    // The base set-up runs first because root, device and games are used below. The changed
    // options must be in place before StartAs launches the game, so each test starts it only
    // afterwards.
    OfferFixture::SetUp();
    EquipmentTest::Sources sources;
    auto& unlock = sources.Rows("ConstraintsUnlock");
    auto& rule = unlock[EquipmentTest::RowWhere(unlock, "type", "menu_periodic_shop")];
    rule["unlock_condition_type"] = "stage";
    rule["unlock_value_1"] = 1;
    const auto outcome = sources.Pack();
    ASSERT_TRUE(outcome.Ok());
    const auto pack = root / "periodic.pack";
    // The stream is a temporary that closes at the end of this statement, so the pack is
    // completely written before the options refer to it.
    std::ofstream(pack, std::ios::binary)
        .write(reinterpret_cast<const char*>(outcome.pack.data()),
               static_cast<std::streamsize>(outcome.pack.size()));
    Ostrelvane::ApplicationOptions app = AppTest::GameOptions(root, device.get(), games.get());
    app.pack = pack;
    // The lambda reads serverNow at every call instead of copying it, so a change made after
    // start-up is still seen by the game.
    app.network.serverClock = [this] { return serverNow; };
    Ostrelvane::ApplicationManager::SetOptions(std::move(app));
  }
  // `count` days bought, the last `lastBought` ago.
  void StartWithDays(int32_t count, int32_t received, std::chrono::seconds lastBought = 0s) {
    Player player;
    player.columns["Shop"] = {
        {Helper::PeriodicCumulative,
         Helper::ConvertShopPeriodicCumulativeParam(count, Helper::FromBackendTime(serverNow - lastBought))
             .Json()},
        {Helper::ReceivePeriodicCumuativeCount, received}};
    ASSERT_NO_FATAL_FAILURE(StartAs(player));
  }
  UI::PeriodicShopPopup* Open() {
    Lobby()->OnClick(B::PeriodicShop);
    driver->Step(2);
    return Lobby()->PeriodicShop();
  }
  // Steps are numbered from 1, so Step(1) to Step(5) stand for days 1, 3, 7, 14 and 30. The fixed
  // "00" suits single digits only.
  [[nodiscard]] static std::string Step(int n) {
    return std::string(PERIODIC) + "Track/Rewards/CumulativeRewardItem00" + std::to_string(n) + "/";
  }
  // Offer(1) is item 409001, paid by an ad, and Offer(2) is item 409002, paid in cash.
  [[nodiscard]] static std::string Offer(int n) {
    return std::string(PERIODIC) + "Offers/PeriodicShopItem00" + std::to_string(n) + "/";
  }
  [[nodiscard]] float SliderValue() {
    return driver->Find(std::string(PERIODIC) + "Track/Slider")->GetComponent<Gui::Slider>()->Value();
  }
};

TEST_F(PeriodicShopPopupTest, TheDayCountFillsTheTrack) {
  struct Case {
    int32_t count;
    float value;
  };
  for (const Case& c : {Case{2, 1.5f}, Case{5, 2.5f}, Case{30, 5}, Case{33, 5}}) {
    SCOPED_TRACE(c.count);
    // Each case needs a newly started game, so the fixture is taken down and set up again inside
    // the loop. The pairs stay balanced, because the framework's own TearDown closes the last
    // SetUp.
    TearDown();
    SetUp();
    ASSERT_NO_FATAL_FAILURE(StartWithDays(c.count, 0));
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Text(std::string(PERIODIC) + "Track/Days/Count"), std::to_string(c.count))
        << "never 0 past the end";
    // At 33 days the label keeps the real count while the slider stands at 5, its last step.
    EXPECT_FLOAT_EQ(SliderValue(), c.value);
  }
}

TEST_F(PeriodicShopPopupTest, TheEarliestDayClaimsWhileALaterOneShowsItsContents) {
  ASSERT_NO_FATAL_FAILURE(StartWithDays(8, 1));
  auto* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(Shown(Step(1) + "Slot/Block"));
  EXPECT_TRUE(Shown(Step(2) + "Glow"));
  EXPECT_FALSE(Shown(Step(3) + "Glow")) << "day 7 is reached but waits for day 3";
  EXPECT_TRUE(Shown(Step(3) + "Day"));

  // Day 7's special-grade box shows its contents and claims nothing.
  ASSERT_TRUE(driver->Click(Step(3) + "Slot"));
  driver->Step(2);
  ASSERT_NE(popup->SpecialGradePopup(), nullptr);
  EXPECT_TRUE(popup->SpecialGradePopup()->IsShow());
  EXPECT_EQ(Shop().receivePeriodCumulativeCount(), 1);
  popup->SpecialGradePopup()->Hide();

  const int64_t gems = Gems();
  ASSERT_TRUE(driver->Click(Step(2) + "Slot"));
  // OnReceive takes the day, so 3 here is the same step as the click on Step(2). A second claim
  // that went through would show in the received day, which must end at 3 and not move on to 7.
  popup->OnReceive(3);  // pressed again meanwhile
  ASSERT_NO_FATAL_FAILURE(WaitAnswers());
  EXPECT_EQ(Shop().receivePeriodCumulativeCount(), 3);
  EXPECT_EQ(Gems(), gems) << "day 3 pays keys";
  EXPECT_TRUE(Shown(Step(2) + "Slot/Block"));
  EXPECT_TRUE(Shown(Step(3) + "Glow")) << "now day 7's turn";
  EXPECT_TRUE(Shown("Canvas/Canvas4/SafeArea/RewardPopup"));
}

TEST_F(PeriodicShopPopupTest, AnUnreachedStepShowsItsRewardTooltip) {
  ASSERT_NO_FATAL_FAILURE(StartWithDays(2, 1));
  auto* popup = Open();
  // Step 4 is day 14, far beyond the 2 days bought, so the press may only explain the reward. The
  // received day has to stay at 1.
  ASSERT_TRUE(driver->Click(Step(4) + "Slot"));
  driver->Step(2);
  ASSERT_NE(popup->Tooltip(), nullptr);
  EXPECT_TRUE(popup->Tooltip()->GetGameObject().ActiveSelf());
  EXPECT_EQ(Shop().receivePeriodCumulativeCount(), 1);
}

TEST_F(PeriodicShopPopupTest, TheAdOfferSellsOutOnlyOnAWatchedAdOrTheAdSkip) {
  struct Case {
    const char* name;
    TestOutcome outcome;
    bool skip;
    bool sold;
  };
  // The ad skip case is paired with a failing ad on purpose: a sale there can come only from the
  // skip, not from a watched ad.
  for (const Case& c :
       {Case{"watched", TestOutcome::Succeed, false, true}, Case{"failed", TestOutcome::Fail, false, false},
        Case{"cancelled", TestOutcome::Cancel, false, false},
        Case{"ad skip", TestOutcome::Fail, true, true}}) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    ASSERT_NO_FATAL_FAILURE(StartWithDays(0, 0, 48h));
    auto* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(Shown(Offer(1) + "Ad"));
    EXPECT_FALSE(Shown(Offer(1) + "Cash"));
    EXPECT_TRUE(Shown(Offer(2) + "Cash"));
    AdAnswers(c.outcome);
    Network()->data().user().SetActiveAdSkip(c.skip);
    ASSERT_TRUE(driver->Click(Offer(1)));
    popup->OnPurchase(409001, ShopCostType::Ad);  // pressed again meanwhile
    // The ad's result arrives some frames after the press, so this waits for the popup's request
    // to finish. The limit of 120 frames keeps a request that never ends from hanging the test.
    for (int i = 0; i < 120 && popup->Requesting(); ++i) driver->Step();
    ASSERT_NO_FATAL_FAILURE(WaitAnswers());
    EXPECT_EQ(Shop().GetItemInfo(ShopCategoryType::Periodic, 409001)->purchaseCount, c.sold ? 1 : 0);
    EXPECT_EQ(Shown(Offer(1) + "SoldOut"), c.sold);
    EXPECT_EQ(Shown(Offer(1) + "Count/Text"), !c.sold);
    EXPECT_EQ(Text(std::string(PERIODIC) + "Track/Days/Count"), "0") << "an ad buys no day";
  }
}

// A cash purchase adds a day where an ad does not. The count goes from 0 to 1, which is exactly
// the first step, so the slider stands at 1 and that step becomes claimable without the popup
// being reopened.
TEST_F(PeriodicShopPopupTest, APaidOfferCountsTheDayAndTheLobbyRedrawsTheTrack) {
  ASSERT_NO_FATAL_FAILURE(StartWithDays(0, 0, 48h));
  auto* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(Shown(Step(1) + "Glow"));
  ASSERT_TRUE(driver->Click(Offer(2)));
  popup->OnPurchase(409002, ShopCostType::Cash);  // pressed again meanwhile
  ASSERT_NO_FATAL_FAILURE(WaitAnswers());
  EXPECT_EQ(Shop().GetItemInfo(ShopCategoryType::Periodic, 409002)->purchaseCount, 1);
  EXPECT_TRUE(Shown(Offer(2) + "SoldOut"));
  EXPECT_EQ(Text(std::string(PERIODIC) + "Track/Days/Count"), "1");
  EXPECT_FLOAT_EQ(SliderValue(), 1);
  EXPECT_TRUE(Shown(Step(1) + "Glow"));
  EXPECT_TRUE(Shown("Canvas/Canvas4/SafeArea/RewardPopup"));
}

TEST_F(PeriodicShopPopupTest, AFailedPurchaseOrClaimShowsOnlyTheErrorDialog) {
  // With 3 days bought and day 1 received, day 3 is claimable while the cash offer is still
  // unsold, so one start serves both failures.
  ASSERT_NO_FATAL_FAILURE(StartWithDays(3, 1));
  auto* popup = Open();
  FailNextCall();
  ASSERT_TRUE(driver->Click(Offer(2)));
  driver->StepSeconds(2);
  EXPECT_TRUE(Shown(ERROR_DIALOG));
  EXPECT_FALSE(UI::Loading::IsShown());
  EXPECT_FALSE(popup->Requesting());
  EXPECT_EQ(Shop().GetItemInfo(ShopCategoryType::Periodic, 409002)->purchaseCount, 0);
  EXPECT_FALSE(Shown(Offer(2) + "SoldOut"));
  Engine::GameObject* dialog = driver->Find(ERROR_DIALOG);
  ASSERT_NE(dialog, nullptr);
  // The dialog from the first failure has to go, or the second check would be met by the old one
  // even if the failed claim showed nothing.
  dialog->GetComponent<Ostrelvane::UI::UIPanel>()->Hide();

  FailNextCall();
  ASSERT_TRUE(driver->Click(Step(2) + "Slot"));
  driver->StepSeconds(2);
  EXPECT_TRUE(Shown(ERROR_DIALOG));
  EXPECT_FALSE(Shown("Canvas/Canvas4/SafeArea/RewardPopup"));
  // The step must still glow after the refusal, so the player can claim the same day again.
  EXPECT_EQ(Shop().receivePeriodCumulativeCount(), 1);
  EXPECT_TRUE(Shown(Step(2) + "Glow"));
}

// --- first-purchase offer ------------------------------------------------------------------------

class FirstRewardPopupTest : public OfferFixture {
 protected:
  // Locked means that no entry is written at all. Unlocked writes one with a purchase count of 0,
  // so the offer can still be bought.
  void StartWith(bool unlocked) {
    Player player;
    Ostrelvane::Network::BackendServer::Shop::PackageItemInfo info;
    if (unlocked)
      player.columns["Shop"] = {
          {Column(FIRST_PAYMENT), Helper::ConvertShopPackageItemParam(info, 0, true).Json()}};
    ASSERT_NO_FATAL_FAILURE(StartAs(player));
  }
  UI::FirstRewardPopup* Open() {
    Lobby()->OnClick(B::FirstReward);
    driver->Step(2);
    return Lobby()->FirstReward();
  }
  [[nodiscard]] static std::string Line(int n) {
    return std::string(FIRST) + "Rewards/FirstRewardItem00" + std::to_string(n) + "/";
  }
};

// While the offer is locked the popup has no buy button, and its shortcut hides the popup before
// the shop is expected to be open.
TEST_F(FirstRewardPopupTest, LockedItLeadsToTheShopsPackages) {
  ASSERT_NO_FATAL_FAILURE(StartWith(false));
  auto* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(Shown(std::string(FIRST) + "Buy"));
  ASSERT_TRUE(Shown(std::string(FIRST) + "ShortCut"));
  ASSERT_TRUE(driver->Click(std::string(FIRST) + "ShortCut"));
  driver->Step(2);
  EXPECT_FALSE(popup->IsShow());
  ASSERT_NE(Lobby()->Shop(), nullptr);
  EXPECT_TRUE(Lobby()->Shop()->IsShow());
}

TEST_F(FirstRewardPopupTest, UnlockedItBuysOnceAndHides) {
  ASSERT_NO_FATAL_FAILURE(StartWith(true));
  auto* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_FALSE(Shown(std::string(FIRST) + "ShortCut"));
  const int64_t gems = Gems();
  ASSERT_TRUE(driver->Click(std::string(FIRST) + "Buy"));
  // The direct call repeats the purchase while the first is on its way. One purchase pays 500
  // gems, the amount on the offer's first line, so a second one would show in both the balance and
  // the count.
  popup->OnClickPurchaseButton();  // pressed again meanwhile
  ASSERT_NO_FATAL_FAILURE(WaitAnswers());
  EXPECT_FALSE(popup->IsShow());
  EXPECT_EQ(Gems(), gems + 500);
  EXPECT_EQ(Package(ShopCategoryType::FirstPayment, FIRST_PAYMENT)->purchaseCount, 1);
  EXPECT_TRUE(Shown("Canvas/Canvas4/SafeArea/RewardPopup"));
}

TEST_F(FirstRewardPopupTest, AFailedBuyShowsOnlyTheErrorDialogAndKeepsThePopup) {
  ASSERT_NO_FATAL_FAILURE(StartWith(true));
  auto* popup = Open();
  const int64_t gems = Gems();
  FailNextCall();
  ASSERT_TRUE(driver->Click(std::string(FIRST) + "Buy"));
  driver->StepSeconds(2);
  EXPECT_TRUE(Shown(ERROR_DIALOG));
  EXPECT_FALSE(Shown("Canvas/Canvas4/SafeArea/RewardPopup"));
  EXPECT_FALSE(UI::Loading::IsShown());
  EXPECT_TRUE(popup->IsShow());
  EXPECT_FALSE(popup->Purchasing());
  EXPECT_EQ(Gems(), gems);
  EXPECT_EQ(Package(ShopCategoryType::FirstPayment, FIRST_PAYMENT)->purchaseCount, 0);
}

TEST_F(FirstRewardPopupTest, ACurrencyLineExplainsItselfAndTheWeaponOpensTheItemTooltip) {
  ASSERT_NO_FATAL_FAILURE(StartWith(true));
  auto* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Text(Line(1) + "Count"), "x 500");
  EXPECT_TRUE(Shown(Line(1) + "Slot/Icon"));
  EXPECT_FALSE(Shown(Line(1) + "Slot/ItemIcon"));
  ASSERT_TRUE(driver->Click(Line(1) + "Slot"));
  driver->Step(2);
  auto* tooltip = UI::Tooltip::Current();
  ASSERT_NE(tooltip, nullptr);
  EXPECT_EQ(tooltip->_title->GetText(), Ostrelvane::Localization::Get("currency_gem_name"));

  EXPECT_TRUE(Shown(Line(4) + "Slot/ItemIcon"));
  EXPECT_TRUE(Shown(Line(4) + "Slot/GradeIcon"));
  ASSERT_TRUE(driver->Click(Line(4) + "Slot"));
  driver->Step(2);
  ASSERT_NE(popup->Tooltip(), nullptr);
  ASSERT_TRUE(popup->Tooltip()->IsShow());
  // The expected name, maximum level and options are read from the loaded game data, so retuning
  // the weapon's values does not call for new literals here.
  const auto* weapon = Network()->data().item().GetItemInfo(ItemType::Weapon, 300203);
  ASSERT_NE(weapon, nullptr);
  const std::string tip = "Canvas/Canvas2/SafeArea/ItemTooltip/Panel/";
  EXPECT_EQ(Text(tip + "Title"), Ostrelvane::Localization::Get(weapon->name));
  EXPECT_EQ(Text(tip + "Level"), "Level: 1/" + std::to_string(weapon->maxLevel));
  ASSERT_EQ(popup->Tooltip()->_options->GetCount(), static_cast<int32_t>(weapon->options.size()));
  // The description is looked up by the first option's own grade, which need not be the grade of
  // the weapon.
  EXPECT_EQ(Text(tip + "Options/OptionItem001/Desc"), weapon->GetOptionDesc(weapon->options[0].grade));
}

}  // namespace
