#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/IOProcessManager.h"
#include "core/Localization.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Driver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/tabledb/Database.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Text.h"
#include "tests/common/TempDir.h"
#include "ui/framework/Localize.h"
#include "ui/framework/LocalizedText.h"
#include "ui/framework/Manager.h"
#include "ui/framework/Registration.h"

namespace UiFrameworkTest {

struct ShotSetting {
  Engine::Vector2 screen;
  const char* language;  // a text-store code: "ko", "en"
};

inline std::string ShotSettingName(const ::testing::TestParamInfo<ShotSetting>& info) {
  return std::to_string(static_cast<int>(info.param.screen.x)) + "x" +
         std::to_string(static_cast<int>(info.param.screen.y)) + "_" + info.param.language;
}

// The pieces every screenshot test shares. Skip first when no display exists
// (std::getenv("DISPLAY") == nullptr): they open a real window.

// A driver for a window test: fresh screen, the real assets, the given components registered.
inline std::unique_ptr<Engine::Driver> MakeShotDriver(Engine::Vector2 screen,
                                                      const std::function<void()>& registerComponents) {
  Gui::Screen::Reset();
  Engine::Assets::SetRoot(TestCommon::AssetsDir());
  Engine::Templates::ClearCache();
  registerComponents();
  Engine::Driver::Options o;
  o.screenSize = screen;
  return std::make_unique<Engine::Driver>(o);
}

// A real window of that size drawing the real assets and this build's packed art, as the game does.
inline Render::RenderSettings ShotWindowSettings(Engine::Vector2 screen) {
  Render::RenderSettings s;
  s.assetsDir = TestCommon::AssetsDir();
  s.artIndex = TestCommon::PackPath().parent_path() / "art.json";  // beside the tables, as the game reads it
  s.videoDriver = "x11";  // the tests' environment asks SDL for the dummy driver
  s.width = static_cast<int32_t>(screen.x);
  s.height = static_cast<int32_t>(screen.y);
  return s;
}

// A window over the driver's world with a camera of that background, and the UI root ready; null
// with the reason in `error` when no window opens.
inline std::unique_ptr<Render::RenderSystem> OpenShotWindow(Engine::Driver& driver, Engine::Vector2 screen,
                                                            Engine::Color background, std::string& error) {
  auto render = std::make_unique<Render::RenderSystem>(ShotWindowSettings(screen));
  if (!render->Install(driver.World())) {
    error = render->Error();
    return nullptr;
  }
  Engine::GameObject::Create("Camera")->AddComponent<Render::Camera>()->SetBackgroundColor(background);
  Ostrelvane::UI::Manager::Instance()->Initialize();
  return render;
}

// Writes the next frame to "<name>.png" in OSTR_UI_SHOTS when set, else in `fallback`; the path
// when it was written.
inline std::optional<std::filesystem::path> WriteShot(Engine::Driver& driver, const std::string& name,
                                                      const std::filesystem::path& fallback) {
  const char* dir = std::getenv("OSTR_UI_SHOTS");
  std::filesystem::path path = (dir != nullptr ? std::filesystem::path(dir) : fallback) / (name + ".png");
  std::filesystem::create_directories(path.parent_path());
  bool done = false;
  Render::Renderer::Get().RequestScreenshot(path.string(), [&](bool ok, const std::string& e) {
    done = ok;
    EXPECT_TRUE(ok) << e;
  });
  driver.Step();
  if (!done) return std::nullopt;
  return path;
}

// Every shown single-line label of the scene's canvases fits its box.
inline void ExpectShownLabelsFit() {
  std::vector<Gui::Text*> texts;
  for (int32_t key = 0; key < 8; ++key)
    if (Gui::Canvas* c = Ostrelvane::UI::Manager::Instance()->GetCanvas(key))
      c->GetGameObject().GetComponentsInChildren(texts);
  for (Gui::Text* t : texts) {
    if (!t->GetGameObject().ActiveInHierarchy() || t->GetText().empty() || t->_wrap) continue;
    auto* rect = t->GetGameObject().GetComponent<Gui::RectTransform>();
    if (rect == nullptr) continue;
    EXPECT_LE(t->PreferredSize().x, rect->Size().x + 1)
        << t->GetGameObject().Name() << " '" << t->GetText() << "' is too wide for its box";
  }
}

// A lobby screen opened from the menu bar starts where the top bar's row ends (the currency
// slots' lower edge), so nothing of the screen beneath shows in a strip between them.
inline void ExpectMeetsTheTopBar(Engine::Driver& driver, const std::string& screen) {
  Engine::GameObject* bar = driver.Find("Canvas/Canvas3/SafeArea/CurrencyGroup/Slots");
  Engine::GameObject* top = driver.Find(screen);
  ASSERT_TRUE(bar != nullptr && top != nullptr) << screen;
  const Engine::Rect barRect = bar->GetComponent<Gui::RectTransform>()->ScreenRect();
  const Engine::Rect screenRect = top->GetComponent<Gui::RectTransform>()->ScreenRect();
  EXPECT_NEAR(screenRect.y + screenRect.height, barRect.y, 1) << screen << " does not meet the top bar";
}

// A whole-game fixture (one with a driver, a temporary folder and the Language and ScreenSize
// hooks) drawn in a real window at each size and language; skipped without a display.
template <class Base>
class WindowShots : public Base, public ::testing::WithParamInterface<ShotSetting> {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display: run under xvfb-run";
    Base::SetUp();
    std::string error;
    render = OpenShotWindow(*this->driver, this->GetParam().screen, {0.07f, 0.09f, 0.13f, 1}, error);
    if (render == nullptr) GTEST_SKIP() << "no window: " << error;
  }
  void TearDown() override {
    render.reset();
    Base::TearDown();
  }
  [[nodiscard]] std::string Language() const override {
    return std::string(this->GetParam().language) == "ko" ? "ko-KR" : "en-US";
  }
  [[nodiscard]] Engine::Vector2 ScreenSize() const override { return this->GetParam().screen; }
  void Shoot(const std::string& scene) {
    const std::string name = scene + "_" + ShotSettingName({this->GetParam(), 0});
    const auto path = WriteShot(*this->driver, name, this->dir.Path() / "shots");
    EXPECT_TRUE(path && std::filesystem::exists(*path)) << name;
  }
  static void ExpectLabelsFit() { ExpectShownLabelsFit(); }

