// The shop screen over the real lobby, on a player the embedded backend knows: the groups it
// fills, where it scrolls, how a tap is routed and what a purchase changes.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/backend/FaultInjector.h"
#include "platform/services/TestOutcome.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "scenes/LobbyScene.h"
#include "tests/common/TutorialTaps.h"
#include "tests/ui/screens/ShopFixture.h"
#include "tutorial/TutorialManager.h"
#include "ui/framework/NotifyHandler.h"
#include "ui/screens/ShopPackage.h"

namespace {

using Ostrelvane::UI::ShopPopup;
using Services::TestOutcome;
using ShopTest::CONTENT;
using ShopTest::ShopFixture;

constexpr int32_t FREE_GOLD = 401001;  // daily cycle of 3: two free, the third after an ad, then 50 gems
constexpr int32_t DEAR_GOLD = 401003;  // 500 gems, no cycle
constexpr int32_t AD_DAILY = 402001;   // one free, then two ads

// The number in a row's name is its place in the group. Row 0 is the offer FREE_GOLD and row 2 is
// DEAR_GOLD.
const std::string GOLD0 = std::string(CONTENT) + "Gold/Items/ShopGoldItem_0/";
const std::string GOLD2 = std::string(CONTENT) + "Gold/Items/ShopGoldItem_2/";

class ShopScreen : public ShopFixture {
 protected:
  // A group that is not found counts as 0 rows, the same as an empty one.
  [[nodiscard]] size_t Rows(const std::string& group) {
    auto* go = driver->Find(std::string(CONTENT) + group + "/Items");
    return go != nullptr ? go->GetTransform().Children().size() : 0;
  }
  // Screen y grows upwards, so the top edge is y plus the height and the bottom edge is y alone. A
  // missing object gives -1.
  [[nodiscard]] float TopOf(const std::string& path) {
    auto* go = driver->Find(path);
    if (go == nullptr) return -1;
    const Engine::Rect r = go->GetComponent<Gui::RectTransform>()->ScreenRect();
    return r.y + r.height;
  }
  [[nodiscard]] float BottomOf(const std::string& path) {
    auto* go = driver->Find(path);
    return go != nullptr ? go->GetComponent<Gui::RectTransform>()->ScreenRect().y : -1;
  }
  [[nodiscard]] bool BadgeLit(const std::string& row) { return Shown(row + "RedDot"); }
};

// After the jump, the top edge of the Gold group must meet the top edge of the scroll view, with a
// pixel allowed for rounding.
TEST_F(ShopScreen, OpeningOnGoldFillsEveryGroupAndBringsGoldToTheTop) {
  ASSERT_NO_FATAL_FAILURE(StartPlayer(0));
  OpenShop(ShopCategoryType::Gold);
  driver->Step(2);
  ASSERT_NE(Shop(), nullptr);
  EXPECT_TRUE(Shop()->IsShow());
  EXPECT_EQ(Rows("Gems"), 6U);
  EXPECT_EQ(Rows("Gold"), 3U);
  EXPECT_EQ(Rows("Daily"), 6U);
  EXPECT_NEAR(TopOf(std::string(CONTENT) + "Gold"), TopOf(std::string(ShopTest::SHOP) + "Scroll"), 1.0f);
  // The gold of a 2-hour pack follows the best chapter: (6 × 300 + 2700) × 2.
  EXPECT_EQ(Text(GOLD0 + "Reward"), "9000");

  // None scrolls nowhere: the page stays where the player left it.
  auto* scroll = Shop()->_scrollRect.Get();
  // 40 is neither the start of the page nor the place of a group, so any unwanted jump would
  // change it.
  scroll->SetScrollDistance({0, 40});
  Shop()->Show(std::make_pair(ShopCategoryType::None, Scene::Lobby), nullptr);
  driver->Step();
  EXPECT_FLOAT_EQ(scroll->ScrollDistance().y, 40);
  // Pass has no group of its own to scroll to here, so it too must leave the page alone.
  Shop()->Show(std::make_pair(ShopCategoryType::Pass, Scene::Lobby), nullptr);
  driver->Step();
  EXPECT_FLOAT_EQ(scroll->ScrollDistance().y, 40);
}

TEST_F(ShopScreen, AFreeGoldCycleThenTheAdThenTheGemConfirmation) {
  // 120 gems pay the single purchase of 50 at the end and leave 70.
  ASSERT_NO_FATAL_FAILURE(StartPlayer(120));
  OpenShop(ShopCategoryType::Gold);
  EXPECT_TRUE(BadgeLit(GOLD0));

  // Two taps in one frame, then two in consecutive frames: one purchase each (the busy
  // indicator is not what stops the second).
  auto* row = driver->Find(GOLD0)->GetComponent<Ostrelvane::UI::ShopGoldItem>();
  // The row's handler is called directly, so that both calls surely fall into one frame. The count
  // must rise by one, not two.
  row->OnPurchase();
  row->OnPurchase();
  Settle();
  CloseRewards();
  EXPECT_EQ(Purchases(ShopCategoryType::Gold, FREE_GOLD), 1);
  row->OnPurchase();
  // One frame passes here, so a guard that lasts only for the frame of the first tap would let the
  // second one through.
  driver->Step();
  row->OnPurchase();
  Settle();
  CloseRewards();
  EXPECT_EQ(Purchases(ShopCategoryType::Gold, FREE_GOLD), 2);
  EXPECT_TRUE(Shown(GOLD0 + "Buy/Ad")) << "the third is the ad purchase";

  // A failed or cancelled ad buys nothing.
  for (auto outcome : {TestOutcome::Fail, TestOutcome::Cancel}) {
    Ads()->SetTestOutcome(outcome);
    ASSERT_TRUE(TapAndSettle(GOLD0 + "Buy"));
    // A few more frames, so that a purchase wrongly sent after the ad's end would have time to
    // show in the count.
    driver->Step(5);
    EXPECT_EQ(Purchases(ShopCategoryType::Gold, FREE_GOLD), 2);
  }
  Ads()->SetTestOutcome(TestOutcome::Succeed);
  ASSERT_TRUE(Tap(GOLD0 + "Buy"));
  // The ad's own purchase makes the count 3. If this second call were taken as well, it would ask
  // for another one.
  row->OnPurchase();  // while the ad plays
  driver->Step(5);
  Settle();
  CloseRewards();
  EXPECT_EQ(Purchases(ShopCategoryType::Gold, FREE_GOLD), 3);
  driver->Step();
  EXPECT_FALSE(BadgeLit(GOLD0)) << "the cycle's free purchases are used";
  EXPECT_TRUE(Shown(GOLD0 + "Buy/Price"));

  // The fourth asks for 50 gems first.
  ASSERT_TRUE(Tap(GOLD0 + "Buy"));
  driver->StepSeconds(0.4f);  // the popup's opening
  ASSERT_TRUE(Shown(std::string(ShopTest::BUY_POPUP) + "Buy"));
  EXPECT_EQ(Text(std::string(ShopTest::BUY_POPUP) + "Buy/Price"), "x50");
  // Opening the confirmation does not yet mark the shop as purchasing; nothing has been sent until
  // the popup's button is tapped.
  EXPECT_FALSE(Shop()->Purchasing());
  ASSERT_TRUE(TapAndSettle(std::string(ShopTest::BUY_POPUP) + "Buy"));
  CloseRewards();
  // 120 - 50 = 70. The count stays at 3, since it follows the cycle of three and a gem purchase
  // lies outside it.
  EXPECT_EQ(Amount(CurrencyType::Gem), "70") << "paid past the cycle, which stays used";
  EXPECT_EQ(Purchases(ShopCategoryType::Gold, FREE_GOLD), 3);
}

// The offer costs 500 gems and the player has 200, so the popup names the missing 300. The
// confirmation still opens first, and the shortage appears only when its button is tapped.
TEST_F(ShopScreen, AShortfallOpensTheShortagePopupAndBuysNothing) {
  ASSERT_NO_FATAL_FAILURE(StartPlayer(200));
  OpenShop(ShopCategoryType::Gold);
  ASSERT_TRUE(Tap(GOLD2 + "Buy"));
  driver->StepSeconds(0.4f);
  ASSERT_TRUE(Shown(std::string(ShopTest::BUY_POPUP) + "Buy"));
  ASSERT_TRUE(TapAndSettle(std::string(ShopTest::BUY_POPUP) + "Buy"));
  EXPECT_EQ(Shortage(), "You need 300 more gems.");
  EXPECT_EQ(Purchases(ShopCategoryType::Gold, DEAR_GOLD), 0);
  EXPECT_EQ(Amount(CurrencyType::Gem), "200");
}

TEST_F(ShopScreen, AFailedPurchaseChangesNoRowAndNoCurrency) {
  ASSERT_NO_FATAL_FAILURE(StartPlayer(100));
  OpenShop(ShopCategoryType::Gold);
  const std::string gold = Amount(CurrencyType::Gold);
  // The fault has to be set before the tap, since it hits the next transaction. It is used up by
  // that one, so the second tap below goes through without clearing it.
  Backend().Faults().Inject(Backend::Operation::Transaction, Backend::FaultKind::ServerError);
  ASSERT_TRUE(TapAndSettle(GOLD0 + "Buy"));
  // The error dialog has to go before the second tap, or it would lie over the row.
  CloseDialog();
  EXPECT_EQ(Purchases(ShopCategoryType::Gold, FREE_GOLD), 0);
  // The reward must not be booked ahead of the backend's answer: gold, count and badge are all as
  // they were before the tap.
  EXPECT_EQ(Amount(CurrencyType::Gold), gold);
  EXPECT_TRUE(BadgeLit(GOLD0));
  EXPECT_FALSE(Shop()->Purchasing()) << "the next tap counts again";
  ASSERT_TRUE(TapAndSettle(GOLD0 + "Buy"));
  EXPECT_EQ(Purchases(ShopCategoryType::Gold, FREE_GOLD), 1);
}

// Walks one offer through its day: free, first ad, a wait of five minutes, second ad, sold out.
// The button's text counts the ads still left, from 2/2 down to 1/2.
TEST_F(ShopScreen, ADailyAdOfferSpacesItsAdsFiveMinutesApart) {
  ASSERT_NO_FATAL_FAILURE(StartPlayer(0));
  OpenShop(ShopCategoryType::Daily);
  const std::string row = std::string(CONTENT) + "Daily/Items/ShopDailyItem_0/";
  auto* item = driver->Find(row)->GetComponent<Ostrelvane::UI::ShopDailyItem>();
  EXPECT_EQ(Text(row + "Buy/Free/Text"), "Free");
  ASSERT_TRUE(TapAndSettle(row + "Buy"));
  CloseRewards();
  EXPECT_EQ(Purchases(ShopCategoryType::Daily, AD_DAILY), 1);
  EXPECT_EQ(Text(row + "Buy/Free/Text"), "2/2");
  EXPECT_TRUE(Shown(row + "Buy/Free/Ad"));

  item->OnPurchase();
  driver->Step(5);
  Settle();
  CloseRewards();
  EXPECT_EQ(Purchases(ShopCategoryType::Daily, AD_DAILY), 2);
  EXPECT_EQ(Text(row + "Buy/Free/Text"), "1/2");
  // The test holds the server's time itself, so right after the ad the full 300 seconds remain.
  EXPECT_EQ(Text(row + "CoolTime"), "5m 0s");
  EXPECT_FALSE(BadgeLit(row));

  // A tap during the wait must answer with a toast and start no ad, so the count stays at 2.
  item->OnPurchase();
  driver->Step();
  ASSERT_FALSE(Toasts().empty());
  // A search from position 0 that must also end at 0 checks the start of the text alone; the time
  // that follows is left open.
  EXPECT_EQ(Toasts().back().rfind("Available again in ", 0), 0U) << Toasts().back();
  EXPECT_EQ(Purchases(ShopCategoryType::Daily, AD_DAILY), 2);

  // Five minutes of the server's time: the badge lights and the third goes through.
  serverNow += std::chrono::seconds(301);
  // Moving the server's time is not enough, as the client asks for it only at intervals. Stepping
  // past one interval makes it fetch the new time, and the row then drops its wait. The 301
  // seconds lie one past the wait's end.
  driver->StepSeconds(Ostrelvane::Network::NetworkManager::SERVER_TIME_INTERVAL + 5);
  EXPECT_FALSE(Shown(row + "CoolTime"));
  EXPECT_TRUE(BadgeLit(row));
  item->OnPurchase();
  driver->Step(5);
  Settle();
  CloseRewards();
  EXPECT_EQ(Purchases(ShopCategoryType::Daily, AD_DAILY), 3);
  EXPECT_TRUE(Shown(row + "SoldOut"));
  // One free purchase and two ads make three, so a fourth tap finds the offer sold out.
  item->OnPurchase();
  driver->Step();
  EXPECT_EQ(Toasts().back(), "Sold out.");
}

// The player gets enough gems and gold to pay for every offer, so that no shortage popup takes the
// place of a confirmation.
TEST_F(ShopScreen, ADailyOfferOfCurrencyAsksFirstAndEquipmentShowsThePiece) {
  ASSERT_NO_FATAL_FAILURE(StartPlayer(5000, 100000));
  OpenShop(ShopCategoryType::Daily);
  // Every row, the free one too, shows either its currency's picture or the piece, never the
  // template's empty piece picture.
  for (int32_t n = 0; n < 6; ++n) {
    const std::string row =
        std::string(CONTENT) + "Daily/Items/ShopDailyItem_" + std::to_string(n) + "/Slot/";
    // data() gives the row's model as a base type. The cast reaches the daily fields, and gives
    // null if the row holds another kind of model.
    const auto* model = dynamic_cast<const Ostrelvane::UI::ShopModel::DailyItemInfo*>(
        driver->Find(std::string(CONTENT) + "Daily/Items/ShopDailyItem_" + std::to_string(n))
            ->GetComponent<Ostrelvane::UI::ShopDailyItem>()
            ->data());
    ASSERT_NE(model, nullptr);
    SCOPED_TRACE(model->idx);
    // Exactly one of the two pictures must show. Testing both against the same flag catches a row
    // with both of them as well as a row with none.
    EXPECT_EQ(Shown(row + "Item"), model->IsItem());
    EXPECT_EQ(Shown(row + "Icon"), !model->IsItem());
  }
  // Each paid offer's confirmation, by what it gives.
  for (int32_t n = 1; n < 6; ++n) {
    // Row 0 is left out because it is the free offer with ads, which asks for no confirmation.
    const std::string row = std::string(CONTENT) + "Daily/Items/ShopDailyItem_" + std::to_string(n) + "/";
    auto* item = driver->Find(row)->GetComponent<Ostrelvane::UI::ShopDailyItem>();
    const auto* model = dynamic_cast<const Ostrelvane::UI::ShopModel::DailyItemInfo*>(item->data());
    ASSERT_NE(model, nullptr);
    SCOPED_TRACE(model->idx);
    item->OnPurchase();
    driver->StepSeconds(0.4f);
    // Equipment and currency have confirmations of their own at different paths, so the model
    // decides which one to expect and tap.
    if (model->IsItem()) {
      const std::string popup = "Canvas/Canvas2/SafeArea/DailyItemBuyPopup/Panel/";
      ASSERT_TRUE(Shown(popup + "Buy"));
      // The expected name and highest level come from the game's own item data, so the test holds
      // no fixed values that a change of the offers would break.
      const auto* equipment = Ostrelvane::UI::ShopModel::DailyEquipment(Network()->data().item(),
                                                                        model->rewardType, model->rewardIdx);
      ASSERT_NE(equipment, nullptr);
      EXPECT_EQ(Text(popup + "Level"), "Level: 1/" + std::to_string(equipment->maxLevel));
      EXPECT_EQ(Text(popup + "Title"), Ostrelvane::Localization::Get(equipment->name));
      EXPECT_EQ(Text(popup + "Buy/Price"), "x" + std::to_string(model->costCount));
      ASSERT_TRUE(TapAndSettle(popup + "Buy"));
      CloseRewards();
      // Each offer is read by its own index, so a purchase booked on a neighbouring row would fail
      // here.
      EXPECT_EQ(Purchases(ShopCategoryType::Daily, model->idx), 1);
      // Bought today: the piece shows without a button.
      item->OnPurchase();
      driver->Step();
      EXPECT_EQ(Toasts().back(), "Sold out.");
    } else {
      ASSERT_TRUE(Shown(std::string(ShopTest::BUY_POPUP) + "Buy"));
      EXPECT_EQ(Text(std::string(ShopTest::BUY_POPUP) + "Reward"), "x" + std::to_string(model->rewardCount));
      ASSERT_TRUE(TapAndSettle(std::string(ShopTest::BUY_POPUP) + "Buy"));
      CloseRewards();
      EXPECT_EQ(Purchases(ShopCategoryType::Daily, model->idx), 1);
    }
  }
}

// A single draw takes one key and the multiple draw ten. With 0 keys the gem button stands in,
// with 3 only the single key draw shows, and with 12 both key draws do.
TEST_F(ShopScreen, SupplyButtonsFollowTheKeysAndEachBuysItsOwnDraw) {
  ASSERT_NO_FATAL_FAILURE(StartPlayer(1000, 1000, 12));
  OpenShop(ShopCategoryType::Supply);
  const std::string elite = std::string(CONTENT) + "Supply/Items/ShopSupplyItem_SuppliesElite_1/Buttons/";
  struct Case {
    int64_t keys;
    bool onceKey, multipleKey, onceGem;
  };
  for (const Case& c :
       {Case{0, false, false, true}, Case{3, true, false, false}, Case{12, true, true, false}}) {
    SCOPED_TRACE(c.keys);
    // The rows do not have to notice the changed amount by themselves: UpdateInfo redraws them
    // before the buttons are read. The cases end on 12, the amount StartPlayer wrote on the
    // backend, so the purchase below starts with both sides equal.
    SetAmount(CurrencyType::GoldKey, c.keys);
    Shop()->UpdateInfo();
    driver->Step();
    EXPECT_EQ(Shown(elite + "OnceKey"), c.onceKey);
    EXPECT_EQ(Shown(elite + "MultipleKey"), c.multipleKey);
    EXPECT_EQ(Shown(elite + "OnceGem"), c.onceGem);
    EXPECT_FALSE(Shown(elite + "MultipleGem")) << "the box sells no multiple gem draw";
    EXPECT_EQ(Shown(elite + "OnceKey/RedDot"), c.keys >= 1);
  }

  // The plain box sells no gem draw: its key buttons stay, and a tap says the keys are short.
  const std::string plain = std::string(CONTENT) + "Supply/Items/ShopSupplyItem_Supplies_0/Buttons/";
  EXPECT_TRUE(Shown(plain + "OnceKey"));
  EXPECT_TRUE(Shown(plain + "MultipleKey"));
  // The twelve gold keys do not count for this box, so the tap is refused although the elite box
  // beside it could be opened.
  ASSERT_TRUE(Tap(plain + "MultipleKey"));
  EXPECT_EQ(Toasts().back(), "Not enough keys.");

  // Twelve gold keys: the multiple key draw takes ten, once, and shows ten rewards.
  ASSERT_TRUE(Tap(elite + "MultipleKey"));
  // The first draw has not been answered yet, so this one must be dropped. Calling the shop
  // directly gets past the busy indicator, which could otherwise hide a missing guard.
  Shop()->OnPurchase(ShopSupplyCategoryType::SuppliesElite, ShopCostType::GoldKey, true,
                     nullptr);  // again, while out
  Settle();
  // 12 - 10 = 2, which proves that the draw was paid once. Two keys still allow the single draw
  // but no longer the multiple one.
  EXPECT_EQ(Amount(CurrencyType::GoldKey), "2");
  auto* rewards = driver->Find("Canvas/Canvas4/SafeArea/RewardPopup");
  ASSERT_NE(rewards, nullptr);
  EXPECT_TRUE(rewards->ActiveSelf());
  CloseRewards();
  driver->Step();
  EXPECT_TRUE(Shown(elite + "OnceKey"));
  EXPECT_FALSE(Shown(elite + "MultipleKey"));
}

TEST_F(ShopScreen, TheOddsListEveryItemOfTheNormalDrawWithItsChance) {
  // Chances are whole numbers in hundredths of a percent: 125 gives 1.25% and 10000 is certainty.
  // Small values keep their zero, so 3 reads 0.03% and not 0.3%.
  EXPECT_EQ(Ostrelvane::UI::ShopModel::FormatProbability(3), "0.03%");
  EXPECT_EQ(Ostrelvane::UI::ShopModel::FormatProbability(125), "1.25%");
  EXPECT_EQ(Ostrelvane::UI::ShopModel::FormatProbability(10000), "100.00%");

  ASSERT_NO_FATAL_FAILURE(StartPlayer(0));
  OpenShop(ShopCategoryType::Supply);
  // The third box lies below the page's fold: the page scrolls to it first.
  auto* scroll = Shop()->_scrollRect.Get();
  // The distance is added to where the page already stands, as opening on Supply has scrolled it
  // to that group.
  scroll->SetScrollDistance({0, scroll->ScrollDistance().y + 532});
  driver->Step();
  ASSERT_TRUE(Tap(std::string(CONTENT) + "Supply/Items/ShopSupplyItem_SpecialSupplies_2/Help"));
  driver->StepSeconds(0.4f);
  const std::string popup = "Canvas/Canvas1/SafeArea/ShopProbabilityPopup/Panel/";
  ASSERT_TRUE(Shown(popup + "Title"));
  auto* rows = driver->Find(popup + "Scroll/Rows");
  ASSERT_NE(rows, nullptr);
  ASSERT_FALSE(rows->GetTransform().Children().empty());
  bool special = false;
  // The names are read from every row of the list, because the place of the special item is not
  // fixed; one match is enough.
  for (const auto* t : rows->GetTransform().Children()) {
    const std::string name =
        t->GetGameObject().GetComponent<Ostrelvane::UI::ShopProbabilityItem>()->_name->GetText();
    // The text still holds its colour tag, so the whole prefix is compared, with the two spaces
    // before the item's name.
    if (name.rfind("<color=#fff600>S</color>  ", 0) == 0) special = true;
  }
  EXPECT_TRUE(special) << "the special box lists a special item behind a yellow S";
}

// The weapon's title is kept to compare with later: the armour must show another one, and a new
// opening must bring the same one back.
TEST_F(ShopScreen, TheSpecialGradeContentsOpenOnTheWeaponAndSwitchByType) {
  ASSERT_NO_FATAL_FAILURE(StartPlayer(0));
  OpenShop(ShopCategoryType::Supply);
  auto* scroll = Shop()->_scrollRect.Get();
  scroll->SetScrollDistance({0, scroll->ScrollDistance().y + 532});
  driver->Step();
  const std::string info = std::string(CONTENT) + "Supply/Items/ShopSupplyItem_SpecialSupplies_2/Info";
  ASSERT_TRUE(Tap(info));
  driver->StepSeconds(0.4f);
  const std::string path = "Canvas/Canvas1/SafeArea/SpecialGachaInfoPopup";
  auto* go = driver->Find(path);
  ASSERT_NE(go, nullptr);
  auto* popup = go->GetComponent<Ostrelvane::UI::SClassEquipmentInfoPopup>();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->IsShow());
  ASSERT_NE(popup->data(), nullptr);
  EXPECT_EQ(popup->data()->item.type, ItemType::Weapon);
  EXPECT_EQ(popup->data()->item.level, 1);
  const std::string weapon = popup->_title->GetText();
  EXPECT_FALSE(weapon.empty());

