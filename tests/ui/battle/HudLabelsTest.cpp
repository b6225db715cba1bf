// The battle's HUD and its level-up cards in a real window (under xvfb-run, with the game's font)
// in every language the texts carry and at a phone's small screen: every shown label fits its box,
// a wrapped one its height. Skipped without a display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tables/TableConstraints.h"
#include "tests/common/TempDir.h"
#include "tests/ui/battle/BattleUiFixture.h"
#include "tests/ui/framework/ShotFixture.h"
#include "ui/battle/ExpGuageBar.h"
#include "ui/battle/GameLevelUpPopup.h"
#include "ui/battle/GameTopMenu.h"
#include "ui/battle/ScreenController.h"
#include "ui/battle/UIHpGuageBar.h"
#include "ui/battle/WaveSlider.h"
#include "ui/framework/Manager.h"

namespace {
using namespace Ostrelvane;
using namespace Ostrelvane::UI;

// One run of the suite: the texts' language and the size of the window.
struct Setting {
  const char* language;  // a localization code
  Engine::Vector2 screen;
};

// Gives names such as "ko_1280x720". GoogleTest allows only letters, digits and underscores here
// and wants each name once, so the sizes are cut to whole numbers and two settings must not share
// both language and size. Shoot uses the same name to tell the pictures apart.
std::string SettingName(const ::testing::TestParamInfo<Setting>& info) {
  return std::string(info.param.language) + "_" + std::to_string(static_cast<int>(info.param.screen.x)) +
         "x" + std::to_string(static_cast<int>(info.param.screen.y));
}

// Takes the battle scene's place for the cards: a choice goes nowhere, and the weapon is fixed so
// that the runs do not depend on a character.
class Picks final : public IGameLevelUpPopupUIManager {
 public:
  void Select(SelectItemType /*itemType*/, SkillType /*skillType*/, int32_t /*level*/) override {}
  SkillType GetWeaponSkillType() override { return SkillType::SKILL_WEAPON_ENERGY_BALL; }
};

class HudLabels : public BattleUiTest::SkillRowsTest, public ::testing::WithParamInterface<Setting> {
 protected:
  // Language and screen both come from the test's parameter, so one test body serves every
  // setting.
  [[nodiscard]] const char* Language() const override { return GetParam().language; }
  [[nodiscard]] Engine::Vector2 ScreenSize() const override { return GetParam().screen; }
  void SetUp() override {
    // A skip leaves SetUp at once, but GoogleTest still calls TearDown; render is null then and
    // its reset does nothing.
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display: run under xvfb-run";
    SkillRowsTest::SetUp();
    std::string error;
    // A null result means that no window could be opened, with the reason in error. That skips the
    // test as a missing display does, rather than failing it.
    render = UiFrameworkTest::OpenShotWindow(*driver, GetParam().screen, {0.07f, 0.09f, 0.13f, 1}, error);
    if (render == nullptr) GTEST_SKIP() << "no window: " << error;
  }
  void TearDown() override {
    // The render system was opened on the driver's scene, so it goes before the base fixture takes
    // that scene down.
    render.reset();
    SkillRowsTest::TearDown();
  }
  void Shoot(const std::string& scene) {
    const auto path =
        UiFrameworkTest::WriteShot(*driver, scene + "_" + SettingName({GetParam(), 0}), temp.Path());
    EXPECT_TRUE(path.has_value()) << scene;
  }

  // Every shown label of the canvases: one line within its width, a wrapped one within its height.
  void ExpectLabelsFit(const std::string& when) {
    std::vector<Gui::Text*> texts;
    // Keys 0 to 7 are probed and one without a canvas is passed over. The panels of this test sit
    // on 1, 2 and 3.
    for (int32_t key = 0; key < 8; ++key)
      if (Gui::Canvas* c = manager->GetCanvas(key)) c->GetGameObject().GetComponentsInChildren(texts);
    int32_t checked = 0;
    for (Gui::Text* t : texts) {
      auto* rect = t->GetGameObject().GetComponent<Gui::RectTransform>();
      // A hidden label, an empty one or one without a rectangle has nothing to measure, and it
      // does not count as checked.
      if (!t->GetGameObject().ActiveInHierarchy() || t->GetText().empty() || rect == nullptr) continue;
      ++checked;
      const std::string name = when + ": " + t->GetGameObject().Name() + " '" + t->GetText() + "'";
      // A wrapped label is laid out at its box's width and its height is compared; any other is
      // one line, so its width decides. One unit of slack is allowed: in a box 200 wide, a line of
      // 201 passes and one of 202 fails.
      if (t->_wrap)
        EXPECT_LE(t->PreferredHeight(rect->Size().x), rect->Size().y + 1) << name << " runs out of its box";
      else
        EXPECT_LE(t->PreferredSize().x, rect->Size().x + 1) << name << " is too wide for its box";
    }
    // Without this, a scene that showed no labels would pass with nothing measured. At least four
    // must have been checked.
    EXPECT_GT(checked, 3) << when;
  }

