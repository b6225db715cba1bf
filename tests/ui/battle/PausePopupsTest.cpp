// The pause and skill combo popups from their real templates and skill rows: the held skills by
// row with their stars, the sound button's flips, and the combo's reveal that holds its close.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/Localization.h"
#include "platform/engine/GameObject.h"
#include "tables/TableConstraints.h"
#include "tests/ui/battle/BattleUiFixture.h"
#include "ui/battle/GamePausePopup.h"

namespace {

using namespace Ostrelvane;
using namespace Ostrelvane::UI;

constexpr const char* PAUSE = "Canvas/Canvas4/SafeArea/GamePausePopup/Panel/";
constexpr const char* COMBO = "Canvas/Canvas6/SafeArea/SkillComboInfoPopup/Panel/";

// Stands in for the battle on the pause popup's side: it notes the button reports in order and
// answers with whatever skills the test put in held.
class Owner final : public IGamePausePopupUIManager {
 public:
  void OnClickedResumeButton() override { calls.emplace_back("Resume"); }
  void OnClickedHomeButton() override { calls.emplace_back("Home"); }
  void OnClickedSoundButton(bool mute) override { calls.push_back("Sound mute " + std::to_string(mute)); }
  ObtainedSkills GetObtainedSkillInfos() override { return held; }

  ObtainedSkills held;
  std::vector<std::string> calls;
};

class PausePopups : public BattleUiTest::SkillRowsTest {
 protected:
  void SetUp() override {
    // Comes first, since the manager, driver and skill rows used below are set up by the base
    // fixture.
    SkillRowsTest::SetUp();
    pause = manager->LoadUI<GamePausePopup>("GamePausePopup", 4);
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use pause without
    // checking it again.
    ASSERT_NE(pause, nullptr);
    pause->Initialize(&skill);
    pause->SetManager(&owner);
    pause->Hide();
    driver->SetTimeScale(0);
  }
  // Writes a row as text, one bracket per slot: the background, then the icon and stars if the
  // slot's info object is active. An empty slot gives "[level_up_slot_2]", a filled one
  // "[level_up_slot_1 icon star_2 star_2 star_1]".
  [[nodiscard]] std::string Row(const std::vector<Engine::Ref<SkillInfoItem>>& row) const {
    std::string out;
    for (const auto& ref : row) {
      const SkillInfoItem* slot = ref.Get();
      out += "[" + slot->backgroundName();
      if (slot->_infoObject.Get()->ActiveSelf()) {
        out += " " + slot->iconName();
        for (const auto& star : slot->stars()) out += " " + star;
      }
      out += "]";
    }
    return out;
  }

