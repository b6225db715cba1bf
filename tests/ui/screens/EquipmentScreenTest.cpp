// The equipment screen over a returning player's pieces: sorts, totals, equipping, the level-up
// and level-down popups and the inventory, each request answered by the embedded backend.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "data/Character.h"
#include "data/Item.h"
#include "platform/backend/FaultInjector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/ui/screens/ScreensFixture.h"
#include "ui/framework/RewardPopup.h"
#include "ui/screens/InventoryPopup.h"
#include "ui/screens/ItemPopup.h"
#include "ui/screens/ItemSlot.h"

namespace {

using ScreensTest::EQUIP;
using ScreensTest::Holdings;
using ScreensTest::LEVEL_DOWN;
using ScreensTest::LEVEL_UP;
using ScreensTest::Piece;
using namespace LobbyTest;

// Each test starts by putting a prepared player on the screen, then names pieces by identifier.
// The helpers turn an identifier into whatever the screen shows at that moment, so a test need not
// know where a sort has put a piece.
class EquipmentScreen : public ScreensTest::ScreensFixture {
 protected:
  // Opens the Item tab on the prepared player.
  void Open(const Holdings& holdings) {
    // An ASSERT returns just from the function it stands in, so a failed start would otherwise run
    // on into the taps below. Callers wrap Open in the same macro for the same reason.
    ASSERT_NO_FATAL_FAILURE(StartPrepared(holdings));
    ASSERT_TRUE(Tap(std::string(MENU) + "Item"));
    ASSERT_NE(Screen(), nullptr);
    ASSERT_TRUE(Screen()->IsShow());
  }
  [[nodiscard]] Ostrelvane::UI::ItemPopup* Screen() { return Lobby()->EquipmentScreen(); }
  // Gives the identifiers in display order, which is what the sort checks compare. Worn pieces are
  // not among them: the screen keeps those in equipItemInfos.
  [[nodiscard]] std::vector<std::string> Listed() {
    std::vector<std::string> out;
    for (const auto& row : Screen()->itemInfos()) out.push_back(row.identifier);
    return out;
  }
  // Taps the list slot of the piece (the rows are named after their place).
  bool TapPiece(const std::string& identifier) {
    // The slot's name comes from the row's place counted from one, so the row at index 0 is
    // ItemSlot001 and the one at index 4 is ItemSlot005. The place is looked up on each call
    // because a sort or an equip moves the rows.
    const auto& rows = Screen()->itemInfos();
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i].identifier == identifier) {
        char name[32];
        std::snprintf(name, sizeof name, "ItemSlot%03zu", i + 1);
        return Tap(std::string(EQUIP) + "Right/ItemScroll/Content/" + name);
      }
    // A worn piece has no row in the list, so it is reached through its slot on the left. The path
    // is that of the weapon slot, so a worn piece named here has to be a weapon.
    for (const auto& row : Screen()->equipItemInfos())
      if (row.identifier == identifier) return Tap(std::string(EQUIP) + "Left/Slots/Weapon");
    // ADD_FAILURE records the failure without returning, and the false that follows lets the
    // caller's ASSERT_TRUE stop the test. The message prints the listed identifiers and the number
    // of worn pieces.
    ADD_FAILURE() << identifier << " is nowhere: " << ::testing::PrintToString(Listed()) << " "
                  << Screen()->equipItemInfos().size();
    return false;
  }
  // A missing object counts as not interactable. An object that is found must carry a Button,
  // since the component is used without a check.
  [[nodiscard]] bool Interactable(const std::string& path) {
    auto* go = driver->Find(path);
    return go != nullptr && go->GetComponent<Gui::Button>()->IsInteractable();
  }
  // A piece the player no longer owns gives -1, which matches no level the tests expect, so a lost
  // piece fails the comparison instead of crashing it.
  [[nodiscard]] int32_t Level(const std::string& identifier) {
    const auto* owned = Network()->data().item().GetOwnedItem(identifier);
    return owned != nullptr ? owned->level : -1;
  }
};

