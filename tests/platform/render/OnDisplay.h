#pragma once
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Driver.h"
#include "platform/engine/GameObject.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/common/TempDir.h"

namespace RenderTests {

using Engine::Color;
using Engine::Driver;
using Engine::GameObject;
using Engine::Vector2;
using Render::Renderer;

// Runs with a real window under a display (xvfb-run -a -s "-screen 0 1280x720x24"); skipped
// without one. Screenshots land in OSTR_RENDER_SHOTS when set, else in a temporary folder.
class OnDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display: run under xvfb-run";
    std::filesystem::create_directories(assets.Path() / "sprites");
  }
  // False when no window opens (the test is then skipped): a skip here only leaves this call, so
  // callers return on false. A display under load can refuse one connection, so it is tried twice.
  [[nodiscard]] bool Start(const std::filesystem::path& assetsDir,
                           Engine::Color background = Engine::Color::Black(),
                           const std::filesystem::path& artIndex = {}) {
    Render::RenderSettings s;
    s.assetsDir = assetsDir;
    s.artIndex = artIndex;
    s.background = background;
    s.videoDriver = "x11";  // the tests' environment asks SDL for the dummy driver
    for (int attempt = 0; attempt < 2; ++attempt) {
      if (attempt > 0) SDL_Delay(200);
      render = std::make_unique<Render::RenderSystem>(s);
      if (render->Install(d.World())) return true;
    }
    [&] { GTEST_SKIP() << "no window: " << render->Error(); }();
    return false;
  }
  // Draws one frame and reads it back from the PNG it was written to.
  SDL_Surface* Shot(const std::string& name) {
    const char* dir = std::getenv("OSTR_RENDER_SHOTS");
    std::filesystem::path path =
        (dir != nullptr ? std::filesystem::path(dir) : assets.Path()) / (name + ".png");
    bool ok = false;
    Renderer::Get().RequestScreenshot(path.string(), [&](bool done, const std::string& e) {
      ok = done;
      EXPECT_TRUE(done) << e;
    });
    d.Step();
    if (!ok) return nullptr;
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (loaded == nullptr) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    shots.emplace_back(s);
    return s;
  }
  static Color Pixel(SDL_Surface* s, int x, int y) {
    auto p = static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
    return {((p >> 16) & 0xff) / 255.0f, ((p >> 8) & 0xff) / 255.0f, (p & 0xff) / 255.0f, 1};
  }
  static float Distance(Color a, Color b) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
  }
  static int CountNear(SDL_Surface* s, SDL_Rect r, Color c, float tolerance) {
    int n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x)
        if (Distance(Pixel(s, x, y), c) <= tolerance) ++n;
    return n;
  }
  static void WriteSolidPng(const std::filesystem::path& path, uint32_t argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    ASSERT_EQ(IMG_SavePNG(s, path.string().c_str()), 0);
    SDL_FreeSurface(s);
  }
  GameObject* MakeSprite(const char* sprite, Vector2 at, float size, int32_t order) {
    GameObject* go = GameObject::Create(sprite);
    go->GetTransform().SetPosition(at);
    auto* sr = go->AddComponent<Render::SpriteRenderer>(sprite);
    sr->SetSize({size, size});
    sr->SetSortingOrder(order);
    return go;
  }
  void TearDown() override {
    for (SDL_Surface* s : shots) SDL_FreeSurface(s);
  }

  TestCommon::TempDir assets;
  Driver d;
  std::unique_ptr<Render::RenderSystem> render;
  std::vector<SDL_Surface*> shots;
};

}  // namespace RenderTests
