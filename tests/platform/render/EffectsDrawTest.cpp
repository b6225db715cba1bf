/*
 * Runs a scene with a line, a moving trail and three particle clouds through one simulated second
 * in a real window, then checks the pixels of a screenshot. World points become pixels through the
 * scene's own camera, so the checks follow its view. The line and the trail have known places and
 * are sampled at single points; the particles' exact places are not assumed, so the clouds are
 * judged by counting pixels over an area.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/TrailRenderer.h"
#include "tests/platform/render/OnDisplay.h"

using namespace Engine;
using RenderTests::OnDisplay;

namespace {

struct Mover : Component {
  Vector2 velocity;
  // Scaled by the frame's time: 60 steps at 6 units a second carry the comet from x = -7 to x =
  // -1.
  void Update() override { GetTransform().Translate(Vector3(velocity * Time::deltaTime())); }
};

Render::ParticleEmitter* Cloud(Vector2 at, Render::ParticleShape shape, Color c, int32_t count, float size,
                               std::string sprite = {}) {
  // With no emission of its own, no speed and a ten-second life, the cloud still holds just the
  // particles of the one Emit when the shot is taken. maxParticles must not be below count, or
  // Emit would make fewer.
  Render::ParticleSettings s;
  s.playOnEnable = false;
  s.lifetime = {10, 10};
  s.startSpeed = {0, 0};
  s.radius = 1.2f;
  s.startSize = {size, size};
  s.startColorA = s.startColorB = c;
  s.shape = shape;
  s.sprite = std::move(sprite);
  s.maxParticles = count;
  GameObject* go = GameObject::Create("Cloud");
  go->GetTransform().SetPosition(at);
  auto* e = go->AddComponent<Render::ParticleEmitter>(std::move(s));
  e->Emit(count);
  return e;
}

TEST_F(OnDisplay, ParticlesTrailAndLaserAreDrawn) {
  if (!Start(TestCommon::AssetsDir())) return;
  auto* cam = GameObject::Create("Camera")->AddComponent<Render::Camera>();
  cam->SetBackgroundColor(Color::Black());

  auto* laser = GameObject::Create("Laser")->AddComponent<Render::LineRenderer>();
  laser->SetPositions(std::vector<Vector2>{{-7, 3}, {7, 3}});
  laser->SetWidth(0.3f);
  laser->SetColor({0, 1, 1, 1});

  GameObject* comet = GameObject::Create("Comet");
  comet->GetTransform().SetPosition({-7, -3});
  auto* mover = comet->AddComponent<Mover>();
  mover->velocity = {6, 0};
  auto* trail = comet->AddComponent<Render::TrailRenderer>();
  trail->SetTime(2);
  trail->SetStartWidth(0.5f);
  trail->SetEndWidth(0.1f);
  trail->SetStartColor({1, 0, 1, 1});
  trail->SetEndColor({1, 0, 1, 0});

  Cloud({3, -1}, Render::ParticleShape::Square, {0, 1, 0, 1}, 300, 0.12f);
  Cloud({6.5f, 1}, Render::ParticleShape::Circle, {1, 0.5f, 0, 1}, 60, 0.25f);
  Cloud({-4, 0.5f}, Render::ParticleShape::Circle, Color::White(), 12, 0.5f, "demo_pickup_gem");

  d.Step(60);
  // Shot steps one more frame, so the comet is stopped first and its head stays at x = -1.
  mover->velocity = {};
  SDL_Surface* s = Shot("render_effects");
  ASSERT_NE(s, nullptr);
  auto px = [&](Vector2 world) {
    Vector2 p = cam->WorldToScreenPoint(world);
    return Pixel(s, static_cast<int>(p.x), static_cast<int>(p.y));
  };
  auto box = [&](Vector2 world, float half) {
    // Screen y runs downward, so the top left corner lies at world y + half. At 72 pixels a unit,
    // a half of 1.3 gives a side of 187 pixels.
    Vector2 lo = cam->WorldToScreenPoint({world.x - half, world.y + half});
    int side = static_cast<int>(half * 2 * cam->PixelsPerUnit({1280, 720}));
    return SDL_Rect{static_cast<int>(lo.x), static_cast<int>(lo.y), side, side};
  };

  EXPECT_LT(Distance(px({0, 3}), {0, 1, 1, 1}), 0.02f) << "the laser";
  // The line reaches 0.15 to each side of its centre, so a point 0.3 above is clear of it.
  EXPECT_LT(Distance(px({0, 3.3f}), Color::Black()), 0.02f) << "0.3 wide";

  EXPECT_LT(Distance(px({-1.3f, -3}), {1, 0, 1, 1}), 0.08f) << "the trail's head";
  // The comet passed x = -6.8 after about 0.03 s, so this piece is nearly a second old. Halfway
  // through a two-second fade to alpha 0, red over black is about 0.5.
  Color tail = px({-6.8f, -3});
  EXPECT_GT(tail.r, 0.35f) << "the old end is still there";
  EXPECT_LT(tail.r, 0.7f) << "but faded over a second of its two";
  EXPECT_LT(tail.g, 0.05f);
  EXPECT_LT(Distance(px({-4, -2.6f}), Color::Black()), 0.02f) << "no wider than its width";

  // 300 squares of about 8.6 pixels a side make some 22,000 pixels; the bound leaves room for
  // overlaps and blended edges.
  EXPECT_GT(CountNear(s, box({3, -1}, 1.3f), {0, 1, 0, 1}, 0.05f), 5000) << "square particles";
  EXPECT_EQ(CountNear(s, box({3, -3}, 0.5f), {0, 1, 0, 1}, 0.05f), 0) << "none outside their cloud";
  EXPECT_GT(CountNear(s, box({6.5f, 1}, 1.3f), {1, 0.5f, 0, 1}, 0.05f), 1500) << "round particles";
  SDL_Rect sprites = box({-4, 0.5f}, 1.4f);
  // The sprite's own colours are not assumed, so whatever is not background counts.
  int lit = sprites.w * sprites.h - CountNear(s, sprites, Color::Black(), 0.02f);
  EXPECT_GT(lit, 1500) << "sprite particles";
}

}  // namespace
