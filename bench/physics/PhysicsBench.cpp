// The battle's physics step: enemies steered toward the player, colliding with each other, and
// projectile sensors flying outward, with every contact delivered to components, against plain
// Box2D running the same scene in the same program. Also a circle overlap query among 1,000
// bodies. Each prints the contact count beside its time, so that the figures are seen to come
// from the same scene.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <time.h>

#include <array>
#include <random>
#include <vector>

#include "bench/common/Timing.h"
#include "platform/engine/Driver.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "tests/platform/physics/BattleScene.h"

namespace {

using namespace BattleScene;
using BenchCommon::Median;
using BenchCommon::Micros;
using BenchCommon::P95;

// The thread's own processor time of fn in microseconds, which time slices given to other
// programs do not count in, beside its wall time: on a loaded machine the two ratios together
// tell the layer's cost from the machine's.
struct Timed {
  double wall, cpu;
};
template <typename Fn>
Timed Time(Fn&& fn) {
  timespec c0{}, c1{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &c0);
  double wall = Micros(fn);
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &c1);
  return {wall, static_cast<double>(c1.tv_sec - c0.tv_sec) * 1e6 +
                    static_cast<double>(c1.tv_nsec - c0.tv_nsec) * 1e-3};
}

// Both variants step the same scene side by side, alternating which goes first, so that the
// machine's load weighs on both alike. The benchmark's time is the layer's step.
void LayerAgainstPlain(benchmark::State& state) {
  Layout layout(static_cast<int>(state.range(0)));
  Engine::Driver driver;
  Plain plain(layout);
  Layer layer(layout);
  for (int i = 0; i < WARM_UP_STEPS; ++i) {
    plain.Prepare();
    plain.Step();
    layer.Prepare();
    layer.Step();
  }
  ContactCounter::calls = 0;
  std::vector<double> plainUs, layerUs, plainCpuUs, layerCpuUs, plainB2Us, layerB2Us;
  bool plainFirst = true;
  for (auto _ : state) {
    plain.Prepare();
    layer.Prepare();
    Timed p{}, l{};
    if (plainFirst) {
      p = Time([&] { plain.Step(); });
      l = Time([&] { layer.Step(); });
    } else {
      l = Time([&] { layer.Step(); });
      p = Time([&] { plain.Step(); });
    }
    plainFirst = !plainFirst;
    plainUs.push_back(p.wall);
    layerUs.push_back(l.wall);
    plainCpuUs.push_back(p.cpu);
    layerCpuUs.push_back(l.cpu);
    plainB2Us.push_back(plain.Box2DStepMs() * 1e3);
    layerB2Us.push_back(layer.Box2DStepMs() * 1e3);
    state.SetIterationTime(l.wall * 1e-6);
  }
  state.counters["plain_median_us"] = Median(plainUs);
  state.counters["layer_median_us"] = Median(layerUs);
  state.counters["ratio"] = Median(layerUs) / Median(plainUs);
  state.counters["cpu_ratio"] = Median(layerCpuUs) / Median(plainCpuUs);
  // Box2D's own step in each world: how much of the ratio is Box2D running slower in the layer's
  // world rather than the layer's work around it.
  state.counters["b2_ratio"] = Median(layerB2Us) / Median(plainB2Us);
  state.counters["plain_p95_us"] = P95(plainUs);
  state.counters["layer_p95_us"] = P95(layerUs);
  state.counters["contacts_plain"] = plain.Contacts();
  state.counters["contacts_layer"] = layer.Contacts();
  state.counters["callbacks_per_step"] = static_cast<double>(ContactCounter::calls) / MEASURED_STEPS;
}

// Queries among the enemies of the battle scene at 1,000 enemies, after its warm-up.
void OverlapCircle(benchmark::State& state) {
  Engine::Driver driver;
  Layer layer(Layout(1000));
  for (int i = 0; i < WARM_UP_STEPS; ++i) {
    layer.Prepare();
    layer.Step();
  }
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> u(-40.f, 40.f);
  std::array<Physics::Collider2D*, 64> hits{};
  std::vector<Engine::Vector2> points;
  for (int i = 0; i < 1024; ++i) {
    float x = u(rng);
    points.push_back({x, u(rng)});
  }
  size_t next = 0;
  int64_t found = 0;
  const int32_t mask = 1 << ENEMY_LAYER;
  for (auto _ : state) {
    found += Physics::Physics2D::OverlapCircleAll(points[next], 3.0f, hits, mask);
    next = (next + 1) & 1023;
  }
  state.counters["hits_per_query"] = static_cast<double>(found) / static_cast<double>(state.iterations());
  state.counters["contacts"] = layer.Contacts();
}

}  // namespace

// Five times each, every time with new worlds: where the two worlds' memory lands moves a single
// run's ratio by a few points either way, so the figures to read are the medians of the five.
BENCHMARK(LayerAgainstPlain)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Iterations(MEASURED_STEPS)
    ->Repetitions(5)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(OverlapCircle)->Unit(benchmark::kNanosecond);

BENCHMARK_MAIN();
