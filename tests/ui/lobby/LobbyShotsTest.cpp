#include <cstdlib>
#include <string>

#include "tests/ui/framework/ShotFixture.h"
#include "tests/ui/lobby/LobbyFixture.h"

using namespace LobbyTest;
using UiFrameworkTest::ShotSetting;

namespace {

// The lobby drawn in a real window (under xvfb-run) after a new player's road through the title
// and the first battle: the main screen, the stage picker, a toast and the shortage popup, each
// size and language. Every shown label must fit its box. Skipped without a display.
class LobbyShots : public UiFrameworkTest::WindowShots<LobbyFixture> {};

TEST_P(LobbyShots, MainScreenPickerToastAndShortage) {
  StartAsNewPlayer();
  driver->StepSeconds(0.5f);
  ExpectLabelsFit();
  Shoot("lobby_main");

  ASSERT_TRUE(Tap(std::string(MAIN) + "StageSelect"));
  driver->StepSeconds(0.6f);
  ExpectLabelsFit();
  Shoot("lobby_stage_picker");
  Lobby()->StagePicker()->Hide();

  ASSERT_TRUE(Tap(std::string(MENU) + "Shop"));
  driver->StepSeconds(0.4f);
  ExpectLabelsFit();
  Shoot("lobby_toast");

  Stage().SetBestChapter(5);
  Lobby()->MenuBar()->UpdateUnlock();
  SetAmount(CurrencyType::Gem, 150);
  Network()->data().user().SetEnergeRechargeRemainCount(Ostrelvane::Data::EnergyRechargeType::Gem, 1);
  Lobby()->NotEnoughCurrency(CurrencyType::Gem);
  driver->StepSeconds(0.6f);
  ExpectLabelsFit();
  Shoot("lobby_shortage");
}

INSTANTIATE_TEST_SUITE_P(Screens, LobbyShots, ::testing::ValuesIn(UiFrameworkTest::SHOT_SETTINGS),
                         UiFrameworkTest::ShotSettingName);

}  // namespace
