// The battle's stick and buttons from their real template, through real pointer input: each
// writes a gamepad control that "Player Controls" reads into the input manager.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/InputManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "tests/ui/framework/Fixture.h"
#include "ui/battle/Registration.h"
#include "ui/battle/ScreenButton.h"
#include "ui/battle/ScreenController.h"
#include "ui/battle/ScreenJoystick.h"

namespace {

using namespace Ostrelvane;
using namespace Ostrelvane::UI;
using Engine::Vector2;

// Canvas 1 is the one SetUp loads the controller on. The trailing slash lets the helpers append a
// control's name.
const std::string PANEL = "Canvas/Canvas1/SafeArea/ScreenController/";

class ScreenControlsTest : public UiFrameworkTest::SceneTest {
 protected:
  void Register() override { RegisterBattleUIComponents(); }
  // The input manager is initialized before the controller is loaded, and both are asserted
  // because the tests use them without further checks. The stick is looked up once here and kept.
  void SetUp() override {
    SceneTest::SetUp();
    input = InputManager::Instance();
    ASSERT_NE(input, nullptr);
    input->Initialize();
    controller = manager->LoadUI<ScreenController>("ScreenController", 1);
    ASSERT_NE(controller, nullptr);
    driver->Step(2);
    stick = driver->Find(PANEL + "Stick")->GetComponent<ScreenJoystick>();
    ASSERT_NE(stick, nullptr);
  }
  // The input reaches the actions one frame after the UI routed it.
  Vector2 Movement() {
    // Reading the movement advances time by two frames, so a call is also a step of the test and
    // not a plain getter.
    driver->Step(2);
    return input->movement;
  }
  // Gives screen pixels with y running down, the same space the pointer events use, so the result
  // can be passed straight to PointerDown.
  Vector2 Centre(const std::string& path) {
    return Gui::UiSystem::ScreenCenterOf(*driver->Find(PANEL + path));
  }
  // The object and its rect are dereferenced without a check, so the path must exist at that
  // moment; the special button's path changes during its reveal.
  Gui::RectTransform& Rect(const std::string& path) {
    return *driver->Find(PANEL + path)->GetComponent<Gui::RectTransform>();
  }
  // One frame routes the press and the next carries it to the actions. A Press with its Release
  // thus costs four frames, which the recharge timings below count in.
  void Press(const std::string& path) {
    driver->PointerDown(Centre(path));
    driver->Step(2);
  }
  void Release(const std::string& path) {
    driver->PointerUp(Centre(path));
    driver->Step(2);
  }

