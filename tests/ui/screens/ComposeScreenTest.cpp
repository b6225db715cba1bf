// The compose screen over a returning player's pieces and materials: what it locks, how the
// material positions fill, and a compose answered by the embedded backend.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "tests/ui/screens/ScreensFixture.h"
#include "ui/screens/ComposePopup.h"
#include "ui/screens/ItemPopup.h"

namespace {

using ScreensTest::EQUIP;
using ScreensTest::Holdings;
using namespace LobbyTest;
using Ostrelvane::UI::ItemComposePopup;

constexpr const char* COMPOSE = "Canvas/Canvas2/SafeArea/ItemComposePopup/";

class ComposeScreen : public ScreensTest::ScreensFixture {
 protected:
  void Open(const Holdings& holdings) {
    ASSERT_NO_FATAL_FAILURE(StartPrepared(holdings));
    ASSERT_TRUE(Tap(std::string(MENU) + "Item"));
    ASSERT_TRUE(Tap(std::string(EQUIP) + "Right/Compose"));
    ASSERT_NE(Screen(), nullptr);
    ASSERT_TRUE(Screen()->IsShow());
  }
  [[nodiscard]] ItemComposePopup* Screen() {
    auto* equip = Lobby()->EquipmentScreen();
    return equip != nullptr ? dynamic_cast<ItemComposePopup*>(equip->composePopup()) : nullptr;
  }
  // Taps the slot showing the piece: in the compose list once a source is chosen, else in the
  // item list (the slots are named after their place).
  bool TapSlot(const std::string& identifier) {
    const bool composing = Screen()->source() != nullptr;
    const auto& entries = composing ? Screen()->composeInfos() : Screen()->itemInfos();
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i].identifier == identifier) {
        char name[40];
        std::snprintf(name, sizeof name, "ItemComposeSlot%03zu", i + 1);
        return Tap(std::string(COMPOSE) + (composing ? "Compose" : "Items") + "/List/Content/" + name);
      }
    ADD_FAILURE() << identifier << " is not listed";
    return false;
  }
  [[nodiscard]] const ItemComposePopup::ItemInfo* Entry(const std::string& identifier, int32_t idx = 0) {
    for (const auto& e : Screen()->composeInfos())
      if (identifier.empty() ? !e.IsItem() && e.idx == idx : e.identifier == identifier) return &e;
    return nullptr;
  }
};

// Four normal weapons (one worn), a good one, and a source of grade elite2 with elite material.
const Holdings PIECES{{{CurrencyType::Gold, 100}, {CurrencyType::EliteWeaponMaterial, 5}},
                      {{ItemType::Weapon, "000001", 300100, 3, false},
                       {ItemType::Weapon, "000002", 300100, 1, false},
                       {ItemType::Weapon, "000003", 300200, 1, true},
                       {ItemType::Weapon, "000005", 300200, 2, false},
                       {ItemType::Weapon, "000004", 300101, 1, false},
                       {ItemType::Weapon, "000006", 300105, 1, false}}};

TEST_F(ComposeScreen, LocksByRuleAndTheWornPieceAndFillsPositionsInChoiceOrder) {
  ASSERT_NO_FATAL_FAILURE(Open(PIECES));
  // The item list: one entry for the held material, with its amount.
  int materials = 0;
  for (const auto& e : Screen()->itemInfos())
    if (!e.IsItem()) {
      ++materials;
      EXPECT_EQ(e.count, Ostrelvane::BigInteger(5));
      EXPECT_TRUE(e.locked);
    }
  EXPECT_EQ(materials, 1);

  ASSERT_TRUE(TapSlot("000001"));
  ASSERT_NE(Screen()->source(), nullptr);
  struct Case {
    const char* identifier;
    bool locked;
  };
  // "_all" by grade: every normal weapon serves but the worn one; the good one does not.
  for (const Case& c :
       {Case{"000002", false}, Case{"000003", true}, Case{"000005", false}, Case{"000004", true}}) {
    const auto* e = Entry(c.identifier);
    ASSERT_NE(e, nullptr) << c.identifier;
    EXPECT_EQ(e->locked, c.locked) << c.identifier;
  }
  EXPECT_EQ(Entry("", 1), nullptr) << "no material of grade normal";

  // Two choices meet the rule and lock the rest; a removed position refills first.
  ASSERT_TRUE(TapSlot("000002"));
  EXPECT_TRUE(Entry("000002")->select);
  EXPECT_FALSE(Shown("Canvas/Canvas2/SafeArea/ItemComposePopup/Compose/ComposeButton"));
  Screen()->OnClickComposeSlot("000005", 300200);
  EXPECT_TRUE(Screen()->EnableCompose());
  EXPECT_TRUE(Shown("Canvas/Canvas2/SafeArea/ItemComposePopup/Compose/ComposeButton"));
  for (const auto& e : Screen()->composeInfos()) {
    if (!e.select) {
      EXPECT_TRUE(e.locked) << e.identifier;
    }
  }
  Screen()->OnClickComposeSlot("000002", 300100);
  EXPECT_FALSE(Entry("000002")->locked) << "unchoosing reopens the usable ones";
  EXPECT_TRUE(Entry("000004")->locked);
  Screen()->OnClickComposeSlot("000002", 300100);
  auto* panel = Screen()->_infoPanel.Get();
  ASSERT_EQ(panel->positions().size(), 2u);
  EXPECT_EQ(panel->positions()[0]->identifier, "000002") << "the emptied first position is refilled";
  EXPECT_EQ(panel->positions()[1]->identifier, "000005");

  // The compose: the source turns into the good weapon; the result popup compares them.
  ASSERT_TRUE(Tap("Canvas/Canvas2/SafeArea/ItemComposePopup/Compose/ComposeButton"));
  ASSERT_NO_FATAL_FAILURE(Answer());
  const std::string result = "Canvas/Canvas3/SafeArea/ItemComposeResultPopup/Panel/";
  ASSERT_TRUE(Shown(result + "Results"));
  EXPECT_EQ(Text(result + "Results/ItemComposeResultItem001/Title"), "Max level");
  EXPECT_EQ(Text(result + "Results/ItemComposeResultItem001/Cur"), "10");
  EXPECT_EQ(Text(result + "Results/ItemComposeResultItem001/Next"), "20");
  EXPECT_TRUE(Shown(result + "Results/ItemComposeResultItem002/Title"));
  EXPECT_FALSE(Shown(result + "Results/ItemComposeResultItem003/Title"));
  const auto* composed = Network()->data().item().GetOwnedItem("000001");
  EXPECT_TRUE(composed == nullptr || composed->idx == 300101);
  EXPECT_EQ(Network()->data().item().GetOwnedItem("000002"), nullptr) << "the materials are used up";
  EXPECT_EQ(Screen()->source(), nullptr) << "back in the item mode";

  // The result closed a moment later refreshes the equipment list again, whose rows of the
  // composed-away pieces are gone by then: the list and its badges stay whole.
  driver->Step(2);
  ASSERT_TRUE(Tap(result + "Close"));
  driver->StepSeconds(1);
  EXPECT_FALSE(Shown(result + "Results"));
  EXPECT_TRUE(Shown(std::string(EQUIP) + "Right/ItemScroll/Content/ItemSlot003"));
  EXPECT_FALSE(Shown(std::string(EQUIP) + "Right/ItemScroll/Content/ItemSlot004"));
  // The list keeps its made slots for reuse: one badge each, and the button's.
  std::vector<Ostrelvane::UI::ItemSlot*> slots;
  Engine::GameObject* content = driver->Find(std::string(EQUIP) + "Right/ItemScroll/Content");
  ASSERT_NE(content, nullptr);
  content->GetComponentsInChildren(slots, true);
  EXPECT_EQ(Lobby()->EquipmentScreen()->NotifyListenerCount(), slots.size() + 1u)
      << "each made slot's badge once and the button's";
}