// Five pieces in the list: the sorts' keys each decide somewhere.
const Holdings SORTED{{{CurrencyType::Gold, 1000}},
                      {{ItemType::Weapon, "00000a", 300101, 3, true},
                       {ItemType::Armor, "00000b", 310101, 1, true},
                       {ItemType::Weapon, "000001", 300100, 7, false},
                       {ItemType::Weapon, "000002", 300102, 2, false},
                       {ItemType::Armor, "000003", 310100, 9, false},
                       {ItemType::Weapon, "000004", 300100, 2, false},
                       {ItemType::Boots, "000005", 350102, 1, false}}};

// The worn pieces 00000a and 00000b feed the totals and stay out of the expected orders. The other
// five are listed.
TEST_F(EquipmentScreen, SortsThreeWaysAndTotalsTheWornPieces) {
  ASSERT_NO_FATAL_FAILURE(Open(SORTED));
  struct Case {
    const char* label;
    std::vector<std::string> order;
  };
  // Type (weapon first, grade down, idx up, level down); Level (level down, grade down, idx up);
  // Grade (grade down, level down, idx up).
  const std::vector<Case> cases{{"Type", {"000002", "000001", "000004", "000003", "000005"}},
                                {"Level", {"000003", "000001", "000002", "000004", "000005"}},
                                {"Grade", {"000002", "000005", "000003", "000001", "000004"}},
                                {"Type", {"000002", "000001", "000004", "000003", "000005"}}};
  // Level puts 000003 (9) and 000001 (7) first. 000002 and 000004 are both at 2, so the higher
  // grade of 000002 decides, and 000005 (1) ends the list. Under Grade, 000002 and 000005 share
  // the top grade and level 2 beats level 1.
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].label);
    // The first case checks the order the screen opens with, so nothing is tapped for it. Three
    // taps then walk through Level and Grade and back to Type, which shows that the filter wraps
    // round.
    if (i > 0) {
      ASSERT_TRUE(Tap(std::string(EQUIP) + "Right/Filter"));
    }
    EXPECT_EQ(Text(std::string(EQUIP) + "Right/Filter/Label"), cases[i].label);
    EXPECT_EQ(Listed(), cases[i].order);
  }

  // Base stats, the worn pieces' main abilities at their levels, then the open percentage
  // options: the good weapon's attack option and the good armour's hit-point option.
  auto& item = Network()->data().item();
  const auto& base = *Network()->data().character().characterBaseInfo();
  const auto* weapon = item.GetItemInfo(ItemType::Weapon, 300101);
  const auto* armor = item.GetItemInfo(ItemType::Armor, 310101);
  // Both rows are dereferenced below, so a missing one has to stop the test here. The two ability
  // checks after it guard the sums: the weapon's value may be added to attack, and the armour's to
  // hit points, just when the types match.
  ASSERT_TRUE(weapon != nullptr && armor != nullptr);
  ASSERT_EQ(weapon->ability.type, AbilityType::CHA_ATTACK);
  ASSERT_EQ(armor->ability.type, AbilityType::CHA_HP);
  // The levels 3 and 1 are those of the worn pieces in SORTED. The percentage applies to the sum
  // of base and main ability, not to the base alone.
  const float atk = (base.atk + weapon->ability.GetValue(3)) * 1.03f;
  const float hp = (base.hp + armor->ability.GetValue(1)) * 1.03f;
  // The screen cuts the fraction off instead of rounding: a total of 154.5 is expected as 154.
  EXPECT_EQ(Text(std::string(EQUIP) + "Left/Stats/Atk"), std::to_string(static_cast<int>(std::trunc(atk))));
  EXPECT_EQ(Text(std::string(EQUIP) + "Left/Stats/Hp"), std::to_string(static_cast<int>(std::trunc(hp))));
  EXPECT_TRUE(Shown(std::string(EQUIP) + "Left/Slots/Weapon/Item"));
  EXPECT_TRUE(Shown(std::string(EQUIP) + "Left/Slots/Armor/Item"));
  // The player does hold boots, 000005, but does not wear them, so their slot must stay empty.
  EXPECT_FALSE(Shown(std::string(EQUIP) + "Left/Slots/Boots/Item"));
  // An empty slot draws its kind's picture, not a letter.
  for (const auto& [kind, icon] :
       std::vector<std::pair<std::string, std::string>>{{"Amulet", "icon_type_amulet"},
                                                        {"Belt", "icon_type_belt"},
                                                        {"Glove", "icon_type_glove"},
                                                        {"Boots", "icon_type_boots"}}) {
    SCOPED_TRACE(kind);
    auto* empty = driver->Find(std::string(EQUIP) + "Left/Slots/" + kind + "/Empty");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetComponent<Gui::Text>(), nullptr);
    const auto* image = empty->GetComponent<Gui::Image>();
    ASSERT_TRUE(image != nullptr && image->GetSprite() != nullptr);
    EXPECT_EQ(image->GetSprite()->name, icon);
  }
}

