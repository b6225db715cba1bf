// The evolution tree over a returning player's bought nodes: where it opens, the tooltip's cost
// and the level-up through the embedded backend.
#include <gtest/gtest.h>

#include <string>

#include "data/Dna.h"
#include "platform/ui/ScrollRect.h"
#include "tests/ui/screens/ScreensFixture.h"
#include "ui/screens/EvolutionPopup.h"

namespace {

using ScreensTest::Holdings;
using namespace LobbyTest;

// Both paths end in a slash so that a child's name can be appended directly. The last test cuts
// that slash off to find the tooltip object itself.
constexpr const char* TREE = "Canvas/Canvas2/SafeArea/DnaPopup/Panel/";
constexpr const char* TIP = "Canvas/Canvas3/SafeArea/DnaTooltip/";

class EvolutionScreen : public ScreensTest::ScreensFixture {
 protected:
  // Callers wrap this in ASSERT_NO_FATAL_FAILURE, because a fatal assertion here returns only from
  // this helper and the test would go on with a null tree.
  void Open(const Holdings& holdings) {
    ASSERT_NO_FATAL_FAILURE(StartPrepared(holdings));
    ASSERT_TRUE(Tap(std::string(MENU) + "Evolution"));
    driver->Step(3);
    ASSERT_NE(Tree(), nullptr) << ::testing::PrintToString(Toasts());
    ASSERT_TRUE(Tree()->IsShow());
  }
  [[nodiscard]] Ostrelvane::UI::DnaPopup* Tree() { return Lobby()->EvolutionScreen(); }
  [[nodiscard]] float Scrolled() { return Tree()->_list->_scrollRect->ScrollDistance().x; }
  // Rows count from 0 while the nodes count from 1: row 10 holds node 11, and tapping row 2
  // selects node 3.
  [[nodiscard]] std::string Row(int32_t index) {
    return std::string(TREE) + "List/Content/DnaItemGroup" + std::to_string(index) + "/";
  }
};

// With 10 nodes bought, the first to buy is node 11 in row 10, so the list opens at row 10 - 4 =
// 6. With none bought, 0 - 4 would lie before the list, so it opens at 0.
TEST_F(EvolutionScreen, OpensFourRowsBeforeTheFirstNodeToBuy) {
  struct Case {
    int32_t bought;
    int32_t lastSample;
    int32_t row;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{10, 10, 6}}) {
    SCOPED_TRACE(c.bought);
    ASSERT_NO_FATAL_FAILURE(Open({{{CurrencyType::Gold, 100}}, {}, c.bought, 12, 5}));
    const auto rows = static_cast<float>(Tree()->rows().size());
    ASSERT_EQ(Tree()->rows().size(), 40u);
    EXPECT_EQ(Tree()->lastSampleIndex(), c.lastSample);
    EXPECT_FLOAT_EQ(Scrolled(), static_cast<float>(c.row) * Tree()->_list->_itemSize.x);
    // For 10 bought nodes the bar stands at (10 - 1) / 40 = 0.225. For none, the -1 is cut to 0.
    // The row count is a float, so the division keeps its fraction.
    EXPECT_FLOAT_EQ(Tree()->_sampleSlider->Value(), std::max(0.0f, (c.lastSample - 1) / rows))
        << "the bar reaches the last bought row";
    // Each case needs a new player, so the fixture is rebuilt by hand. The rebuild after the last
    // case leaves a live fixture for the TearDown that gtest itself runs.
    TearDown();
    SetUp();
  }
}

TEST_F(EvolutionScreen, TheTooltipShowsTheCostAndItsButtonBuysTheNode) {
  // Gold for node 11 but not for node 12 after it: 3500 - 3000 leaves 500, short of 3750.
  ASSERT_NO_FATAL_FAILURE(Open({{{CurrencyType::Gold, 3500}}, {}, 10, 12, 5}));
  const auto& dna = Network()->data().dna();
  const auto* node = dna.GetItemInfo(11);
  ASSERT_NE(node, nullptr);
  ASSERT_EQ(node->needCurrencyValue, 3000);
  ASSERT_TRUE(Tap(Row(10) + "Sample"));
  driver->StepSeconds(0.5f);
  ASSERT_TRUE(Shown(std::string(TIP) + "ButtonArea/Button"));
  EXPECT_EQ(Text(std::string(TIP) + "ButtonArea/Button/Cost"), "<sprite name=\"gold\">x 3000");
  EXPECT_EQ(driver->Find(std::string(TIP) + "ButtonArea/Button/Cost")->GetComponent<Gui::Text>()->GetColor(),
            Engine::Color::White());
  ASSERT_TRUE(Tap(std::string(TIP) + "ButtonArea/Button"));
  ASSERT_NO_FATAL_FAILURE(Answer());
  EXPECT_TRUE(dna.GetItemInfo(11)->levelUp);
  EXPECT_EQ(Network()->data().currency().GetCurrencyInfo(CurrencyType::Gold)->value,
            Ostrelvane::BigInteger(500));
  EXPECT_EQ(Tree()->lastSampleIndex(), 11);
  const auto& next = Tree()->rows()[11].sample;
  EXPECT_EQ(next.idx, 12);
  EXPECT_TRUE(next.unlocked) << "the node it opens is unlocked";
  EXPECT_FALSE(next.enableLevelUp) << "500 gold does not pay 3750";
  // Index 0 stands for no selection, which is free for this because node indices start at 1.
  EXPECT_EQ(Tree()->selectedIdx(), 0);

  // The next one is out of reach: red cost, and its button opens the shortage popup.
  Tree()->_list->JumpTo(8);
  driver->Step(2);
  ASSERT_TRUE(Tap(Row(11) + "Sample"));
  driver->StepSeconds(0.5f);
  // The parentheses around the colour keep the commas in its braces from splitting the macro's
  // arguments.
  EXPECT_EQ(driver->Find(std::string(TIP) + "ButtonArea/Button/Cost")->GetComponent<Gui::Text>()->GetColor(),
            (Engine::Color{1, 0, 0, 1}));
  ASSERT_TRUE(Tap(std::string(TIP) + "ButtonArea/Button"));
  EXPECT_TRUE(Shown("Canvas/Canvas4/SafeArea/CurrencyInsufficientPopup/Panel"));
  EXPECT_FALSE(dna.GetItemInfo(12)->levelUp);
}

TEST_F(EvolutionScreen, ASecondTapOnTheSelectedNodeHidesTheTooltip) {
  ASSERT_NO_FATAL_FAILURE(Open({{{CurrencyType::Gold, 100}}, {}, 2, 12, 5}));
  ASSERT_TRUE(Tap(Row(2) + "Sample"));
  driver->StepSeconds(0.5f);
  EXPECT_EQ(Tree()->selectedIdx(), 3);
  ASSERT_TRUE(Tap(Row(3) + "Sample"));
  driver->StepSeconds(0.5f);
  EXPECT_EQ(Tree()->selectedIdx(), 4) << "another node moves it";
  ASSERT_TRUE(Tap(Row(3) + "Sample"));
  driver->StepSeconds(0.5f);
  EXPECT_EQ(Tree()->selectedIdx(), 0);
  // The hidden tooltip is judged by its scale, which has shrunk to almost nothing.
  EXPECT_LE(
      driver->Find(std::string(TIP).substr(0, std::string(TIP).size() - 1))->GetTransform().LocalScale().x,
      0.01f);
}

}  // namespace
