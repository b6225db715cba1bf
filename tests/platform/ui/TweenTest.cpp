/*
 * Runs tweens and slides on a box through stepped driver time and compares the box's transform,
 * size, colour and active state with values worked out by hand. Time scale 0 is used to tell
 * real-time tweens, which go on, from game-time tweens, which wait. The tests also follow a
 * tween's life: completion, kill, a destroyed target and the number still running, which is kept
 * for the whole program and not per object.
 */
#include "platform/ui/SlideTransition.h"
#include "platform/ui/tween/Tweens.h"
#include "tests/common/CountingAllocator.h"
#include "tests/platform/ui/UiFixture.h"

using namespace Gui;
using Engine::Vector2;
using PlatformUiTest::UiTest;

namespace {

class TweenTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas("Canvas", 0);
    rt = Centered("Box", canvas, {0, 0}, {100, 100});
    box = &rt->GetGameObject();
    image = Blocking(rt);
  }
  Engine::GameObject* canvas = nullptr;
  RectTransform* rt = nullptr;
  Engine::GameObject* box = nullptr;
  Image* image = nullptr;
};

TEST_F(TweenTest, YoyoLoopsOnRealTimeKeepRunningWhilePaused) {
  driver->SetTimeScale(0);
  int done = 0;
  TweenSettings s;
  s.duration = 0.5f;
  s.loops = 2;
  s.loopType = LoopType::Yoyo;
  s.realTime = true;
  // One leg takes 0.5 s from scale 1 to 2 and the second leads back: 0.25 s gives 1.5, 0.5 s gives
  // 2, 0.75 s gives 1.5 again, and 1.05 s is past the end.
  TweenHandle h = Tweens::Scale(*box, {2, 2, 1}, s);
  h.OnComplete([&] { ++done; });
  driver->StepSeconds(0.25f);
  EXPECT_NEAR(box->GetTransform().LocalScale().x, 1.5f, 0.02f);
  driver->StepSeconds(0.25f);
  EXPECT_NEAR(box->GetTransform().LocalScale().x, 2, 0.04f);
  driver->StepSeconds(0.25f);
  EXPECT_NEAR(box->GetTransform().LocalScale().x, 1.5f, 0.04f) << "on its way back";
  driver->StepSeconds(0.3f);
  EXPECT_FLOAT_EQ(box->GetTransform().LocalScale().x, 1) << "an even number of yoyo loops ends at the start";
  EXPECT_FALSE(h.IsRunning());
  // Further frames show that completion is reported once for the whole run, not once per loop and
  // not again later.
  driver->Step(10);
  EXPECT_EQ(done, 1);

  TweenSettings game;
  game.duration = 0.2f;
  Tweens::Move(*box, {300, 0}, game);
  driver->StepSeconds(1);
  EXPECT_EQ(rt->AnchoredPosition(), (Vector2{0, 0})) << "game time stands still at time scale 0";
  driver->SetTimeScale(1);
  driver->StepSeconds(0.3f);
  EXPECT_EQ(rt->AnchoredPosition(), (Vector2{300, 0}));
}

TEST_F(TweenTest, SizeFadeEaseAndEndlessLoops) {
  TweenSettings s;
  s.duration = 1;
  s.ease = Ease::InQuad;
  Tweens::Size(*box, {300, 100}, s);
  TweenSettings fade;
  fade.duration = 0.5f;
  fade.loops = -1;
  fade.loopType = LoopType::Yoyo;
  // With legs of 0.5 s, the check after 0.5 + 0.75 = 1.25 s falls halfway through the third leg,
  // so alpha should be near the middle of its range.
  TweenHandle pulse = Tweens::Fade(*box, 0, fade);
  driver->StepSeconds(0.5f);
  EXPECT_NEAR(rt->SizeDelta().x, 100 + 200 * 0.25f, 2) << "in-quad is a quarter of the way at half time";
  driver->StepSeconds(0.75f);
  EXPECT_FLOAT_EQ(rt->SizeDelta().x, 300);
  EXPECT_TRUE(pulse.IsRunning()) << "endless";
  float a = image->GetColor().a;
  EXPECT_GT(a, 0.2f);
  EXPECT_LT(a, 0.8f);
  pulse.Kill();
  EXPECT_FALSE(pulse.IsRunning());
  // The size tween ended by itself after 1 s and the fade was killed, so nothing is left.
  EXPECT_EQ(Tweens::RunningCount(), 0);
}