// On a short screen the chosen piece's rows still stack without running into each other: the
// stats above what it needs, that above the material slots, all inside the panel.
TEST_F(ComposeScreen, TheChosenPiecesRowsStayApartOnAShortScreen) {
  ASSERT_NO_FATAL_FAILURE(Open(PIECES));
  ASSERT_TRUE(TapSlot("000001"));
  const std::string info = std::string(COMPOSE) + "Compose/Info/";
  auto rectOf = [&](const std::string& path) {
    auto* go = driver->Find(path);
    return go != nullptr ? go->GetComponent<Gui::RectTransform>()->ScreenRect() : Engine::Rect{};
  };
  for (const Engine::Vector2 size : {Engine::Vector2{1280, 720}, Engine::Vector2{800, 360}}) {
    SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
    Gui::Screen::SetSize(size);
    driver->Step(2);
    ASSERT_TRUE(Shown(info + "Two/Material1"));
    const Engine::Rect panel = rectOf(std::string(COMPOSE) + "Compose/Info");
    const Engine::Rect source = rectOf(info + "Source");
    const Engine::Rect stat = rectOf(info + "Desc/Stat");
    const Engine::Rect need = rectOf(info + "Need");
    const Engine::Rect material = rectOf(info + "Two/Material1");
    EXPECT_GE(source.y, stat.y + stat.height);
    EXPECT_GE(stat.y, need.y + need.height) << "the stats run into what the piece needs";
    EXPECT_GE(need.y, material.y + material.height) << "the materials run into what the piece needs";
    EXPECT_GE(material.y, panel.y);
    EXPECT_LE(source.y + source.height, panel.y + panel.height);
  }
  Gui::Screen::FollowRenderer(true);
}

TEST_F(ComposeScreen, AnElite2SourceTakesAtMostNeedCountEliteUnits) {
  ASSERT_NO_FATAL_FAILURE(Open(PIECES));
  Screen()->OnClickComposeSlot("000006", 300105);
  ASSERT_NE(Screen()->source(), nullptr);
  EXPECT_NE(Entry("", 1), nullptr);
  EXPECT_EQ(Entry("", 2), nullptr) << "needCount 1: one unit of the five held";
  EXPECT_FALSE(Entry("", 1)->locked) << "an _all rule takes units of the band's grade";
  Screen()->OnClickComposeSlot("", 1);
  EXPECT_TRUE(Screen()->EnableCompose());

  // Back to the item mode by the source; the disabled compose-all toasts.
  Screen()->OnClickComposeSlot("000006", 300105);
  EXPECT_EQ(Screen()->source(), nullptr);
}

TEST_F(ComposeScreen, TheDisabledComposeAllToasts) {
  ASSERT_NO_FATAL_FAILURE(Open({{}, {{ItemType::Weapon, "000001", 300100, 1, true}}}));
  ASSERT_TRUE(Shown("Canvas/Canvas2/SafeArea/ItemComposePopup/Bottom/ComposeAllOff"));
  EXPECT_FALSE(Shown("Canvas/Canvas2/SafeArea/ItemComposePopup/Bottom/ComposeAll"));
  ASSERT_TRUE(Tap("Canvas/Canvas2/SafeArea/ItemComposePopup/Bottom/ComposeAllOff"));
  EXPECT_EQ(Toasts(), std::vector<std::string>{"There is no equipment to compose."});
}

}  // namespace
