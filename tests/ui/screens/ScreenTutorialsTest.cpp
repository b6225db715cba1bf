// The equipment and evolution tutorials past their menu tab: each in-screen step points at the
// control the player uses next, so touches where the arrows point (through the mask's hole, which
// blocks every other touch) equip a piece and buy the first node.
#include <gtest/gtest.h>

#include <string>

#include "data/Dna.h"
#include "data/Item.h"
#include "scenes/LobbyScene.h"
#include "tests/common/TutorialTaps.h"
#include "tests/ui/screens/ScreensFixture.h"
#include "tutorial/TutorialManager.h"

namespace {

using ScreensTest::EQUIP;
using ScreensTest::Holdings;
using ScreensTest::LEVEL_UP;
using namespace LobbyTest;

class ScreenTutorials : public ScreensTest::ScreensFixture {
 protected:
  // Plays the tutorial, passes its first dialog and waits for each highlight in turn, touching
  // the control where it lies; false when a step does not come or does not point at it.
  bool Pass(int32_t idx, const std::vector<std::string>& controls) {
    Lobby()->Tutorials()->Start(idx);
    if (!TestCommon::TapTutorialDialog(*driver)) {
      ADD_FAILURE() << "no first dialog of " << idx;
      return false;
    }
    for (const std::string& control : controls) {
      const bool pointed = driver->StepUntil(
          [&] {
            auto* arrow = driver->Find(TestCommon::TUTORIAL_ARROW);
            auto* target = driver->Find(control);
            return arrow != nullptr && arrow->ActiveInHierarchy() && target != nullptr &&
                   target->ActiveInHierarchy();
          },
          120);
      if (!pointed) {
        ADD_FAILURE() << "no arrow over " << control;
        return false;
      }
      driver->StepSeconds(0.6f);  // the screen's opening ends under the hole
      TestCommon::TouchControl(*driver, control);
      driver->Step(2);
      Answer();
    }
    if (!TestCommon::TapTutorialDialog(*driver)) {
      ADD_FAILURE() << "no last dialog of " << idx;
      return false;
    }
    return Until([&] { return !Lobby()->Tutorials()->IsPlaying(); }, 2);
  }
};

TEST_F(ScreenTutorials, TheEquipmentTutorialLeadsToEquippingAPiece) {
  ASSERT_NO_FATAL_FAILURE(
      StartPrepared({{{CurrencyType::Gold, 1000}}, {{ItemType::Weapon, "000002", 300102}}, 0, 0, 0, 1100}));
  ASSERT_EQ(Network()->data().item().GetEquipItem(ItemType::Weapon), nullptr);
  ASSERT_TRUE(
      Pass(1100, {std::string(MENU) + "Item", std::string(EQUIP) + "Right/ItemScroll/Content/ItemSlot001",
                  std::string(LEVEL_UP) + "Buttons/Equip"}));
  const auto* worn = Network()->data().item().GetEquipItem(ItemType::Weapon);
  ASSERT_NE(worn, nullptr);
  EXPECT_EQ(worn->identifier, "000002");
}

TEST_F(ScreenTutorials, TheEvolutionTutorialLeadsToTheFirstNode) {
  ASSERT_NO_FATAL_FAILURE(StartPrepared({{{CurrencyType::Gold, 1000}}, {}, 0, 12, 5, 1200}));
  ASSERT_TRUE(Pass(1200, {std::string(MENU) + "Evolution",
                          "Canvas/Canvas2/SafeArea/DnaPopup/Panel/List/Content/DnaItemGroup0/Sample",
                          "Canvas/Canvas3/SafeArea/DnaTooltip/ButtonArea/Button"}));
  const auto* first = Network()->data().dna().GetItemInfo(1);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->levelUp);
  EXPECT_EQ(Network()->data().currency().GetCurrencyInfo(CurrencyType::Gold)->value,
            Ostrelvane::BigInteger(500));
}

// A player without a piece to show: the piece and equip steps find nothing and step aside, so
// the tutorial still ends instead of waiting on a control that never comes.
TEST_F(ScreenTutorials, TheEquipmentTutorialEndsWithoutAPiece) {
  ASSERT_NO_FATAL_FAILURE(StartPrepared({{{CurrencyType::Gold, 1000}}, {}, 0, 0, 0, 1100}));
  ASSERT_TRUE(Pass(1100, {std::string(MENU) + "Item"}));
}

}  // namespace
