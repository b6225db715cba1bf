// crowd_scene: agents chasing a target through a field of rocks, headless. Prints how the crowd
// fares over time and what a crowd update costs.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/navigation/CrowdScene.h"
#include "platform/engine/Driver.h"
#include "platform/navigation/NavMeshWorld.h"

int main(int argc, char** argv) {
  CLI::App app{"Agents chasing a moving target through obstacles"};
  Bench::CrowdScene::Options options;
  int32_t frames = 60 * 30;
  uint64_t seed = 1;
  app.add_option("--agents", options.agents, "number of agents");
  app.add_option("--frames", frames, "frames to run, 60 per second");
  app.add_option("--seed", seed, "random seed");
  CLI11_PARSE(app, argc, argv);

  Engine::Driver::Options driverOptions;
  driverOptions.seed = seed;
  Engine::Driver driver(driverOptions);
  Bench::CrowdScene scene(options);
  if (!scene.Built()) {
    std::fprintf(stderr, "crowd_scene: the navigation mesh did not build\n");
    return 1;
  }
  std::printf("mesh built in %.1f ms; %zu agents, %zu rocks\n", scene.BuildMilliseconds(), scene.Agents().size(),
              scene.Rocks().size());
  std::vector<double> frameMs;
  int32_t worstInside = 0;
  for (int32_t f = 1; f <= frames; ++f) {
    auto t0 = std::chrono::steady_clock::now();
    driver.Step(1);
    frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    Bench::CrowdScene::Stats s = scene.Measure();
    worstInside = std::max(worstInside, s.insideRocks);
    if (f % 300 == 0)
      std::printf("t=%5.1fs  on mesh %d/%d  mean distance to target %.1f  within 5: %d  inside rocks: %d\n",
                  f / 60.0, s.onMesh, s.agents, s.meanDistance, s.near5, s.insideRocks);
  }
  std::sort(frameMs.begin(), frameMs.end());
  std::printf("frame (whole game frame) median %.2f ms, p95 %.2f ms; most agents inside rocks at once: %d\n",
              frameMs[frameMs.size() / 2], frameMs[frameMs.size() * 95 / 100], worstInside);
  return worstInside == 0 ? 0 : 2;
}
