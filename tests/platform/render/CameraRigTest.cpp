/*
 * Drives CameraRig frame by frame and checks where its camera ends up: following a target, staying
 * inside bounds, shaking and zooming. The tests build cameras and rigs through the fixture, set a
 * rig up, step the driver and then read the camera's transform or size. Frame counts stand for
 * time at 60 frames a second, so 30 steps are half a second. Several tests set the time scale to 0
 * to tell scaled time from real time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Driver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraRig.h"

using namespace Engine;
using Render::Camera;
using Render::CameraRig;

namespace {

// Moves its object by velocity each LateUpdate: the last moment a component can move it in a frame.
struct LateMover : Component {
  Vector2 velocity;
  void LateUpdate() override { GetTransform().Translate(Vector3(velocity * Time::deltaTime())); }
};

// MakeRig puts the rig on an object of its own, apart from the camera, since a rig refuses a
// camera below itself. It uses EXPECT because gtest's ASSERT macros need a function that returns
// void.
class Rig : public ::testing::Test {
 protected:
  Camera* MakeCamera(const char* name, float size = 5) {
    auto* cam = GameObject::Create(name)->AddComponent<Camera>();
    cam->SetOrthographicSize(size);
    return cam;
  }
  CameraRig* MakeRig(Camera* cam) {
    auto* rig = GameObject::Create("Rig")->AddComponent<CameraRig>();
    EXPECT_TRUE(rig->SetCamera(cam));
    return rig;
  }
  static Vector2 At(const Camera* cam) { return cam->GetTransform().Position(); }

  Driver d;  // 1280 x 720
};

TEST_F(Rig, FollowsAMovingTargetAtOnceOrDamped) {
  Camera* cam = MakeCamera("Main Camera");
  CameraRig* rig = MakeRig(cam);
  GameObject* target = GameObject::Create("Target");
  auto* mover = target->AddComponent<LateMover>();
  mover->velocity = {3, -1};
  rig->SetFollowTarget(target);
  rig->SetFollowOffset({0, 1});
  for (int i = 0; i < 20; ++i) {
    d.Step();
    Vector2 want = Vector2(target->GetTransform().Position()) + Vector2{0, 1};
    ASSERT_NEAR(At(cam).x, want.x, 1e-5f) << "frame " << i << ": the same frame's last position";
    ASSERT_NEAR(At(cam).y, want.y, 1e-5f);
  }

  // Damped: 99% of a sudden jump is closed after the damping time, not before.
  mover->velocity = {};
  rig->SetDamping(0.5f);
  Vector2 from = At(cam);
  // The follow offset is taken off again, so the place the view should reach lies exactly 10 units
  // to the right.
  target->GetTransform().SetPosition(Vector3(from + Vector2{10, 0} - Vector2{0, 1}));
  d.Step(6);
  float gap = 10 - (At(cam).x - from.x);
  // A decay that leaves 1% after 0.5 s leaves 10 * 0.01^0.2, about 4, after these 0.1 s. The wide
  // range only rules out a jump and a standstill.
  EXPECT_GT(gap, 3.0f);
  EXPECT_LT(gap, 9.0f);
  d.Step(24);
  gap = 10 - (At(cam).x - from.x);
  // 30 frames are the full damping time, and 1% of 10 is 0.1.
  EXPECT_NEAR(gap, 0.1f, 0.02f);

  // No target: the view stays, also when the old target is destroyed.
  rig->SetFollowTarget(nullptr);
  Vector2 held = At(cam);
  target->GetTransform().Translate({5, 5});
  d.Step(5);
  EXPECT_EQ(At(cam), held);
  rig->SetFollowTarget(target);
  Destroy(target);
  d.Step(3);
  // A destroyed target reads as none, so the rig does not hand out a dead object.
  EXPECT_EQ(rig->FollowTarget(), nullptr);
}

TEST_F(Rig, RefusesACameraItWouldMoveItself) {
  CameraRig* rig = GameObject::Create("Rig")->AddComponent<CameraRig>();
  // Parented to the rig, so moving the rig would carry this camera along.
  GameObject* child = GameObject::Create("Lens", &rig->GetTransform());
  auto* own = child->AddComponent<Camera>();
  LogCapture log;
  EXPECT_FALSE(rig->SetCamera(own));
  EXPECT_EQ(log.Count("below it"), 1);
  EXPECT_EQ(rig->DrivenCamera(), nullptr) << "nor is it taken as the main camera";
  Camera* other = MakeCamera("Main Camera");
  // The lens camera is still the first enabled one, so the rig gets no camera at all instead of
  // passing on to the next. Only disabling the lens makes the other camera the main one.
  EXPECT_EQ(rig->DrivenCamera(), nullptr) << "the main camera is the first enabled one";
  own->SetEnabled(false);
  EXPECT_EQ(rig->DrivenCamera(), other);
}

struct ConfineCase {
  const char* name;
  Vector2 screen;
  bool fitsX;  // the view is narrower than the bounds
};

TEST_F(Rig, ConfinerKeepsTheViewInsideTheBoundsAtEachAspect) {
  const Rect bounds{-10, -6, 20, 12};  // the size-5 view is 10 high
  // The view is 17.8 wide at 16:9 and 13.3 at 4:3, both within the 20 of the bounds, but 23.3 at
  // 21:9.
  for (ConfineCase c : {ConfineCase{"16:9", {1280, 720}, true}, ConfineCase{"4:3", {1024, 768}, true},
                        ConfineCase{"21:9 wider than the bounds", {2520, 1080}, false}}) {
    SCOPED_TRACE(c.name);
    d.SetScreenSize(c.screen);
    Camera* cam = MakeCamera("Main Camera");
    CameraRig* rig = MakeRig(cam);
    rig->SetBounds(bounds);
    GameObject* target = GameObject::Create("Target");
    rig->SetFollowTarget(target);

    // The view has 1 unit of play up and down and about 1.1 sideways at 16:9, so half a unit off
    // centre needs no correction. At 21:9 there is no play, and x is held at the centre.
    target->GetTransform().SetPosition({0.5f, -0.5f});
    d.Step();
    EXPECT_EQ(At(cam), (Vector2{c.fitsX ? 0.5f : 0.0f, -0.5f})) << "inside, the confiner leaves it be";

    for (int i = 0; i <= 40; ++i) {  // a walk from far outside one corner to far outside the other
      float t = static_cast<float>(i) / 40;
      target->GetTransform().SetPosition({-40 + 80 * t, 25 - 50 * t});
      d.Step();
      Rect v = cam->ViewRect();
      // The confiner may only move the view, not shrink it to fit.
      EXPECT_NEAR(v.height, 10, 1e-4f);
      EXPECT_GE(v.YMin(), bounds.YMin() - 1e-4f);
      EXPECT_LE(v.YMax(), bounds.YMax() + 1e-4f);
      if (c.fitsX) {
        EXPECT_GE(v.XMin(), bounds.XMin() - 1e-4f) << "step " << i;
        EXPECT_LE(v.XMax(), bounds.XMax() + 1e-4f) << "step " << i;
      } else {
        EXPECT_NEAR(v.Center().x, bounds.Center().x, 1e-4f) << "centred where it cannot fit";
      }
      EXPECT_EQ(rig->ViewRect(), v);
    }
    // This case's objects go and a frame runs before the next case builds its own, so no old
    // camera is taken for the main one.
    Destroy(&cam->GetGameObject());
    Destroy(&rig->GetGameObject());
    Destroy(target);
    d.Step();
  }
}

TEST_F(Rig, ShakesFadeToNothingAndAddUp) {
  Camera* camA = MakeCamera("A");
  Camera* camB = MakeCamera("B");
  Camera* camAB = MakeCamera("AB");
  CameraRig* a = MakeRig(camA);
  CameraRig* b = MakeRig(camB);
  CameraRig* ab = MakeRig(camAB);
  // The same seeds give the same impulses to the single rigs and to the rig that takes both.
  Random::Seed(11);
  a->Shake(0.5f, 8, 0.6f);
  Random::Seed(12);
  b->Shake(0.3f, 3, 1.0f);
  Random::Seed(11);
  ab->Shake(0.5f, 8, 0.6f);
  Random::Seed(12);
  ab->Shake(0.3f, 3, 1.0f);
  EXPECT_EQ(ab->ActiveShakes(), 2);

  float early = 0, late = 0;
  // A's 0.6 s end at frame 36 and B's 1 s at frame 60, so 66 frames run past both.
  for (int frame = 1; frame <= 66; ++frame) {
    d.Step();
    Vector2 oa = At(camA), ob = At(camB), oab = At(camAB);
    ASSERT_NEAR(oab.x, oa.x + ob.x, 1e-5f) << "frame " << frame;
    ASSERT_NEAR(oab.y, oa.y + ob.y, 1e-5f) << "frame " << frame;
    // The strength limits each axis by itself; the length of the offset may be greater.
    EXPECT_LE(std::max(std::fabs(oa.x), std::fabs(oa.y)), 0.5f);
    // With no target the camera rests at the origin, so its position is the shake offset itself.
    EXPECT_EQ(a->ShakeOffset(), oa);
    if (frame <= 6) early = std::max(early, oa.Magnitude());
    // The last three frames before A's end, where the offset must have almost died away.
    if (frame >= 33 && frame < 36) late = std::max(late, oa.Magnitude());
    if (frame >= 37) {
      ASSERT_EQ(oa, Vector2{}) << "A's 0.6 s are over at frame " << frame;
    }
  }
  EXPECT_GT(early, 0.1f);
  EXPECT_LT(late, 0.01f) << "it fades toward its end";
  EXPECT_EQ(a->ActiveShakes(), 0);
  EXPECT_EQ(At(camB), Vector2{}) << "past 1 s, B is over too";
  EXPECT_EQ(At(camAB), Vector2{});
}

TEST_F(Rig, ShakeHoldsWhilePausedUnlessOnRealTime) {
  Camera* scaledCam = MakeCamera("Scaled");
  Camera* realCam = MakeCamera("Real");
  CameraRig* scaled = MakeRig(scaledCam);
  CameraRig* real = MakeRig(realCam);
  real->SetShakeUsesRealTime(true);
  scaled->Shake(1, 5, 0.5f);
  real->Shake(1, 5, 0.5f);
  d.Step(3);
  d.SetTimeScale(0);
  Vector2 held = At(scaledCam);
  Vector2 moving = At(realCam);
  bool realMoved = false;
  // 60 frames are a full second of real time, more than the 0.45 s the real-time shake has left.
  for (int i = 0; i < 60; ++i) {
    d.Step();
    ASSERT_EQ(At(scaledCam), held);
    realMoved = realMoved || At(realCam) != moving;
  }
  EXPECT_TRUE(realMoved);
  EXPECT_EQ(At(realCam), Vector2{}) << "its half second of real time has passed";
  EXPECT_EQ(scaled->ActiveShakes(), 1);
  d.SetTimeScale(1);
  // The held shake goes on where it stopped: 27 frames were left, and 30 cover them.
  d.Step(30);
  EXPECT_EQ(At(scaledCam), Vector2{});

  scaled->Shake(1, 5, 10);
  d.Step(2);
  scaled->SetEnabled(false);
  // No frame runs after disabling, so SetEnabled itself must take the offset back.
  EXPECT_EQ(At(scaledCam), Vector2{}) << "a disabled rig does not leave its camera thrown";
  scaled->Shake(1, 5, 10);
  EXPECT_EQ(scaled->ActiveShakes(), 0) << "ignored while disabled";
}

TEST_F(Rig, ZoomReachesItsSizeOnScaledTimeAndTellsOnce) {
  Camera* cam = MakeCamera("Main Camera", 5);
  CameraRig* rig = MakeRig(cam);
  int first = 0, second = 0;
  rig->ZoomTo(2, 0.5f, [&] { ++first; });
  d.Step(5);
  rig->ZoomTo(8, 0.5f, [&] { ++second; });  // replaces the first, from where it got to
  float start = cam->OrthographicSize();
  EXPECT_LT(start, 5.0f);
  d.Step(15);
  // 15 of 30 frames. The first zoom got to about 4.5, so halfway to 8 is about 6.25.
  EXPECT_NEAR(cam->OrthographicSize(), start + (8 - start) * 0.5f, 0.05f) << "linear, halfway";
  d.SetTimeScale(0);
  d.Step(20);
  EXPECT_NEAR(cam->OrthographicSize(), start + (8 - start) * 0.5f, 0.05f) << "held while paused";
  EXPECT_TRUE(rig->IsZooming());
  d.SetTimeScale(1);
  EXPECT_TRUE(d.StepUntil([&] { return !rig->IsZooming(); }, 40));
  EXPECT_EQ(cam->OrthographicSize(), 8.0f);
  EXPECT_EQ(rig->OrthographicSize(), 8.0f);
  // Extra frames after the end would show a callback that fires again.
  d.Step(10);
  EXPECT_EQ(first, 0) << "a replaced zoom is not told";
  EXPECT_EQ(second, 1);

  // A zoom that ends chains another from its callback.
  rig->ZoomTo(3, 0, [&] { rig->ZoomTo(4, 0.1f); });
  // A zoom of no duration ends on the next frame and calls back there. The chained zoom must not
  // move the size within that same frame, so it still reads 3.
  d.Step();
  EXPECT_EQ(cam->OrthographicSize(), 3.0f);
  // 0.1 s is six frames; the seventh allows for rounding.
  d.Step(7);
  EXPECT_EQ(cam->OrthographicSize(), 4.0f);

  const float nan = std::nanf("");
  // A NaN taken in here would spread to the size or position and stay, so each call has to be
  // dropped whole, leaving the size, the shake count and the position as they were.
  rig->ZoomTo(nan, 1);
  rig->SetOrthographicSize(nan);
  rig->Shake(nan, 1, 1);
  rig->Shake(1, nan, nan);
  d.Step();
  EXPECT_EQ(cam->OrthographicSize(), 4.0f) << "sizes that are not numbers are ignored";
  EXPECT_EQ(rig->ActiveShakes(), 0);
  EXPECT_EQ(At(cam), Vector2{});
}

}  // namespace
