// The battle's popups that follow others, through the real game on the embedded backend: the
// skill combo explanation after the popup that granted an awakening, and the revival offer's
// way into the shop when the gems fall short.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>
#include "battle/characters/Character.h"
#include "battle/flow/GameManager.h"
#include "battle/flow/GameMode.h"
#include "battle/flow/LevelManager.h"
#include "core/Localization.h"
#include "data/Currency.h"
#include "data/Skill.h"
#include "network/client/NetworkManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "scenes/GameScene.h"
#include "scenes/LobbyScene.h"
#include "tables/TableConstraints.h"
#include "tests/e2e/ModeBattleFixture.h"
#include "ui/battle/GameLevelUpPopup.h"
#include "ui/battle/GamePausePopup.h"
#include "ui/battle/PanelHelpers.h"
#include "ui/battle/RevivalPopup.h"

namespace {

using namespace ModeBattle;
using Ostrelvane::Table::Constraints;

const std::string COMBO_PANEL = std::string(COMBO) + "/Panel/";

class BattleCombo : public ModeBattleFixture {
 protected:
  [[nodiscard]] static bool Paused() { return Engine::Time::timeScale() == 0; }
  void EnterStage() {
    ASSERT_NO_FATAL_FAILURE(PrepareAccount({}));
    ASSERT_NO_FATAL_FAILURE(SignInToLobby());
    ASSERT_NO_FATAL_FAILURE(
        EnterFromLobby([](Ostrelvane::LobbyScene& lobby) { lobby.OnEnterGame(GameModeType::Stage, 1); }));
  }
  [[nodiscard]] Ostrelvane::UI::GameLevelUpPopup* Cards() {
    Engine::GameObject* go = driver->Find(LEVEL_UP);
    return go != nullptr ? go->GetComponent<Ostrelvane::UI::GameLevelUpPopup>() : nullptr;
  }
  // An active skill the cards offer, with an awakened row and a passive that combines with it,
  // other than `other`.
  [[nodiscard]] SkillType AwakeningSkill(SkillType other) {
    const auto& skill = Network()->data().skill();
    auto* cards = Cards();
    if (cards == nullptr) return SkillType::NONE;
    for (const auto& row : skill.activeSkillInfos())
      if (row.type != other &&
          static_cast<int32_t>(row.type) >= Ostrelvane::UI::PanelHelpers::FIRST_ACTIVE_SKILL &&
          !Ostrelvane::UI::PanelHelpers::IsPassive(row.type) && cards->skillInfo(row.type) != nullptr &&
          row.level == Constraints::SKILL_MAX_LEVEL + 1 &&
          skill.GetPassiveSkillInfoByCombo(row.type) != nullptr &&
          skill.GetActiveSkillInfo(row.type, Constraints::SKILL_MAX_LEVEL) != nullptr)
        return row.type;
    return SkillType::NONE;
  }
  // The card popup's pick of the skill's next level, from its top level: the awakening.
  void Awaken(SkillType type) {
    auto* cards = Cards();
    ASSERT_NE(cards, nullptr);
    cards->SetSkillLevel(type, Constraints::SKILL_MAX_LEVEL);
    Scene()->ForceObtainedSkill(type, Constraints::SKILL_MAX_LEVEL + 1);
  }
};

// An awakening picked on the level-up card waits for the card popup to close, then pauses, and
// a second later explains the three rows; its close is taken after about 1.05 s and resumes the
// battle. The same skill is not explained twice; the pause panel opened in the wait holds it
// back until its resume.
TEST_F(BattleCombo, AnAwakeningIsExplainedOnceAfterItsGranterCloses) {
  ASSERT_NO_FATAL_FAILURE(EnterStage());
  const SkillType first = AwakeningSkill(SkillType::NONE);
  const SkillType second = AwakeningSkill(first);
  ASSERT_NE(first, SkillType::NONE);
  ASSERT_NE(second, SkillType::NONE);
  ASSERT_TRUE(Until([&] { return Shown(LEVEL_UP); }, 20)) << "no choice from the start experience";

  ASSERT_NO_FATAL_FAILURE(Awaken(first));  // the open card popup's pick
  EXPECT_TRUE(Shown(LEVEL_UP)) << "the pick plays before the popup closes";
  ASSERT_TRUE(Until([&] { return !Shown(LEVEL_UP); }, 2));
  EXPECT_FALSE(Shown(COMBO));
  driver->Step();
  EXPECT_TRUE(Paused()) << "the explanation holds the battle from the frame after the card's close";
  int32_t frames = 1;
  ASSERT_TRUE(driver->StepUntil(
      [&] {
        ++frames;
        return Shown(COMBO);
      },
      120));
  EXPECT_NEAR(frames, 60, 3) << "a second of real time after the card closed";
  EXPECT_TRUE(Paused());
  const auto& skill = Network()->data().skill();
  const auto* active = skill.GetActiveSkillInfo(first, Constraints::SKILL_MAX_LEVEL);
  const auto* passive = skill.GetPassiveSkillInfoByCombo(first);
  const auto* awake = skill.GetActiveSkillInfo(first, Constraints::SKILL_MAX_LEVEL + 1);
  EXPECT_EQ(Text(COMBO_PANEL + "Lines/Line0/Title"), Ostrelvane::Localization::Get(active->name));
  EXPECT_EQ(Text(COMBO_PANEL + "Lines/Line1/Title"), Ostrelvane::Localization::Get(passive->name));
  EXPECT_EQ(Text(COMBO_PANEL + "Lines/Line2/Title"), Ostrelvane::Localization::Get(awake->name));

  // Refused until the equation has shown for 0.75 s, about 1.05 s from the opening.
  int32_t refused = 0;
  while (!driver->Click(COMBO_PANEL + "Close") && refused < 120) {
    driver->Step();
    ++refused;
  }
  EXPECT_NEAR(refused, 1.05f * 60, 4);
  driver->Step();
  EXPECT_FALSE(Shown(COMBO));
  EXPECT_FALSE(Paused()) << "its close resumes through the game manager";
  // The returning player's start gold cards come next; played as the fixture plays them.
  ASSERT_TRUE(Play([&] { return log.randomGolds > 0 && !Paused(); }, 10));

  // Once per skill.
  ASSERT_NO_FATAL_FAILURE(Awaken(first));
  driver->Step(150);
  EXPECT_FALSE(Shown(COMBO));
  EXPECT_FALSE(Paused()) << testing::PrintToString(driver->OpenPanels());

  // The pause panel opened during the second's wait: the explanation waits for its resume.
  ASSERT_NO_FATAL_FAILURE(Awaken(second));
  ASSERT_TRUE(Until([&] { return Paused(); }, 2)) << "the pick reports after its delay";
  Scene()->gameManager()->OnPause(true);
  driver->Step(120);
  EXPECT_FALSE(Shown(COMBO)) << "opened over the pause panel";
  EXPECT_TRUE(Shown(PAUSE));
  Tap(std::string(PAUSE) + "/Panel/Resume");
  ASSERT_TRUE(Until([&] { return Shown(COMBO); }, 2)) << testing::PrintToString(driver->OpenPanels());
  EXPECT_TRUE(Paused()) << "it opens over a paused battle";
  ASSERT_TRUE(Until([&] { return Shown(COMBO_PANEL + "CloseText"); }, 2));
  Tap(COMBO_PANEL + "Close");
  EXPECT_FALSE(Paused());
}

// A player without coins and with too few gems: the gem button asks, the confirm opens the shop
// with the profile and currency bars over the offer, which stays; the shop's close takes the
// bars down and shows the gems the player has now.
TEST_F(BattleCombo, RevivalGemShortfallLeadsIntoTheShopAndBack) {
  Account account;
  account.bestChapter = 2;  // revival opens once chapter 2 is reached
  account.gem = 10;
  ASSERT_NO_FATAL_FAILURE(PrepareAccount(account));
  ASSERT_NO_FATAL_FAILURE(SignInToLobby());
  ASSERT_NO_FATAL_FAILURE(
      EnterFromLobby([](Ostrelvane::LobbyScene& lobby) { lobby.OnEnterGame(GameModeType::Stage, 1); }));
  ASSERT_TRUE(Play([&] { return WaveTime() >= 3; }, 30));
  ASSERT_NO_FATAL_FAILURE(StrikeDown(*Level()->player(), nullptr));
  ASSERT_TRUE(Play([&] { return Shown(REVIVAL); }, 5)) << "no revival offered";
  const std::string panel = std::string(REVIVAL) + "/Panel/";
  ASSERT_TRUE(Shown(panel + "Gem"));
  EXPECT_EQ(Text(panel + "Gem/Cost").rfind("<color=red>10</color>/", 0), 0u) << Text(panel + "Gem/Cost");

  const std::string alert = "Canvas/Canvas3/SafeArea/ButtonActionPopup/Panel/";
  Tap(panel + "Gem");
  ASSERT_TRUE(Until([&] { return Shown(alert + "Ok"); }, 1));
  Tap(alert + "Ok");
  const std::string shop = "Canvas/Canvas3/SafeArea/ShopPopup";
  const std::string profile = "Canvas/Canvas4/SafeArea/Profile";
  const std::string bar = "Canvas/Canvas4/SafeArea/CurrencyGroup";
  ASSERT_TRUE(Until([&] { return Shown(shop); }, 1));
  EXPECT_TRUE(Shown(profile));
  EXPECT_TRUE(Shown(bar));
  EXPECT_TRUE(Shown(REVIVAL)) << "the offer stays under the shop";
  EXPECT_TRUE(Paused());
  const auto* popup = driver->Find(REVIVAL)->GetComponent<Ostrelvane::UI::RevivalPopup>();
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->ShopPanel(), nullptr);