// The one piece is worn, so the list has no rows to sort. The tap still moves the filter on to
// Level while the label keeps its text, so the two differ afterwards.
TEST_F(EquipmentScreen, WithEveryPieceWornTheSortKeepsItsLabel) {
  ASSERT_NO_FATAL_FAILURE(Open({{}, {{ItemType::Weapon, "00000a", 300101, 1, true}}}));
  EXPECT_TRUE(Listed().empty());
  // The label is read before the tap, so the check compares it with what was really shown and not
  // with a fixed word.
  const std::string label = Text(std::string(EQUIP) + "Right/Filter/Label");
  ASSERT_TRUE(Tap(std::string(EQUIP) + "Right/Filter"));
  EXPECT_EQ(Screen()->filterType(), Ostrelvane::UI::ItemPopup::FilterType::Level);
  EXPECT_EQ(Text(std::string(EQUIP) + "Right/Filter/Label"), label);
}

// One player goes through three steps in a row, and each starts from the state the one before it
// left: a swap, an unequip, then an equip the backend refuses.
TEST_F(EquipmentScreen, EquipSwapsWithTheWornPieceAndUnequipPutsItLast) {
  ASSERT_NO_FATAL_FAILURE(Open(SORTED));
  // Equip the rare weapon over the worn good one: the old one goes back to the list.
  ASSERT_TRUE(TapPiece("000002"));
  ASSERT_TRUE(Shown(std::string(LEVEL_UP) + "Buttons/Equip"));
  EXPECT_EQ(Text(std::string(LEVEL_UP) + "Buttons/Equip/Label"), "Equip");
  ASSERT_TRUE(Tap(std::string(LEVEL_UP) + "Buttons/Equip"));
  EXPECT_FALSE(Shown(std::string(LEVEL_UP) + "Buttons/Equip")) << "the popup closes at once";
  // The player's data and the lists are checked after the reply has been handled. Just the closing
  // of the popup is expected before it.
  ASSERT_NO_FATAL_FAILURE(Answer());
  EXPECT_EQ(Network()->data().item().GetEquipItem(ItemType::Weapon)->identifier, "000002");
  // Exactly one worn weapon shows that the new piece replaced the old one in the screen's rows and
  // was not added beside it.
  const auto& worn = Screen()->equipItemInfos();
  EXPECT_EQ(std::count_if(worn.begin(), worn.end(), [](const auto& r) { return r.type == ItemType::Weapon; }),
            1);
  // The returned weapon 00000a takes its sorted place. With 000002 worn, it has the highest grade
  // among the listed weapons and so comes first.
  EXPECT_EQ(Listed(), (std::vector<std::string>{"00000a", "000001", "000004", "000003", "000005"}));
  auto* viewer = Lobby()->Viewer();
  ASSERT_NE(viewer, nullptr);
  const auto* rare = Network()->data().item().GetItemInfo(ItemType::Weapon, 300102);
  ASSERT_EQ(rare->weaponType, WeaponType::Range);
  EXPECT_TRUE(viewer->_rangedWeapon->ActiveSelf());
  // The expected sprite comes from the viewer's own lookup by costume name, so the test holds no
  // sprite name that would have to follow the data.
  EXPECT_EQ(viewer->_rangedWeaponRenderer->Sprite(), viewer->GetWeapon(rare->costumeName).value_or(""));

  // Unequip from the slot: the piece stands last until the next sort.
  ASSERT_TRUE(Tap(std::string(EQUIP) + "Left/Slots/Weapon"));
  EXPECT_EQ(Text(std::string(LEVEL_UP) + "Buttons/Equip/Label"), "Unequip");
  ASSERT_TRUE(Tap(std::string(LEVEL_UP) + "Buttons/Equip"));
  ASSERT_NO_FATAL_FAILURE(Answer());
  EXPECT_EQ(Network()->data().item().GetEquipItem(ItemType::Weapon), nullptr);
  // By the Type sort 000002 would stand first, so finding it last shows that an unequip appends
  // the piece and does not sort again.
  EXPECT_EQ(Listed().back(), "000002");
  EXPECT_FALSE(Shown(std::string(EQUIP) + "Left/Slots/Weapon/Item"));
  EXPECT_FALSE(viewer->_rangedWeapon->ActiveSelf());

  // A refused equip changes nothing and still takes the list to its top.
  auto* scroll = Screen()->_itemScroll.Get();
  // The list is moved away from its top first. Without this the check for a zero distance at the
  // end would pass even if nothing had scrolled back.
  scroll->SetScrollDistance({0, 40});
  const auto before = Listed();
  // One fault is set for a transaction and one for an update, so the equip is refused whichever of
  // the two carries it.
  Backend().Faults().Inject(Backend::Operation::Transaction, Backend::FaultKind::ServerError, 1);
  Backend().Faults().Inject(Backend::Operation::Update, Backend::FaultKind::ServerError, 1);
  ASSERT_TRUE(TapPiece("000001"));
  ASSERT_TRUE(Tap(std::string(LEVEL_UP) + "Buttons/Equip"));
  ASSERT_NO_FATAL_FAILURE(Answer());
  driver->Step(2);
  EXPECT_EQ(Listed(), before);
  EXPECT_EQ(Network()->data().item().GetEquipItem(ItemType::Weapon), nullptr);
  EXPECT_EQ(scroll->ScrollDistance().y, 0);
}

