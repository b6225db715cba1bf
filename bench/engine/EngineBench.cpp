#include <benchmark/benchmark.h>

#include <fstream>

#include "platform/engine/Assets.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Driver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/Templates.h"
#include "tests/common/TempDir.h"

using namespace Engine;

namespace {

Routine Ticker(int64_t* counter) {
  for (;;) {
    ++*counter;
    co_await Wait::NextFrame();
  }
}

// One frame in which 10,000 live routines are resumed.
void BM_ResumeTenThousandRoutines(benchmark::State& state) {
  Driver d;
  int64_t counter = 0;
  const auto count = static_cast<int32_t>(state.range(0));
  for (int32_t i = 0; i < count; ++i) StartRoutine(Ticker(&counter));
  d.Step();
  for (auto _ : state) {
    d.Step();
  }
  if (counter < count * (static_cast<int64_t>(state.iterations()) + 1))
    state.SkipWithError("routines did not all run");
  state.counters["routines"] = static_cast<double>(RoutineScheduler::Get().LiveCount());
}
BENCHMARK(BM_ResumeTenThousandRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

struct Mover : Component {
  Vector2 velocity;
  float speed = 0;
  void Update() override { GetTransform().Translate(Vector3(velocity * speed * 0.016f)); }
};

// A whole frame in which 1,000 objects are instantiated from a template (a root with two children
// and three components) and destroyed: destruction happens at the frame's end, so the figure
// includes that frame, with the Update of the 3,000 new components.
void BM_FrameInstantiatingAndDestroyingThousand(benchmark::State& state) {
  TestCommon::TempDir dir;
  std::filesystem::create_directories(dir / "templates");
  std::ofstream(dir / "templates/Enemy.json") << R"({"name": "Enemy", "root": {"name": "Enemy",
      "components": [{"type": "Bench.Mover", "velocity": [1, 0], "speed": 2.5}],
      "children": [{"name": "Body", "components": [{"type": "Bench.Mover"}]},
                   {"name": "Shadow", "position": [0, -0.5], "components": [{"type": "Bench.Mover"}]}]}})";
  Assets::SetRoot(dir.Path());
  ComponentRegistry::Register<Mover>("Bench.Mover")
      .Field("velocity", &Mover::velocity)
      .Field("speed", &Mover::speed);
  Driver d;
  std::vector<GameObject*> made(1000);
  for (auto _ : state) {
    for (auto& go : made) go = Templates::Instantiate("Enemy", nullptr, {1, 2, 0}, 0);
    for (auto* go : made) Destroy(go);
    d.Step();
  }
  Templates::ClearCache();
}
BENCHMARK(BM_FrameInstantiatingAndDestroyingThousand)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
