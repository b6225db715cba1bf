/*
 * Takes pictures of the title screen and of four system popups laid over it, checking before each
 * shot that the labels fit. The fixture loads the title with a fixed version, message and
 * progress, so the background is the same in both tests. The popups are loaded one after another
 * on the same scene, and each of the first three is hidden before the next is shown.
 */
#include <chrono>

#include "tests/ui/framework/ShotFixture.h"
#include "ui/framework/LocalizedText.h"
#include "ui/title/AgreementPopup.h"
#include "ui/title/Registration.h"
#include "ui/title/SystemPopups.h"
#include "ui/title/Title.h"

using namespace Ostrelvane::UI;
using UiFrameworkTest::ShotTest;

namespace {

class TitleShots : public ShotTest {
 protected:
  void Register() override { RegisterTitleComponents(); }
  void SetUp() override {
    ShotTest::SetUp();
    // A skip raised in the base SetUp returns from that function alone, so it has to be asked for
    // here before manager is used.
    if (IsSkipped()) return;
    title = manager->LoadUI<Title>("Title", 0);
    ASSERT_NE(title, nullptr);
    // No login receiver is passed, as neither test presses a login button.
    title->Initialize(nullptr, "1.4.2");
    title->SetMessage(LocalizedText::Get("system_009"));
    title->SetProgress(45);
  }
  Title* title = nullptr;
};

TEST_P(TitleShots, TitleWithLoginButtonsAndProgress) {
  driver->StepSeconds(0.5f);
  ExpectLabelsFit();
  Shoot("title");
}

TEST_P(TitleShots, SystemPopupsOverTheTitle) {
  // Changes the background for the popup shots: the title stays, without its login buttons.
  title->ShowLoginButton(false);
  auto* agreement = manager->LoadUI<AgreementPopup>("AgreementPopup", 2);
  ASSERT_NE(agreement, nullptr);
  agreement->Show();
  // Set from code, with no press, so the shot shows the terms toggle switched on.
  agreement->_termsToggle->SetIsOn(true);
  driver->StepSeconds(0.6f);
  ExpectLabelsFit();
  Shoot("agreement");
  agreement->Hide();

  auto* update = manager->LoadUI<VersionUpdatePopup>("VersionUpdatePopup", 2);
  ASSERT_NE(update, nullptr);
  // The first argument picks the forced form of the prompt.
  update->Show(true, nullptr);
  driver->StepSeconds(0.6f);
  ExpectLabelsFit();
  Shoot("version_update_forced");
  update->Hide();

  auto* maintenance = manager->LoadUI<MaintenancePopup>("MaintenancePopup", 1);
  ASSERT_NE(maintenance, nullptr);
  maintenance->Show(LocalizedText::Get("system_012"), LocalizedText::Get("system_003"),
                    LocalizedText::Get("info_080"), "", nullptr);
  driver->StepSeconds(0.6f);
  ExpectLabelsFit();
  Shoot("maintenance");
  maintenance->Hide();

  auto* device = manager->LoadUI<CheckDevicePopup>("CheckDevicePopup", 7);
  ASSERT_NE(device, nullptr);
  using namespace std::chrono_literals;
  // A fixed moment, 2026-01-01 at 13:05:00, keeps the text in the picture the same from run to
  // run.
  device->Initialize(std::chrono::system_clock::time_point{} + 1767225600s + 13h + 5min);
  device->Show(nullptr);
  driver->StepSeconds(0.6f);
  ExpectLabelsFit();
  Shoot("check_device");
}

INSTANTIATE_TEST_SUITE_P(Screens, TitleShots, ::testing::ValuesIn(UiFrameworkTest::SHOT_SETTINGS),
                         UiFrameworkTest::ShotSettingName);

}  // namespace
