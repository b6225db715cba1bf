/*
 * Draws the currency bar, the short currency popup and the reward popup in a real window, once per
 * screen size and language. Each test loads a widget, feeds it fixed data, steps the driver until
 * it has settled, checks that the labels fit and then writes a picture.
 */
#include "tests/ui/framework/PlayerData.h"
#include "tests/ui/framework/ShotFixture.h"
#include "ui/framework/CurrencyGroup.h"
#include "ui/framework/CurrencyInsufficientPopup.h"
#include "ui/framework/LocalizedText.h"
#include "ui/framework/RewardPopup.h"

using namespace Ostrelvane::UI;
using Ostrelvane::BigInteger;
using UiFrameworkTest::ShotTest;

namespace {

// Gives these tests a suite name of their own, which the instantiation at the end needs to attach
// the settings.
class WidgetShots : public ShotTest {};

TEST_P(WidgetShots, CurrencyBarAndTheShortCurrencyPopup) {
  UiFrameworkTest::TestCurrencyBarSource source;
  source.values = {{CurrencyType::Gold, BigInteger("1234567")},
                   {CurrencyType::Gem, 2450},
                   {CurrencyType::Energy, 12},
                   {CurrencyType::Dna, 88}};
  // Sets the clock 2 min 5 s into a recharge, so the energy timer has the same value in each run.
  source.now = source.rechargeStart + std::chrono::seconds(125);
  auto* bar = manager->LoadUI<CurrencyGroup>(CurrencyGroup::PATH_NAME, 3);
  ASSERT_NE(bar, nullptr);
  bar->Initialize(&source, true);
  driver->StepSeconds(0.3f);
  ExpectLabelsFit();
  Shoot("currency_bar");

  auto* popup = manager->LoadUI<CurrencyInsufficientPopup>(CurrencyInsufficientPopup::PATH_NAME,
                                                           CurrencyInsufficientPopup::CANVAS);
  ASSERT_NE(popup, nullptr);
  popup->Set(CurrencyType::Gem, LocalizedText::Get("info_011"),
             FormatText(LocalizedText::Get("info_014"), 150), LocalizedText::Get("info_069"), "icon_gem",
             "slot_normal");
  popup->Show();
  driver->StepSeconds(0.6f);
  // The bar is still up behind the popup, so its labels are checked again as well.
  ExpectLabelsFit();
  Shoot("currency_insufficient");
}

TEST_P(WidgetShots, RewardPopupWithEightRewards) {
  UiFrameworkTest::TableRewardLooks looks;
  auto* popup = manager->LoadUI<RewardPopup>(RewardPopup::PATH_NAME, RewardPopup::CANVAS);
  ASSERT_NE(popup, nullptr);
  popup->Initialize(&looks);
  // Mixes plain amounts, one of them in the millions, with equipment that is looked up by id, so
  // both kinds of row are measured.
  popup->Show(std::vector<RewardData>{{RewardType::REWARD_GOLD, 0, BigInteger("1250000"), "", ""},
                                      {RewardType::REWARD_GEM, 0, 300, "", ""},
                                      {RewardType::REWARD_EXP, 0, 1200, "", ""},
                                      {RewardType::REWARD_DNA, 0, 15, "", ""},
                                      {RewardType::REWARD_WEAPON, 300105, 1, "", ""},
                                      {RewardType::REWARD_ARMOR, 310110, 1, "", ""},
                                      {RewardType::REWARD_AMULET, 320107, 1, "", ""},
                                      {RewardType::REWARD_BOOTS, 350102, 1, "", ""}},
              nullptr);
  driver->StepSeconds(1.2f);
  ExpectLabelsFit();
  Shoot("reward_popup");
}

// Runs each test for six settings, three screen sizes in two languages. The name function gives
// suffixes such as "1280x720_ko", the same ones the picture files carry.
INSTANTIATE_TEST_SUITE_P(Screens, WidgetShots, ::testing::ValuesIn(UiFrameworkTest::SHOT_SETTINGS),
                         UiFrameworkTest::ShotSettingName);

}  // namespace
