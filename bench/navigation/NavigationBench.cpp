// The crowd update of the crowd scenario: 1,000 agents chasing a moving target through rocks,
// with obstacle avoidance given only to agents with neighbours, for all of them, or for none.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/navigation/CrowdScene.h"
#include "platform/engine/Driver.h"
#include "platform/engine/Time.h"
#include "platform/navigation/NavMeshWorld.h"

namespace {

void CrowdUpdate(benchmark::State& state) {
  Engine::Driver driver;
  Bench::CrowdScene::Options options;
  options.agents = static_cast<int32_t>(state.range(0));
  options.avoidance = static_cast<Navigation::ObstacleAvoidanceType>(state.range(1));
  Bench::CrowdScene scene(options);
  if (!scene.Built()) {
    state.SkipWithError("the mesh did not build");
    return;
  }
  Navigation::NavMeshWorld& world = *Navigation::NavMeshWorld::Get();
  driver.Step(240);  // the crowd gathers on the target's track
  std::vector<double> samples;
  const float dt = 1.0f / 60.0f;
  for (auto _ : state) {
    // The rest of a frame: the chasers set their destinations, the target moves.
    state.PauseTiming();
    driver.Step(1);
    state.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    world.Update(dt);
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(s);
    samples.push_back(s * 1e3);
  }
  std::sort(samples.begin(), samples.end());
  state.counters["median_ms"] = samples[samples.size() / 2];
  state.counters["p95_ms"] = samples[samples.size() * 95 / 100];
  Bench::CrowdScene::Stats stats = scene.Measure();
  state.counters["inside_rocks"] = stats.insideRocks;
  state.counters["within_5"] = stats.near5;
}

}  // namespace

// Arguments: agents, avoidance (0 none, 1 low quality).
BENCHMARK(CrowdUpdate)
    ->Args({1000, 1})
    ->Args({1000, 0})
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
