// One frame of chapter 1 at the battle's caps (bench/battle/BattleLoad.h) beside, in the same
// program and alternating with it, bench/physics's plain Box2D scene with the same number of bodies.
// Two loads: the steady battle (the crowd falls and is replaced, every active kind in the holder at
// its cooldown cap) and the held crowd (nobody falls; the crowd packs round the player). Each
// frame is set against the twin step it alternated with, so the ratio's median and quartiles are
// of pairs that ran under the same load; Box2D's own step is set against the twin's the same way.
// The twin has fewer touching pairs than the battle's world: both counts are reported.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/characters/Player.h"
#include "bench/battle/BattleLoad.h"
#include "bench/battle/SkillKinds.h"
#include "bench/common/CountingAllocator.h"
#include "bench/common/Timing.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/navigation/NavMeshWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "tables/TableConstraints.h"
#include "tests/platform/physics/BattleScene.h"

namespace {

using namespace Ostrelvane;
using BattleBench::ThreadMicros;
using BenchCommon::Median;
using BenchCommon::P95;
using BenchCommon::Quantile;

// A minute. The crowd, kept from falling, packs ever tighter around the player, and the hits (and
// the damage numbers they raise) climb with it for about that long: after ten seconds they still
// rose by a fifth over the timed frames.
constexpr int32_t WARM_UP_FRAMES = 3600;
// The steady load settles sooner: the crowd does not pack, and twenty seconds take every kind round
// its cooldown several times.
constexpr int32_t STEADY_WARM_UP_FRAMES = 1200;
constexpr int32_t SKILL_LEVEL = 4;

BattleBench::LoadOptions Load(bool steady) {
  BattleBench::LoadOptions options;
  options.steady = steady;
  if (steady) options.cooldownReduce = Table::Constraints::MAX_COOLDOWN_REDUCE_VALUE;
  return options;
}

void BM_BattleFrame(benchmark::State& state, bool steady) {
  BattleBench::BattleLoad battle(Load(steady));
  Engine::Runtime::Scope in(battle.World());
  if (!battle.Ok() || (steady && !BattleBench::ArmKinds(battle, BattleBench::AllKinds(), SKILL_LEVEL))) {
    state.SkipWithError("the battle world did not load, or a kind did not reach the holder");
    return;
  }
  // The plain twin: 1,000 enemies, the player and 500 shots, as the frame's bodies.
  BattleScene::Layout layout(Table::Constraints::MAX_COUNT_ENEMY_ON_SCREEN);
  BattleScene::Plain plain(layout);
  for (int i = 0; i < (steady ? STEADY_WARM_UP_FRAMES : WARM_UP_FRAMES); ++i) {
    battle.TopUp();
    battle.Frames().Step(1);
    plain.Prepare();
    plain.Step();
  }
  // box2dUs and plainBox2dUs hold a pair's values or none (a frame of other than one step).
  std::vector<double> frameUs, frameCpuUs, plainUs, box2dUs, plainBox2dUs;
  // Grown before the timed frames: their own growth would count as the frames' allocations.
  for (auto* v : {&frameUs, &frameCpuUs, &plainUs, &box2dUs, &plainBox2dUs})
    v->reserve(static_cast<size_t>(state.max_iterations));
  Physics::PhysicsWorld& physics = *Physics::PhysicsWorld::Get();
  int64_t fixedSteps = 0;
  float plainTwinMs = 0;
  int64_t allocations = 0;
  double enemies = 0, projectiles = 0, drops = 0;
  const int64_t launchedBefore = battle.Launched();
  const int32_t spawnedBefore = battle.Spawned();
  const int64_t searchesBefore = Navigation::NavMeshWorld::Get()->FieldSearches();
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
    if (steps == 1) {
      box2dUs.push_back(static_cast<double>(physics.Box2D().GetProfile().step) * 1e3);
      plainBox2dUs.push_back(-1);  // the pair's twin step, filled in below
    }
    return frameUs.back();
  };
  const auto twin = [&] {
    plainUs.push_back(BenchCommon::Micros([&] { plain.Step(); }));
    plainTwinMs = plain.Box2DStepMs();
  };
  const auto after = [&] {
    if (!plainBox2dUs.empty() && plainBox2dUs.back() < 0) plainBox2dUs.back() = plainTwinMs * 1e3;
  };
  const int64_t frames = BattleBench::AlternateFrames(state, topUp, twin, frame, after);
  if (frames == 0) return;
  const auto n = static_cast<double>(frames);
  state.counters["frame_median_us"] = Median(frameUs);
  state.counters["frame_p95_us"] = P95(frameUs);
  state.counters["frame_p99_over_median"] = Quantile(frameUs, 0.99) / Median(frameUs);
  state.counters["frame_cpu_median_us"] = Median(frameCpuUs);
  state.counters["plain_step_us"] = Median(plainUs);
  BattleBench::Ratios(state, "ratio", frameUs, plainUs);
  // How much of the frame is Box2D's own step of the battle's world, beside the twin's own step,
  // and the contacts each solves.
  if (!box2dUs.empty()) {
    state.counters["box2d_step_us"] = Median(box2dUs);
    state.counters["plain_box2d_step_us"] = Median(plainBox2dUs);
    BattleBench::Ratios(state, "box2d_ratio", box2dUs, plainBox2dUs);
  }
  state.counters["fixed_steps_per_frame"] = static_cast<double>(fixedSteps) / n;
  // The crowd's fields searched again as the player moved to other cells (one per mask each time).
  state.counters["field_searches_per_frame"] =
      static_cast<double>(Navigation::NavMeshWorld::Get()->FieldSearches() - searchesBefore) / n;
  // Touching pairs on both sides: the battle's Box2D contacts that touch and its trigger pairs.
  int32_t touching = physics.TriggerPairCount();
  for (const b2Contact* c = physics.Box2D().GetContactList(); c != nullptr; c = c->GetNext())
    touching += c->IsTouching() ? 1 : 0;
  state.counters["contacts"] = touching;
  state.counters["contacts_plain"] = plain.Contacts();
  state.counters["allocations_per_frame"] = static_cast<double>(allocations) / n;
  state.counters["enemies"] = enemies / n;
  state.counters["projectiles"] = projectiles / n;
  state.counters["exp_drops"] = drops / n;
  state.counters["launches_per_frame"] = static_cast<double>(battle.Launched() - launchedBefore) / n;
  // The crowd replaced: as many fell.
  state.counters["spawns_per_frame"] = static_cast<double>(battle.Spawned() - spawnedBefore) / n;
  state.counters["souls"] = battle.Souls();
  state.counters["routines_rise"] =
      static_cast<double>(Engine::RoutineScheduler::Get().LiveCount()) / routinesBefore - 1;
}
BENCHMARK_CAPTURE(BM_BattleFrame, SteadyBattle, true)
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BattleFrame, HeldCrowd, false)
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

