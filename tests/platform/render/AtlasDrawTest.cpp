// Sprites drawn from the packed art: their own rectangle of the page, 9-slice borders kept at
// their size, and a damaged page falling back to placeholders.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "tests/platform/render/OnDisplay.h"

namespace {

using namespace RenderTests;

// A page decoded ahead, as the menus' pages are.
constexpr const char* INDEX =
    R"({"version": 1, "pages": [{"file": "art_0.png", "width": 32, "height": 16, "preload": true}],
  "sprites": {"probe_sliced": {"page": 0, "rect": [0, 0, 16, 16], "scale": 1, "slice": [4, 4, 4, 4]},
              "probe_plain": {"page": 0, "rect": [16, 0, 16, 16], "scale": 1}}})";

// Each test writes its art files first and then calls Start with the index's path. When Start
// returns false the test ends there without checking pixels.
class AtlasOnDisplay : public OnDisplay {
 protected:
  // The page: a 16-pixel square with a red 4-pixel border round green, beside a blue square.
  void WritePage() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    // The order matters: red covers the whole page, then green and blue are painted over it, and
    // what stays red is the border.
    SDL_FillRect(s, nullptr, 0xffff0000);
    SDL_Rect inside{4, 4, 8, 8}, plain{16, 0, 16, 16};
    SDL_FillRect(s, &inside, 0xff00ff00);
    SDL_FillRect(s, &plain, 0xff0000ff);
    ASSERT_EQ(IMG_SavePNG(s, (assets.Path() / "art_0.png").c_str()), 0);
    SDL_FreeSurface(s);
  }
  void Scene() {
    Engine::GameObject::Create("Camera")->AddComponent<Render::Camera>();
    MakeSprite("probe_sliced", {0, 0}, 3, 0);  // 216 pixels square round the centre
    // At 72 pixels a unit, x = -5 lands 360 pixels left of the centre, at 280, and the sprite
    // covers 244 to 316.
    MakeSprite("probe_plain", {-5, 0}, 1, 0);
  }
};

// The sliced sprite spans 532 to 748 across and 252 to 468 down, so the pixels at 534 and 254 lie
// two pixels inside its 4-pixel border. Stretched with the sprite, the border would be 54 pixels
// wide and reach 586, which is why 560 must already be green.
TEST_F(AtlasOnDisplay, DrawsItsRectangleAndKeepsSliceBordersAtTheirSize) {
  WritePage();
  std::ofstream(assets.Path() / "art.json") << INDEX;
  if (!Start(assets.Path(), Color::Black(), assets.Path() / "art.json")) return;
  Scene();
  SDL_Surface* s = Shot("atlas_draw");
  ASSERT_NE(s, nullptr);
  EXPECT_LT(Distance(Pixel(s, 280, 360), {0, 0, 1, 1}), 0.05f) << "its own rectangle, not the page";
  EXPECT_LT(Distance(Pixel(s, 534, 360), {1, 0, 0, 1}), 0.05f) << "the border";
  EXPECT_LT(Distance(Pixel(s, 560, 360), {0, 1, 0, 1}), 0.05f) << "a stretched border would reach past here";
  EXPECT_LT(Distance(Pixel(s, 640, 360), {0, 1, 0, 1}), 0.05f);
  EXPECT_LT(Distance(Pixel(s, 640, 254), {1, 0, 0, 1}), 0.05f) << "the top border";
}

// An icon in a wide box: fitted and centred when the image asks, stretched over the box else.
TEST_F(AtlasOnDisplay, AUiSpriteKeepsItsAspectWhenAsked) {
  WritePage();
  std::ofstream(assets.Path() / "art.json") << INDEX;
  if (!Start(assets.Path(), Color::Black(), assets.Path() / "art.json")) return;
  // The checks beside the fitted square compare with black, so the background is set and not left
  // to the default.
  Engine::GameObject::Create("Camera")->AddComponent<Render::Camera>()->SetBackgroundColor(Color::Black());
  Renderer& r = Renderer::Get();
  // The last argument asks for the aspect to be kept. A square in a 200 x 100 box becomes 100 x
  // 100 and covers x from 150 to 250, so 140 and 260 show background.
  r.Ui().Sprite("probe_plain", {100, 100, 200, 100}, Color::White(), Render::FillMethod::None, 1, true);
  r.Ui().Sprite("probe_plain", {100, 300, 200, 100});
  SDL_Surface* s = Shot("atlas_aspect");
  ASSERT_NE(s, nullptr);
  EXPECT_LT(Distance(Pixel(s, 200, 150), {0, 0, 1, 1}), 0.05f) << "the fitted square's centre";
  EXPECT_LT(Distance(Pixel(s, 140, 150), Color::Black()), 0.05f) << "left of a 100-pixel square";
  EXPECT_LT(Distance(Pixel(s, 260, 150), Color::Black()), 0.05f) << "right of it";
  EXPECT_LT(Distance(Pixel(s, 140, 350), {0, 0, 1, 1}), 0.05f) << "stretched over the whole box";
}

TEST_F(AtlasOnDisplay, DamagedPageOrIndexFallsBackToPlaceholders) {
  std::ofstream(assets.Path() / "art_0.png", std::ios::binary) << "not a png";
  std::ofstream(assets.Path() / "art.json") << INDEX;
  // Capture starts before Start, because the page is marked for decoding ahead and its message may
  // come that early.
  Engine::LogCapture log;
  if (!Start(assets.Path(), Color::Black(), assets.Path() / "art.json")) return;
  Scene();
  // Several frames are drawn so that a message repeated per frame would push the counts past one.
  d.Step(3);
  SDL_Surface* s = Shot("atlas_damaged");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(log.Count("art page"), 1) << "logged once for the page, not per sprite or frame";
  EXPECT_GT(Distance(Pixel(s, 280, 360), {0, 0, 1, 1}), 0.2f) << "the placeholder stands in";
  EXPECT_EQ(log.Count("sprite probe_plain has no art"), 1);

  // The first renderer is dropped before a second Start reads the new index. The log capture stays
  // open across both.
  render.reset();
  std::ofstream(assets.Path() / "art.json")
      << R"({"version": 1, "pages": [], "sprites": {"x": {"page": 0}}})";
  // The sprite names page 0 while the list of pages is empty. That must cost one message, and a
  // frame must still be drawn.
  if (!Start(assets.Path(), Color::Black(), assets.Path() / "art.json")) return;
  EXPECT_EQ(log.Count("art index sprite \"x\" has no valid page"), 1);
  EXPECT_NE(Shot("atlas_bad_index"), nullptr);
}

}  // namespace
