/*
 * Checks the battle's gauges, wave slider, speech bubble and drop pointer after building each from
 * its template. Values go in through the component or the interface it is found by, frames are
 * stepped, and widths, fills and positions are read back from the same component. The battle's
 * components and the render components are registered before any template is built, because the
 * gauge and the bubble are made of sprites and world text. The gauge's trailing bar and the
 * pointer change as frames pass, so their results are read after stepping.
 */
#include <gtest/gtest.h>

#include <string>

#include "battle/characters/AttackHelpers.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Registration.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextRenderer.h"
#include "platform/ui/Slider.h"
#include "tests/ui/framework/Fixture.h"
#include "ui/battle/Registration.h"
#include "ui/battle/WaveSlider.h"
#include "ui/battle/WorldGuages.h"

namespace {
using namespace Ostrelvane;
using namespace Ostrelvane::UI;

class WorldGuages : public UiFrameworkTest::TextSceneTest {
 protected:
  void Register() override {
    Render::RegisterComponents();  // the world gauge and the bubble are sprites and world text
    RegisterBattleUIComponents();
  }

  // Returns null both when the template cannot be built and when it lacks the component, so
  // callers assert on one pointer.
  SpriteGuageBar* Guage() {
    Engine::GameObject* go = Engine::Templates::Instantiate("WorldGuage");
    return go != nullptr ? go->GetComponent<SpriteGuageBar>() : nullptr;
  }
};

// A loss moves the bar at once and the trailing bar over the delay; a gain the trailing bar
// first and the bar at its end. Neither moves while the battle is paused.
TEST_F(WorldGuages, TrailingBarFollowsALossAndLeadsAGain) {
  struct Case {
    const char* name;
    float from, to;
    bool fill;
    float barAtOnce, trailingAtOnce;
  };
  // Fractions are of the full width. In the loss from 100 to 40 the bar is at 0.4 at once while
  // the trailing bar still starts from 1.0. In the gain from 40 to 100 both start at 0.4; the
  // trailing bar runs ahead and the bar waits there until the end.
  for (const Case& c : {Case{"loss", 100, 40, false, 0.4f, 1.0f}, Case{"gain", 40, 100, true, 0.4f, 0.4f}}) {
    SpriteGuageBar* bar = Guage();
    ASSERT_NE(bar, nullptr);
    IGuageBar* face = FindFace<IGuageBar>(bar->GetGameObject());
    ASSERT_EQ(face, bar) << "the controller reaches it through its face";
    // With a maximum of 100 the values read as percentages of the full width. SetValue places the
    // starting level that UpdateBar then moves away from.
    face->Initialize(100, false);
    face->SetValue(c.from);
    const float full = bar->fullWidth();
    ASSERT_GT(full, 0);
    face->UpdateBar(c.to, c.fill);
    EXPECT_NEAR(bar->barWidth(), c.barAtOnce * full, 1e-4f) << c.name;
    // The trailing bar has taken at most its first frame's step.
    const float started = bar->trailingWidth();
    EXPECT_NEAR(started, c.trailingAtOnce * full, 0.05f * full) << c.name;
    // The comparison is with the width just read, not with the ideal start, since the first step
    // may already have been taken.
    Engine::Time::SetTimeScale(0);
    driver->StepSeconds(1);
    EXPECT_FLOAT_EQ(bar->trailingWidth(), started) << c.name << ": paused";
    Engine::Time::SetTimeScale(1);
    // After 0.1 s the trailing bar must be strictly between 0.4 and 1.0 of the width. Both cases
    // run between these two ends, so the same bounds serve for either direction.
    driver->StepSeconds(0.1f);
    const float between = bar->trailingWidth();
    EXPECT_GT(between, 0.4f * full + 1e-3f) << c.name;
    EXPECT_LT(between, full - 1e-3f) << c.name;
    EXPECT_NEAR(bar->barWidth(), c.barAtOnce * full, 1e-4f) << c.name << ": the bar waits in a gain";
    // Long enough for the movement to end; both bars then agree on the new value.
    driver->StepSeconds(0.5f);
    EXPECT_NEAR(bar->trailingWidth(), c.to / 100 * full, 1e-4f) << c.name;
    EXPECT_NEAR(bar->barWidth(), c.to / 100 * full, 1e-4f) << c.name;
    EXPECT_EQ(bar->currentValue(), c.to) << c.name;
  }
}

TEST_F(WorldGuages, AMaximumOfZeroShowsTheGuageEmpty) {
  SpriteGuageBar* bar = Guage();
  ASSERT_NE(bar, nullptr);
  // A fraction of a zero maximum would divide by zero. Both widths must be exactly 0 even after a
  // gain to 5, and the exact comparison would also fail on a NaN.
  bar->Initialize(0, true);
  bar->UpdateBar(5, true);
  driver->StepSeconds(1);
  EXPECT_EQ(bar->barWidth(), 0.0f);
  EXPECT_EQ(bar->trailingWidth(), 0.0f);
}

TEST_F(WorldGuages, WaveSliderRunsInWholeSecondsOfTheBattle) {
  auto* slider = manager->LoadUI<WaveSlider>("WaveSlider", 1);
  ASSERT_NE(slider, nullptr);
  slider->Initialize(300, {120, 240});
  Gui::Slider* bar = slider->_waveSlider.Get();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->Value(), 0.0f);
  // The slider's value is the seconds themselves and its maximum the 300 given above, so 125 reads
  // as 125 and fills 125 / 300, about 0.42.
  slider->SetWaveProgress(125);
  EXPECT_EQ(bar->Value(), 125.0f);
  EXPECT_FLOAT_EQ(bar->NormalizedValue(), 125.0f / 300);
}