  // Armour: its own piece at level 1 with its stat and options.
  ASSERT_TRUE(Tap(path + "/Panel/Types/Armor"));
  driver->Step();
  ASSERT_EQ(popup->data()->item.type, ItemType::Armor);
  EXPECT_EQ(popup->data()->item.level, 1);
  EXPECT_NE(popup->_title->GetText(), weapon);
  // The shown text is compared with the popup's own data, so the check follows the item that is
  // selected.
  EXPECT_EQ(popup->_statText->GetText(), fmt::format("{}", popup->data()->abilityValue));
  auto* options = driver->Find(path + "/Panel/Options");
  ASSERT_NE(options, nullptr);
  // One child for each option; lines left over from the weapon would make the count too high.
  EXPECT_EQ(options->GetTransform().Children().size(), popup->data()->options.size());

  // A group the charts lack opens nothing and keeps the stored contents; the next opening
  // starts on the weapon again.
  popup->Hide();
  // The closing gets its time first, so that IsShow below speaks of the rejected opening and not
  // of the one before.
  driver->StepSeconds(0.4f);
  // 999 is the group that the charts lack. The armour was selected last, so the next opening also
  // proves that the selection is set back to the weapon.
  Shop()->OnShowItemInfos(ShopSupplyCategoryType::SpecialSupplies, 999);
  driver->Step();
  EXPECT_FALSE(popup->IsShow());
  ASSERT_TRUE(Tap(info));
  driver->StepSeconds(0.4f);
  EXPECT_TRUE(popup->IsShow());
  EXPECT_EQ(popup->data()->item.type, ItemType::Weapon);
  EXPECT_EQ(popup->_title->GetText(), weapon);
}

