// From a new world to a usable screen, headless, in a fresh data folder each time (the embedded
// backend made and seeded, the pack, texts and templates loaded): the title's login buttons
// through the start-up chain, and a development run's lobby. Target: each under 1 s. The folders
// live under $OSTR_BENCH_DIR or the system's temporary folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/ApplicationManager.h"
#include "app/StartScenes.h"
#include "battle/flow/GameScene.h"
#include "core/IOProcessManager.h"
#include "core/Localization.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Driver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/services/LocalDeviceServices.h"
#include "platform/services/LocalGamesService.h"
#include "platform/ui/Screen.h"
#include "ui/framework/LocalizedText.h"
#include "ui/lobby/LobbyScene.h"

namespace {

namespace fs = std::filesystem;

fs::path BenchDir() {
  const char* dir = std::getenv("OSTR_BENCH_DIR");
  fs::path base = dir != nullptr ? fs::path(dir) : fs::temp_directory_path();
  return base / ("ostr-startup-" + std::to_string(getpid()));
}

// One start of the game in a fresh folder, stepped until `ready` holds; false when it never did.
bool StartUntil(const char* scene, const std::function<bool(Engine::Driver&)>& ready, int run) {
  const fs::path root = BenchDir() / std::to_string(run);
  Gui::Screen::Reset();
  Engine::Assets::SetRoot(OSTR_ASSETS_DIR);
  Engine::Templates::ClearCache();
  Ostrelvane::IOProcessManager::Reset();
  bool done = false;
  {
    Engine::Driver driver;
    Ostrelvane::Localization::Reset();
    Services::LocalDeviceServices device({root / "device", false, "en-US"});
    Services::LocalGamesService games(root / "games");
    Ostrelvane::ApplicationOptions app;
    app.pack = OSTR_PACK_FILE;
    app.dataDir = root;
    app.device = &device;
    app.gamesService = &games;
    app.network.dataDir = root / "backend";
    app.network.seedDir = fs::path(OSTR_ASSETS_DIR) / "backend";
    Ostrelvane::ApplicationManager::SetOptions(std::move(app));
    Ostrelvane::App::RegisterStartScenes();
    Ostrelvane::LobbyScene::Register();
    Ostrelvane::GameScene::Register();
    Engine::SceneManager::LoadScene(scene);
    done = driver.StepUntil([&] { return ready(driver); }, 600);
    Ostrelvane::ApplicationManager::SetOptions({});
  }
  Ostrelvane::UI::LocalizedText::SetSource(nullptr);
  Ostrelvane::Localization::Reset();
  Ostrelvane::IOProcessManager::Reset();
  return done;
}

bool Shown(Engine::Driver& driver, const char* path) {
  Engine::GameObject* go = driver.Find(path);
  return go != nullptr && go->ActiveInHierarchy();
}

void Run(benchmark::State& state, const char* scene, const char* path) {
  Engine::Log::SetMinLevel(Engine::LogLevel::Error);
  int run = 0;
  for (auto _ : state) {
    if (!StartUntil(
            scene, [path](Engine::Driver& d) { return Shown(d, path); }, ++run)) {
      state.SkipWithError("the screen never showed");
      break;
    }
  }
  std::error_code ignored;
  fs::remove_all(BenchDir(), ignored);
}

void BM_TitleToLoginButtons(benchmark::State& state) {
  Run(state, "Title", "Canvas/Canvas0/SafeArea/Title/Buttons/GuestButton");
}
void BM_DevelopmentRunToLobby(benchmark::State& state) {
  Run(state, "Lobby", "Canvas/Canvas0/SafeArea/MainPopup/StageName");
}

BENCHMARK(BM_TitleToLoginButtons)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_DevelopmentRunToLobby)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
