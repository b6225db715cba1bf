// From a new world to a usable screen, headless, in a fresh data folder each time (the embedded
// backend made and seeded, the pack, texts and templates loaded): the title's login buttons
// through the start-up chain, and a development run's lobby. The game's own process from its start
// to the lobby, for a new player (guest button, agreement, the first battle's scene) and for a
// returning one (its stored session). A tutorial clear sent from the lobby: the frames until its
// answer reached the data objects and the time of those frames, the backend's FULL commit
// included. Targets: each start under 1 s; the clear within two frames, under 2 ms. The folders
// live under $OSTR_BENCH_DIR or the system's temporary folder.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "app/Components.h"
#include "core/IOProcessManager.h"
#include "core/Localization.h"
#include "data/Tutorial.h"
#include "network/client/NetworkManager.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Driver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/services/LocalDeviceServices.h"
#include "platform/services/LocalGamesService.h"
#include "platform/ui/Screen.h"
#include "scenes/ApplicationManager.h"
#include "scenes/GameScene.h"
#include "scenes/LobbyScene.h"
#include "scenes/StartScenes.h"
#include "tests/common/BattleRoad.h"
#include "ui/framework/LocalizedText.h"

namespace {

namespace fs = std::filesystem;

fs::path BenchDir() {
  const char* dir = std::getenv("OSTR_BENCH_DIR");
  fs::path base = dir != nullptr ? fs::path(dir) : fs::temp_directory_path();
  return base / ("ostr-startup-" + std::to_string(getpid()));
}

// One start of the game in a fresh folder, stepped until `ready` holds; false when it never did.
// `after`, when given, then runs in the same world.
bool StartUntil(const char* scene, const std::function<bool(Engine::Driver&)>& ready, int run,
                const std::function<void(Engine::Driver&)>& after = nullptr) {
  const fs::path root = BenchDir() / std::to_string(run);
  Gui::Screen::Reset();
  Engine::Assets::SetRoot(OSTR_ASSETS_DIR);
  Engine::Templates::ClearCache();
  Ostrelvane::IOProcessManager::Reset();
  Ostrelvane::App::LoadLayerNames();  // the battle's physics layers, as the game's settings give them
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
    Ostrelvane::App::RegisterAllComponents();
    Ostrelvane::App::RegisterStartScenes();
    Ostrelvane::LobbyScene::Register();
    Ostrelvane::GameScene::Register();
    if (auto start = Ostrelvane::ParseScene(scene)) Ostrelvane::ApplicationManager::Initialize(*start);
    Engine::SceneManager::LoadScene(scene);
    done = driver.StepUntil([&] { return ready(driver); }, 600);
    if (done && after) after(driver);
    Ostrelvane::ApplicationManager::SetOptions({});
  }
  Ostrelvane::UI::LocalizedText::SetSource(nullptr);
  Ostrelvane::Localization::Reset();
  Ostrelvane::IOProcessManager::Reset();
  return done;
}

using TestCommon::Shown;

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

// Runs the game's executable headless on `data` with a scenario script; false unless it exited 0.
// The children's CPU time is added to `cpuSeconds`.
bool RunGame(const fs::path& data, const fs::path& script, double& cpuSeconds) {
  rusage before{};
  getrusage(RUSAGE_CHILDREN, &before);
  const pid_t child = fork();
  if (child == 0) {
    std::freopen("/dev/null", "w", stderr);
    execl(OSTR_GAME_FILE, OSTR_GAME_FILE, "--headless", "--assets", OSTR_ASSETS_DIR, "--data-dir",
          data.c_str(), "--script", script.c_str(), "--seed", "7", static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return false;
  rusage after{};
  getrusage(RUSAGE_CHILDREN, &after);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  cpuSeconds +=
      seconds(after.ru_utime) - seconds(before.ru_utime) + seconds(after.ru_stime) - seconds(before.ru_stime);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The returning player's start: the session signs in, no button is pressed, the lobby shows.
constexpr const char* RETURNING_SCRIPT = R"([
  {"until": {"scene": "Lobby"}, "timeout": 20},
  {"until": {"visible": "Canvas/Canvas0/SafeArea/Profile/Nickname"}, "timeout": 5}
])";

void ReportCpu(benchmark::State& state, double cpuSeconds) {
  state.counters["game_cpu_ms"] = benchmark::Counter(cpuSeconds * 1000, benchmark::Counter::kAvgIterations);
}

void BM_ProcessToLobbyNewPlayer(benchmark::State& state) {
  double cpu = 0;
  int run = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path data = BenchDir() / ("new-" + std::to_string(++run));
    state.ResumeTiming();
    if (!RunGame(data, OSTR_NEW_PLAYER_SCRIPT, cpu)) {
      state.SkipWithError("the new player's road failed");
      break;
    }
  }
  ReportCpu(state, cpu);
  std::error_code ignored;
  fs::remove_all(BenchDir(), ignored);
}

