/*
 * Checks which object a press reaches when canvases, labels, images and groups overlap. The
 * fixture puts one button in the middle of a low canvas, and the tests drive it with screen
 * touches or with clicks by path. Results are read from click counters that are not reset within a
 * test, so each expected number includes the clicks before it.
 */
#include <vector>

#include "platform/ui/PointerListener.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiFixture.h"

using namespace Gui;
using Engine::Vector2;
using PlatformUiTest::UiTest;

namespace {

// The button covers x 540 to 740 and y 310 to 410 of the 1280x720 screen, so centre hits it and
// {10, 10} misses.
class PointerRoutingTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    lower = MakeCanvas("Lower", 0);
    back = MakeButton(Centered("Back", lower, {0, 0}, {200, 100}), &backClicks);
  }
  Engine::GameObject* lower = nullptr;
  Button* back = nullptr;
  int backClicks = 0;
  const Vector2 centre{640, 360};
};

TEST_F(PointerRoutingTest, ClicksReachTheTopmostHitAndABlockingImageStopsThem) {
  driver->Touch(centre);
  EXPECT_EQ(backClicks, 1);
  driver->Touch({10, 10});
  EXPECT_EQ(backClicks, 1) << "outside the button";

  // A label over the button passes its click to the button.
  RectTransform* label = Centered("Label", &back->GetGameObject(), {0, 0}, {100, 40});
  label->GetGameObject().AddComponent<Text>()->_raycastTarget = true;
  driver->Touch(centre);
  EXPECT_EQ(backClicks, 2);

  // A popup on a higher canvas, with a full-screen blocking image.
  Engine::GameObject* upper = MakeCanvas("Upper", 3);
  RectTransform* block = Rect("Block", upper, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
  Image* blocker = Blocking(block);
  int frontClicks = 0;
  // Made after the block on the same canvas, so it is hit in front of the block; its middle is at
  // x 640 + 300 = 940.
  MakeButton(Centered("Front", upper, {300, 0}, {100, 100}), &frontClicks);
  driver->Touch(centre);
  driver->Touch({640 + 300, 360});
  EXPECT_EQ(backClicks, 2) << "the blocking image swallows the press";
  EXPECT_EQ(frontClicks, 1);
  EXPECT_FALSE(driver->Click("Lower/Back")) << "the driver clicks only what a player could";
  EXPECT_TRUE(driver->Click("Upper/Front"));
  ASSERT_NE(Gui::FindByName("Front"), nullptr);
  EXPECT_TRUE(Gui::Click(*Gui::FindByName("Front"))) << "found by name across the canvases";
  // One touch, one click by path and one click by name make 3.
  EXPECT_EQ(frontClicks, 3);

  blocker->SetRaycastTarget(false);
  driver->Touch(centre);
  EXPECT_EQ(backClicks, 3);
  // The image takes hits again before the group is added, so the next click that gets through is
  // owed to the group alone.
  blocker->SetRaycastTarget(true);
  block->GetGameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
  driver->Touch(centre);
  EXPECT_EQ(backClicks, 4) << "a group that does not block lets the press through";
  upper->SetActive(false);
  EXPECT_TRUE(driver->Click("Lower/Back"));
  EXPECT_EQ(backClicks, 5);
}

TEST_F(PointerRoutingTest, PressHoldReleaseAndClickGoToThePressedObject) {
  auto* listener = back->GetGameObject().AddComponent<PointerListener>();
  back->SetEnabled(false);  // the listener is the handler now
  std::vector<std::string> events;
  listener->Down().Subscribe([&](const PointerEventData&) { events.push_back("down"); });
  listener->Held().Subscribe(
      [&](const PointerEventData& e) { events.push_back(e.holdSeconds > 0 ? "hold" : "hold0"); });
  listener->Up().Subscribe([&](const PointerEventData&) { events.push_back("up"); });
  listener->Clicked().Subscribe([&](const PointerEventData&) { events.push_back("click"); });
  driver->PointerDown(centre);
  // The first of the three frames reports the press and the other two report holding; "hold0"
  // would show up if a hold carried no elapsed time.
  driver->Step(3);
  driver->PointerUp(centre);
  driver->Step();
  EXPECT_EQ(events, (std::vector<std::string>{"down", "hold", "hold", "up", "click"}));
  EXPECT_FALSE(UiSystem::Primary().held);

  events.clear();
  driver->PointerDown(centre);
  // The press uses up this single frame, so no hold is expected before the release.
  driver->Step();
  driver->PointerUp({10, 10});  // released elsewhere: no click
  driver->Step();
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
}

TEST_F(PointerRoutingTest, NonInteractableButtonsIgnoreClicks) {
  back->SetInteractable(false);
  driver->Touch(centre);
  EXPECT_FALSE(driver->Click("Lower/Back"));
  back->SetInteractable(true);
  // The button's own flag is true again, so only the group on its parent canvas can still make it
  // non-interactable.
  lower->AddComponent<CanvasGroup>()->SetInteractable(false);
  driver->Touch(centre);
  EXPECT_EQ(backClicks, 0);
  EXPECT_FALSE(back->IsInteractable());
}

}  // namespace