// Every case runs on a fresh player with one level 1 weapon. Two cases can pay and reach level 2,
// while the other two lack gold or scrolls, stay at level 1 and get a toast.
TEST_F(EquipmentScreen, LevelUpShowsTheCostAndSendsOnlyWhatThePlayerCanPay) {
  struct Case {
    int64_t gold;
    int64_t scrolls;
    const char* button;
    const char* goldText;
    const char* scrollText;
    int32_t level;  // after the taps
  };
  // Level 2 of the weapon group costs 100 gold and one weapon scroll, level 3 200 and one. The
  // single level-up is tapped twice while its request is out: only one goes.
  for (const Case& c : {Case{100, 1, "AllLevelUp", "100 / 100", "1 / 1", 2},
                        Case{99, 1, "AllLevelUp", "<color=red>99</color> / 100", "1 / 1", 1},
                        Case{500, 0, "AllLevelUp", "500 / 100", "<color=red>0</color> / 1", 1},
                        Case{300, 2, "LevelUp", "300 / 100", "2 / 1", 2}}) {
    SCOPED_TRACE(c.goldText);
    ASSERT_NO_FATAL_FAILURE(Open({{{CurrencyType::Gold, c.gold}, {CurrencyType::ScrollWeapon, c.scrolls}},
                                  {{ItemType::Weapon, "000001", 300100, 1, false}}}));
    ASSERT_TRUE(TapPiece("000001"));
    EXPECT_EQ(Text(std::string(LEVEL_UP) + "Cost/Gold/Text"), c.goldText);
    EXPECT_EQ(Text(std::string(LEVEL_UP) + "Cost/Scroll/Text"), c.scrollText);
    ASSERT_TRUE(Tap(std::string(LEVEL_UP) + "Buttons/" + c.button));
    // This stands for the second tap and runs just while the first request is out. In the last
    // case 200 gold and one scroll remain after level 2, enough for level 3, so ending at level 2
    // shows that the second request was dropped and not merely unaffordable.
    if (Screen()->IsRequesting()) Screen()->OnLevelUp("000001");
    ASSERT_NO_FATAL_FAILURE(Answer());
    EXPECT_EQ(Level("000001"), c.level);
    // Level 2 also marks the cases that went through. The cost line then shows the next step: 100
    // gold less 100 leaves 0 of 200 in red, and 300 less 100 leaves 200 of 200.
    if (c.level == 2) {
      EXPECT_EQ(Text(std::string(LEVEL_UP) + "Level"), "Level: 2/10") << "the popup follows in place";
      EXPECT_EQ(Text(std::string(LEVEL_UP) + "Cost/Gold/Text"),
                c.gold == 100 ? "<color=red>0</color> / 200" : "200 / 200");
      EXPECT_TRUE(Toasts().empty());
    } else {
      EXPECT_EQ(Toasts(), std::vector<std::string>{"Not enough gold or materials to level up."});
    }
    // GoogleTest sets the fixture up once per test, so the loop renews it by hand to give the next
    // case its own holdings. SetUp comes last because the framework calls TearDown once more at
    // the end.
    TearDown();
    SetUp();
  }
}

