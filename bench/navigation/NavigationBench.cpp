// The crowd update of the crowd scenario: 1,000 to 4,000 agents chasing a moving target through
// rocks, with obstacle avoidance given only to agents with neighbours, for all of them, or for none.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <vector>

#include "bench/navigation/CrowdScene.h"
#include "platform/engine/Driver.h"
#include "platform/engine/Runtime.h"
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
  driver.Step(240);  // the crowd gathers on the target's track
  // The crowd's own update is timed, the span the plain grid crowd times: its hook (at -100)
  // groups the agents, keeps their fields, steers, separates and moves them. The whole frame
  // (the chasers setting their destinations, the target moving, then the crowd) is kept beside it.
  using Clock = std::chrono::steady_clock;
  Clock::time_point frameStart, crowdStart;
  double seconds = 0, frameSeconds = 0;
  Engine::Runtime& runtime = driver.World();
  int32_t begin = runtime.AddHook(Engine::FramePhase::FrameStart, std::numeric_limits<int32_t>::max(),
                                  [&] { frameStart = Clock::now(); });
  int32_t crowd = runtime.AddHook(Engine::FramePhase::LateUpdate, -101, [&] { crowdStart = Clock::now(); });
  int32_t end = runtime.AddHook(Engine::FramePhase::LateUpdate, -99, [&] {
    const Clock::time_point now = Clock::now();
    seconds = std::chrono::duration<double>(now - crowdStart).count();
    frameSeconds = std::chrono::duration<double>(now - frameStart).count();
  });
  int64_t searchesBefore = Navigation::NavMeshWorld::Get()->FieldSearches();
  std::vector<double> samples, frames;
  samples.reserve(static_cast<size_t>(state.max_iterations));
  frames.reserve(static_cast<size_t>(state.max_iterations));
  for (auto _ : state) {
    driver.Step(1);
    state.SetIterationTime(seconds);
    samples.push_back(seconds * 1e3);
    frames.push_back(frameSeconds * 1e3);
  }
  runtime.RemoveHook(begin);
  runtime.RemoveHook(crowd);
  runtime.RemoveHook(end);
  std::sort(samples.begin(), samples.end());
  std::sort(frames.begin(), frames.end());
  state.counters["median_ms"] = samples[samples.size() / 2];
  state.counters["p95_ms"] = samples[samples.size() * 95 / 100];
  state.counters["frame_median_ms"] = frames[frames.size() / 2];
  Bench::CrowdScene::Stats stats = scene.Measure();
  state.counters["inside_rocks"] = stats.insideRocks;
  state.counters["within_5"] = stats.near5;
  state.counters["on_field"] = stats.onField;
  state.counters["field_searches"] =
      static_cast<double>(Navigation::NavMeshWorld::Get()->FieldSearches() - searchesBefore);
}

}  // namespace

// Arguments: agents, avoidance (0 none, 1 low quality).
BENCHMARK(CrowdUpdate)
    ->Args({1000, 1})
    ->Args({2000, 1})
    ->Args({4000, 1})
    ->Args({1000, 0})
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