// The group shows one package at a time, with Prev and Next only where there is one to go to.
TEST_F(ShopScreen, ChapterPackagesSlideAndLeaveOnceBought) {
  ASSERT_NO_FATAL_FAILURE(StartPlayer(0));
  OpenShop(ShopCategoryType::Package);
  // OpenShop has no link to the chapter packages and ends at the package group, so the page is
  // scrolled on from there for the taps to land.
  Shop()->UpdateScroll(ShopCategoryType::ChapterPackage);
  driver->Step();
  const std::string group = std::string(CONTENT) + "ChapterPackage/";
  auto* chapters = dynamic_cast<Ostrelvane::UI::ShopChapterPackageGroup*>(Shop()->_chapterPackage.Get());
  ASSERT_NE(chapters, nullptr);
  ASSERT_EQ(chapters->ItemCount(), 2U) << "unlocked at 3 and 6, best chapter 6";
  const std::string first = group + "Items/ShopChapterPackageItem_0/";
  const std::string second = group + "Items/ShopChapterPackageItem_1/";
  EXPECT_TRUE(Shown(first + "Buy"));
  EXPECT_FALSE(Shown(second + "Buy"));
  EXPECT_FALSE(Shown(group + "Header/Prev"));
  EXPECT_TRUE(Shown(group + "Header/Next"));
  EXPECT_EQ(Text(first + "Title"), "Chapter 3 Package");

  ASSERT_TRUE(Tap(group + "Header/Next"));
  // A single step catches the slide on its way, with the package still right of its place at x =
  // 0. Half a second later it must have arrived exactly.
  driver->Step();
  auto* incoming = driver->Find(second)->GetComponent<Gui::RectTransform>();
  EXPECT_GT(incoming->AnchoredPosition().x, 0) << "the next comes in from the right";
  driver->StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(incoming->AnchoredPosition().x, 0);
  EXPECT_FALSE(Shown(first + "Buy"));
  EXPECT_TRUE(Shown(group + "Header/Prev"));
  EXPECT_FALSE(Shown(group + "Header/Next"));

  // Buying the shown one puts the other in its place; the last bought hides the group.
  ASSERT_TRUE(TapAndSettle(second + "Buy"));
  CloseRewards();
  // With one package left there is nothing to slide to. The first one takes the place of the
  // bought one, and the Prev button that led to it goes.
  EXPECT_EQ(chapters->ItemCount(), 1U);
  EXPECT_TRUE(Shown(first + "Buy"));
  EXPECT_FALSE(Shown(group + "Header/Prev"));
  ASSERT_TRUE(TapAndSettle(first + "Buy"));
  CloseRewards();
  EXPECT_EQ(chapters->ItemCount(), 0U);
  // The whole list is hidden and not only emptied, so no bare frame stays on the page.
  EXPECT_FALSE(Shown(group + "Items"));
}

