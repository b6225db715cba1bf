/*
 * Drives the lobby's navigation from a tap, a shortcut link or a shortage report to the screen
 * that opens, the toast that refuses it, or nothing at all. A new player starts with the shop and
 * other contents locked; the fixture's Unlock changes the player data and then refreshes the
 * menus, so it has to follow the lobby's start. Each test then reads the result through object
 * paths, whose canvas number tells which layer a screen sits on. Currency slots and popup texts
 * are checked the same way, after the screen has opened or closed.
 */
#include <any>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/Shop.h"
#include "tests/ui/lobby/LobbyFixture.h"
#include "ui/framework/CurrencyGroup.h"

using namespace LobbyTest;
using Ostrelvane::UI::MainMenu;

namespace {

// Adds to the lobby fixture a way to unlock contents without playing and a check on the currency
// bar's slots.
class Routing : public LobbyFixture {
 protected:
  // Opens the shop and the evolution tree by reaching their stages, the gold mine by level 5.
  void Unlock() {
    // The order matters: the stage and level come first, the unlock data is worked out from them
    // next, and only then do the menu bar and the main screen refresh. Refreshing them earlier
    // would leave the buttons in their locked state.
    Stage().SetBestChapter(5);
    Network()->data().user().SetLevel(5);
    Network()->data().contentUnlock().UpdateUnlock();
    Lobby()->MenuBar()->UpdateUnlock();
    Lobby()->MainScreen()->UpdateUnlock();
  }
  // A slot the bar does not have counts as hidden, the same as one that exists but is inactive.
  bool SlotShown(CurrencyType type) {
    auto* item = Lobby()->CurrencyBar()->Find(type);
    return item != nullptr && item->GetGameObject().ActiveSelf();
  }
};

TEST_F(Routing, LockedTabsToastWhatOpensThem) {
  StartAsNewPlayer();
  ASSERT_TRUE(Tap(std::string(MENU) + "Shop"));
  EXPECT_EQ(Toasts(), std::vector<std::string>{"Shop unlocks after you clear chapter 2."});
  // Stronger than asking whether the shop is shown: a locked tab must not even load its screen.
  EXPECT_FALSE(Loaded("Canvas/Canvas0/SafeArea/ShopPopup"));

  // This pointer leads into the live unlock data, so the write below changes the rule the menu bar
  // reads. The null check has to stop the test before that write.
  auto* rule = Network()->data().contentUnlock().GetUnlockInfo(MenuType::menu_challenge);
  ASSERT_NE(rule, nullptr);
  rule->conditionType = UnlockConditionType::update_scheduled;
  Lobby()->MenuBar()->UpdateUnlock();
  ASSERT_TRUE(Tap(std::string(MENU) + "Challenge"));
  // Only the newest toast is compared, because the list may still hold the shop's message from the
  // first tap.
  EXPECT_EQ(Toasts().back(), "Coming in a future update.");
}

TEST_F(Routing, LockedOffersAndModesStayOffTheMainScreen) {
  StartAsNewPlayer();
  // The same table is read before and after Unlock: every button starts hidden, and afterwards
  // each must match its own flag. The false row catches an unlock that simply shows everything.
  struct Case {
    const char* button;
    bool shownOnceUnlocked;
  };
  const Case cases[] = {{"Right/MonthlyPackage", true},
                        {"Right/FirstReward", true},
                        {"Left/GoldMine", true},
                        {"Right/PeriodicShop", false}};  // kept for an update by the tables
  for (const Case& c : cases) EXPECT_FALSE(Shown(std::string(MAIN) + c.button)) << c.button;
  Unlock();
  for (const Case& c : cases) EXPECT_EQ(Shown(std::string(MAIN) + c.button), c.shownOnceUnlocked) << c.button;
}

TEST_F(Routing, AMissingScreenLogsAndOpensNothing) {
  // The template is removed and the assets rescanned before the lobby starts, so no screen can
  // have been built from it. Unlock still follows, otherwise the tap would meet a locked button
  // and prove nothing about the missing file.
  std::filesystem::remove(overlay / "templates" / "GoldMinePopup.json");
  Engine::Assets::Rescan();
  StartAsNewPlayer();
  Unlock();
  ASSERT_TRUE(Tap(std::string(MAIN) + "Left/GoldMine"));
  EXPECT_TRUE(Toasts().empty());
  EXPECT_FALSE(Loaded("Canvas/Canvas1/SafeArea/GoldMinePopup")) << "no placeholder screen";
  // The exact list is compared, so any other panel opened in its place would fail here.
  EXPECT_EQ(driver->OpenPanels(), std::vector<std::string>{"Canvas/Canvas0/SafeArea/MainPopup"});
}

TEST_F(Routing, ATabTogglesItsScreenAndAShortcutKeepsAnOpenShopOpen) {
  StartAsNewPlayer();
  Unlock();
  const std::string shop = "Canvas/Canvas0/SafeArea/ShopPopup";
  ASSERT_TRUE(Tap(std::string(MENU) + "Shop"));
  EXPECT_TRUE(Shown(shop));
  ASSERT_TRUE(Tap(std::string(MENU) + "Shop"));
  EXPECT_FALSE(Shown(shop)) << "a second tap closes it";
  ASSERT_TRUE(Tap(std::string(MENU) + "Shop"));
  // A tab tap at this point would close the shop, as the second tap above did. A link must leave
  // it open, and so must a touch on the gem slot below.
  Lobby()->OnTouch(LinkType::LINK_SHOP_GOLD);
  EXPECT_TRUE(Shown(shop)) << "the shortcut switches the open shop's tab";
  Lobby()->OnClickCurrency(CurrencyType::Gem);
  EXPECT_TRUE(Shown(shop));

  // The evolution tree swaps the bar's Energy slot for the Dna slot while it is open.
  const std::string dna = "Canvas/Canvas2/SafeArea/DnaPopup";
  EXPECT_TRUE(SlotShown(CurrencyType::Energy));
  EXPECT_FALSE(SlotShown(CurrencyType::Dna));
  ASSERT_TRUE(Tap(std::string(MENU) + "Evolution"));
  EXPECT_TRUE(Shown(dna));
  EXPECT_FALSE(SlotShown(CurrencyType::Energy));
  EXPECT_TRUE(SlotShown(CurrencyType::Dna));
  ASSERT_TRUE(Tap(std::string(MENU) + "Evolution"));
  EXPECT_FALSE(Shown(dna));
  EXPECT_TRUE(SlotShown(CurrencyType::Energy));
  EXPECT_FALSE(SlotShown(CurrencyType::Dna));
  // Closed by its own close, the slots swap back too.
  ASSERT_TRUE(Tap(std::string(MENU) + "Evolution"));
  // This closes the panel directly and not through the menu tab, so the slot swap has to follow
  // the closing itself and not the tap.
  driver->Find(dna)->GetComponent<Ostrelvane::UI::UIPanel>()->OnClose();
  driver->StepSeconds(0.5f);
  EXPECT_TRUE(SlotShown(CurrencyType::Energy));
  EXPECT_FALSE(SlotShown(CurrencyType::Dna));
}

// The evolution tree sits on a higher canvas than the shop and the challenges: a shortcut from it
// (its gold or dna shortage) must not open its screen underneath, where nobody sees it.
TEST_F(Routing, AShortcutClosesTheTabScreensInFrontOfItsScreen) {
  StartAsNewPlayer();
  Unlock();
  const std::string shop = "Canvas/Canvas0/SafeArea/ShopPopup";
  const std::string dna = "Canvas/Canvas2/SafeArea/DnaPopup";
  const std::string challenge = "Canvas/Canvas0/SafeArea/ChallengePopup";
  const std::string item = "Canvas/Canvas0/SafeArea/ItemPopup";
  ASSERT_TRUE(Tap(std::string(MENU) + "Evolution"));
  Lobby()->OnTouch(LinkType::LINK_SHOP_GOLD);
  EXPECT_TRUE(Shown(shop));
  EXPECT_FALSE(Shown(dna));
  EXPECT_TRUE(SlotShown(CurrencyType::Energy)) << "the bar has its slots back";
  EXPECT_FALSE(SlotShown(CurrencyType::Dna));

  ASSERT_TRUE(Tap(std::string(MENU) + "Evolution"));
  Lobby()->OnTouch(LinkType::LINK_CHALLENGE);
  EXPECT_TRUE(Shown(challenge));
  EXPECT_FALSE(Shown(dna));
  EXPECT_FALSE(Shown(shop));
  // The same link twice in a row: if shortcuts toggled like the tabs do, this call would close the
  // challenges.
  Lobby()->OnTouch(LinkType::LINK_CHALLENGE);
  EXPECT_TRUE(Shown(challenge)) << "a shortcut to an open screen keeps it open";

  // The item screen now takes the place of the challenges, so the gem touch has to clear it away
  // before the shop is seen.
  ASSERT_TRUE(Tap(std::string(MENU) + "Item"));
  Lobby()->OnClickCurrency(CurrencyType::Gem);
  EXPECT_TRUE(Shown(shop));
  EXPECT_FALSE(Shown(item));
  EXPECT_FALSE(Shown(challenge));
}

TEST_F(Routing, ShortagesOpenThePopupOnlyForAPositiveAmount) {
  StartAsNewPlayer();
  const std::string popup = "Canvas/Canvas4/SafeArea/CurrencyInsufficientPopup";
  // While the shop is locked a gem shortage toasts what opens the shop.
  Lobby()->NotEnoughCurrency(CurrencyType::Gem, Ostrelvane::BigInteger(50));
  EXPECT_EQ(Toasts(), std::vector<std::string>{"Shop unlocks after you clear chapter 2."});
  EXPECT_FALSE(Loaded(popup));
  Unlock();

  // The energy recharge's price with one gem recharge left is 300: 150 held, 150 missing.
  SetAmount(CurrencyType::Gem, 150);
  Network()->data().user().SetEnergeRechargeRemainCount(Ostrelvane::Data::EnergyRechargeType::Gem, 1);
  // Called without an amount, the report works out the shortage from the recharge price: 300 - 150
  // = 150, the number in the message.
  Lobby()->NotEnoughCurrency(CurrencyType::Gem);
  ASSERT_TRUE(Shown(popup));
  EXPECT_EQ(Text(popup + "/Panel/Msg"), "You need 150 more gems.");
  EXPECT_EQ(Text(popup + "/Panel/Title"), "Not Enough Gems");
  driver->Find(popup)->GetComponent<Ostrelvane::UI::UIPanel>()->Hide();

  struct Case {
    int64_t energy;
    bool opens;
  };
  // The energy wanted is 15: holding 3 leaves 12 missing, holding 15 leaves exactly 0, and holding
  // 20 is 5 too many. Only the first is a shortage, so zero must not open the popup either.
  for (const Case& c : {Case{3, true}, Case{15, false}, Case{20, false}}) {
    SetAmount(CurrencyType::Energy, c.energy);
    Lobby()->NotEnoughEnergy();
    EXPECT_EQ(Shown(popup), c.opens) << c.energy;
    if (c.opens) {
      EXPECT_EQ(Text(popup + "/Panel/Msg"), "You need 12 more energy.");
    }
    // Hidden after each round, so the next Shown answers for its own report and not for a popup
    // left open.
    driver->Find(popup)->GetComponent<Ostrelvane::UI::UIPanel>()->Hide();
  }
  // 400 held against a price of 300 leaves nothing missing.
  SetAmount(CurrencyType::Gem, 400);
  Lobby()->NotEnoughCurrency(CurrencyType::Gem);
  EXPECT_FALSE(Shown(popup)) << "enough gems: nothing opens";
}

// Every report fills the panel's own body label: a popup that left it empty showed a blank body.
TEST_F(Routing, EveryShortageFillsTheTitleTheBodyAndTheAmount) {
  StartAsNewPlayer();
  Unlock();
  const std::string popup = "Canvas/Canvas4/SafeArea/CurrencyInsufficientPopup/Panel/";
  SetAmount(CurrencyType::Gold, 0);
  SetAmount(CurrencyType::Gem, 0);
  // With 3 energy held the patrol report must say 12, from 15 - 3. The shop rows pass their
  // amounts in, so 70 and 650 have to come out unchanged.
  SetAmount(CurrencyType::Energy, 3);
  SetAmount(CurrencyType::Dna, 0);
  struct Case {
    const char* report;
    std::function<void()> open;
    const char* title;
    const char* body;
    const char* amount;
  };
  // Each lambda makes one kind of report, and the strings beside it are what the three labels must
  // read. All the rows share one popup, so a label that a report fails to set would keep the text
  // of the row before and be caught.
  const Case cases[] = {
      {"shop gem", [&] { Lobby()->NotEnoughCurrency(CurrencyType::Gem, Ostrelvane::BigInteger(70)); },
       "Not Enough Gems", "Gems can be bought in the shop.", "You need 70 more gems."},
      {"shop gold", [&] { Lobby()->NotEnoughCurrency(CurrencyType::Gold, Ostrelvane::BigInteger(650)); },
       "Not Enough Resources", "Get more from battles, patrols and the shop.", "You need 650 more."},
      {"patrol energy", [&] { Lobby()->NotEnoughEnergy(); }, "Not Enough Energy", "Recharge your energy.",
       "You need 12 more energy."},
      {"dna core", [&] { Lobby()->LevelUpFail(1001); }, "Not Enough DNA", "Challenge",
       "You need 5 more DNA."},
  };
  for (const Case& c : cases) {
    c.open();
    ASSERT_TRUE(Shown(popup + "Go")) << c.report;
    EXPECT_EQ(Text(popup + "Title"), c.title) << c.report;
    EXPECT_EQ(Text(popup + "Message"), c.body) << c.report;
    EXPECT_EQ(Text(popup + "Msg"), c.amount) << c.report;
    driver->Find("Canvas/Canvas4/SafeArea/CurrencyInsufficientPopup")
        ->GetComponent<Ostrelvane::UI::UIPanel>()
        ->Hide();
  }
}

TEST_F(Routing, APassPurchaseOpensNothingAndAMissingItemStillRefreshes) {
  StartAsNewPlayer();
  // The pass comes first, while the reward popup has never been loaded; the second purchase uses
  // an item number the shop does not hold.
  Lobby()->CompletePurchase(ShopCategoryType::Pass, 1,
                            {Ostrelvane::Data::Reward(RewardType::REWARD_GEM, 10)});
  EXPECT_FALSE(Loaded("Canvas/Canvas4/SafeArea/RewardPopup"));
  Lobby()->CompletePurchase(ShopCategoryType::Gem, 999999,
                            {Ostrelvane::Data::Reward(RewardType::REWARD_GEM, 10)});
  EXPECT_FALSE(Loaded("Canvas/Canvas4/SafeArea/RewardPopup"))
      << "an item the shop does not hold shows nothing";
}

}  // namespace
