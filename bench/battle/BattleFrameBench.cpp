// One frame of chapter 1 at the battle's caps (bench/battle/BattleLoad.h) beside, in the same
// program and alternating with it, bench/physics's plain Box2D scene with the same number of bodies.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bench/battle/BattleLoad.h"
#include "bench/common/CountingAllocator.h"
#include "bench/common/Timing.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/physics/PhysicsWorld.h"
#include "tables/TableConstraints.h"
#include "tests/platform/physics/BattleScene.h"

namespace {

using namespace Ostrelvane;
using BattleBench::ThreadMicros;
using BenchCommon::Median;
using BenchCommon::P95;

// A minute. The crowd, kept from falling, packs ever tighter around the player, and the hits (and
// the damage numbers they raise) climb with it for about that long: after ten seconds they still
// rose by a fifth over the timed frames.
constexpr int32_t WARM_UP_FRAMES = 3600;

void BM_BattleFrame(benchmark::State& state) {
  BattleBench::BattleLoad battle;
  Engine::Runtime::Scope in(battle.World());
  if (!battle.Ok()) {
    state.SkipWithError("the battle world did not load");
    return;
  }
  // The plain twin: 1,000 enemies, the player and 500 shots, as the frame's bodies.
  BattleScene::Layout layout(Table::Constraints::MAX_COUNT_ENEMY_ON_SCREEN);
  BattleScene::Plain plain(layout);
  for (int i = 0; i < WARM_UP_FRAMES; ++i) {
    battle.TopUp();
    battle.Frames().Step(1);
    plain.Prepare();
    plain.Step();
  }
  std::vector<double> frameUs, frameCpuUs, plainUs, box2dUs;
  // Grown before the timed frames: their own growth would count as the frames' allocations.
  for (auto* v : {&frameUs, &frameCpuUs, &plainUs, &box2dUs})
    v->reserve(static_cast<size_t>(state.max_iterations));
  Physics::PhysicsWorld& physics = *Physics::PhysicsWorld::Get();
  int64_t fixedSteps = 0;
  int64_t allocations = 0;
  double enemies = 0, projectiles = 0, drops = 0;
  const int64_t launchedBefore = battle.Launched();
  // How much the live routines grew over the timed frames: above 0 while the hits' effects still
  // mount, and storage that follows their peak (routine frames, contact pairs) may grow with them.
  const auto routinesBefore = static_cast<double>(Engine::RoutineScheduler::Get().LiveCount());
  const auto topUp = [&] {
    battle.TopUp();
    enemies += battle.Enemies();
    projectiles += battle.Projectiles();
    drops += static_cast<double>(battle.Drops());
    plain.Prepare();
  };
  const auto frame = [&] {
    const int64_t a0 = BenchCommon::allocations.load();
    const uint64_t s0 = physics.StepCount();
    const double c0 = ThreadMicros();
    frameUs.push_back(BenchCommon::Micros([&] { battle.Frames().Step(1); }));
    frameCpuUs.push_back(ThreadMicros() - c0);
    allocations += BenchCommon::allocations.load() - a0;
    const auto steps = static_cast<int64_t>(physics.StepCount() - s0);
    fixedSteps += steps;
    // Box2D's profile holds the last step only: read where the frame took exactly one.
    if (steps == 1) box2dUs.push_back(static_cast<double>(physics.Box2D().GetProfile().step) * 1e3);
    return frameUs.back();
  };
  const int64_t frames = BattleBench::AlternateFrames(
      state, topUp, [&] { plainUs.push_back(BenchCommon::Micros([&] { plain.Step(); })); }, frame);
  if (frames == 0) return;
  const auto n = static_cast<double>(frames);
  state.counters["frame_median_us"] = Median(frameUs);
  state.counters["frame_p95_us"] = P95(frameUs);
  state.counters["frame_cpu_median_us"] = Median(frameCpuUs);
  state.counters["plain_step_us"] = Median(plainUs);
  state.counters["ratio"] = Median(frameUs) / Median(plainUs);
  // How much of the frame is Box2D's own step of the battle's world, and the contacts it solves
  // beside the plain twin's.
  if (!box2dUs.empty()) state.counters["box2d_step_us"] = Median(box2dUs);
  state.counters["fixed_steps_per_frame"] = static_cast<double>(fixedSteps) / n;
  state.counters["contacts"] = physics.Box2D().GetContactCount();
  state.counters["contacts_plain"] = plain.Contacts();
  state.counters["allocations_per_frame"] = static_cast<double>(allocations) / n;
  state.counters["enemies"] = enemies / n;
  state.counters["projectiles"] = projectiles / n;
  state.counters["exp_drops"] = drops / n;
  state.counters["launches_per_frame"] = static_cast<double>(battle.Launched() - launchedBefore) / n;
  state.counters["souls"] = battle.Souls();
  state.counters["routines_rise"] =
      static_cast<double>(Engine::RoutineScheduler::Get().LiveCount()) / routinesBefore - 1;
}
BENCHMARK(BM_BattleFrame)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