// The purchase pays the first day by itself, so the claim button appears at once but is already
// used.
TEST_F(ShopScreen, AStarterPackageClaimsOnceADayAfterItsPurchase) {
  ASSERT_NO_FATAL_FAILURE(StartPlayer(0));
  OpenShop(ShopCategoryType::Package);
  const std::string row = std::string(CONTENT) + "Package/Items/ShopPackageItem_0/";
  ASSERT_TRUE(Shown(row + "Buy"));
  ASSERT_TRUE(TapAndSettle(row + "Buy"));
  EXPECT_TRUE(Shown("Canvas/Canvas4/SafeArea/RewardPopup"));
  CloseRewards();
  EXPECT_FALSE(Shown(row + "Buy"));
  ASSERT_TRUE(Shown(row + "Claim"));
  EXPECT_EQ(Text(row + "Claim/Text"), "Claimed");
  // The text alone would not stop a tap, so the button itself must be off too.
  EXPECT_FALSE(driver->Find(row + "Claim")->GetComponent<Gui::Button>()->IsInteractable());

  // The next backend day: the claim opens, pays and closes until the day after.
  serverNow += std::chrono::hours(24);
  // As with the daily offer, the client learns of the new day only when it next asks for the
  // server's time, so the steps go past one interval.
  driver->StepSeconds(Ostrelvane::Network::NetworkManager::SERVER_TIME_INTERVAL + 5);
  Shop()->UpdateInfo();
  Shop()->_package->UpdateInfo();
  EXPECT_EQ(Text(row + "Claim/Text"), "Claim");
  ASSERT_TRUE(TapAndSettle(row + "Claim"));
  EXPECT_TRUE(Shown("Canvas/Canvas4/SafeArea/RewardPopup"));
  CloseRewards();
  EXPECT_EQ(Text(row + "Claim/Text"), "Claimed");
  // The count takes in the purchase and the claim of the next day: 1 + 1 = 2.
  EXPECT_EQ(Purchases(ShopCategoryType::Package, 403001), 2) << "the backend's stored count";
}