// The top level depends on the piece: 10 for idx 300100 and 100 for idx 300114.
TEST_F(EquipmentScreen, APieceAtItsTopShowsItsOwnDetailWithTheMaximumNote) {
  ASSERT_NO_FATAL_FAILURE(Open({{{CurrencyType::Gold, 1000}},
                                {{ItemType::Weapon, "000001", 300100, 3, false},
                                 {ItemType::Weapon, "000002", 300100, 10, false},
                                 {ItemType::Weapon, "000003", 300114, 100, false}}}));
  struct Case {
    const char* identifier;
    const char* level;
    bool top;
  };
  // 000001 comes again after a piece at its top, which shows that the cost and the level-up button
  // return once they have been hidden.
  for (const Case& c : {Case{"000001", "Level: 3/10", false}, Case{"000002", "Level: 10/10", true},
                        Case{"000001", "Level: 3/10", false}, Case{"000003", "Level: 100/100", true}}) {
    SCOPED_TRACE(c.identifier);
    ASSERT_TRUE(TapPiece(c.identifier));
    EXPECT_EQ(Text(std::string(LEVEL_UP) + "Level"), c.level) << "the tapped piece, also without a next row";
    EXPECT_EQ(Shown(std::string(LEVEL_UP) + "MaxLevel"), c.top);
    EXPECT_EQ(Shown(std::string(LEVEL_UP) + "Buttons/LevelUp"), !c.top);
    EXPECT_EQ(Shown(std::string(LEVEL_UP) + "Cost"), !c.top);
    EXPECT_TRUE(Shown(std::string(LEVEL_UP) + "Buttons/LevelDown")) << "level 2 or more";
    // The popup is closed so that the next case opens it anew from the list.
    Screen()->levelUpPopup()->Hide();
  }
}

