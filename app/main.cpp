// The ostrelvane executable: a window by default, --headless without one.
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <thread>

#include "app/AppSettings.h"
#include "app/Components.h"
#include "app/ScenarioRunner.h"
#include "battle/flow/BattleHash.h"
#include "battle/flow/VibrationEffect.h"
#include "core/SceneManager.h"
#include "network/server/requests/MailRequests.h"
#include "platform/base/OpenFile.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/RawInput.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/services/LocalDeviceServices.h"
#include "platform/services/LocalGamesService.h"
#include "platform/services/LocalWebImages.h"
#include "platform/tabledb/Database.h"
#include "platform/tabledb/Pack.h"
#include "scenes/ApplicationManager.h"
#include "scenes/GameScene.h"
#include "scenes/LobbyScene.h"
#include "scenes/StartScenes.h"
#include "ui/lobby/NoticePopup.h"

namespace {

using Clock = std::chrono::steady_clock;

bool QuitAsked() {
  for (const auto& e : Engine::RawInput::Get().Events())
    if (e.kind == Engine::RawInputEvent::Kind::Quit) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace Ostrelvane;
  App::AppSettings settings;
  if (auto error = App::ParseSettings(argc, argv, settings)) {
    if (error->rfind("help:", 0) == 0) {
      std::fputs(error->c_str() + 5, stdout);
      return 0;
    }
    std::fprintf(stderr, "ostrelvane: %s\n", error->c_str());
    return 2;
  }

  std::error_code ec;
  std::filesystem::create_directories(settings.dataDir, ec);
  if (ec) {
    std::fprintf(stderr, "ostrelvane: cannot make the data folder %s: %s\n", settings.dataDir.c_str(),
                 ec.message().c_str());
    return 1;
  }
  // The game goes on without its log file: the lines still reach stderr.
  const auto logPath = settings.dataDir / settings.logFile;
  if (auto bad = Engine::Log::OpenFile(logPath.string()))
    Engine::Log::Warning("App", "cannot open the log file {}", Base::Describe(logPath, bad));

  App::ScenarioRunner runner;
  runner.SetOutputDir(settings.dataDir);  // relative dump and screenshot files land in the data folder
  if (!settings.script.empty()) {
    if (auto bad = runner.LoadFile(settings.script)) {
      std::fprintf(stderr, "ostrelvane: the script %s is refused: %s\n", settings.script.c_str(),
                   bad->c_str());
      return App::ScenarioRunner::EXIT_BAD_SCRIPT;
    }
  }

  uint64_t seed = settings.seedGiven
                      ? settings.seed
                      : (static_cast<uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
  Engine::Random::Seed(seed);
  Engine::Log::Info("App", "start: {} mode, seed {}", settings.headless ? "headless" : "window", seed);

  Engine::Runtime runtime;
  // Each battle draws from a seed of its own, so a seeded battle replays whatever came before it.
  BattleReplay replay(runtime, seed);
  if (!settings.battleHash.empty()) {
    if (auto bad = replay.Open(settings.battleHash)) {
      std::fprintf(stderr, "ostrelvane: --battle-hash: %s\n", bad->c_str());
      return 1;
    }
  }
  App::RegisterAllComponents();
  // The design tables come only from the pack; a damaged or incomplete one stops the start.
  if (auto loaded = TableDb::Pack::LoadComplete(TableDb::Database::Default(), settings.pack); !loaded) {
    std::fprintf(stderr, "ostrelvane: the table pack %s is refused: %s\n", settings.pack.c_str(),
                 loaded.Error().c_str());
    return 1;
  }
  Render::RenderSettings renderSettings;
  if (auto bad = renderSettings.Load(settings.assetsDir / "config" / "render.json"))
    Engine::Log::Warning("App", "render settings: {}", *bad);
  renderSettings.headless = settings.headless;
  renderSettings.width = settings.width;
  renderSettings.height = settings.height;
  renderSettings.title = settings.title;
  renderSettings.drawEvery = settings.drawEvery;
  renderSettings.assetsDir = settings.assetsDir;
  renderSettings.artIndex = settings.pack.parent_path() / "art.json";  // packed beside the tables
  Render::RenderSystem render(renderSettings);
  if (!render.Install(runtime)) {
    Engine::Log::Error("App", "cannot open the window: {} (try --headless)", render.Error());
    return 1;
  }

  Services::LocalDeviceOptions deviceOptions;
  deviceOptions.dataDir = settings.dataDir / "device";
  deviceOptions.hasWindow = !settings.headless;
  deviceOptions.systemLanguage = settings.language;
  Services::LocalDeviceServices device(deviceOptions);
  Services::LocalGamesService gamesService(settings.dataDir / "games-service");
  VibrationEffect::SetDevice(&device);  // the battle's vibrations go to the device
  ApplicationOptions app;
  app.pack = settings.pack;
  app.dataDir = settings.dataDir;
  app.applicationVersion = settings.applicationVersion;
  app.device = &device;
  app.gamesService = &gamesService;
  app.network.dataDir = settings.dataDir / "backend";
  app.network.seedDir = settings.assetsDir / "backend";
  app.network.device = &device;
  app.network.gamesService = &gamesService;
  ApplicationManager::SetOptions(std::move(app));

  App::RegisterStartScenes();
  LobbyScene::Register();
  GameScene::Register();
  // The start-up runs once, here, before the first scene. A run that starts in another scene than
  // the title is a development run; the title's network client starts once its network check
  // has passed.
  const Scene start =
      settings.scene.empty() ? Scene::Title : ParseScene(settings.scene).value_or(Scene::Title);
  ApplicationManager::Initialize(start);
  // Notice images come from the data folder's "notice-images", standing for the configured image
  // base address; only plain keys under that address are served.
  Services::LocalWebImages noticeImages(Network::BackendServer::GetNotice::ImageBase(),
                                        settings.dataDir / "notice-images");
  UI::NoticeImages::SetService(&noticeImages);
  Engine::SceneManager::LoadScene(SceneName(start));

  if (!render.IsHeadless()) {
    runner.SetScreenshot(
        [&render](const std::string& path, const std::function<void(bool, std::string)>& done) {
          if (auto* renderer = render.GetRenderer())
            renderer->RequestScreenshot(path, [done](bool ok, const std::string& why) { done(ok, why); });
          else
            done(false, "no renderer");
        });
  }

  const double frameSeconds = 1.0 / (settings.frameRate > 0 ? settings.frameRate : 60);
  auto last = Clock::now();
  // --screenshot writes the last drawn frame of the run, however it ends: the frame count
  // reached, the window closed, the script done.
  bool screenshotAsked = false, screenshotOk = settings.screenshot.empty();
  std::string screenshotWhy = "nothing was drawn";
  auto askScreenshot = [&] {
    screenshotAsked = true;
    if (auto* renderer = render.IsHeadless() ? nullptr : render.GetRenderer()) {
      renderer->RequestScreenshot(settings.screenshot, [&](bool ok, const std::string& why) {
        screenshotOk = ok;
        screenshotWhy = why;
      });
    } else {
      screenshotWhy = "it needs a window: nothing is drawn headless";
    }
  };
  int exitCode = 0;
  bool scriptDone = settings.script.empty();
  for (int64_t frame = 0; settings.frames < 0 || frame < settings.frames; ++frame) {
    if (!settings.script.empty()) {
      Engine::Runtime::Scope scope(runtime);
      if (auto code = runner.BeforeFrame()) {
        exitCode = *code;
        scriptDone = true;
        if (exitCode != 0) {
          std::fprintf(stderr, "ostrelvane: %s\n", runner.Failure().c_str());
          Engine::Log::Error("App", "script: {}", runner.Failure());
        }
        break;
      }
    }
    const bool lastFrame = settings.frames >= 0 && frame + 1 == settings.frames;
    if (lastFrame && !settings.screenshot.empty()) askScreenshot();
    double dt = frameSeconds;
    // Window mode paces itself to the frame rate and feeds real elapsed time; a script's run
    // steps whole frames unpaced, window or not, since its waits and timeouts count frames.
    if (!render.IsHeadless() && settings.script.empty()) {
      auto target =
          last + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frameSeconds));
      std::this_thread::sleep_until(target);
      auto now = Clock::now();
      dt = std::chrono::duration<double>(now - last).count();
      last = now;
    }
    runtime.Frame(dt);
    if (QuitAsked() || runtime.QuitRequested()) break;
  }
  if (!settings.screenshot.empty() && !screenshotAsked) {
    // The run ended before a frame was asked for: the last state is drawn once more, with no
    // time passing, and written.
    askScreenshot();
    if (!render.IsHeadless()) runtime.Frame(0);
  }
  if (!screenshotOk)
    std::fprintf(stderr, "ostrelvane: the screenshot %s was not written: %s\n", settings.screenshot.c_str(),
                 screenshotWhy.c_str());
  if (!scriptDone) {
    std::fprintf(stderr, "ostrelvane: the game ended before the script did\n");
    exitCode = App::ScenarioRunner::EXIT_FAILED;
  }
  UI::NoticeImages::SetService(nullptr);
  VibrationEffect::SetDevice(nullptr);
  Engine::Log::Info("App", "stop");
  if (exitCode != 0) return exitCode;
  return screenshotOk ? 0 : 1;
}