// Over the revival offer the shop has no menu bar to leave by: its own close button is the way
// back, and the close reports, so the offer under it takes its bars down.
TEST_F(ShopScreen, InBattleOnlyTheGemAndPackageGroupsFillAndTheCloseButtonLeaves) {
  ASSERT_NO_FATAL_FAILURE(StartPlayer(0));
  // The menu opens the shop for the Game scene first. It is then hidden and shown again directly,
  // so that the test's own callback can collect what the close reports.
  Lobby()->OnSelectMenu(Ostrelvane::UI::MainMenu::Type::Shop,
                        std::make_pair(ShopCategoryType::None, Scene::Game), false);
  driver->Step();
  ASSERT_NE(Shop(), nullptr);
  std::vector<bool> reports;
  Shop()->Hide();
  Shop()->Show(std::make_pair(ShopCategoryType::None, Scene::Game), [&](bool ok) { reports.push_back(ok); });
  driver->Step();
  EXPECT_EQ(BottomOf(std::string(ShopTest::SHOP)), 0) << "no menu bar here: the shop reaches the bottom";
  EXPECT_EQ(Rows("Gems"), 6U);
  EXPECT_EQ(Rows("Package"), 2U);
  // The three groups must have no rows, not merely be out of sight. The loop below checks that
  // their headers are hidden as well.
  EXPECT_EQ(Rows("Gold"), 0U);
  EXPECT_EQ(Rows("Supply"), 0U);
  EXPECT_EQ(Rows("Daily"), 0U);
  for (const char* group : {"Gold", "Supply", "Daily"}) {
    EXPECT_FALSE(Shown(std::string(CONTENT) + group)) << group << " is not filled here";
  }
  ASSERT_TRUE(TapAndSettle(std::string(ShopTest::SHOP) + "Close"));
  EXPECT_FALSE(Shop()->IsShow());
  // Comparing the whole list checks two things: the callback ran once, and its value was false.
  EXPECT_EQ(reports, std::vector<bool>{false});

  // The same shop object is shown again for the lobby, so what the battle changed, the close
  // button and the lower edge, must be set back.
  Shop()->Show(std::make_pair(ShopCategoryType::None, Scene::Lobby), nullptr);
  driver->Step();
  EXPECT_FALSE(Shown(std::string(ShopTest::SHOP) + "Close")) << "the lobby leaves its shop by the menu bar";
  // One pixel of overlap is allowed for rounding between the two edges.
  EXPECT_GE(BottomOf(std::string(ShopTest::SHOP)), TopOf("Canvas/Canvas0/SafeArea/MainMenu") - 1)
      << "the lobby's shop ends above the menu bar";
}