TEST_F(WorldGuages, SpeechBubbleTakesItsTextsSize) {
  Engine::GameObject* go = Engine::Templates::Instantiate("SpeechBubble");
  ASSERT_NE(go, nullptr);
  // The text goes in through the interface, while the concrete component is fetched separately to
  // read its rect, text and padding.
  ISpeechBubble* bubble = FindFace<ISpeechBubble>(*go);
  ASSERT_NE(bubble, nullptr);
  auto* self = go->GetComponent<SpeechBubble>();
  bubble->SetText("Level up! Let's pick a skill.");
  driver->Step(2);
  const Engine::Vector2 text = self->_text->BoxSize();
  // Without this check an unmeasured text of size zero would pass, as the bubble would then equal
  // its padding alone.
  ASSERT_GT(text.x, 0);
  EXPECT_FLOAT_EQ(self->_bubbleRect->Size().x, text.x + self->_padding.x);
  EXPECT_FLOAT_EQ(self->_bubbleRect->Size().y, text.y + self->_padding.y);
}

// The arrow keeps inside the screen's margins toward a drop outside the view; over a drop in view
// it gives way to the mark.
TEST_F(WorldGuages, OutsidePointerStandsOnTheEdgeTowardADropOutOfView) {
  // The pointer needs a camera to turn world positions into screen ones. An orthographic size of 5
  // shows 10 units over 720 pixels, 72 pixels a unit, so the view ends 5 units above its middle
  // and about 8.9 beside it.
  auto* cameraObject = Engine::GameObject::Create("Main Camera");
  auto* camera = cameraObject->AddComponent<Render::Camera>();
  camera->SetOrthographicSize(5);
  auto* pointer = manager->LoadUI<OutsidePointer>("OutsidePointer", 1);
  ASSERT_NE(pointer, nullptr);
  auto* drop = Engine::GameObject::Create("Drop");
  pointer->Initialize(*drop, nullptr);
  // The margins are read from the template, so the expected positions follow if they are changed
  // there.
  const Engine::Vector2 min = pointer->_boderSize_min, max = pointer->_boderSize_max;
  struct Case {
    const char* name;
    Engine::Vector3 at;
    bool arrow;
    Engine::Vector2 screen;
  };
  // Screen y runs up here, so a drop above the view puts the arrow at 720 minus the upper margin.
  // The last case is out on both axes and ends in the corner, as x and y are each held at their
  // own margin.
  for (const Case& c :
       {Case{"above", {0, 20, 0}, true, {640, 720 - max.y}}, Case{"in view", {0, 0, 0}, false, {640, 360}},
        Case{"right", {40, 0, 0}, true, {1280 - max.x, 360}},
        Case{"below left", {-40, -20, 0}, true, {min.x, min.y}}}) {
    // The same drop is moved without initializing the pointer again: the pointer has to follow it
    // from frame to frame.
    drop->GetTransform().SetPosition(c.at);
    driver->Step(2);
    EXPECT_EQ(pointer->arrowShown(), c.arrow) << c.name;
    EXPECT_EQ(pointer->_arriveTagetMark->ActiveSelf(), !c.arrow) << c.name;
    EXPECT_NEAR(pointer->screenPosition().x, c.screen.x, 0.5f) << c.name;
    EXPECT_NEAR(pointer->screenPosition().y, c.screen.y, 0.5f) << c.name;
  }
  drop->GetTransform().SetPosition({0, 20, 0});
  driver->Step(2);
  EXPECT_NEAR(pointer->_pointerRect->GetTransform().LocalRotationZ(), 90, 0.01f) << "the arrow points up";
  // The drop is only deactivated, not destroyed, and that is enough for the pointer to switch
  // itself off.
  drop->SetActive(false);
  driver->Step(2);
  EXPECT_FALSE(pointer->GetGameObject().ActiveSelf()) << "a drop taken away takes its pointer";
}

}  // namespace
