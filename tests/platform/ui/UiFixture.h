/*
 * Gives the UI tests a fresh driver per test and short helpers that build canvases, rectangles,
 * images and buttons without asset files. A test makes a canvas first, hangs rectangles under it,
 * adds components to them and then steps or touches through the driver. The helpers return plain
 * pointers that the test does not delete.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Driver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Registration.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiSystem.h"

namespace PlatformUiTest {

// A headless world with canvases built in code (reference 1280x720).
class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Gui::Screen::Reset();
    Gui::RegisterComponents();
    driver = std::make_unique<Engine::Driver>();
  }
  void TearDown() override {
    driver.reset();
    // The time scale is global and outlives the driver, so a test that paused time would otherwise
    // leave 0 to the next one.
    Engine::Time::SetTimeScale(1);
  }

  Engine::GameObject* MakeCanvas(const std::string& name, int order) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->AddComponent<Gui::Canvas>()->SetSortingOrder(order);
    return go;
  }
  // A rectangle under parent: anchors, pivot, anchored position, size delta.
  Gui::RectTransform* Rect(const std::string& name, Engine::GameObject* parent, Engine::Vector2 anchorMin,
                           Engine::Vector2 anchorMax, Engine::Vector2 pivot, Engine::Vector2 pos,
                           Engine::Vector2 size) {
    Engine::GameObject* go = Engine::GameObject::Create(name, &parent->GetTransform());
    auto* rt = go->AddComponent<Gui::RectTransform>();
    rt->_anchorMin = anchorMin;
    rt->_anchorMax = anchorMax;
    rt->_pivot = pivot;
    rt->_anchoredPosition = pos;
    rt->_sizeDelta = size;
    return rt;
  }
  // The position counts from the parent's middle with y upwards, whereas touches count y
  // downwards: {0, 100} on a full-screen canvas lies at screen y 260.
  Gui::RectTransform* Centered(const std::string& name, Engine::GameObject* parent, Engine::Vector2 pos,
                               Engine::Vector2 size) {
    return Rect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
  }
  Gui::Image* Blocking(Gui::RectTransform* rt) {
    auto* img = rt->GetGameObject().AddComponent<Gui::Image>();
    img->_raycastTarget = true;
    return img;
  }
  // The click handler keeps the pointer, so the counter must stay valid for as long as the button
  // can be clicked.
  Gui::Button* MakeButton(Gui::RectTransform* rt, int* clicks) {
    // The image makes the rectangle something a press can hit.
    Blocking(rt);
    auto* b = rt->GetGameObject().AddComponent<Gui::Button>();
    b->OnClick().Subscribe([clicks] { ++*clicks; });
    return b;
  }

  std::unique_ptr<Engine::Driver> driver;
};

}  // namespace PlatformUiTest