  std::unique_ptr<Render::RenderSystem> render;
};

// Screens drawn in a real window with the game's font and texts (under
// xvfb-run -a -s "-screen 0 1280x720x24"); skipped without a display. The PNGs land in
// OSTR_UI_SHOTS when set, else in a temporary folder.
class ShotTest : public ::testing::TestWithParam<ShotSetting> {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display: run under xvfb-run";
    driver = MakeShotDriver(GetParam().screen, [this] { Register(); });
    // Tables and texts belong to the runtime, so they load once the driver's world exists.
    ASSERT_TRUE(TableDb::Database::Default().LoadFile(TestCommon::PackPath()).Ok());
    Ostrelvane::Localization::Reset();
    Ostrelvane::IOProcessManager::Reset();
    Ostrelvane::Localization::Initialize();
    Ostrelvane::UI::Localize::UseLocalization();
    Ostrelvane::Localization::SetLanguage(GetParam().language);
    std::string error;
    render = OpenShotWindow(*driver, GetParam().screen, {0.6f, 0.62f, 0.66f, 1}, error);
    if (render == nullptr) GTEST_SKIP() << "no window: " << error;
    manager = Ostrelvane::UI::Manager::Instance();
  }
  void TearDown() override {
    render.reset();
    driver.reset();
    Ostrelvane::UI::LocalizedText::SetSource(nullptr);
    Ostrelvane::Localization::Reset();
    Ostrelvane::IOProcessManager::Reset();
  }
  virtual void Register() { Ostrelvane::UI::RegisterComponents(); }

  // Writes "<scene>_<width>x<height>_<language>.png".
  void Shoot(const std::string& scene) {
    const std::string name = scene + "_" + ShotSettingName({GetParam(), 0});
    const auto path = WriteShot(*driver, name, temp.Path());
    EXPECT_TRUE(path && std::filesystem::exists(*path)) << name;
  }

  // Every shown label's text fits its rectangle in the current language: a single line is no
  // wider than its box, a wrapped text no taller.
  void ExpectLabelsFit() {
    std::vector<Gui::Text*> texts;
    for (int32_t key = 0; key < 8; ++key)
      if (Gui::Canvas* c = manager->GetCanvas(key)) c->GetGameObject().GetComponentsInChildren(texts);
    int32_t checked = 0;
    for (Gui::Text* t : texts) {
      if (!t->GetGameObject().ActiveInHierarchy() || t->GetText().empty()) continue;
      auto* rect = t->GetGameObject().GetComponent<Gui::RectTransform>();
      if (rect == nullptr) continue;
      Engine::Vector2 box = rect->Size();
      Engine::Vector2 need = t->PreferredSize();
      const std::string what = t->GetGameObject().Name() + " '" + t->GetText() + "'";
      if (t->_wrap) {
        EXPECT_LE(t->PreferredHeight(box.x), box.y + 1) << what << " is too tall for its box";
      } else {
        EXPECT_LE(need.x, box.x + 1) << what << " is too wide for its box";
        EXPECT_LE(need.y, box.y + 1) << what << " is too tall for its box";
      }
      ++checked;
    }
    EXPECT_GT(checked, 0);
  }

  TestCommon::TempDir temp;
  std::unique_ptr<Engine::Driver> driver;
  std::unique_ptr<Render::RenderSystem> render;
  Ostrelvane::UI::Manager* manager = nullptr;
};

// A phone on its side: wide and short, the canvases scaled down the most.
inline constexpr Engine::Vector2 PHONE_SIDEWAYS{800, 360};
inline const ShotSetting SHOT_SETTINGS[] = {{{1280, 720}, "ko"},    {{1280, 720}, "en"},
                                            {{1024, 768}, "ko"},    {{1024, 768}, "en"},
                                            {PHONE_SIDEWAYS, "ko"}, {PHONE_SIDEWAYS, "en"}};
inline const ShotSetting PHONE_SHOT_SETTINGS[] = {
    {{1280, 720}, "ko"}, {{1280, 720}, "en"}, {PHONE_SIDEWAYS, "ko"}, {PHONE_SIDEWAYS, "en"}};

}  // namespace UiFrameworkTest