// The first part checks what the popup offers for each kind of piece without confirming anything.
// The second part sends a level-down for 000002, refused once and then accepted.
TEST_F(EquipmentScreen, LevelDownListsTheRefundAndReportsTheRewards) {
  ASSERT_NO_FATAL_FAILURE(Open({{{CurrencyType::Gold, 10}},
                                {{ItemType::Weapon, "000001", 300100, 1, false},
                                 {ItemType::Weapon, "000002", 300100, 5, false},
                                 {ItemType::Weapon, "000003", 300108, 1, false}}}));
  using Popup = Ostrelvane::UI::ItemLevelDownPopup;
  struct Case {
    const char* identifier;
    // The tab the popup picks by itself on opening. A piece above level 1 starts on the
    // level-down, and the two at level 1 start on the downgrade.
    Popup::ButtonType tab;
    std::vector<RewardType> rows;
    bool enabled;
  };
  for (const Case& c :
       {Case{"000001", Popup::ButtonType::Downgrade, {}, false},
        Case{"000002",
             Popup::ButtonType::LevelDown,
             {RewardType::REWARD_WEAPON, RewardType::REWARD_GOLD, RewardType::REWARD_SCROLL_WEAPON},
             true},
        Case{"000003",
             Popup::ButtonType::Downgrade,
             {RewardType::REWARD_WEAPON, RewardType::REWARD_EPIC_WEAPON_MATERIAL},
             true}}) {
    SCOPED_TRACE(c.identifier);
    ASSERT_TRUE(TapPiece(c.identifier));
    // The std::string makes this a comparison of text. Two plain char pointers would be compared
    // by address.
    EXPECT_EQ(Shown(std::string(LEVEL_UP) + "Buttons/LevelDown"), c.identifier != std::string("000001"));
    // The handler is called directly because the button is hidden for 000001, whose disabled popup
    // is to be checked too. The search result is used unchecked, which holds because none of the
    // three pieces is worn and so all are listed.
    Screen()->OnLevelDown(*std::find_if(Screen()->itemInfos().begin(), Screen()->itemInfos().end(),
                                        [&](const auto& r) { return r.identifier == c.identifier; }));
    driver->Step();
    auto* popup = Screen()->levelDownPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->currentType(), c.tab);
    std::vector<RewardType> rows;
    for (const auto& r : popup->refundItemInfos()) rows.push_back(r.type);
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(Interactable(std::string(LEVEL_DOWN) + "Confirm"), c.enabled);
    EXPECT_EQ(Shown(std::string(LEVEL_DOWN) + "Unable"), !c.enabled);
    // Row 0 is the weapon itself and row 1 the material. The enabled test has to come first, since
    // 000001 is on the same tab with no rows to index.
    if (c.tab == Popup::ButtonType::Downgrade && c.enabled) {
      EXPECT_EQ(popup->refundItemInfos()[1].count, Ostrelvane::BigInteger(2)) << "epic2 returns two steps";
    }
    popup->Hide();
    Screen()->levelUpPopup()->Hide();
  }

  // A refused level-down keeps the popup open; the next one goes through and reports.
  ASSERT_TRUE(TapPiece("000002"));
  ASSERT_TRUE(Tap(std::string(LEVEL_UP) + "Buttons/LevelDown"));
  ASSERT_TRUE(Shown(std::string(LEVEL_DOWN) + "Confirm"));
  // The count of 1 makes the first confirm fail and lets the second one through, with nothing to
  // reset in between.
  Backend().Faults().Inject(Backend::Operation::Transaction, Backend::FaultKind::ServerError, 1);
  ASSERT_TRUE(Tap(std::string(LEVEL_DOWN) + "Confirm"));
  ASSERT_NO_FATAL_FAILURE(Answer());
  EXPECT_TRUE(Shown(std::string(LEVEL_DOWN) + "Confirm"));
  // The level must still be 5 after the refusal. The accepted request further down takes it
  // straight to 1, not to 4.
  EXPECT_EQ(Level("000002"), 5);
  driver->StepSeconds(2);  // the error dialog
  // The error dialog is found by either of two panel names and closed, so that it does not stand
  // in the way of the second tap on Confirm.
  for (const auto& panel : driver->OpenPanels())
    if (panel.find("ButtonActionPopup") != std::string::npos || panel.find("MessageBox") != std::string::npos)
      driver->Find(panel)->GetComponent<Ostrelvane::UI::UIPanel>()->Hide();
  ASSERT_TRUE(Tap(std::string(LEVEL_DOWN) + "Confirm"));
  ASSERT_NO_FATAL_FAILURE(Answer());
  EXPECT_EQ(Level("000002"), 1);
  EXPECT_FALSE(Shown(std::string(LEVEL_DOWN) + "Confirm"));
  EXPECT_FALSE(Shown(std::string(LEVEL_UP) + "Level")) << "the level-up popup closes with it";
  const std::string reward = "Canvas/Canvas4/SafeArea/RewardPopup";
  ASSERT_TRUE(Shown(reward));
  EXPECT_EQ(Text(reward + "/Panel/Title"), "Refunded");
  auto* popup = driver->Find(reward)->GetComponent<Ostrelvane::UI::RewardPopup>();
  // The icons are expected in the order of the refund rows listed for 000002 above: weapon, gold,
  // scroll.
  std::vector<std::string> icons;
  for (const auto& row : popup->rewardInfos()) icons.push_back(row.icon);
  EXPECT_EQ(icons, (std::vector<std::string>{"icon_weapon_energy_ball", "icon_gold", "icon_scroll_weapon"}))
      << "the item's and the currencies' icons from the player's data";
}

