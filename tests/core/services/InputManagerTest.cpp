// The player's input actions fed by synthetic device events through the headless driver.
#include <gtest/gtest.h>

#include <cmath>

#include "core/InputManager.h"
#include "platform/engine/Driver.h"
#include "platform/engine/RawInput.h"
#include "platform/engine/SceneManager.h"

using namespace Ostrelvane;
using Kind = Engine::RawInputEvent::Kind;

namespace {

void Pad(Kind kind, const char* control, float value = 0) {
  Engine::RawInputEvent e;
  e.kind = kind;
  e.key = control;
  e.value = value;
  Engine::RawInput::Get().Push(std::move(e));
}

class PlayerInput : public ::testing::Test {
 protected:
  void SetUp() override {
    manager = InputManager::Instance();
    ASSERT_NE(manager, nullptr);
    manager->Initialize();
    ASSERT_NE(manager->Actions(), nullptr);
  }
  void TearDown() override {
    // The input system outlives the world: leave no control held for the next test.
    for (const char* key : {"W", "A", "S", "D", "Space", "Left Shift"}) driver.Release(key);
    for (const char* axis : {"leftx", "lefty", "lefttrigger", "righttrigger"})
      Pad(Kind::GamepadAxis, axis, 0);
    driver.Step();
  }

  Engine::Driver driver;
  InputManager* manager = nullptr;
};

TEST_F(PlayerInput, KeysMoveDiagonallyAndReleaseKeepsTheFacing) {
  driver.Press("W");
  driver.Press("D");
  driver.Step();
  const float d = std::sqrt(0.5f);
  EXPECT_NEAR(manager->movement.x, d, 1e-4f);
  EXPECT_NEAR(manager->movement.y, d, 1e-4f);
  driver.Release("W");
  driver.Step();
  EXPECT_NEAR(manager->movement.x, 1, 1e-4f);
  EXPECT_NEAR(manager->movement.y, 0, 1e-4f);
  driver.Release("D");
  driver.Step();
  EXPECT_EQ(manager->movement.x, 0);
  EXPECT_EQ(manager->movement.y, 0);
  EXPECT_NEAR(manager->lastMovement.x, 1, 1e-4f);
}

TEST_F(PlayerInput, GamepadStickAndTriggersReachTheActions) {
  Pad(Kind::GamepadAxis, "leftx", -1);
  Pad(Kind::GamepadAxis, "righttrigger", 0.8f);
  driver.Step();
  EXPECT_NEAR(manager->movement.x, -1, 1e-4f);
  EXPECT_NEAR(manager->special, 0.8f, 1e-4f);
  Pad(Kind::GamepadAxis, "leftx", 0);
  Pad(Kind::GamepadAxis, "righttrigger", 0);
  Pad(Kind::GamepadAxis, "lefttrigger", 1);
  driver.Step();
  EXPECT_EQ(manager->movement.x, 0);
  EXPECT_NEAR(manager->lastMovement.x, -1, 1e-4f);
  EXPECT_EQ(manager->special, 0);
  EXPECT_EQ(manager->dash, 1);
  manager->ResetDash();
  driver.Step();
  EXPECT_EQ(manager->dash, 0) << "a held trigger does not report again";
}

TEST_F(PlayerInput, SkillAndDashKeys) {
  driver.Press("Space");
  driver.Press("Left Shift");
  driver.Step();
  EXPECT_EQ(manager->special, 1);
  EXPECT_EQ(manager->dash, 1);
  driver.Release("Space");
  driver.Release("Left Shift");
  driver.Step();
  EXPECT_EQ(manager->special, 0);
  EXPECT_EQ(manager->dash, 0);
}

TEST_F(PlayerInput, InitializeAgainRegistersOnceAndEnables) {
  InputActions& actions = *manager->Actions();
  EXPECT_EQ(actions.PlayerControls().Movement().started.Count(), 1u);
  actions.PlayerControls().Disable();
  manager->Initialize();
  EXPECT_TRUE(actions.PlayerControls().enabled());
  actions.PlayerControls().SetCallbacks(manager);
  actions.PlayerControls().AddCallbacks(manager);
  for (Input::Action* a : {&actions.PlayerControls().Movement(), &actions.PlayerControls().Skill(),
                           &actions.PlayerControls().Dash()}) {
    EXPECT_EQ(a->started.Count(), 1u);
    EXPECT_EQ(a->performed.Count(), 1u);
    EXPECT_EQ(a->canceled.Count(), 1u);
  }
  actions.PlayerControls().RemoveCallbacks(manager);
  EXPECT_EQ(actions.PlayerControls().Skill().performed.Count(), 0u);
  EXPECT_EQ(actions.GamepadScheme().bindingGroup, "Gamepad");
  EXPECT_EQ(actions.TouchScreenScheme().name, "TouchScreen");
}

TEST_F(PlayerInput, ANewSceneHasANewManagerThatStartsAtRest) {
  driver.Press("S");
  driver.Step();
  EXPECT_LT(manager->movement.y, 0);
  Engine::SceneManager::Register("Battle", [](Engine::Scene&) {});
  Engine::SceneManager::LoadScene("Battle");
  driver.Step(2);
  InputManager* next = InputManager::Instance();
  next->Initialize();
  EXPECT_EQ(next->movement.y, 0);
  driver.Release("S");
  driver.Press("A");
  driver.Step();
  EXPECT_LT(next->movement.x, 0) << "input reaches the new scene's manager";
}

}  // namespace
