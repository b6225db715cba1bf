/*
 * Takes screenshots of the title, the agreement popup and the lobby while the whole game runs on
 * the embedded backend. GameFixture builds the game, ChainShots adds a render system to its world,
 * and each test steps the driver to a screen before calling Shoot. The suite's parameter supplies
 * the window size and the language.
 */
#include <string>

#include "data/User.h"
#include "platform/render/Camera.h"
#include "tests/app/AppFixture.h"
#include "tests/ui/framework/ShotFixture.h"

using namespace AppTest;
using UiFrameworkTest::ShotSetting;

namespace {

// The title, the agreement and the lobby as the start-up reaches them, drawn in a real window
// (under xvfb-run) in each size and language; skipped without a display.
class ChainShots : public GameFixture, public ::testing::WithParamInterface<ShotSetting> {
 protected:
  void SetUp() override {
    // Skipping returns before the game is built; TearDown still runs and finds null pointers,
    // which its resets accept.
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display: run under xvfb-run";
    GameFixture::SetUp();
    render = std::make_unique<Render::RenderSystem>(UiFrameworkTest::ShotWindowSettings(GetParam().screen));
    // Needs the driver's world, so it can only follow GameFixture::SetUp.
    if (!render->Install(driver->World())) GTEST_SKIP() << "no window: " << render->Error();
  }
  void TearDown() override {
    // The renderer goes first, while the world it was installed in still exists.
    render.reset();
    GameFixture::TearDown();
  }
  // GameFixture::SetUp calls this when it creates the device, so the language is fixed before any
  // scene starts.
  [[nodiscard]] std::string Language() const override {
    return std::string(GetParam().language) == "ko" ? "ko-KR" : "en-US";
  }
  [[nodiscard]] Engine::Vector2 ScreenSize() const override { return GetParam().screen; }
  void Shoot(const std::string& scene) {
    const std::string name = scene + "_" + UiFrameworkTest::ShotSettingName({GetParam(), 0});
    const auto path = UiFrameworkTest::WriteShot(*driver, name, temp.Path());
    EXPECT_TRUE(path && std::filesystem::exists(*path)) << name;
  }

  std::unique_ptr<Render::RenderSystem> render;
  TestCommon::TempDir temp;
};

TEST_P(ChainShots, TitleAndAgreementThroughTheChain) {
  StartIn("Title");
  const std::string guest = std::string(TITLE) + "Buttons/GuestButton";
  ASSERT_TRUE(Until([&] { return Shown(guest); }));
  driver->StepSeconds(0.3f);
  Shoot("chain_title");

  // The backend's sign-up answers success, as its handler will: the account has no nickname yet.
  Network()->server()->Route(ServiceType::CustomSignUp,
                             [](auto&, const auto&, const Ostrelvane::Network::ResponseCallback& answer) {
                               auto ok = std::make_shared<Ostrelvane::Network::ResponseCustomSignUp>();
                               ok->success = true;
                               answer(ok);
                             });
  // Clicked only once the route is in place, so that the sign-up gets the answer above.
  ASSERT_TRUE(driver->Click(guest));
  const std::string agreement = "Canvas/Canvas2/SafeArea/AgreementPopup";
  ASSERT_TRUE(Until([&] { return Shown(agreement); }));
  driver->StepSeconds(0.6f);
  Shoot("chain_agreement");
}

TEST_P(ChainShots, LobbyOfADevelopmentRun) {
  StartIn("Lobby");
  // Network() returns null when there is no manager, and the next line dereferences it.
  ASSERT_NE(Network(), nullptr);
  Network()->data().user().SetNickName("Wanderer");
  driver->StepSeconds(1.3f);
  Shoot("lobby");
}

INSTANTIATE_TEST_SUITE_P(Screens, ChainShots, ::testing::ValuesIn(UiFrameworkTest::SHOT_SETTINGS),
                         UiFrameworkTest::ShotSettingName);

}  // namespace
