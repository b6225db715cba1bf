/*
 * Runs trails and lines in a headless scene and checks their points, bounds and visibility. The
 * trail test is one long sequence: each stage starts from the points and clock the stage before
 * left, so its steps cannot be reordered. The line test sets points directly and checks the same
 * shape in world and in local space.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/engine/Driver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "tests/platform/render/HeadlessScene.h"

using namespace Engine;
using Render::LineRenderer;
using Render::TrailRenderer;

namespace {

// Movement scales with deltaTime, so it stops when the time scale is 0.
struct Mover : Component {
  Vector2 velocity;
  void Update() override { GetTransform().Translate(Vector3(velocity * Time::deltaTime())); }
};

class Ribbons : public RenderTests::HeadlessScene {
 protected:
  // The box must reach at least pad beyond the point on all four sides. Callers pass half the
  // ribbon's width, 0.2 for 0.4 and 0.15 for 0.3; the small tolerance absorbs float rounding.
  static void ExpectInside(const Bounds& b, Vector2 p, float pad) {
    EXPECT_LE(b.Min().x, p.x - pad + 1e-4f);
    EXPECT_LE(b.Min().y, p.y - pad + 1e-4f);
    EXPECT_GE(b.Max().x, p.x + pad - 1e-4f);
    EXPECT_GE(b.Max().y, p.y + pad - 1e-4f);
  }
};

TEST_F(Ribbons, TrailKeepsRecentPointsAndLetsOldOnesExpire) {
  GameObject* go = GameObject::Create("Comet");
  go->GetTransform().SetPosition({-5, 0});
  auto* mover = go->AddComponent<Mover>();
  mover->velocity = {3.3f, 0};  // 0.055 a frame: a point every second frame at 0.1 spacing
  auto* trail = go->AddComponent<TrailRenderer>();
  trail->SetTime(0.5f);
  trail->SetMinVertexDistance(0.1f);
  trail->SetStartWidth(0.4f);

  d.Step(60);
  // Half a second is 30 frames, and a point every second frame gives 15; one either way allows for
  // the ends.
  EXPECT_NEAR(trail->PointCount(), 15, 1) << "half a second of points";
  for (const auto& p : trail->Points()) {
    EXPECT_LE(Time::time() - p.time, 0.5f + 1e-4f);
    ExpectInside(trail->WorldBounds(), p.position, 0.2f);
  }
  EXPECT_NEAR(trail->Points().back().position.x, go->GetTransform().Position().x, 0.1f);
  EXPECT_TRUE(trail->IsVisible());

  // At rest no new points are added, so only expiry can change the count from here on.
  mover->velocity = {};
  d.SetTimeScale(0);
  d.Step(60);
  EXPECT_NEAR(trail->PointCount(), 15, 1) << "nothing expires while paused";
  d.SetTimeScale(1);
  // 25 frames are about 0.42 s, still under the 0.5 s lifetime; the 7 after them bring it to about
  // 0.53 s.
  d.Step(25);
  EXPECT_GT(trail->PointCount(), 0) << "the newest point is under half a second old";
  d.Step(7);
  EXPECT_EQ(trail->PointCount(), 0) << "at rest, it empties and stays empty";
  d.Step(60);
  EXPECT_EQ(trail->PointCount(), 0);
  EXPECT_FALSE(trail->IsVisible());

  // At 6 units a second the object covers 0.1 a frame, so half a second would hold far more than 4
  // points and the cap must act.
  trail->SetMaxPoints(4);
  mover->velocity = {6, 0};
  for (int i = 0; i < 30; ++i) {
    d.Step();
    ASSERT_LE(trail->PointCount(), 4);
  }
  EXPECT_EQ(trail->PointCount(), 4) << "the oldest gave way";
  trail->Clear();
  EXPECT_EQ(trail->PointCount(), 0);
}

TEST_F(Ribbons, LineBoundsContainItsPointsInWorldAndLocalSpace) {
  GameObject* go = GameObject::Create("Laser");
  go->GetTransform().SetPosition({3, 1});
  // Moved, turned and scaled, so that the two spaces give different points and mixing them up
  // would show.
  go->GetTransform().SetLocalRotationZ(90);
  go->GetTransform().SetLocalScale({2, 2, 1});
  auto* line = go->AddComponent<LineRenderer>();
  line->SetWidth(0.3f);
  const std::vector<Vector2> pts{{0, 0}, {1, 0}, {1, 1}, {-0.5f, 2}};
  line->SetPositions(pts);

  for (bool world : {true, false}) {
    SCOPED_TRACE(world ? "world" : "local");
    line->SetUseWorldSpace(world);
    Bounds b = line->WorldBounds();
    float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
    for (int32_t i = 0; i < line->PositionCount(); ++i) {
      Vector2 p = line->WorldPosition(i);
      Vector2 want = world ? pts[static_cast<size_t>(i)]
                           : Vector2(go->GetTransform().TransformPoint(pts[static_cast<size_t>(i)]));
      EXPECT_NEAR(p.x, want.x, 1e-4f);
      EXPECT_NEAR(p.y, want.y, 1e-4f);
      ExpectInside(b, p, 0.15f);
      lo[0] = std::min(lo[0], p.x), lo[1] = std::min(lo[1], p.y);
      hi[0] = std::max(hi[0], p.x), hi[1] = std::max(hi[1], p.y);
    }
    // ExpectInside accepts a box that is too big; these two edges must fit exactly. The margin is
    // 0.15 in local space too, so the scale of 2 does not widen the line.
    EXPECT_NEAR(b.Min().x, lo[0] - 0.15f, 1e-4f) << "and no larger";
    EXPECT_NEAR(b.Max().y, hi[1] + 0.15f, 1e-4f);
  }

  // A beam crossing the whole view is seen though both its ends are outside it.
  line->SetUseWorldSpace(true);
  line->SetPositions(std::vector<Vector2>{{-50, 0}, {50, 0}});
  // Visibility is read after a step, once the frame has taken in the new points.
  d.Step();
  EXPECT_TRUE(line->IsVisible());
  line->SetPositions(std::vector<Vector2>{{-50, 20}, {50, 20}});
  d.Step();
  EXPECT_FALSE(line->IsVisible());
  line->SetPositionCount(1);
  EXPECT_FALSE(line->HasContent()) << "one point draws nothing";
  // An index past the end gives a zero vector.
  EXPECT_EQ(line->GetPosition(5), Vector2{});
}

}  // namespace
