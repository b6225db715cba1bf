// The battle's popups drawn in a real window with the game's font and texts, at the phone's two
// sizes in Korean and English; skipped without a display. The PNGs land in OSTR_UI_SHOTS when set.
#include <gtest/gtest.h>

#include <functional>

#include "data/Ability.h"
#include "data/Currency.h"
#include "data/Debuff.h"
#include "data/GameMode.h"
#include "data/Revival.h"
#include "data/Skill.h"
#include "data/User.h"
#include "platform/engine/Random.h"
#include "tables/TableConstraints.h"
#include "tests/ui/framework/ShotFixture.h"
#include "ui/battle/BattleAlertPopup.h"
#include "ui/battle/BattleEffectInfoPopup.h"
#include "ui/battle/ControlTutorialPopup.h"
#include "ui/battle/GamePausePopup.h"
#include "ui/battle/LuckyBoxPopup.h"
#include "ui/battle/LuckyBoxResultPopup.h"
#include "ui/battle/RandomGoldPopup.h"
#include "ui/battle/Registration.h"
#include "ui/battle/RevivalPopup.h"

namespace {

using namespace Ostrelvane;
using namespace Ostrelvane::UI;

// Each test loads a popup by name, feeds it fixed data, steps the driver to a chosen moment,
// checks that the labels fit and takes a picture. One Owner stands behind the gold, lucky box,
// result and pause popups; most of its callbacks do nothing, but it passes the lucky box's picks
// on to the result popup. The fixture fills the skill data first and stops the game's clock, so
// the popups move under a paused battle.
class Owner final : public ILuckyBoxPopupUIManager,
                    public ILuckyBoxResultUIManager,
                    public IRandomGoldPopupManager,
                    public IGamePausePopupUIManager {
 public:
  ObtainedSkills GetObtainedSkillInfosLuckyBox() override { return held; }
  void LuckyBoxResult(const std::vector<Engine::Vector2>& positions,
                      const std::vector<LuckyBoxResultInfo>& picks) override {
    // Stays null except in the lucky box test, so elsewhere the picks would simply be dropped.
    if (result != nullptr) result->Show(positions, picks);
  }
  void CompleteLuckyBox() override {}
  void ShowRandomGoldResult(GoldType) override {}
  void OnClickedResumeButton() override {}
  void OnClickedHomeButton() override {}
  void OnClickedSoundButton(bool) override {}
  ObtainedSkills GetObtainedSkillInfos() override { return held; }

  ObtainedSkills held;
  // Borrowed from the UI manager, not owned; it must be set before the box finishes its spin.
  LuckyBoxResultPopup* result = nullptr;
};

class BattlePopupShots : public UiFrameworkTest::ShotTest {
 protected:
  void Register() override { RegisterBattleUIComponents(); }
  void SetUp() override {
    ShotTest::SetUp();
    // A skip inside the base SetUp returns only from that function, so this one has to stop by
    // itself before it touches the driver.
    if (IsSkipped()) return;
    ability.Initialize();
    debuff.Initialize();
    // Takes the ability and debuff data, which are therefore filled first.
    skill.Initialize(ability, debuff);
    const int32_t top = Table::Constraints::SKILL_MAX_LEVEL;
    // Weapon, active and passive skills at mixed levels. Lightning sits one above the top level,
    // the same level the combo test asks for as its last row.
    owner.held = {{SkillType::SKILL_WEAPON_ENERGY_BALL, 2},
                  {SkillType::SKILL_ACTIVE_LIGHTNING, top + 1},
                  {SkillType::SKILL_ACTIVE_DEFENDER, 1},
                  {SkillType::SKILL_PASSIVE_HP_POTION, 2},
                  {SkillType::SKILL_PASSIVE_EXP_POTION, top}};
    // StepSeconds still moves the popups with the scale at 0; the waits in the lucky box test
    // depend on that.
    driver->SetTimeScale(0);
  }

