// The ostrelvane executable: a window by default, --headless without one.
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>

#include "app/AppSettings.h"
#include "app/Components.h"
#include "core/Localization.h"
#include "core/TableManager.h"
#include "data/Texts.h"
#include "platform/engine/LayerNames.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/RawInput.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/DemoScene.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/tabledb/Database.h"
#include "platform/tabledb/Pack.h"
#include "ui/framework/Localize.h"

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
  if (!Engine::Log::OpenFile((settings.dataDir / settings.logFile).string()))
    Engine::Log::Warning("App", "cannot open the log file in {}", settings.dataDir.string());

  uint64_t seed = settings.seedGiven
                      ? settings.seed
                      : (static_cast<uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}();
  Engine::Random::Seed(seed);
  Engine::Log::Info("App", "start: {} mode, seed {}", settings.headless ? "headless" : "window", seed);

  // The world first: the table database and the texts are its services.
  Engine::Runtime runtime;
  App::RegisterAllComponents();
  // The design tables come only from the pack; a damaged or incomplete one stops the start.
  if (auto loaded = TableDb::Pack::LoadComplete(TableDb::Database::Default(), settings.pack); !loaded) {
    std::fprintf(stderr, "ostrelvane: the table pack %s is refused: %s\n", settings.pack.c_str(),
                 loaded.Error().c_str());
    return 1;
  }
  Localization::Initialize();
  UI::Localize::UseLocalization();
  Data::Texts::SetLookup(&Localization::Get);
  Table::TableManager::Instance()->Initialize();
  Render::RenderSettings renderSettings;
  if (auto bad = renderSettings.Load(settings.assetsDir / "config" / "render.json"))
    Engine::Log::Warning("App", "render settings: {}", *bad);
  renderSettings.headless = settings.headless;
  renderSettings.width = settings.width;
  renderSettings.height = settings.height;
  renderSettings.title = settings.title;
  renderSettings.assetsDir = settings.assetsDir;
  Render::RenderSystem render(renderSettings);
  if (!render.Install(runtime)) {
    Engine::Log::Error("App", "cannot open the window: {} (try --headless)", render.Error());
    return 1;
  }

  // Until the title scene exists the game opens a small demonstration scene.
  Engine::SceneManager::Register(
      "Demo", [](Engine::Scene&) { Render::BuildDemoScene(); }, 1);
  Engine::SceneManager::LoadScene("Demo");

  const double frameSeconds = 1.0 / (settings.frameRate > 0 ? settings.frameRate : 60);
  auto last = Clock::now();
  bool screenshotOk = settings.screenshot.empty();
  for (int64_t frame = 0; settings.frames < 0 || frame < settings.frames; ++frame) {
    const bool lastFrame = settings.frames >= 0 && frame + 1 == settings.frames;
    if (lastFrame && !settings.screenshot.empty()) {
      if (render.IsHeadless()) {
        Engine::Log::Error("App", "--screenshot needs a window: nothing is drawn headless");
      } else if (auto* renderer = render.GetRenderer()) {
        renderer->RequestScreenshot(settings.screenshot, [&](bool ok, const std::string& why) {
          screenshotOk = ok;
          if (!ok) Engine::Log::Error("App", "screenshot failed: {}", why);
        });
      }
    }
    double dt = frameSeconds;
    if (!render.IsHeadless()) {
      // Window mode paces itself to the frame rate and feeds real elapsed time.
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
  Engine::Log::Info("App", "stop");
  return screenshotOk ? 0 : 1;
}