// The daily-shop tutorial past the Shop tab: it jumps to the daily group and points at the slot
// whose offer the tutorial fixes, then at its confirmation; touches where the arrows point (the
// mask blocks every other one) buy it.
TEST_F(ShopScreen, TheDailyShopTutorialLeadsToTheTutorialOffer) {
  // The links have to be there before the player starts, since the engine reads its settings from
  // them.
  LinkConfigFiles();  // the tutorial engine finds its settings through linked config files
  ASSERT_NO_FATAL_FAILURE(StartPlayer(500));
  const std::string offer = std::string(CONTENT) + "Daily/Items/ShopDailyItem_2/Buy";
  // The order is the tutorial's own: the tab, the offer, then the button in the popup that the
  // offer opens. A later control does not exist or show until the one before it has been touched.
  const std::vector<std::string> controls = {std::string(LobbyTest::MENU) + "Shop", offer,
                                             std::string(ShopTest::BUY_POPUP) + "Buy"};
  Lobby()->Tutorials()->Start(1500);
  ASSERT_TRUE(TestCommon::TapTutorialDialog(*driver));
  for (const std::string& control : controls) {
    SCOPED_TRACE(control);
    // Arrow and control must both be active within 120 steps. Whether the arrow lies over the
    // right control is not measured here; a touch outside the mask's hole would be blocked, and
    // the purchase at the end would be missing.
    ASSERT_TRUE(driver->StepUntil(
        [&] {
          auto* arrow = driver->Find(TestCommon::TUTORIAL_ARROW);
          auto* target = driver->Find(control);
          return arrow != nullptr && arrow->ActiveInHierarchy() && target != nullptr &&
                 target->ActiveInHierarchy();
        },
        120));
    driver->StepSeconds(0.8f);  // the jump's scroll and the popup's opening end under the hole
    TestCommon::TouchControl(*driver, control);
    driver->Step(2);
    // The last touch sends the purchase, so its answer is awaited before the closing dialog; after
    // the earlier touches this returns quickly.
    Settle();
  }
  CloseRewards();
  // The reward popup is closed first so that it does not cover this last dialog, whose tap ends
  // the tutorial.
  ASSERT_TRUE(TestCommon::TapTutorialDialog(*driver));
  ASSERT_TRUE(Until([&] { return !Lobby()->Tutorials()->IsPlaying(); }, 2));
  EXPECT_EQ(Purchases(ShopCategoryType::Daily, 402003), 1);
}

}  // namespace
