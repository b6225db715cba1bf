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
class LobbyShots : public LobbyFixture, public ::testing::WithParamInterface<ShotSetting> {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display: run under xvfb-run";
    LobbyFixture::SetUp();
    std::string error;
    render = UiFrameworkTest::OpenShotWindow(*driver, GetParam().screen, {0.07f, 0.09f, 0.13f, 1}, error);
    if (render == nullptr) GTEST_SKIP() << "no window: " << error;
  }
  void TearDown() override {
    render.reset();
    LobbyFixture::TearDown();
  }
  [[nodiscard]] std::string Language() const override {
    return std::string(GetParam().language) == "ko" ? "ko-KR" : "en-US";
  }
  [[nodiscard]] Engine::Vector2 ScreenSize() const override { return GetParam().screen; }
  void Shoot(const std::string& scene) {
    const std::string name = scene + "_" + UiFrameworkTest::ShotSettingName({GetParam(), 0});
    const auto path = UiFrameworkTest::WriteShot(*driver, name, dir.Path() / "shots");
    EXPECT_TRUE(path && std::filesystem::exists(*path)) << name;
  }
  static void ExpectLabelsFit() { UiFrameworkTest::ExpectShownLabelsFit(); }
  std::unique_ptr<Render::RenderSystem> render;
};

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
  Network()->user().SetEnergeRechargeRemainCount(Ostrelvane::Data::EnergyRechargeType::Gem, 1);
  Lobby()->NotEnoughCurrency(CurrencyType::Gem);
  driver->StepSeconds(0.6f);
  ExpectLabelsFit();
  Shoot("lobby_shortage");
}

INSTANTIATE_TEST_SUITE_P(Screens, LobbyShots, ::testing::ValuesIn(UiFrameworkTest::SHOT_SETTINGS),
                         UiFrameworkTest::ShotSettingName);

}  // namespace
