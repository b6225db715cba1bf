#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "core/IOProcessManager.h"
#include "core/Localization.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Driver.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/tabledb/Database.h"
#include "platform/ui/Screen.h"
#include "tests/common/TempDir.h"
#include "ui/framework/Localize.h"
#include "ui/framework/LocalizedText.h"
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
    Register();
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
  virtual void Register() { Ostrelvane::UI::RegisterComponents(); }

  std::unique_ptr<Engine::Driver> driver;
  Ostrelvane::UI::Manager* manager = nullptr;
};

// The same with the real table pack loaded and the game's texts in one language ("ko", "en").
class TextSceneTest : public SceneTest {
 protected:
  // Tables and texts belong to the runtime, so they load once the driver's world exists.
  void SetUp() override {
    SceneTest::SetUp();
    ASSERT_TRUE(TableDb::Database::Default().LoadFile(TestCommon::PackPath()).Ok());
    Ostrelvane::Localization::Reset();
    Ostrelvane::IOProcessManager::Reset();
    Ostrelvane::Localization::Initialize();
    Ostrelvane::UI::Localize::UseLocalization();
    Ostrelvane::Localization::SetLanguage(Language());
  }
  void TearDown() override {
    SceneTest::TearDown();
    Ostrelvane::UI::LocalizedText::SetSource(nullptr);
    Ostrelvane::Localization::Reset();
    Ostrelvane::IOProcessManager::Reset();
  }
  [[nodiscard]] virtual const char* Language() const { return "en"; }
};

}  // namespace UiFrameworkTest
