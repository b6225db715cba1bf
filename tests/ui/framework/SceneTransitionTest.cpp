/*
 * Checks a screen wipe by reading the width of its mask, where the full target width leaves the
 * screen open and zero covers it. A fade-out waits, shrinks the mask and stays active, while a
 * fade-in grows it at once and then hides the object. Callbacks are counted to catch repeated
 * calls.
 */
#include <vector>

#include "platform/engine/Time.h"
#include "tests/ui/framework/Fixture.h"
#include "ui/framework/SceneTransitionEffect.h"

using Ostrelvane::UI::SceneTransitionEffect;

namespace {

class SceneTransitionTest : public UiFrameworkTest::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    effect = manager->LoadUI<SceneTransitionEffect>("SceneTransitionEffect", 5);
    ASSERT_NE(effect, nullptr);
    ASSERT_TRUE(effect->_mask);
    EXPECT_FALSE(effect->GetGameObject().ActiveSelf()) << "hidden until shown";
  }
  [[nodiscard]] float MaskWidth() const { return effect->_mask->SizeDelta().x; }

  SceneTransitionEffect* effect = nullptr;
};

TEST_F(SceneTransitionTest, AFadeOutWaitsItsDelayShrinksAndCallsBackOnceAtAnyTimeScale) {
  for (float scale : {1.0f, 0.0f}) {
    driver->SetTimeScale(scale);
    int calls = 0;
    const float full = effect->_targetSize.x;
    effect->Show(false, [&] { ++calls; });
    EXPECT_FLOAT_EQ(MaskWidth(), full);
    driver->StepSeconds(0.45f);
    EXPECT_FLOAT_EQ(MaskWidth(), full) << "nothing moves during the 0.5 s delay, scale " << scale;
    // This reaches 0.8 s in total, 0.3 s into the wipe, so the width lies strictly between its
    // limits.
    driver->StepSeconds(0.35f);
    EXPECT_LT(MaskWidth(), full) << "the wipe has begun, scale " << scale;
    EXPECT_GT(MaskWidth(), 0.0f);
    EXPECT_EQ(calls, 0);
    // The total is now 1.1 s, past the 0.5 s delay plus the 0.5 s wipe.
    driver->StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(MaskWidth(), 0.0f) << "the wipe ends 0.5 s after the delay";
    EXPECT_EQ(calls, 1);
    driver->StepSeconds(1.0f);
    EXPECT_EQ(calls, 1) << "the shown fade-out calls back once, scale " << scale;
    EXPECT_TRUE(effect->GetGameObject().ActiveSelf()) << "it covers the screen until the scene changes";
  }
}

TEST_F(SceneTransitionTest, AFadeInOpensFromItsFirstFrameAndHidesItself) {
  effect->Show(true, nullptr);
  EXPECT_FLOAT_EQ(MaskWidth(), 0.0f);
  driver->Step();
  EXPECT_GT(MaskWidth(), 0.0f) << "a fade-in waits no delay with the screen covered";
  driver->StepSeconds(0.3f);
  EXPECT_LT(MaskWidth(), effect->_targetSize.x);
  driver->StepSeconds(0.3f);
  EXPECT_FALSE(effect->GetGameObject().ActiveSelf()) << "it opens within its 0.5 s";
  EXPECT_FLOAT_EQ(MaskWidth(), effect->_targetSize.x);
  // A fade-in whose callback starts a fade-out: the second wipe runs and reports too.
  int outs = 0;
  effect->Show(true, [&] { effect->Show(false, [&] { ++outs; }); });
  // The fade-in, the delay and the second wipe take about 1.5 s together.
  driver->StepSeconds(3.0f);
  EXPECT_EQ(outs, 1);
  // The finished fade-in must not hide the object after its callback has started the fade-out.
  EXPECT_TRUE(effect->GetGameObject().ActiveSelf());
}

}  // namespace
