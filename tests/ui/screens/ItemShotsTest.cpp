// The item screens drawn in a real window (under xvfb-run) for a returning player, at the wide
// and the narrow screen in Korean and English: equipment, level-up with a short cost, level-down,
// compose with two materials, the all-results list, the evolution tooltip and the inventory.
// Skipped without a display.
#include <string>

#include "tests/ui/framework/ShotFixture.h"
#include "tests/ui/screens/ScreensFixture.h"
#include "ui/screens/ComposePopup.h"
#include "ui/screens/EvolutionPopup.h"
#include "ui/screens/ItemPopup.h"

namespace {

using namespace LobbyTest;
using ScreensTest::EQUIP;
using ScreensTest::LEVEL_UP;

class ItemShots : public UiFrameworkTest::WindowShots<ScreensTest::ScreensFixture> {
 protected:
  // Hides the open panels but leaves MainPopup, the lobby's own screen, so the next menu tap has
  // something to land on. Each open path must lead to a UIPanel, as neither lookup is tested for
  // null.
  void CloseAll() {
    for (const auto& path : driver->OpenPanels())
      if (path.find("MainPopup") == std::string::npos)
        driver->Find(path)->GetComponent<Ostrelvane::UI::UIPanel>()->Hide();
    driver->Step();
  }
};

// One walk through the screens, run once for each window setting. The order matters: popups of one
// part are hidden before the next begins, or they would lie over its controls and its shot. Each
// shot is followed by the label check without a step between, so both see the same frame.
TEST_P(ItemShots, EquipmentComposeEvolutionAndInventory) {
  // The holdings give each shot its content. Gold of 50 keeps the level-up short, the three
  // weapons of index 300100 make one composition, and ten bought nodes put the evolution tree at
  // node 11.
  ASSERT_NO_FATAL_FAILURE(StartPrepared({{{CurrencyType::Gold, 50},
                                          {CurrencyType::ScrollWeapon, 3},
                                          {CurrencyType::Key, 4},
                                          {CurrencyType::Dna, 20},
                                          {CurrencyType::EliteWeaponMaterial, 2}},
                                         {{ItemType::Weapon, "00000a", 300101, 3, true},
                                          {ItemType::Armor, "00000b", 310101, 2, true},
                                          {ItemType::Weapon, "000001", 300100, 5, false},
                                          {ItemType::Weapon, "000002", 300100, 1, false},
                                          {ItemType::Weapon, "000003", 300100, 2, false},
                                          {ItemType::Boots, "000004", 350102, 1, false},
                                          {ItemType::Weapon, "000005", 300108, 1, false}},
                                         10,
                                         12,
                                         5}));
  ASSERT_TRUE(Tap(std::string(MENU) + "Item"));
  driver->StepSeconds(0.5f);
  Shoot("item_equipment");
  ExpectLabelsFit();

  auto* screen = Lobby()->EquipmentScreen();
  // The piece is named by its identifier, not by its slot, so the walk does not depend on how the
  // list sorts the pieces.
  screen->OnClick("000001");
  driver->StepSeconds(0.5f);
  Shoot("item_levelup");
  ExpectLabelsFit();
  ASSERT_TRUE(Tap(std::string(LEVEL_UP) + "Buttons/LevelDown"));
  driver->StepSeconds(0.5f);
  Shoot("item_leveldown");
  ExpectLabelsFit();
  // The level-down popup was opened from the level-up popup, so it goes first and the one under it
  // second.
  screen->levelDownPopup()->Hide();
  screen->levelUpPopup()->Hide();
  driver->Step();

  screen->OnClickCompose();
  driver->StepSeconds(0.5f);
  // The screen hands out its compose popup as a more general type. The cast gives null if it is
  // something else, which the assertion below catches before the slots are clicked.
  auto* compose = dynamic_cast<Ostrelvane::UI::ItemComposePopup*>(screen->composePopup());
  ASSERT_NE(compose, nullptr);
  // The first click picks the piece to compose and the other two add its materials. The three
  // share one index but have different levels.
  compose->OnClickComposeSlot("000001", 300100);
  compose->OnClickComposeSlot("000002", 300100);
  compose->OnClickComposeSlot("000003", 300100);
  driver->StepSeconds(0.3f);
  Shoot("item_compose");
  ExpectLabelsFit();
  compose->OnClickComposeSlot("000001", 300100);
  compose->OnComposeAll();
  driver->StepSeconds(3.0f);
  Shoot("item_compose_all_results");
  ExpectLabelsFit();
  CloseAll();

  ASSERT_TRUE(Tap(std::string(MENU) + "Evolution"));
  driver->StepSeconds(0.6f);
  auto* tree = Lobby()->EvolutionScreen();
  ASSERT_NE(tree, nullptr);
  Shoot("item_evolution");
  ExpectLabelsFit();
  UiFrameworkTest::ExpectMeetsTheTopBar(*driver, "Canvas/Canvas2/SafeArea/DnaPopup/Panel");
  // Row 10 holds node 11, the first one not yet bought after the ten in the holdings.
  Tap("Canvas/Canvas2/SafeArea/DnaPopup/Panel/List/Content/DnaItemGroup10/Sample");
  driver->StepSeconds(0.6f);
  Shoot("item_evolution_tooltip");
  ExpectLabelsFit();
  CloseAll();

  ASSERT_TRUE(Tap(std::string(MAIN) + "Left/Inventory"));
  driver->StepSeconds(0.5f);
  Shoot("item_inventory");
  ExpectLabelsFit();
}

// Each setting becomes a test of its own, named by ShotSettingName, so a failure tells which
// window it came from.
INSTANTIATE_TEST_SUITE_P(Screens, ItemShots, ::testing::ValuesIn(UiFrameworkTest::PHONE_SHOT_SETTINGS),
                         UiFrameworkTest::ShotSettingName);

}  // namespace
