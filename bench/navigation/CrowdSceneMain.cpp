// crowd_scene: agents chasing a target through a field of rocks, headless by default (--window
// draws it; --screenshot FILE writes the last frame). Prints how the crowd fares over time and
// what a crowd update costs.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/navigation/CrowdScene.h"
#include "platform/engine/Driver.h"
#include "platform/navigation/NavMeshWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"

namespace {

// Placeholder sprites for the field, the rocks, the agents and the target.
void Dress(const Bench::CrowdScene& scene, float fieldSize) {
  using Engine::GameObject;
  auto* field = GameObject::Create("Field");
  field->AddComponent<Render::SpriteRenderer>("crowd_field")->SetSize({fieldSize, fieldSize});
  field->GetComponent<Render::SpriteRenderer>()->SetSortingOrder(-10);
  for (const auto& rock : scene.Rocks()) {
    auto* go = GameObject::Create("RockLook");
    go->GetTransform().SetPosition({rock.centre.x, rock.centre.y, 0});
    go->GetTransform().SetRotationZ(rock.angle);
    auto* sprite =
        go->AddComponent<Render::SpriteRenderer>(rock.round ? "crowd_rock_round" : "crowd_rock_box");
    // SetSize takes the full extent while the rock keeps halves: a round one with half.x 2 is
    // drawn 4 x 4, its half.y unused as in the collider.
    sprite->SetSize(rock.round ? Engine::Vector2{rock.half.x * 2, rock.half.x * 2} : rock.half * 2);
  }
  for (auto* agent : scene.Agents())
    agent->GetGameObject().AddComponent<Render::SpriteRenderer>("crowd_agent")->SetSize({1.1f, 1.1f});
  scene.Target().AddComponent<Render::SpriteRenderer>("crowd_target")->SetSize({3.0f, 3.0f});
  auto* camera = GameObject::Create("Camera")->AddComponent<Render::Camera>();
  camera->SetOrthographicSize(fieldSize * 0.52f);
}

}  // namespace

// Exit status after parsing: 1 when the mesh, window or screenshot fails, 2 when an agent was
// inside a rock after any frame, 3 when under 95 % walk the shared field at the end; the first
// that applies wins.
int main(int argc, char** argv) {
  CLI::App app{"Agents chasing a moving target through obstacles"};
  Bench::CrowdScene::Options options;
  int32_t frames = 60 * 30;
  uint64_t seed = 1;
  app.add_option("--agents", options.agents, "number of agents");
  app.add_option("--frames", frames, "frames to run, 60 per second");
  app.add_option("--seed", seed, "random seed");
  bool window = false;
  std::string screenshot;
  app.add_flag("--window", window, "draw the scene in a window");
  app.add_option("--screenshot", screenshot, "write a PNG of the last frame (needs --window)");
  CLI11_PARSE(app, argc, argv);

  Engine::Driver::Options driverOptions;
  driverOptions.seed = seed;
  // The driver has to exist before the scene, whose constructor creates its objects and draws its
  // random numbers in the current runtime. Being declared first, it is also destroyed after the
  // scene and the renderer.
  Engine::Driver driver(driverOptions);
  Bench::CrowdScene scene(options);
  if (!scene.Built()) {
    std::fprintf(stderr, "crowd_scene: the navigation mesh did not build\n");
    return 1;
  }
  std::unique_ptr<Render::RenderSystem> render;
  if (window) {
    Render::RenderSettings settings;
    settings.title = "crowd_scene";
    settings.assetsDir =
        std::getenv("OSTR_ASSETS") != nullptr ? std::getenv("OSTR_ASSETS") : OSTR_DEFAULT_ASSETS;
    render = std::make_unique<Render::RenderSystem>(settings);
    if (!render->Install(driver.World())) {
      std::fprintf(stderr, "crowd_scene: no window: %s\n", render->Error().c_str());
      return 1;
    }
    // Comes after the Built() check because it reads the target, which a failed build leaves null.
    Dress(scene, options.fieldSize);
  }
  std::printf("mesh built in %.1f ms; %zu agents, %zu rocks\n", scene.BuildMilliseconds(),
              scene.Agents().size(), scene.Rocks().size());
  std::vector<double> frameMs;
  int32_t worstInside = 0;
  // True from the start when no screenshot is asked for; otherwise only the callback sets it, so
  // --screenshot without --window ends in status 1.
  bool shot = screenshot.empty();
  for (int32_t f = 1; f <= frames; ++f) {
    // Asked for before the last Step so that this step's frame can serve it. The callback writes
    // to shot, which is read once the loop is over.
    if (f == frames && render && !screenshot.empty())
      Render::Renderer::Get().RequestScreenshot(screenshot, [&](bool ok, const std::string& why) {
        shot = ok;
        if (!ok) std::fprintf(stderr, "crowd_scene: screenshot failed: %s\n", why.c_str());
      });
    // Times the step alone: Measure, which may check every rock for each agent, stays outside.
    auto t0 = std::chrono::steady_clock::now();
    driver.Step(1);
    frameMs.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    Bench::CrowdScene::Stats s = scene.Measure();
    // Kept over all frames, so a short pass through a rock counts even if the agent is out again
    // by the end.
    worstInside = std::max(worstInside, s.insideRocks);
    if (f % 300 == 0)
      std::printf(
          "t=%5.1fs  on mesh %d/%d  on the shared field %d  mean distance to target %.1f  within 5: %d  "
          "inside rocks: "
          "%d\n",
          f / 60.0, s.onMesh, s.agents, s.onField, s.meanDistance, s.near5, s.insideRocks);
  }
  // Every agent chases the one target: nearly all of them should walk its shared field.
  Bench::CrowdScene::Stats last = scene.Measure();
  // The 95 % test in whole numbers: of 1000 agents, 950 pass (19000 >= 19000) and 949 do not
  // (18980).
  bool shared = last.onField * 20 >= last.agents * 19;
  if (!shared)
    std::fprintf(stderr, "crowd_scene: only %d of %d agents on the shared field\n", last.onField,
                 last.agents);
  // With the default 1800 frames the sorted median is entry 900 and the p95 entry 1710.
  std::sort(frameMs.begin(), frameMs.end());
  std::printf("frame (whole game frame) median %.2f ms, p95 %.2f ms; most agents inside rocks at once: %d\n",
              frameMs[frameMs.size() / 2], frameMs[frameMs.size() * 95 / 100], worstInside);
  if (!shot) return 1;
  if (worstInside != 0) return 2;
  return shared ? 0 : 3;
}