  // Declared before skill, which is initialized from it, so it is destroyed after skill.
  Data::Ability ability;
  Data::Debuff debuff;
  Data::Skill skill;
  Owner owner;
};

TEST_P(BattlePopupShots, GoldCardsWithARowLit) {
  auto* gold = manager->LoadUI<RandomGoldPopup>("RandomGoldPopup", 4);
  ASSERT_NE(gold, nullptr);
  gold->SetManager(&owner);
  // Seeded before Show, since the deal is drawn as the popup opens; seeding later would leave the
  // cards to chance and change the picture from run to run.
  Engine::Random::Seed(3);
  gold->Show();
  // Losers first, so the game runs on with a row of two marks and a winner or two.
  for (size_t i = 0; i < 5; ++i) {
    // Card names carry two digits, so index 0 is Card00.
    driver->Click("Canvas/Canvas4/SafeArea/RandomGoldPopup/Panel/Cards/Card" +
                  std::string(i < 10 ? "0" : "") + std::to_string(i));
    // Long enough for a card to turn and its mark to show before the next tap.
    driver->StepSeconds(0.45f);
  }
  driver->StepSeconds(0.3f);
  ExpectLabelsFit();
  Shoot("gold_cards");
}

TEST_P(BattlePopupShots, LuckyBoxMidSpinAndItsResult) {
  auto* box = manager->LoadUI<LuckyBoxPopup>("LuckyBoxPopup", 4);
  auto* result = manager->LoadUI<LuckyBoxResultPopup>("LuckyBoxResultPopup", 4);
  ASSERT_TRUE(box && result);
  result->Initialize(&skill);
  result->SetManager(&owner);
  // Starts hidden, so that the wait for IsShow further down ends on the box's picks and not at
  // once.
  result->Hide();
  owner.result = result;
  box->Initialize(&skill);
  box->SetManager(&owner);
  for (uint64_t seed = 1;; ++seed) {  // a roll of three picks
    Engine::Random::Seed(seed);
    if (Engine::Random::Range(0, 100) < Table::Constraints::ROULETTE_SKILL_SELECT_5) {
      // The trial draw used up the first number of this seed. Seeding again lets the popup's first
      // draw in Show meet the same number that passed the check.
      Engine::Random::Seed(seed);
      break;
    }
  }
  box->Show();
  // The limit counts steps, sixty to a second, so this gives up after ten seconds. It stops at the
  // first landing to catch the box in mid-spin.
  ASSERT_TRUE(driver->StepUntil([&] { return box->landedCount() >= 1; }, 60 * 10));
  driver->StepSeconds(0.15f);
  ExpectLabelsFit();
  Shoot("lucky_box_spin");
  // Turns true once the box has handed its picks to the owner and the owner has shown them in the
  // result popup.
  ASSERT_TRUE(driver->StepUntil([&] { return result->IsShow(); }, 60 * 10));
  driver->StepSeconds(1.6f);
  ExpectLabelsFit();
  Shoot("lucky_box_result");
}

TEST_P(BattlePopupShots, PauseAndSkillCombo) {
  auto* pause = manager->LoadUI<GamePausePopup>("GamePausePopup", 4);
  ASSERT_NE(pause, nullptr);
  pause->Initialize(&skill);
  pause->SetManager(&owner);
  pause->Show();
  driver->StepSeconds(0.4f);
  ExpectLabelsFit();
  Shoot("pause");
  // Put away so that it does not appear in the combo's picture.
  pause->Hide();

  auto* combo = manager->LoadUI<SkillComboInfoPopup>("SkillComboInfoPopup", 6);
  ASSERT_NE(combo, nullptr);
  const SkillType lightning = SkillType::SKILL_ACTIVE_LIGHTNING;
  // Three rows tell the combo: lightning at level 1, the passive skill it combines with, and
  // lightning one level above the top as the outcome.
  combo->Show(
      SkillComboInfoPopup::Rows{skill.GetActiveSkillInfo(lightning, 1),
                                skill.GetPassiveSkillInfoByCombo(lightning),
                                skill.GetActiveSkillInfo(lightning, Table::Constraints::SKILL_MAX_LEVEL + 1)},
      nullptr);
  driver->StepSeconds(1.2f);
  ExpectLabelsFit();
  Shoot("skill_combo");
}

TEST_P(BattlePopupShots, EffectListAlertAndControlHint) {
  Data::GameMode gameMode;
  gameMode.Initialize();
  auto* list = manager->LoadUI<BattleEffectInfoPopup>("BattleEffectInfoPopup", 4);
  ASSERT_NE(list, nullptr);
  list->Initiailze(&gameMode);
  // Fractions such as 1.05 and whole values such as 6 are mixed so that the picture shows how each
  // kind of number is written in a row.
  list->Show(BattleEffectInfoPopup::BattleEffects{{BattleEffectType::FASTER_ENEMIES, 1.05f},
                                                  {BattleEffectType::CHANGE_ITEM_DROP_RATE, 2},
                                                  {BattleEffectType::POWER_UP_ENEMIES, 1.2f},
                                                  {BattleEffectType::NIGHTSIGHT, 6},
                                                  {BattleEffectType::TWIN_BOSS, 1}},
             nullptr);
  driver->StepSeconds(1.2f);
  ExpectLabelsFit();
  Shoot("effect_list");
  list->Hide();

  // The alert is the one popup here pictured with the game's clock running; the scale goes back to
  // 0 before the hint.
  driver->SetTimeScale(1);
  auto* alert = manager->LoadUI<BattleAlertPopup>("BattleAlert", 2);
  ASSERT_NE(alert, nullptr);
  alert->Show("battle_001");
  driver->StepSeconds(0.25f);  // the label at its peak
  ExpectLabelsFit();
  Shoot("alert_banner");
  alert->Hide();

  driver->SetTimeScale(0);
  // There is no Show call: the hint is pictured in the state LoadUI leaves it in, half a second
  // on.
  auto* hint = manager->LoadUI<ControlTutorialPopup>("ControlTutorialPopup", 6);
  ASSERT_NE(hint, nullptr);
  driver->StepSeconds(0.5f);
  ExpectLabelsFit();
  Shoot("control_hint");
}

TEST_P(BattlePopupShots, RevivalWithARedCost) {
  Data::Currency currency;
  currency.Initialize();
  // Both balances fall short of the costs below, 1 coin against 2 and 40 gems against 100, so
  // neither price can be paid.
  currency.SetCurrency(CurrencyType::RevivalCoin, BigInteger(1));
  currency.SetCurrency(CurrencyType::Gem, BigInteger(40));
  Data::User user;
  auto* revival = manager->LoadUI<RevivalPopup>("RevivalPopup", 3);
  ASSERT_NE(revival, nullptr);
  // Only the currency and the user are passed; this showing has to manage with the other eight
  // left null.
  revival->Initialize(nullptr, nullptr, &currency, nullptr, nullptr, nullptr, &user, nullptr, nullptr,
                      nullptr);
  Data::Revival::RevivalInfo row;
  row.gameMode = GameModeType::Stage;
  row.adRevival = true;
  row.adRevivalDailyCount = 2;
  row.revivalCountPerGame = 2;
  row.costInfos = {{RevivalCostType::RevivalCoin, 2}, {RevivalCostType::Gem, 100}};
  revival->Show(row, nullptr);
  driver->StepSeconds(1.5f);
  ExpectLabelsFit();
  Shoot("revival");
}

// Runs each test above once for every phone setting, with ShotSettingName giving each run its
// name.
INSTANTIATE_TEST_SUITE_P(Popups, BattlePopupShots, ::testing::ValuesIn(UiFrameworkTest::PHONE_SHOT_SETTINGS),
                         UiFrameworkTest::ShotSettingName);

}  // namespace
