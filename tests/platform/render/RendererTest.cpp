/*
 * Checks the renderer first without a window, where drawing is dropped but measuring works, and
 * then on a real display, where screenshots are read back pixel by pixel. The display tests write
 * any sprites of their own into the temporary asset folder, start the render system, build a small
 * scene and take a shot, which itself steps one frame. With a default camera 72 pixels make a
 * world unit and the origin is at (640, 360), from which the sampled points are worked out. Solid
 * colours and small tolerances keep the comparisons independent of art.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Driver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/DemoScene.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteList.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextureCache.h"
#include "tests/common/CountingAllocator.h"
#include "tests/common/TempDir.h"
#include "tests/platform/render/OnDisplay.h"

using namespace Engine;
using Render::Renderer;

namespace {

// No window is opened with these settings, so the tests using them need no display.
Render::RenderSettings Headless() {
  Render::RenderSettings s;
  s.headless = true;
  s.assetsDir = TestCommon::AssetsDir();
  return s;
}

TEST(HeadlessRenderer, DropsUiCallsAndRefusesScreenshots) {
  Driver d;
  Render::RenderSystem render(Headless());
  ASSERT_TRUE(render.Install(d.World()));
  Renderer& r = Renderer::Get();
  EXPECT_EQ(&r, render.GetRenderer());
  EXPECT_TRUE(r.IsHeadless());
  EXPECT_EQ(r.ScreenSize(), d.ScreenSize());
  r.Ui().FillRect({0, 0, 10, 10}, Color::White());
  r.Ui().Text("hello", {0, 0, 100, 20}, 16, Color::White());
  // The calls are accepted and leave nothing behind, so code that draws UI needs no check for
  // headless mode.
  EXPECT_TRUE(r.Ui().Commands().empty());
  // An optional tells a callback that never came from one that reported failure.
  std::optional<bool> shot;
  std::string why;
  r.RequestScreenshot("/tmp/never-written.png", [&](bool ok, const std::string& e) {
    shot = ok;
    why = e;
  });
  Render::BuildDemoScene();
  // The request is answered while frames run, so the world has to step before the result is read.
  d.Step(2);
  ASSERT_TRUE(shot.has_value());
  EXPECT_FALSE(*shot);
  EXPECT_NE(why.find("no window"), std::string::npos);
  EXPECT_GT(r.MeasureText("안녕하세요", 24).x, r.MeasureText("안녕", 24).x) << "measures need no window";
}

// Numbers first shown deep in a battle: the cache's room is made with the renderer, and past its
// budget the dropped layouts' room serves the new ones.
TEST(HeadlessRenderer, LaysOutNewTextsWithoutAllocatingAndAlikePastTheCachesBudget) {
  Driver d;
  Render::RenderSystem render(Headless());
  ASSERT_TRUE(render.Install(d.World()));
  Renderer& r = Renderer::Get();
  (void)r.MeasureText("0123456789", 64);  // the digits' glyphs, which the font keeps
  std::vector<std::string> texts;
  texts.reserve(3000);
  // From 100000 to 210963: all different and all six digits long, so every text needs a layout of
  // its own.
  for (int32_t i = 0; i < 3000; ++i) texts.push_back(std::to_string(100000 + 37 * i));
  std::vector<Vector2> first;
  // Room for the results is made before counting starts, or push_back itself would allocate.
  first.reserve(texts.size());
  const int64_t before = TestCommon::allocations.load();
  for (const std::string& t : texts) first.push_back(r.MeasureText(t, 64));
  EXPECT_EQ(TestCommon::allocations.load() - before, 0) << "3,000 new texts, over the cache's 2,048";
  // At least 952 of the 3,000 layouts cannot still be in the cache, so many are made again here
  // and must match exactly.
  for (size_t i = 0; i < texts.size(); ++i) {
    Vector2 again = r.MeasureText(texts[i], 64);
    EXPECT_EQ(again.x, first[i].x) << texts[i];
    EXPECT_EQ(again.y, first[i].y) << texts[i];
  }
  // The layout being reused last held a single line, so it has to take on a second one properly.
  EXPECT_GT(r.MeasureText("10\n10", 64).y, r.MeasureText("10", 64).y) << "two lines into a recycled layout";
  EXPECT_GT(first[0].x, r.MeasureText("1000", 64).x);
}

using RenderTests::OnDisplay;

TEST_F(OnDisplay, DemoSceneDrawsWorldTextAndUi) {
  if (!Start(TestCommon::AssetsDir())) return;
  Render::BuildDemoScene();
  d.Step(2);
  SDL_Surface* s = Shot("render_demo");
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->w, 1280);
  ASSERT_EQ(s->h, 720);
  Render::Camera* cam = Render::Camera::Main();
  ASSERT_NE(cam, nullptr);
  // The bottom right corner, which the scene leaves empty.
  EXPECT_LT(Distance(Pixel(s, 1279, 719), cam->BackgroundColor()), 0.02f) << "background";

  // A rare enemy (blue) at world (-0.2, 1): left of its centre, clear of its label.
  Vector2 enemy = cam->WorldToScreenPoint({-0.2f, 1.0f});
  // Moved 24 pixels left and 12 down from the enemy's centre to miss the label drawn over it.
  EXPECT_LT(Distance(Pixel(s, static_cast<int>(enemy.x) - 24, static_cast<int>(enemy.y) + 12),
                     Render::SpriteList::GradeColor(2)),
            0.1f);
  // The UI panel is drawn over the world in its light panel colour.
  EXPECT_LT(Distance(Pixel(s, 150, 245), Render::SpriteList::CategoryColor(Render::SpriteCategory::Panel)),
            0.12f);

  // Each line of text leaves many pixels of its own colour in its row.
  struct Line {
    float y;
    Color c;
  };
  for (Line l : {Line{2.0f, Color::White()}, Line{0.8f, {0.98f, 0.78f, 0.14f, 1}},
                 Line{-0.4f, {0.49f, 1.0f, 0.54f, 1}}, Line{-1.6f, {0.36f, 0.64f, 0.9f, 1}}}) {
    Vector2 at = cam->WorldToScreenPoint({3.2f, l.y});
    // A band 48 pixels high, centred on the text's row and running from its left end to the
    // frame's right edge.
    SDL_Rect row{static_cast<int>(at.x), static_cast<int>(at.y) - 24, 1280 - static_cast<int>(at.x), 48};
    // The shapes of the letters are not assumed; the colour check tells the lines apart.
    EXPECT_GT(CountNear(s, row, l.c, 0.08f), 150) << "text at y " << l.y;
  }
}

TEST_F(OnDisplay, AFrameWithoutACameraIsTheSettingsBackground) {
  // Close to black but not equal: blue differs by 0.08, so the 0.01 tolerance below still tells
  // this colour from a frame cleared to black.
  const Color background{0.04f, 0.05f, 0.08f, 1};
  if (!Start(TestCommon::AssetsDir(), background)) return;
  d.Step();
  SDL_Surface* s = Shot("render_no_camera");
  ASSERT_NE(s, nullptr);
  EXPECT_LT(Distance(Pixel(s, 640, 360), background), 0.01f);
}

TEST_F(OnDisplay, DrawOrderPngOverridesAndClipping) {
  // Written before Start, so the sprites are in place when the renderer first looks for them.
  WriteSolidPng(assets / "sprites" / "probe_magenta.png", 0xffff00ff);
  WriteSolidPng(assets / "sprites" / "probe_cyan.png", 0xff00ffff);
  if (!Start(assets.Path())) return;
  GameObject* cam = GameObject::Create("Camera");
  cam->AddComponent<Render::Camera>()->SetBackgroundColor(Color::Black());
  // Two units wide, magenta covers x from 568 to 712 and cyan from 640 to 784, which leaves an
  // overlap of 72 pixels. Magenta is made first but has the higher order, so order of creation
  // alone would put cyan in front.
  GameObject* magenta = MakeSprite("probe_magenta", {0, 0}, 2, 5);
  MakeSprite("probe_cyan", {1, 0}, 2, 0);
  Renderer& r = Renderer::Get();
  r.Ui().PushClip({0, 0, 100, 100});
  // The rectangle is twice the clip's size each way, so (150, 150) would be yellow if the clip
  // were ignored.
  r.Ui().FillRect({0, 0, 200, 200}, {1, 1, 0, 1});
  r.Ui().PopClip();
  SDL_Surface* s = Shot("render_order_a");
  ASSERT_NE(s, nullptr);
  // 72 pixels a unit: the overlap is around x = 640 + 36, cyan alone around 640 + 108.
  EXPECT_LT(Distance(Pixel(s, 676, 360), {1, 0, 1, 1}), 0.02f) << "order 5 is in front of order 0";
  EXPECT_LT(Distance(Pixel(s, 748, 360), {0, 1, 1, 1}), 0.02f);
  EXPECT_LT(Distance(Pixel(s, 50, 50), {1, 1, 0, 1}), 0.02f) << "inside the clip";
  EXPECT_LT(Distance(Pixel(s, 150, 150), Color::Black()), 0.02f) << "outside the clip";
  EXPECT_TRUE(r.Ui().Commands().empty()) << "the list empties each frame";

  // Only the order changes between the shots; the UI calls are not repeated, so the yellow must be
  // gone from the second one.
  magenta->GetComponent<Render::SpriteRenderer>()->SetSortingOrder(-1);
  s = Shot("render_order_b");
  ASSERT_NE(s, nullptr);
  EXPECT_LT(Distance(Pixel(s, 676, 360), {0, 1, 1, 1}), 0.02f) << "now cyan is in front";
  EXPECT_LT(Distance(Pixel(s, 50, 50), Color::Black()), 0.02f) << "nothing submitted this frame";
}

TEST_F(OnDisplay, BrokenPngIsLoggedOnceAndRetriedLater) {
  std::ofstream(assets / "sprites" / "probe_broken.png", std::ios::binary) << "not a png at all";
  if (!Start(assets.Path())) return;
  // Capturing starts before the sprite exists, so the first failed load is counted.
  LogCapture log;
  GameObject::Create("Camera")->AddComponent<Render::Camera>();
  MakeSprite("probe_broken", {0, 0}, 2, 0);
  d.Step(5);
  SDL_Surface* s = Shot("render_broken");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(log.Count("probe_broken.png"), 1) << "logged once, not every frame";
  EXPECT_GT(Distance(Pixel(s, 640, 380), {1, 1, 0, 1}), 0.2f) << "the placeholder stands in";

  // The same path now holds a valid yellow image, the colour the placeholder was shown not to
  // have.
  WriteSolidPng(assets / "sprites" / "probe_broken.png", 0xffffff00);
  d.Step(30);  // half a second: not yet tried again
  s = Shot("render_broken_wait");
  EXPECT_GT(Distance(Pixel(s, 640, 380), {1, 1, 0, 1}), 0.2f);
  // Added to the half second already waited, this takes the clock past the retry time.
  d.StepSeconds(static_cast<float>(Render::TextureCache::RETRY_SECONDS));
  s = Shot("render_fixed");
  ASSERT_NE(s, nullptr);
  EXPECT_LT(Distance(Pixel(s, 640, 380), {1, 1, 0, 1}), 0.02f)
      << "the repaired file is used without a restart";
  // Still one: loading the repaired file adds no line, and the waiting frames added none.
  EXPECT_EQ(log.Count("probe_broken.png"), 1);
}

}  // namespace

TEST_F(OnDisplay, AdditiveSpritesRestAtBlackAndFlashTowardWhite) {
  // 0x40, 0x40 and 0x80 of 255 are about 0.25, 0.25 and 0.5, the base of the sums below.
  WriteSolidPng(assets / "sprites" / "probe_grey.png", 0xff404080);
  if (!Start(assets.Path())) return;
  GameObject* cam = GameObject::Create("Camera");
  cam->AddComponent<Render::Camera>()->SetBackgroundColor(Color::Black());
  // Left to right: multiplied by black, added black, added half grey, added white.
  const Color colours[] = {Color::Black(), Color::Black(), {0.5f, 0.5f, 0.5f, 1}, Color::White()};
  for (int i = 0; i < 4; ++i) {
    // Centres at x = -4.5, -1.5, 1.5 and 4.5 with a width of 2 leave a gap of one unit between
    // neighbours.
    auto* sr = MakeSprite("probe_grey", {-4.5f + 3.0f * static_cast<float>(i), 0}, 2, 0)
                   ->GetComponent<Render::SpriteRenderer>();
    // The first sprite stays in the normal mode, so it and the second have the same black colour
    // and differ only in how it is applied.
    sr->SetAdditive(i > 0);
    sr->SetColor(colours[i]);
  }
  SDL_Surface* s = Shot("render_additive");
  ASSERT_NE(s, nullptr);
  // 72 pixels a unit, centred at x = 640.
  auto at = [&](int i) {
    return Pixel(s, 640 + static_cast<int>((-4.5f + 3.0f * static_cast<float>(i)) * 72), 360);
  };
  EXPECT_LT(Distance(at(0), Color::Black()), 0.02f) << "multiplied, black hides it";
  EXPECT_LT(Distance(at(1), {0.25f, 0.25f, 0.5f, 1}), 0.02f) << "added, black leaves it as it is";
  // 0.25 + 0.5 is 0.75, and blue's 0.5 + 0.5 reaches 1. With white each sum passes 1 and stops
  // there.
  EXPECT_LT(Distance(at(2), {0.75f, 0.75f, 1, 1}), 0.02f) << "half grey added";
  EXPECT_LT(Distance(at(3), Color::White()), 0.02f) << "white flashes it white";
  // World x = -3 is the middle of the gap between the first two sprites, half a unit from either.
  EXPECT_LT(Distance(Pixel(s, 640 + static_cast<int>(-3 * 72), 360), Color::Black()), 0.02f)
      << "nothing added around the shape";
}
