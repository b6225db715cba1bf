#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "tests/ui/framework/Fixture.h"
#include "tests/ui/framework/ShotFixture.h"
#include "ui/framework/ButtonActionPopup.h"
#include "ui/framework/Loading.h"
#include "ui/framework/MessagePopup.h"

using namespace Ostrelvane::UI;
using Engine::Color;

namespace {

// The shared dialogs drawn in a real window (under xvfb-run -a -s "-screen 0 1280x720x24"); skipped
// without a display. The PNGs land in OSTR_UI_SHOTS when set, else in a temporary folder.
class ScreenshotTest : public ::testing::TestWithParam<Engine::Vector2> {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display: run under xvfb-run";
    driver = UiFrameworkTest::MakeShotDriver(GetParam(), &RegisterComponents);
    std::string error;
    render = UiFrameworkTest::OpenShotWindow(*driver, GetParam(), BACKGROUND, error);
    if (render == nullptr) GTEST_SKIP() << "no window: " << error;
  }
  void TearDown() override {
    if (shot != nullptr) SDL_FreeSurface(shot);
    render.reset();
    driver.reset();
  }
  bool Shoot(const std::string& name) {
    const auto path = UiFrameworkTest::WriteShot(*driver, name, temp.Path());
    if (!path) return false;
    SDL_Surface* loaded = IMG_Load(path->string().c_str());
    if (loaded == nullptr) return false;
    shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return shot != nullptr;
  }
  // The pixel at canvas units from the screen centre (x right, y up) or from a corner.
  [[nodiscard]] Color At(float x, float y) const {
    int px = static_cast<int>(std::lround(static_cast<float>(shot->w) / 2 + x * scale));
    int py = static_cast<int>(std::lround(static_cast<float>(shot->h) / 2 - y * scale));
    auto p = static_cast<const uint32_t*>(shot->pixels)[py * (shot->pitch / 4) + px];
    return {((p >> 16) & 0xff) / 255.0f, ((p >> 8) & 0xff) / 255.0f, (p & 0xff) / 255.0f, 1};
  }
  static float Distance(Color a, Color b) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
  }
  static Color Dim(Color c, float by) { return {c.r * (1 - by), c.g * (1 - by), c.b * (1 - by), 1}; }
  static Color Over(Color top, float alpha, Color under) {
    return {top.r * alpha + under.r * (1 - alpha), top.g * alpha + under.g * (1 - alpha),
            top.b * alpha + under.b * (1 - alpha), 1};
  }

  static constexpr Color BACKGROUND{0.6f, 0.62f, 0.66f, 1};
  static constexpr Color PANEL{0.93f, 0.94f, 0.96f, 1};
  static constexpr Color BUTTON{0.22f, 0.46f, 0.82f, 1};
  static constexpr Color CLOSE{0.55f, 0.58f, 0.64f, 1};
  static constexpr float DIALOG_BLOCK = 0.6f, LOADING_BLOCK = 0.45f;
  TestCommon::TempDir temp;
  std::unique_ptr<Engine::Driver> driver;
  std::unique_ptr<Render::RenderSystem> render;
  SDL_Surface* shot = nullptr;
  float scale = 1;
};

TEST_P(ScreenshotTest, ConfirmDialogOverAToastWithTheLoadingIndicator) {
  MessagePopup::ShowMessage("Saved to the cloud");
  auto* dialog = Manager::Instance()->LoadUI<ButtonActionPopup>("ButtonActionPopup", 3);
  ASSERT_NE(dialog, nullptr);
  dialog->Show("Leave the battle?", "Progress in this stage will be lost.", "Leave", "Stay", nullptr);
  Loading::Show();
  driver->StepSeconds(1);
  scale = Manager::Instance()->GetCanvas(3)->ScaleFactor();
  std::string name = "ui_dialogs_" + std::to_string(static_cast<int>(GetParam().x)) + "x" +
                     std::to_string(static_cast<int>(GetParam().y));
  ASSERT_TRUE(Shoot(name));
  ASSERT_EQ(shot->w, static_cast<int>(GetParam().x));

  const float both = 1 - (1 - DIALOG_BLOCK) * (1 - LOADING_BLOCK);
  EXPECT_LT(Distance(At(-shot->w / (2 * scale) + 4, 0), Dim(BACKGROUND, both)), 0.03f) << "dimmed twice";
  // The panel (720x420 at the centre), its buttons anchored to its bottom and its close button to
  // its top-right corner, all under the loading indicator's backdrop.
  EXPECT_LT(Distance(At(-330, 0), Dim(PANEL, LOADING_BLOCK)), 0.03f);
  EXPECT_LT(Distance(At(140 + 100, -210 + 36 + 36), Dim(BUTTON, LOADING_BLOCK)), 0.03f) << "Leave, right";
  EXPECT_GT(Distance(At(-140 - 100, -210 + 36 + 36), Dim(BUTTON, LOADING_BLOCK)), 0.1f) << "Stay is grey";
  EXPECT_LT(Distance(At(360 - 16 - 28, 210 - 16 - 28 - 20), Dim(CLOSE, LOADING_BLOCK)), 0.03f)
      << "close button";
  // The loading indicator's panel at the centre, over the dialog.
  EXPECT_LT(Distance(At(-150, 0), Over({0.08f, 0.09f, 0.12f, 1}, 0.9f, Dim(PANEL, LOADING_BLOCK))), 0.03f);
  // The toast, half risen, beside the panel and under both backdrops: darker than the background
  // there.
  float toastY = -shot->h / (2 * scale) + 400 + 50;
  Color toast = At(-372, toastY), beside = At(-420, toastY);
  EXPECT_LT(Distance(beside, Dim(BACKGROUND, both)), 0.03f);
  EXPECT_LT(toast.r, beside.r - 0.05f) << "the toast line is there, beneath the dialog's backdrop";
}

INSTANTIATE_TEST_SUITE_P(TwoScreens, ScreenshotTest,
                         ::testing::Values(Engine::Vector2{1280, 720}, Engine::Vector2{1024, 768}));

}  // namespace
