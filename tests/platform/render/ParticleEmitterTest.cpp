/*
 * Steps particle emitters in a headless world and checks counts, ages, places and looks against
 * values worked out by hand. The driver's frames last a sixtieth of a second, so a number of steps
 * stands for a known time, such as 30 for half a second. Most tests start from settings with no
 * rate and a long life, then add the one behaviour they look at; particles come from bursts, a
 * rate or a direct Emit. Where an exact frame would depend on rounding, the checks leave a frame
 * or a particle of slack.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/engine/Driver.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ParticleEmitter.h"
#include "tests/platform/render/HeadlessScene.h"

using namespace Engine;
using Render::ParticleEmitter;
using Render::ParticleSettings;

namespace {

class Particles : public RenderTests::HeadlessScene {
 protected:
  // Settings that emit nothing by themselves: tests add the emission they look at.
  static ParticleSettings Quiet() {
    // The ten-second life outlasts the counting tests, so a count there is the number emitted,
    // with none lost to age.
    ParticleSettings s;
    s.ratePerSecond = 0;
    s.lifetime = {10, 10};
    return s;
  }
  // Settings are taken by value, so a test can change its copy and make a second emitter without
  // touching the first.
  ParticleEmitter* Make(ParticleSettings s, Vector2 at = {}) {
    GameObject* go = GameObject::Create("Emitter");
    go->GetTransform().SetPosition(at);
    return go->AddComponent<ParticleEmitter>(std::move(s));
  }
};

TEST_F(Particles, BurstsRateAndEmitGiveExactCounts) {
  ParticleSettings burst = Quiet();
  burst.looping = false;
  burst.duration = 1;
  burst.bursts = {{0, 7}};
  ParticleEmitter* once = Make(burst);
  EXPECT_TRUE(once->IsPlaying()) << "plays on enable";
  EXPECT_EQ(once->ParticleCount(), 0) << "the burst fires at the first step";
  d.Step();
  EXPECT_EQ(once->ParticleCount(), 7);
  // 71 frames in all, past the one-second cycle, so a second burst would have shown.
  d.Step(70);
  EXPECT_EQ(once->ParticleCount(), 7) << "one cycle, one burst";
  EXPECT_FALSE(once->IsPlaying()) << "a cycle that does not loop ends";
  EXPECT_EQ(once->Emit(5), 5) << "emitting works when stopped";
  EXPECT_EQ(once->ParticleCount(), 12);

  ParticleSettings looping = Quiet();
  looping.duration = 0.5f;
  looping.bursts = {{0, 3}, {0.25f, 1}};
  ParticleEmitter* loop = Make(looping);
  d.Step(66);  // 1.1 s: cycles start at 0, 0.5 and 1.0
  // Three particles at 0, 0.5 and 1.0 s and one at 0.25 and 0.75 s make 11; the next single one,
  // at 1.25 s, is not reached.
  EXPECT_EQ(loop->ParticleCount(), 3 * 3 + 2);

  ParticleSettings rate = Quiet();
  rate.ratePerSecond = 30;
  ParticleEmitter* steady = Make(rate);
  d.Step(60);
  // 30 a second for 60 frames; the last particle falls right at the end, so rounding may shift it
  // by one.
  EXPECT_NEAR(steady->ParticleCount(), 30, 1);
}

TEST_F(Particles, LifetimeRunsOnScaledTimeUnlessUnscaled) {
  ParticleSettings s = Quiet();
  s.playOnEnable = false;
  s.lifetime = {0.5f, 0.5f};
  ParticleEmitter* scaled = Make(s);
  // The two emitters differ in this flag alone.
  s.useUnscaledTime = true;
  ParticleEmitter* unscaled = Make(s);
  scaled->Emit(10);
  unscaled->Emit(10);
  d.Step(20);
  ASSERT_EQ(scaled->ParticleCount(), 10);
  // Position and age are compared for exact equality after the pause, as a time scale of 0 must
  // add nothing at all.
  Vector2 where = scaled->WorldPosition(scaled->Particles()[0]);
  float age = scaled->Particles()[0].age;

  d.SetTimeScale(0);
  // Two seconds of real time, four times the life of the unscaled particles.
  d.Step(120);
  EXPECT_EQ(scaled->ParticleCount(), 10) << "nothing ages while paused";
  EXPECT_EQ(scaled->Particles()[0].age, age);
  EXPECT_EQ(scaled->WorldPosition(scaled->Particles()[0]), where) << "nor moves";
  EXPECT_EQ(unscaled->ParticleCount(), 0) << "real time went on";
  EXPECT_FALSE(unscaled->IsAlive());

  d.SetTimeScale(1);
  d.Step(8);
  EXPECT_EQ(scaled->ParticleCount(), 10) << "20 + 8 frames are short of half a second";
  // 31 scaled frames in all, one past the 30 that make half a second; the paused frames do not
  // count.
  d.Step(3);
  EXPECT_EQ(scaled->ParticleCount(), 0);
  EXPECT_FALSE(scaled->IsAlive()) << "done: the effect may go back to its pool";
}

TEST_F(Particles, ThePoolNeverGrowsPastItsMaximum) {
  ParticleSettings s = Quiet();
  s.maxParticles = 16;
  s.ratePerSecond = 1000;
  s.bursts = {{0, 50}};
  ParticleEmitter* e = Make(s);
  // The buffer's address after creation; if it stays the same, the pool had its full room from the
  // start.
  const ParticleEmitter::Particle* storage = e->Particles().data();
  // Emit returns how many it really made: 16 of the 100 asked for.
  EXPECT_EQ(e->Emit(100), 16);
  for (int i = 0; i < 60; ++i) {
    d.Step();
    // The burst of 50 and the rate of 1000 find the pool full, and nothing dies within this
    // second, so the count cannot move.
    ASSERT_EQ(e->ParticleCount(), 16);
    ASSERT_EQ(e->Capacity(), 16);
    ASSERT_EQ(e->Particles().data(), storage) << "no reallocation in a frame";
  }
  EXPECT_EQ(e->Emit(1), 0);

  s.maxParticles = 4;
  // Shrinking a running emitter drops 12 of the 16 particles at once.
  e->SetSettings(s);
  EXPECT_EQ(e->ParticleCount(), 4) << "a smaller pool keeps what fits";
  EXPECT_EQ(e->Capacity(), 4);
}

TEST_F(Particles, ValuesThatAreNotNumbersFallBackToDefaults) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  ParticleSettings s = Quiet();
  s.ratePerSecond = nan;
  s.duration = nan;
  // Left as they are, such values would give particles that never die: comparisons with NaN are
  // false, and an infinite age is never reached.
  s.lifetime = {nan, inf};
  s.startSpeed = {inf, inf};
  ParticleEmitter* e = Make(s);
  d.Step(10);
  EXPECT_EQ(e->ParticleCount(), 0);
  EXPECT_EQ(e->Emit(3), 3);
  // Taken from fresh settings, so the test follows the default if it changes. The step limit is
  // its longest life at 60 frames a second, plus two frames.
  const Render::FloatRange lifetime = ParticleSettings{}.lifetime;
  EXPECT_TRUE(
      d.StepUntil([&] { return e->ParticleCount() == 0; }, static_cast<int32_t>(lifetime.max * 60) + 2))
      << "they die after the default lifetime";
  for (int i = 0; i < 3; ++i) e->Emit(1);
  d.Step();
  // An infinite start speed would show up here, as the bounds are built from the particles'
  // places.
  Bounds b = e->WorldBounds();
  EXPECT_TRUE(std::isfinite(b.center.x) && std::isfinite(b.extents.x));
}

TEST_F(Particles, LocalParticlesMoveWithTheObjectWorldOnesStay) {
  ParticleSettings s = Quiet();
  s.playOnEnable = false;
  s.startSpeed = {3, 3};
  s.arc = 0;  // straight along the object's +x
  ParticleEmitter* local = Make(s, {2, 0});
  s.space = Render::SimulationSpace::World;
  ParticleEmitter* world = Make(s, {2, 0});
  for (ParticleEmitter* e : {local, world}) {
    // Turned before Emit, so the particles set off upward in both spaces.
    e->GetTransform().SetLocalRotationZ(90);  // +x now points up
    e->Emit(3);
  }
  d.Step(30);
  for (ParticleEmitter* e : {local, world}) {
    Vector2 p = e->WorldPosition(e->Particles()[0]);
    EXPECT_NEAR(p.x, 2, 1e-4f);
    EXPECT_NEAR(p.y, 1.5f, 1e-3f) << "3 units a second for half a second, turned with the object";
  }
  local->GetTransform().SetPosition({5, 5});
  world->GetTransform().SetPosition({5, 5});
  // Read without a step in between: a local particle's place comes from the object's present
  // transform. The local ones go from (2, 1.5) to (5, 6.5), the world ones stay at (2, 1.5).
  Vector2 l = local->WorldPosition(local->Particles()[0]), w = world->WorldPosition(world->Particles()[0]);
  EXPECT_NEAR(l.x, 5, 1e-4f);
  EXPECT_NEAR(l.y, 6.5f, 1e-3f);
  EXPECT_NEAR(w.x, 2, 1e-4f);
  EXPECT_NEAR(w.y, 1.5f, 1e-3f);
  // The three particles share one path, so the centre of the bounds is where they are.
  EXPECT_NEAR(world->WorldBounds().center.y, 1.5f, 1e-3f);
  EXPECT_NEAR(local->WorldBounds().center.y, 6.5f, 1e-3f);
}

TEST_F(Particles, ColourAndSizeFollowTheirRampsOverLife) {
  ParticleSettings s = Quiet();
  s.playOnEnable = false;
  s.lifetime = {1, 1};
  s.startSize = {0.4f, 0.4f};
  s.startColorA = s.startColorB = {1, 0.5f, 0.5f, 1};
  s.colorOverLifetime = {{0, Color::White()}, {1, {1, 1, 1, 0}}};
  s.sizeOverLifetime = {{0, 1}, {0.5f, 0.5f}, {1, 0}};
  ParticleEmitter* e = Make(s);
  e->Emit(1);
  d.Step(15);  // a quarter of its life
  const auto& p = e->Particles()[0];
  // A quarter of the way the ramp is halfway from 1 to 0.5, so 0.75 of 0.4 gives 0.3.
  EXPECT_NEAR(e->CurrentSize(p), 0.4f * 0.75f, 1e-3f);
  d.Step(15);
  // The particle is fetched again after the step instead of using the earlier reference.
  Color c = e->CurrentColor(e->Particles()[0]);
  EXPECT_NEAR(c.r, 1, 1e-4f);
  // The ramp multiplies the start colour: white leaves green at 0.5, while alpha has fallen
  // halfway to 0.
  EXPECT_NEAR(c.g, 0.5f, 1e-4f);
  EXPECT_NEAR(c.a, 0.5f, 1e-3f);
  EXPECT_NEAR(e->CurrentSize(e->Particles()[0]), 0.2f, 1e-3f);
  e->GetTransform().SetLocalScale({2, 2, 1});
  EXPECT_NEAR(e->CurrentSize(e->Particles()[0]), 0.4f, 1e-3f) << "scaled with its object";
}

TEST_F(Particles, DisablingStopsEmissionAndPlayStopClearControlIt) {
  ParticleSettings s = Quiet();
  s.ratePerSecond = 20;
  s.lifetime = {0.5f, 0.5f};
  ParticleEmitter* e = Make(s);
  // No frame has run yet, so visibility has not been worked out.
  EXPECT_FALSE(e->IsVisible());
  d.Step(30);
  EXPECT_GT(e->ParticleCount(), 0);
  EXPECT_TRUE(e->IsVisible()) << "its particles are in view";

  e->SetEnabled(false);
  EXPECT_FALSE(e->IsPlaying());
  // Disabling keeps the living particles: they neither age nor vanish, unlike after Stop, where
  // they live out their time.
  int32_t frozen = e->ParticleCount();
  d.Step(60);
  EXPECT_EQ(e->ParticleCount(), frozen) << "a disabled emitter is not stepped";
  EXPECT_FALSE(e->IsVisible());

  e->SetEnabled(true);
  EXPECT_TRUE(e->IsPlaying()) << "plays again on enable";
  d.Step(10);
  e->Stop();
  int32_t atStop = e->ParticleCount();
  d.Step(5);
  EXPECT_LE(e->ParticleCount(), atStop) << "no new particles after Stop";
  EXPECT_TRUE(e->IsAlive());
  // 31 frames cover the whole half-second life, so even the youngest particle is gone by then.
  EXPECT_TRUE(d.StepUntil([&] { return !e->IsAlive(); }, 31));

  e->Play();
  d.Step(10);
  EXPECT_GT(e->ParticleCount(), 0);
  e->Clear();
  EXPECT_EQ(e->ParticleCount(), 0);
  // Visibility changes only with a frame. At 20 a second a particle is due every third frame;
  // counted from Play, ten frames make 3.3 and this one 3.7, so it adds none.
  d.Step();
  EXPECT_FALSE(e->IsVisible()) << "nothing to draw this frame";
}

}  // namespace