  InputManager* input = nullptr;
  ScreenController* controller = nullptr;
  ScreenJoystick* stick = nullptr;
};

TEST_F(ScreenControlsTest, TheStickSendsADirectionOnlyAndKeepsTheKnobOnItsCircle) {
  // A landing point away from the screen's edges, so that the finger can be dragged in several
  // directions from it. Landing alone sends no movement.
  const Vector2 land{300, 400};
  driver->PointerDown(land);
  EXPECT_EQ(Movement(), (Vector2{0, 0}));
  ASSERT_TRUE(Rect("Stick/Base").GetGameObject().ActiveSelf()) << "the base shows under the finger";
  EXPECT_EQ(Centre("Stick/Base"), land);

  // Screen y runs down, the stick's y up.
  struct Case {
    Vector2 to;
    Vector2 direction;
    Vector2 knob;
  };
  // Offsets are taken from (300, 400) and the knob's circle has a radius of 50. Moving to (330,
  // 360) is 30 right and 40 up, a length of 50, so the direction is (0.6, 0.8) and the knob sits
  // at (30, 40). A move of 3 pixels already sends the full (1, 0) while the knob moves just 3. At
  // 200 to the left the knob stops at -50, and on the diagonal at 50 * 0.7071 = 35.355 per axis.
  for (Case c : {Case{{330, 360}, {0.6f, 0.8f}, {30, 40}}, Case{{303, 400}, {1, 0}, {3, 0}},
                 Case{{100, 400}, {-1, 0}, {-50, 0}},
                 Case{{600, 700}, {0.7071068f, -0.7071068f}, {35.35534f, -35.35534f}}}) {
    driver->PointerMove(c.to);
    const Vector2 sent = Movement();
    EXPECT_NEAR(sent.x, c.direction.x, 1e-6f) << c.to.x << "," << c.to.y;
    EXPECT_NEAR(sent.y, c.direction.y, 1e-6f) << c.to.x << "," << c.to.y;
    // The length is 1 however far the finger went: the stick has no half speed.
    EXPECT_NEAR(sent.Magnitude(), 1.0f, 1e-6f);
    const Vector2 knob = Rect("Stick/Base/Knob").AnchoredPosition();
    EXPECT_NEAR(knob.x, c.knob.x, 1e-3f);
    EXPECT_NEAR(knob.y, c.knob.y, 1e-3f);
  }

  // Past the UI's drag threshold nothing moves less than 1e-5 from the landing point: the stick
  // itself rests there.
  Gui::PointerEventData still;
  still.position = land + Vector2{4e-6f, 0};
  stick->OnDrag(still);
  EXPECT_EQ(stick->newPos(), (Vector2{0, 0}));
  EXPECT_EQ(Movement(), (Vector2{0, 0}));

  // Lifting the finger undoes all three effects: the movement returns to zero, the base hides and
  // the knob goes back to its centre.
  driver->PointerUp(land);
  EXPECT_EQ(Movement(), (Vector2{0, 0}));
  EXPECT_FALSE(Rect("Stick/Base").GetGameObject().ActiveSelf());
  EXPECT_EQ(Rect("Stick/Base/Knob").AnchoredPosition(), (Vector2{0, 0}));
  EXPECT_EQ(stick->controlPathInternal(), "<Gamepad>/leftStick");
}

TEST_F(ScreenControlsTest, TwoFingersKeepTheFirstBaseUntilBothLift) {
  // The last argument is the finger's id. The first finger places the base, whose position is kept
  // here to compare after the second one lands.
  driver->PointerDown({200, 300}, 0);
  driver->Step();
  const Vector2 base = Rect("Stick/Base").AnchoredPosition();
  driver->PointerDown({450, 500}, 1);
  driver->Step();
  EXPECT_EQ(stick->touchCount(), 2);
  EXPECT_EQ(Rect("Stick/Base").AnchoredPosition(), base) << "the second finger only counts";

  driver->PointerMove({450, 560}, 1);  // measured from the first finger's base
  // From the base at (200, 300) to (450, 560) is 250 right and 260 down, a length of about 360.7,
  // so roughly (0.693, -0.721) is sent. Measured from the second finger's own landing point it
  // would be straight down.
  const Vector2 sent = Movement();
  EXPECT_NEAR(sent.x, 250 / std::hypot(250.0f, 260.0f), 1e-6f);
  EXPECT_NEAR(sent.y, -260 / std::hypot(250.0f, 260.0f), 1e-6f);

  // The finger that placed the base leaves first. The stick goes by the number of touches, so it
  // holds its direction until the second one lifts as well.
  driver->PointerUp({200, 300}, 0);
  EXPECT_EQ(Movement(), sent) << "one finger still holds the stick";
  EXPECT_TRUE(Rect("Stick/Base").GetGameObject().ActiveSelf());
  driver->PointerUp({450, 560}, 1);
  EXPECT_EQ(Movement(), (Vector2{0, 0}));
  EXPECT_FALSE(Rect("Stick/Base").GetGameObject().ActiveSelf());
  EXPECT_EQ(stick->touchCount(), 0);
}

TEST_F(ScreenControlsTest, TheDashButtonTakesOnePressPerIntervalOfGameTime) {
  controller->SetAvoidInterval(0.5f);
  auto* dash = driver->Find(PANEL + "Dash")->GetComponent<ScreenButton>();
  Press("Dash");
  EXPECT_EQ(input->dash, 1.0f);
  Release("Dash");
  EXPECT_EQ(input->dash, 0.0f);
  // About four frames after the first press, far inside the 0.5 s interval.
  Press("Dash");
  EXPECT_EQ(input->dash, 0.0f) << "a press while recharging sends nothing";
  Release("Dash");
  EXPECT_EQ(input->dash, 0.0f);

  // Paused, the recharge stands; fast forward hurries it.
  driver->SetTimeScale(0);
  // Two seconds of real time at scale 0 add no game time, so the button is as far from ready as
  // before.
  driver->StepSeconds(2);
  EXPECT_FALSE(dash->activate());
  Press("Dash");
  EXPECT_EQ(input->dash, 0.0f);
  Release("Dash");
  // Before the pause, two presses with their releases took eight frames, 0.13 s at 60 frames a
  // second. At double speed 0.1 s adds 0.2 s, giving 0.33 s, and another 0.15 s adds 0.3 s, which
  // passes the 0.5 s needed.
  driver->SetTimeScale(2);
  driver->StepSeconds(0.1f);
  EXPECT_FALSE(dash->activate()) << "0.33 s of game time";
  driver->StepSeconds(0.15f);
  EXPECT_TRUE(dash->activate()) << "0.63 s of game time";
  EXPECT_NEAR(driver->Find(PANEL + "Dash/Slide")->GetComponent<Gui::Image>()->FillAmount(), 1.0f, 0.05f);
  driver->SetTimeScale(1);
  // Once ready, the button sends again, so the refused presses did not start a new interval.
  Press("Dash");
  EXPECT_EQ(input->dash, 1.0f);
  Release("Dash");
}

TEST_F(ScreenControlsTest, AButtonIsReadyAgainJustAfterItsFillIsFull) {
  controller->SetAvoidInterval(0.5f);
  auto* dash = driver->Find(PANEL + "Dash")->GetComponent<ScreenButton>();
  // Accepted again one frame after the fill reaches 1: 0.5 s at 60 frames a second.
  Press("Dash");
  Release("Dash");
  // Press and Release have already used four frames, so counting starts there. Of the 32 expected,
  // 30 are the half second itself. The limit of 120 ends the loop with a failed count if the
  // button never becomes ready.
  int frames = 4;
  while (!dash->activate() && frames < 120) {
    driver->Step();
    ++frames;
  }
  EXPECT_EQ(frames, 32);
}

TEST_F(ScreenControlsTest, TheRevealLeavesTheSpecialButtonInItsSlotWithItsHint) {
  controller->SetSpecialSkillInterval(180);
  EXPECT_FALSE(driver->Find(PANEL + "SpecialSlot/Special")->ActiveInHierarchy()) << "hidden until shown";
  // The game is paused while the routine runs on the realtime segment, so the reveal has to finish
  // without game time.
  driver->SetTimeScale(0);
  auto reveal =
      Engine::StartRoutine(controller->FirstShowSpecialSkillButton(), Engine::RoutineSegment::RealtimeUpdate);
  // By now the button has left its slot and hangs directly under the panel, hence the shorter
  // path. (640, 360) is the middle of the 1280 by 720 screen.
  driver->StepSeconds(0.8f);
  auto* special = driver->Find(PANEL + "Special");
  ASSERT_NE(special, nullptr) << "it grows in the middle of the panel";
  EXPECT_GT(special->GetTransform().LocalScale().x, 1.9f);
  EXPECT_EQ(Centre("Special"), (Vector2{640, 360}));
  // After 2.8 s in all the routine must have ended and put the button back under its slot, at
  // offset zero and normal scale. The scale is compared exactly, so a growth that stops just short
  // would fail.
  driver->StepSeconds(2.0f);
  ASSERT_FALSE(reveal.IsRunning());
  ASSERT_NE(driver->Find(PANEL + "SpecialSlot/Special"), nullptr);
  EXPECT_EQ(Rect("SpecialSlot/Special").AnchoredPosition(), (Vector2{0, 0}));
  EXPECT_EQ(Centre("SpecialSlot/Special"), Centre("SpecialSlot"));
  EXPECT_EQ(driver->Find(PANEL + "SpecialSlot/Special")->GetTransform().LocalScale().x, 1.0f);
  EXPECT_TRUE(driver->Find(PANEL + "SpecialSlot/Special/Finger")->ActiveInHierarchy()) << "the hint shows";

  // Play resumes for the press. The interval of 180 does not hold back the first press: the reveal
  // leaves the button ready.
  driver->SetTimeScale(1);
  Press("SpecialSlot/Special");
  EXPECT_EQ(input->special, 1.0f);
  EXPECT_FALSE(driver->Find(PANEL + "SpecialSlot/Special/Finger")->ActiveInHierarchy())
      << "the first press hides the hint";
  Release("SpecialSlot/Special");
  EXPECT_EQ(input->special, 0.0f);
}

}  // namespace
