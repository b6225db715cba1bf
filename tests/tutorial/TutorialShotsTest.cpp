// The overlay drawn in a real window over the lobby: a dialog, then the hole and the finger over
// the patrol button. Every shown label must fit its box. Skipped without a display.
#include <string>

#include "tests/ui/framework/ShotFixture.h"
#include "tests/ui/lobby/LobbyFixture.h"
#include "tutorial/TutorialManager.h"

namespace {

class TutorialShots : public UiFrameworkTest::WindowShots<LobbyTest::LobbyFixture> {};

TEST_P(TutorialShots, DialogThenHighlightWithItsFinger) {
  LinkConfigFiles();  // the authored tutorials, seen through the test's assets folder
  ASSERT_NO_FATAL_FAILURE(StartLobby());
  auto* tutorials = Lobby()->Tutorials();
  ASSERT_NE(tutorials, nullptr);
  tutorials->Start(1400);
  driver->StepSeconds(0.8f);
  ExpectLabelsFit();
  Shoot("tutorial_dialog");

  ASSERT_TRUE(driver->Click("Canvas/Canvas6/SafeArea/Tutorial/Dialog/Touch"));
  driver->StepSeconds(0.5f);
  ASSERT_TRUE(Shown("Canvas/Canvas6/SafeArea/Tutorial/Arrow"));
  ExpectLabelsFit();
  Shoot("tutorial_highlight");
  tutorials->Stop();
}

INSTANTIATE_TEST_SUITE_P(Screens, TutorialShots, ::testing::ValuesIn(UiFrameworkTest::PHONE_SHOT_SETTINGS),
                         UiFrameworkTest::ShotSettingName);

}  // namespace
