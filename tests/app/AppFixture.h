#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Components.h"
#include "core/IOProcessManager.h"
#include "core/Localization.h"
#include "network/client/NetworkManager.h"
#include "platform/backend/DateTime.h"
#include "platform/backend/EmbeddedClient.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Driver.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Time.h"
#include "platform/services/LocalDeviceServices.h"
#include "platform/services/LocalGamesService.h"
#include "platform/ui/Screen.h"
#include "scenes/ApplicationManager.h"
#include "scenes/GameScene.h"
#include "scenes/LobbyScene.h"
#include "scenes/StartScenes.h"
#include "scenes/TitleScene.h"
#include "tests/common/BattleRoad.h"
#include "tests/common/TempDir.h"
#include "ui/framework/LocalizedText.h"

namespace AppTest {

inline constexpr const char* TITLE = "Canvas/Canvas0/SafeArea/Title/";
inline constexpr const char* POPUP = "Canvas/Canvas1/SafeArea/ButtonActionPopup/";

// The game's options over a data folder: the real pack, the embedded backend seeded from
// assets/backend, the given device and games service.
inline Ostrelvane::ApplicationOptions GameOptions(const std::filesystem::path& root,
                                                  Services::LocalDeviceServices* device,
                                                  Services::LocalGamesService* games) {
  Ostrelvane::ApplicationOptions app;
  app.pack = TestCommon::PackPath();
  app.dataDir = root;
  app.applicationVersion = "1.2";
  app.device = device;
  app.gamesService = games;
  app.network.dataDir = root / "backend";
  app.network.seedDir = TestCommon::AssetsDir() / "backend";
  app.network.device = device;
  app.network.gamesService = games;
  return app;
}

// The whole game in a headless world: the real pack, templates and texts, the embedded backend
// in a fresh data folder seeded from assets/backend, the local device and games service. The
// test sets the backend's state in `prepare` (before the start) or through Backend() and starts
// a scene.
class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fresh folder for each set-up, also when a test sets up again for its next case, unless
    // the test restarts the game on the folder it played in.
    static int runs = 0;
    if (!keepFolder || root.empty()) root = dir.Path() / ("run" + std::to_string(++runs));
    Gui::Screen::Reset();
    Engine::Assets::SetRoot(TestCommon::AssetsDir());
    Engine::Templates::ClearCache();
    Ostrelvane::IOProcessManager::Reset();
    Ostrelvane::App::LoadLayerNames();  // the battle's physics layers, as the game's settings give them
    Engine::Driver::Options options;
    options.screenSize = ScreenSize();
    driver = std::make_unique<Engine::Driver>(options);
    Ostrelvane::Localization::Reset();
    device = std::make_unique<Services::LocalDeviceServices>(
        Services::LocalDeviceOptions{root / "device", false, Language()});
    games = std::make_unique<Services::LocalGamesService>(root / "games");
    Ostrelvane::ApplicationOptions app = GameOptions(root, device.get(), games.get());
    app.network.serverClock = [this] { return serverNow; };
    app.network.prepare = [this](Backend::EmbeddedClient& client) {
      if (prepare) prepare(client);
    };
    Ostrelvane::ApplicationManager::SetOptions(std::move(app));
    Ostrelvane::App::RegisterAllComponents();
    Ostrelvane::App::RegisterStartScenes();
    Ostrelvane::LobbyScene::Register();
    Ostrelvane::GameScene::Register();
  }
  void TearDown() override {
    driver.reset();
    Engine::Time::SetTimeScale(1);
    Ostrelvane::UI::LocalizedText::SetSource(nullptr);
    Ostrelvane::Localization::Reset();
    Ostrelvane::IOProcessManager::Reset();
    Ostrelvane::ApplicationManager::SetOptions({});
    Ostrelvane::Network::NetworkManager::SetOptions({});
  }
  [[nodiscard]] virtual std::string Language() const { return "en-US"; }
  [[nodiscard]] virtual Engine::Vector2 ScreenSize() const { return {1280, 720}; }

  // Starts the scene; the backend's server facts (status, latest version, temporary notice)
  // come from `serverSeed` when it is set.
  void StartIn(const char* scene) {
    if (!serverSeed.is_null()) {
      const auto seed = root / "seed";
      std::filesystem::create_directories(seed);
      std::filesystem::copy(
          TestCommon::AssetsDir() / "backend", seed,
          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
      std::ofstream(seed / "server.json", std::ios::trunc) << serverSeed.dump();
      auto options = Ostrelvane::ApplicationManager::Options();
      options.network.seedDir = seed;
      Ostrelvane::ApplicationManager::SetOptions(std::move(options));
    }
    // As the game does: the start-up runs before the first scene.
    if (auto start = Ostrelvane::ParseScene(scene)) Ostrelvane::ApplicationManager::Initialize(*start);
    Engine::SceneManager::LoadScene(scene);
    driver->Step(2);  // the load, then the controller's start
  }
  [[nodiscard]] Ostrelvane::Network::NetworkManager* Network() {
    return Ostrelvane::Network::NetworkManager::Verify() ? Ostrelvane::Network::NetworkManager::Instance()
                                                         : nullptr;
  }
  [[nodiscard]] Backend::EmbeddedClient& Backend() { return *Network()->backend(); }
  [[nodiscard]] bool Shown(const std::string& path) {
    Engine::GameObject* go = driver->Find(path);
    return go != nullptr && go->ActiveInHierarchy();
  }
  [[nodiscard]] std::string Text(const std::string& path) { return driver->Text(path).value_or("<none>"); }
  bool Until(const std::function<bool()>& pred, float seconds = 5) {
    return driver->StepUntil(pred, static_cast<int32_t>(seconds * 60));
  }
  // A new player's road from the title into the first battle: the guest button, the agreement.
  // False when a step does not come.
  bool EnterAsNewPlayer() {
    const std::string agreement = "Canvas/Canvas2/SafeArea/AgreementPopup/Panel/";
    StartIn("Title");
    return Until([&] { return Shown(std::string(TITLE) + "Buttons/GuestButton"); }, 10) &&
           driver->Click(std::string(TITLE) + "Buttons/GuestButton") &&
           Until([&] { return Shown(agreement + "Agree"); }, 10) &&
           driver->Click(agreement + "Terms/Toggle") && driver->Click(agreement + "Privacy/Toggle") &&
           driver->Click(agreement + "Agree") &&
           Until([&] { return Engine::SceneManager::GetActiveScene().Name() == "Game"; }, 20);
  }
  // Leaves the running battle as a player does (TestCommon::LeaveBattle): a first battle's
  // intro sat through, the choices answered, then the pause panel's home button.
  bool LeaveBattle(float seconds = 30) {
    return TestCommon::LeaveBattle(*driver, static_cast<int32_t>(seconds * 60));
  }
  // Steps until the battle's HUD shows: a first battle's intro over and the battle started.
  bool PlayUntilHud(float seconds = 30) {
    return TestCommon::PlayUntilHud(*driver, static_cast<int32_t>(seconds * 60));
  }

  TestCommon::TempDir dir;
  std::filesystem::path root;
  bool keepFolder = false;  // the next SetUp plays on the same data folder
  std::unique_ptr<Engine::Driver> driver;
  std::unique_ptr<Services::LocalDeviceServices> device;
  std::unique_ptr<Services::LocalGamesService> games;
  Backend::TimePoint serverNow = *Backend::ParseTime("2026-03-10T08:00:00Z");
  std::function<void(Backend::EmbeddedClient&)> prepare;
  nlohmann::json serverSeed;
};

}  // namespace AppTest