  Owner owner;
  GamePausePopup* pause = nullptr;
};

TEST_F(PausePopups, PauseRowsShowTheHeldSkillsWithTheirStars) {
  const int32_t top = Table::Constraints::SKILL_MAX_LEVEL;
  const auto* defender = skill.GetActiveSkillInfo(SkillType::SKILL_ACTIVE_DEFENDER, 2);
  // One level above the top is the awakened row, which has its own icon.
  const auto* lightning = skill.GetActiveSkillInfo(SkillType::SKILL_ACTIVE_LIGHTNING, top + 1);
  const auto* potion = skill.GetPassiveSkillInfo(SkillType::SKILL_PASSIVE_HP_POTION, 1);
  ASSERT_TRUE(defender && lightning && potion);
  const std::string empty = "[level_up_slot_2]";

  // Nothing held yet: the rows stay as the template has them.
  const std::string before = Row(pause->_activeSkills);
  pause->Show();
  EXPECT_EQ(Row(pause->_activeSkills), before);

  struct Case {
    const char* name;
    ObtainedSkills held;
    std::string actives;
  };
  // star_2 is a lit star and star_1 an unlit one, so level 2 reads "star_2 star_2 star_1". An
  // awakened skill shows star_3 in the third place and "-" in the two before it.
  const std::vector<Case> cases{
      {"an awakened active: one awakening star in the third place",
       {{SkillType::SKILL_ACTIVE_LIGHTNING, top + 1}},
       "[awake_skill_card " + lightning->icon + " - - star_3]" + empty + empty + empty + empty},
      {"a level 2 active: two lit stars of three",
       {{SkillType::SKILL_ACTIVE_DEFENDER, 2}},
       "[level_up_slot_1 " + defender->icon + " star_2 star_2 star_1]" + empty + empty + empty + empty},
      {"a level without a row stops the filling",
       {{SkillType::SKILL_ACTIVE_DEFENDER, 9}},
       empty + empty + empty + empty + empty},
  };
  for (const Case& c : cases) {
    owner.held = c.held;
    // Each Show has to rebuild the row from what is held now. The last case proves it: the slot
    // filled by the case before must be empty again.
    pause->Show();
    EXPECT_EQ(Row(pause->_activeSkills), c.actives) << c.name;
  }
  owner.held = {{SkillType::SKILL_PASSIVE_HP_POTION, 1}};
  pause->Show();
  // Keeps the text up to and including the first "]", which is the first slot; the others are not
  // checked here.
  EXPECT_EQ(Row(pause->_passiveSkills).substr(0, Row(pause->_passiveSkills).find(']') + 1),
            "[level_up_slot_1 " + potion->icon + " star_2 star_1 star_1]");
}

TEST_F(PausePopups, EachButtonReportsAndTheSoundIconFlips) {
  pause->Show();
  EXPECT_FALSE(pause->soundMute());
  for (const char* button : {"Resume", "Home", "Sound", "Sound"}) {
    ASSERT_TRUE(driver->Click(std::string(PAUSE) + button)) << button;
    driver->Step();
    // The icon is compared with the popup's own mute state after each flip, and the reports below
    // check that state against the taps.
    if (std::string(button) == "Sound") {
      EXPECT_EQ(pause->_soundImage.Get()->SpriteName(),
                pause->soundMute() ? GamePausePopup::SOUND_MUTE_IMG : GamePausePopup::SOUND_NORMAL_IMG);
    }
  }
  EXPECT_EQ(owner.calls, (std::vector<std::string>{"Resume", "Home", "Sound mute 1", "Sound mute 0"}));
  EXPECT_TRUE(pause->IsShow()) << "the owner decides when the pause goes";
}

// Times count from the opening: lines come 0.1 s apart, the equation follows them, and closing is
// allowed 0.75 s after that, at about 1.05 s. The time scale is 0 throughout, so the reveal runs
// on real time.
TEST_F(PausePopups, TheComboRevealsItsLinesAndClosesOnlyAfterTheEquation) {
  const int32_t top = Table::Constraints::SKILL_MAX_LEVEL;
  auto* combo = manager->LoadUI<SkillComboInfoPopup>("SkillComboInfoPopup", 6);
  ASSERT_NE(combo, nullptr);
  combo->Hide();
  const SkillComboInfoPopup::Rows rows{skill.GetActiveSkillInfo(SkillType::SKILL_ACTIVE_LIGHTNING, 1),
                                       skill.GetPassiveSkillInfoByCombo(SkillType::SKILL_ACTIVE_LIGHTNING),
                                       skill.GetActiveSkillInfo(SkillType::SKILL_ACTIVE_LIGHTNING, top + 1)};
  ASSERT_TRUE(rows.active && rows.passive && rows.awake);
  std::vector<bool> answers;
  combo->Show(rows, [&](bool answer) { answers.push_back(answer); });
  const auto shown = [&](const std::string& part) {
    return driver->Find(std::string(COMBO) + part)->ActiveSelf();
  };
  EXPECT_TRUE(shown("Lines/Line0"));
  EXPECT_FALSE(shown("Lines/Line1")) << "a line each 0.1 s";
  // The text is already in place while the line itself is still hidden.
  EXPECT_EQ(driver->Text(std::string(COMBO) + "Lines/Line1/Title"), Localization::Get(rows.passive->name));
  EXPECT_EQ(driver->Text(std::string(COMBO) + "Lines/Line2/Title"), Localization::Get(rows.awake->name));
  driver->StepSeconds(0.35f);
  EXPECT_TRUE(shown("Circles/Equation"));
  EXPECT_FALSE(driver->Click(std::string(COMBO) + "Close")) << "not before the equation stood 0.75 s";
  // Calling Close directly is held back in the same way as the button.
  combo->Close();
  EXPECT_TRUE(combo->IsShow());
  // 0.35 + 0.55 is 0.9 s, still too early; the next 0.2 s bring it to 1.1 s, just past the limit.
  driver->StepSeconds(0.55f);
  EXPECT_FALSE(driver->Click(std::string(COMBO) + "Close")) << "about 1.05 s from the opening";
  driver->StepSeconds(0.2f);
  EXPECT_TRUE(shown("CloseText"));
  ASSERT_TRUE(driver->Click(std::string(COMBO) + "Close"));
  driver->Step();
  EXPECT_FALSE(combo->IsShow());
  // One answer in total: the refused attempts must not have called the callback.
  EXPECT_EQ(answers, std::vector<bool>{false});
}

}  // namespace