// The projectile frame with its damage path: the 500 through shots flying out from the player
// through a held crowd of 200 standing round it, each hitting every enemy it enters. No weapon of
// the player's own fires; hits_per_frame shows the shots land.
void BM_ProjectilesThroughCrowdFrame(benchmark::State& state) {
  BattleBench::LoadOptions options;
  options.enemies = 200;
  options.crowdNear = 2;
  options.crowdFar = 12;
  options.armed = false;
  BattleBench::BattleLoad battle(options);
  Engine::Runtime::Scope in(battle.World());
  if (!battle.Ok()) {
    state.SkipWithError("the battle world did not load");
    return;
  }
  for (int i = 0; i < STEADY_WARM_UP_FRAMES; ++i) {
    battle.TopUp();
    battle.Frames().Step(1);
  }
  std::vector<double> frameUs;
  frameUs.reserve(static_cast<size_t>(state.max_iterations));
  const double damageBefore = battle.CrowdDamage();
  for (auto _ : state) {
    battle.TopUp();
    frameUs.push_back(BenchCommon::Micros([&] { battle.Frames().Step(1); }));
    state.SetIterationTime(frameUs.back() * 1e-6);
  }
  if (frameUs.empty()) return;
  state.counters["frame_median_us"] = Median(frameUs);
  state.counters["projectiles"] = battle.Projectiles();
  state.counters["damage_per_frame"] =
      (battle.CrowdDamage() - damageBefore) / static_cast<double>(frameUs.size());
}
BENCHMARK(BM_ProjectilesThroughCrowdFrame)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