void BM_ProcessToLobbyReturningPlayer(benchmark::State& state) {
  const fs::path data = BenchDir() / "returning";
  const fs::path script = BenchDir() / "returning.json";
  fs::create_directories(BenchDir());
  std::ofstream(script) << RETURNING_SCRIPT;
  double cpu = 0;
  if (!RunGame(data, OSTR_NEW_PLAYER_SCRIPT, cpu)) {
    state.SkipWithError("the account could not be made");
    return;
  }
  cpu = 0;
  for (auto _ : state) {
    if (!RunGame(data, script, cpu)) {
      state.SkipWithError("the returning player's start failed");
      break;
    }
  }
  ReportCpu(state, cpu);
  std::error_code ignored;
  fs::remove_all(BenchDir(), ignored);
}

BENCHMARK(BM_ProcessToLobbyNewPlayer)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();
BENCHMARK(BM_ProcessToLobbyReturningPlayer)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

// The new player's road in a started world, from the title's buttons to the lobby: the guest
// button, the agreement, the first battle (its intro, choices and pause panel's home button).
// False when a step never came.
bool PlayToLobby(Engine::Driver& driver) {
  const std::string agreement = "Canvas/Canvas2/SafeArea/AgreementPopup/Panel/";
  auto scene = [] { return Engine::SceneManager::GetActiveScene().Name(); };
  if (!driver.Click("Canvas/Canvas0/SafeArea/Title/Buttons/GuestButton")) return false;
  if (!driver.StepUntil([&] { return Shown(driver, agreement + "Agree"); }, 600)) return false;
  driver.StepSeconds(0.5f);
  for (const char* widget : {"Terms/Toggle", "Privacy/Toggle", "Agree"})
    if (!driver.Click(agreement + widget)) return false;
  if (!driver.StepUntil([&] { return scene() == "Game"; }, 1200)) return false;
  if (!TestCommon::LeaveBattle(driver, 1800)) return false;
  driver.StepSeconds(1.2f);
  return true;
}

// Steps a new player's game to the lobby and runs `inLobby` there; false when it never got there.
bool InTheLobby(const std::function<void(Engine::Driver&)>& inLobby) {
  Engine::Log::SetMinLevel(Engine::LogLevel::Error);
  bool reached = false;
  StartUntil(
      "Title",
      [](Engine::Driver& d) { return Shown(d, "Canvas/Canvas0/SafeArea/Title/Buttons/GuestButton"); }, 1,
      [&](Engine::Driver& driver) {
        reached = PlayToLobby(driver);
        if (reached) inLobby(driver);
      });
  std::error_code ignored;
  fs::remove_all(BenchDir(), ignored);
  return reached;
}

// A clear of the first-game tutorial sent from the lobby of a normal run, over and over (its mark
// put back on the device between sends, so each answer is seen arriving). Time and CPU are those
// of the frames from the request to its answer, the gateway's write and the backend's commit
// included; the frame of an idle lobby is timed alongside for comparison.
void BM_ClearTutorialFromTheLobby(benchmark::State& state) {
  int64_t worstFrames = 0;
  int64_t totalFrames = 0;
  int64_t inTwoFrames = 0;
  const bool reached = InTheLobby([&](Engine::Driver& driver) {
    auto* network = Ostrelvane::Network::NetworkManager::Instance();
    if (network->simulation()) return state.SkipWithError("a development run answers without the backend");
    driver.StepUntil([&] { return network->QueuedCount() == 0 && network->WaitingCount() == 0; }, 600);
    const int32_t idx = network->data().tutorial().FirstGameStart().idx;
    auto* info = network->data().tutorial().GetTutorialInfo(idx);
    if (info == nullptr) return state.SkipWithError("no first-game tutorial");
    for (auto _ : state) {
      state.PauseTiming();
      info->SetClear(false);
      state.ResumeTiming();
      Ostrelvane::Network::NetworkManager::RequestClearTutorial(idx);
      int64_t frames = 0;
      while (!info->clear && frames < 100) {
        driver.Step();
        ++frames;
      }
      worstFrames = std::max(worstFrames, frames);
      totalFrames += frames;
      if (frames <= 2) ++inTwoFrames;
      if (!info->clear) return state.SkipWithError("the clear was not answered");
      state.PauseTiming();
      driver.StepUntil([&] { return network->WaitingCount() == 0; }, 10);
      state.ResumeTiming();
    }
  });
  if (!reached) state.SkipWithError("the lobby never showed");
  state.counters["worst_frames"] = static_cast<double>(worstFrames);
  state.counters["mean_frames"] =
      benchmark::Counter(static_cast<double>(totalFrames), benchmark::Counter::kAvgIterations);
  state.counters["share_in_two_frames"] =
      benchmark::Counter(static_cast<double>(inTwoFrames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ClearTutorialFromTheLobby)->Unit(benchmark::kMillisecond)->Iterations(200);

// One frame of the idle lobby of a normal run: the clear's frames less the backend.
void BM_IdleLobbyFrame(benchmark::State& state) {
  const bool reached = InTheLobby([&](Engine::Driver& driver) {
    for (auto _ : state) driver.Step();
  });
  if (!reached) state.SkipWithError("the lobby never showed");
}
BENCHMARK(BM_IdleLobbyFrame)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
