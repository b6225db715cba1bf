/*
 * Checks the conversion of a position between two differently placed parents, and the adding and
 * removing of pointer actions on a listener.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "tests/ui/framework/Fixture.h"
#include "ui/framework/UIExtensions.h"

namespace {

using UiFrameworkTest::SceneTest;

// Makes a box under the given parent, with its position relative to its anchor and its size in
// canvas units.
Gui::RectTransform* Box(Engine::Transform* parent, const char* name, Engine::Vector2 pos,
                        Engine::Vector2 size) {
  auto* go = Engine::GameObject::Create(name, parent);
  auto* rt = go->AddComponent<Gui::RectTransform>();
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

TEST_F(SceneTest, SwitchToRectTransformPutsThePivotOverTheOtherCentre) {
  Engine::Transform* layer = &manager->GetCanvas(3)->GetTransform();
  auto* from = Box(layer, "Target", {300, -120}, {80, 40});
  auto* holder = Box(layer, "Holder", {-200, 100}, {400, 300});
  auto* to = Box(&holder->GetTransform(), "Pointer", {10, 10}, {50, 50});
  // Puts the pivot at the top left corner. With a centred pivot, a conversion that ignored the
  // pivot would still pass; here it would be 25 units off each way for this 50x50 box.
  to->SetPivot({0, 1});
  driver->Step();
  to->SetAnchoredPosition(Ostrelvane::RectTransformExtensions::SwitchToRectTransform(*from, *to));
  driver->Step();
  Engine::Rect own = to->ScreenRect();
  // Screen y runs upwards, so the top edge, where the pivot is, is y plus the height.
  Engine::Vector2 pivotOnScreen{own.x, own.y + own.height};
  EXPECT_NEAR(pivotOnScreen.x, from->ScreenRect().Center().x, 0.5);
  EXPECT_NEAR(pivotOnScreen.y, from->ScreenRect().Center().y, 0.5);
}

TEST_F(SceneTest, EventTriggerEntriesRunTheirActionUntilRemoved) {
  auto* go = Engine::GameObject::Create("Background", &manager->GetCanvas(3)->GetTransform());
  auto* listener = go->AddComponent<Gui::PointerListener>();
  int clicks = 0, downs = 0;
  Ostrelvane::EventExtensions::AddEventTrigger(
      *listener, [&] { ++clicks; }, Ostrelvane::EventTriggerType::PointerClick);
  Ostrelvane::EventExtensions::AddEventTrigger(
      *listener, [&] { ++downs; }, Ostrelvane::EventTriggerType::PointerDown);
  // Calls the handlers directly, so no hit test or pointer position is involved.
  listener->OnPointerClick({});
  listener->OnPointerDown({});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(downs, 1);
  Ostrelvane::EventExtensions::RemoveAllEventTrigger(*listener);
  listener->OnPointerClick({});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