// The inventory opens from the main screen and not from the Item tab, so this test starts the
// player itself and does not use Open.
TEST_F(EquipmentScreen, TheInventoryListsHeldVisibleCurrenciesBySort) {
  ASSERT_NO_FATAL_FAILURE(StartPrepared({{{CurrencyType::Dna, 10},
                                          {CurrencyType::Key, 3},
                                          {CurrencyType::SKey, 5},
                                          {CurrencyType::Gold, 900},
                                          {CurrencyType::ScrollWeapon, 0}},
                                         {}}));
  ASSERT_TRUE(Tap(std::string(MAIN) + "Left/Inventory"));
  auto* inventory = Lobby()->Inventory();
  ASSERT_NE(inventory, nullptr);
  ASSERT_TRUE(inventory->IsShow());
  std::vector<CurrencyType> rows;
  for (const auto& r : inventory->currencyInfos()) rows.push_back(r.type);
  // Dna is given before Key in the holdings, so Key standing first shows that the order comes from
  // the sort and not from the order of receipt.
  EXPECT_EQ(rows, (std::vector<CurrencyType>{CurrencyType::Key, CurrencyType::Dna}))
      << "no SKey, nothing hidden (gold) or at zero";
  const std::string panel = "Canvas/Canvas2/SafeArea/InventoryPopup/Panel/";
  EXPECT_EQ(Text(panel + "List/Content/InventoryItem001/Count"), "x 3");
  // Neither listed currency belongs to this tab, so it shows its own empty note. Going back to
  // Items must bring both rows back.
  ASSERT_TRUE(Tap(panel + "Tabs/Consumables"));
  EXPECT_TRUE(inventory->currencyInfos().empty());
  EXPECT_TRUE(Shown(panel + "NoConsumables"));
  EXPECT_FALSE(Shown(panel + "NoItems"));
  ASSERT_TRUE(Tap(panel + "Tabs/Items"));
  EXPECT_EQ(inventory->currencyInfos().size(), 2u);
}