TEST_F(TweenTest, ACompletionMayStartTheNextAndADestroyedTargetEndsItsTweens) {
  TweenSettings s;
  s.duration = 0.1f;
  int steps = 0;
  // The second tween is added while the first one's end is being reported, so the tween system
  // must cope with its set growing at that moment. The lambdas hold s and steps by reference; both
  // have to live until the second tween ends.
  Tweens::Move(*box, {100, 0}, s).OnComplete([&] {
    ++steps;
    Tweens::Move(*box, {100, 100}, s).OnComplete([&] { ++steps; });
  });
  driver->StepSeconds(0.5f);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(rt->AnchoredPosition(), (Vector2{100, 100}));

  TweenSettings endless;
  endless.loops = -1;
  Tweens::Scale(*box, {3, 3, 1}, endless);
  Tweens::Fade(*box, 0, endless);
  EXPECT_EQ(Tweens::RunningCount(), 2);
  // After this box, rt and image must not be used; the test reads only the running count.
  Engine::Destroy(box);
  driver->Step(2);
  EXPECT_EQ(Tweens::RunningCount(), 0);
}

TEST_F(TweenTest, RunningTweensAllocateNothingPerFrame) {
  TweenSettings s;
  s.duration = 0.5f;
  s.loops = -1;
  s.loopType = LoopType::Yoyo;
  s.ease = Ease::OutBack;
  for (int i = 0; i < 50; ++i) {
    RectTransform* r = Centered("B" + std::to_string(i), canvas, {0, 0}, {10, 10});
    Blocking(r);
    Tweens::Move(r->GetGameObject(), {100, 50}, s);
    Tweens::Scale(r->GetGameObject(), {2, 2, 1}, s);
    Tweens::Fade(r->GetGameObject(), 0.2f, s);
  }
  // Two ordinary frames come first, so that one-time allocations at the start of a tween are not
  // counted.
  driver->Step(2);
  int64_t before = TestCommon::allocations.load();
  // Ticking directly keeps the other work of a driver frame out of the count.
  for (int i = 0; i < 120; ++i) Tweens::Tick();
  EXPECT_EQ(TestCommon::allocations.load() - before, 0);
  EXPECT_EQ(Tweens::RunningCount(), 150);
}

}  // namespace

namespace {

TEST_F(TweenTest, ASlideComesInFromOneWidthAndGoesOutToTheOtherSideWhilePaused) {
  driver->SetTimeScale(0);
  auto& slide = *box->AddComponent<SlideTransition>();
  auto* other = Centered("Other", canvas, {0, 0}, {100, 100});
  auto& next = *other->GetGameObject().AddComponent<SlideTransition>();
  other->GetGameObject().SetActive(false);
  driver->Step();

  // "Next": the shown one leaves to the left, the next comes in from the right.
  slide.Out(MovementDirection::Left);
  // The direction names the movement, not the side of entry: moving left, the box of width 100
  // starts at x 100 and ends at 0, while the outgoing one goes from 0 to -100.
  next.In(MovementDirection::Left);
  EXPECT_TRUE(other->GetGameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(other->AnchoredPosition().x, 100);
  driver->StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(other->AnchoredPosition().x, 0);
  EXPECT_FLOAT_EQ(rt->AnchoredPosition().x, -100);
  EXPECT_FALSE(box->ActiveSelf()) << "out ends inactive";

  // Back: in from the left, out to the right; a slide cut short by another ends where it is told.
  slide.In(MovementDirection::Right);
  EXPECT_FLOAT_EQ(rt->AnchoredPosition().x, -100);
  next.Out(MovementDirection::Right);
  driver->Step(2);
  // Two frames into the way out, the new slide has to replace the old one together with its
  // deactivation at the end.
  next.In(MovementDirection::Right);
  driver->StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(rt->AnchoredPosition().x, 0);
  EXPECT_FLOAT_EQ(other->AnchoredPosition().x, 0);
  EXPECT_TRUE(other->GetGameObject().ActiveSelf()) << "the cut-short out never deactivates it";
}

}  // namespace
