#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Assets.h"
#include "platform/engine/Driver.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/ui/Screen.h"
#include "tests/common/TempDir.h"
#include "ui/framework/Manager.h"
#include "ui/framework/Registration.h"

namespace UiFrameworkTest {

// A headless world with the real assets and the scene's UI root built from the "Canvas" template.
class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Gui::Screen::Reset();
    Engine::Assets::SetRoot(TestCommon::AssetsDir());
    Engine::Templates::ClearCache();
    Ostrelvane::UI::RegisterComponents();
    Engine::Driver::Options options;
    options.screenSize = ScreenSize();
    driver = std::make_unique<Engine::Driver>(options);
    manager = Ostrelvane::UI::Manager::Instance();
    ASSERT_NE(manager, nullptr);
    manager->Initialize();
    driver->Step();
  }
  void TearDown() override {
    driver.reset();
    Engine::Time::SetTimeScale(1);
  }
  [[nodiscard]] virtual Engine::Vector2 ScreenSize() const { return {1280, 720}; }

  std::unique_ptr<Engine::Driver> driver;
  Ostrelvane::UI::Manager* manager = nullptr;
};

}  // namespace UiFrameworkTest