  // The shop and the band behind the bars hide the whole battle, its bottom strip too, at each
  // size, and no battle panel opens over them.
  for (const Engine::Vector2 size : {Engine::Vector2{1280, 720}, Engine::Vector2{800, 360}}) {
    SCOPED_TRACE(fmt::format("{}x{}", size.x, size.y));
    Gui::Screen::SetSize(size);
    driver->Step();
    const Engine::Rect cover = driver->Find(shop)->GetComponent<Gui::RectTransform>()->ScreenRect();
    const Engine::Rect band = driver->Find(shop + "/Band")->GetComponent<Gui::RectTransform>()->ScreenRect();
    EXPECT_LE(cover.x, 0);
    EXPECT_GE(cover.x + cover.width, size.x);
    EXPECT_LE(cover.y, 0) << "the battle's bottom strip shows under the shop";
    EXPECT_LE(band.y, cover.y + cover.height);
    EXPECT_GE(band.y + band.height, size.y);
    const auto panels = driver->OpenPanels();
    ASSERT_FALSE(panels.empty());
    EXPECT_EQ(panels.back(), shop) << "the topmost panel";
  }
  Gui::Screen::FollowRenderer(true);

  // Gems bought in the shop, then its close.
  Network()->data().currency().SetCurrency(CurrencyType::Gem, Ostrelvane::BigInteger(500));
  popup->ShopPanel()->Close();
  driver->Step();
  EXPECT_FALSE(Shown(shop));
  EXPECT_FALSE(Shown(profile));
  EXPECT_FALSE(Shown(bar));
  EXPECT_TRUE(Shown(REVIVAL));
  EXPECT_EQ(driver->OpenPanels(), std::vector<std::string>{REVIVAL}) << "the offer is on top again";
  EXPECT_EQ(Text(panel + "Gem/Cost").rfind("500/", 0), 0u) << Text(panel + "Gem/Cost");
  EXPECT_TRUE(Paused());
}

}  // namespace