  Picks picks;
  TestCommon::TempDir temp;
  std::unique_ptr<Render::RenderSystem> render;
};

// Fills the HUD with long figures and measures it, then does the same for the level-up cards, one
// level after another, in the same scene.
TEST_P(HudLabels, TheHudAndEveryCardFit) {
  auto* top = manager->LoadUI<GameTopMenu>("GameUpperUI", 1);
  auto* controls = manager->LoadUI<ScreenController>("ScreenController", 1);
  auto* slider = manager->LoadUI<WaveSlider>("WaveSlider", 1);
  auto* exp = manager->LoadUI<ExpGuageBar>("ExpGuage", 3);
  auto* boss = manager->LoadUI<UIHpGuageBar>("BossGuage", 2);
  ASSERT_TRUE(top && controls && slider && exp && boss);
  top->Initialize(GameModeType::Stage, 0, 900, nullptr);
  top->SetCurrency(1234567);
  top->SetKillCount(98765);
  top->OnFastForward();
  slider->Initialize(900, {300, 600});
  exp->SetLevel(98, 5000, false);
  boss->SetHealth(1234567, 9999999);
  // ExpectLabelsFit passes over what is not active in the hierarchy, so the slot and the button
  // inside it are both switched on by hand.
  for (const char* path : {"ScreenController/SpecialSlot", "ScreenController/SpecialSlot/Special"})
    driver->Find(std::string("Canvas/Canvas1/SafeArea/") + path)->SetActive(true);
  driver->StepSeconds(0.2f);  // the clock's start
  top->SyncWaveTime(898);     // and at its widest
  driver->Step(2);
  ExpectLabelsFit("the HUD");
  Shoot("battle_hud_labels");

  auto* popup = manager->LoadUI<GameLevelUpPopup>("GameLevelUpPopup", 2);
  ASSERT_NE(popup, nullptr);
  popup->Initialize(nullptr, &skill, 0, &picks, nullptr, nullptr);
  // The time scale belongs to the engine and not to the popup, so it is put back to 1 after the
  // loop.
  Engine::Time::SetTimeScale(0);
  // Draws on until every skill of the first chapter and the fallbacks have been on a card.
  for (int32_t level = 1; level <= 24; ++level) {
    popup->Show(level, nullptr);
    driver->Step();
    ExpectLabelsFit("the cards of level " + std::to_string(level));
    // One picture of the cards is enough for each setting; the later levels are only measured.
    if (level == 1) Shoot("battle_cards_labels");
    ASSERT_TRUE(driver->Click("Canvas/Canvas2/SafeArea/GameLevelUpPopup/Panel/Choice0"));
    // Waits a little past the popup's own delay after a choice, so that the next Show does not
    // come in the middle of it.
    driver->StepSeconds(GameLevelUpPopup::SELECT_DELAY + 0.05f);
  }
  Engine::Time::SetTimeScale(1);
}

// Four languages on two screens make eight runs.
INSTANTIATE_TEST_SUITE_P(Languages, HudLabels,
                         ::testing::Values(Setting{"ko", {1280, 720}}, Setting{"en", {1280, 720}},
                                           Setting{"ja", {1280, 720}}, Setting{"tw", {1280, 720}},
                                           Setting{"ko", {800, 360}}, Setting{"en", {800, 360}},
                                           Setting{"ja", {800, 360}}, Setting{"tw", {800, 360}}),
                         SettingName);

}  // namespace