// The list reuses a small set of slots, so a piece can be listed while no object exists for it.
// The test checks this before, during and after scrolling.
TEST_F(EquipmentScreen, ALongListMakesOnlyTheSlotsInViewAndDragsToItsLastPiece) {
  constexpr int PIECES = 150;
  // The worn piece is an armour, so no weapon is worn and the weapons have nothing to be compared
  // with. Its identifier is 255 in hex, clear of the generated ones, which end at 000096; PIECES
  // has to stay below 255 to keep it so.
  Holdings many{{{CurrencyType::Gold, 1000}}, {{ItemType::Armor, "0000ff", 310101, 1, true}}};
  for (int i = 0; i < PIECES; ++i) {
    char identifier[8];
    std::snprintf(identifier, sizeof identifier, "%06x", i + 1);
    // Even places get idx 300100 and odd ones 300101, while the levels run from 1 to 30 and start
    // again, so i = 29 is at level 30 and i = 30 at level 1.
    many.pieces.push_back({ItemType::Weapon, identifier, i % 2 == 0 ? 300100 : 300101, 1 + i % 30, false});
  }
  ASSERT_NO_FATAL_FAILURE(Open(many));
  ASSERT_EQ(Screen()->itemInfos().size(), static_cast<size_t>(PIECES));
  const std::string content = std::string(EQUIP) + "Right/ItemScroll/Content/";
  // The number is the place of the last row and has to follow PIECES.
  const std::string last = content + "ItemSlot150";
  EXPECT_LT(Screen()->_items->MadeCount(), PIECES / 2) << "the slots in view and a row either side";
  EXPECT_EQ(driver->Find(last), nullptr);

  // Drag the list up until its end: the slots are reused, each named after its new place.
  const Engine::Rect view = Screen()->_itemScroll->GetComponent<Gui::RectTransform>()->ScreenRect();
  const float height = driver->ScreenSize().y;
  // The rectangle's y runs up from the bottom and the drag's y runs down from the top, so the
  // centre is flipped. With a screen height of 720 and a view at y 100 that is 400 high, the
  // centre lies 300 from the bottom and 420 from the top.
  const Engine::Vector2 centre{view.x + view.width / 2, height - (view.y + view.height / 2)};
  const int made = Screen()->_items->MadeCount();
  // Each drag runs from a third of the view below the centre to a third above it, two thirds of
  // the view in all. The limit of 40 ends the loop if the last slot does not appear, and the
  // assertion after it then reports that.
  for (int i = 0; i < 40 && !Shown(last); ++i) {
    driver->Drag({centre.x, centre.y + view.height / 3}, {centre.x, centre.y - view.height / 3}, 8);
    driver->Step(5);
  }
  ASSERT_TRUE(Shown(last));
  EXPECT_EQ(Screen()->_items->MadeCount(), made) << "no new slots for scrolling";
  // The object that bore this name now serves another place under another name, so the first slot
  // can no longer be found.
  EXPECT_EQ(driver->Find(content + "ItemSlot001"), nullptr);
  // Several pieces tie for the last place with idx 300100 and level 1 (i = 0, 30, 60 and so on),
  // so the row is read from the screen and not named. It is a reference into the screen's list, so
  // nothing may rebuild that list before the last check.
  const auto& row = Screen()->itemInfos().back();
  const auto* slot = driver->Find(last)->GetComponent<Ostrelvane::UI::ItemSlot>();
  ASSERT_NE(slot->data(), nullptr);
  EXPECT_EQ(slot->data()->identifier, row.identifier);
  EXPECT_EQ(Text(last + "/Level"), "Lv." + std::to_string(row.level));
  EXPECT_TRUE(Shown(last + "/RedDot")) << "better than the worn piece: none of its type";

  // A tap on it opens its own detail.
  ASSERT_TRUE(Tap(last));
  // The detail is dereferenced next, so a tap that opened nothing has to stop the test here.
  // Comparing identifiers shows that the reused slot passes on its present piece and not one it
  // showed earlier.
  ASSERT_NE(Screen()->itemDetailInfo(), nullptr);
  EXPECT_EQ(Screen()->itemDetailInfo()->item.identifier, row.identifier);
  EXPECT_TRUE(Shown(std::string(LEVEL_UP) + "Buttons/Equip"));
}

}  // namespace
