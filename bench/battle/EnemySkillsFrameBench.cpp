// One frame of chapter 1 with 1,000 enemies of the sample rows that carry skills (archers, boars,
// mages, golems, orcs, gunners, rhinos, harpies, the ogre and the king slime) chasing the player,
// in two worlds side by side in one program, their frames alternated: in the base world the
// enemies are bare (their skills cleared at each spawn), in the other they keep their skills and
// use them (markers, charges, slams, spins, shots and the sub shots that follow). The player
// stands on deep health and the crowd on hit points too deep to fall, so both worlds hold the
// same crowd the whole run. The worlds are battle loads (bench/battle/BattleLoad.h) with that
// crowd, no shots or gems, and the player unarmed.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "battle/skills/AISkill.h"
#include "bench/battle/BattleLoad.h"
#include "bench/battle/SkillKinds.h"
#include "bench/common/Timing.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace Ostrelvane;
using BattleBench::BattleLoad;
using BenchCommon::Median;
using BenchCommon::P95;

// Long enough for every skill to have come round a few times (the longest cooldown, the boss
// barrage's 9 s, waits twice that before its first use).
constexpr int32_t WARM_UP_FRAMES = 1800;
const std::vector<int32_t>& SKILLED_ROWS = BattleBench::SkilledEnemyRows();

BattleBench::LoadOptions Crowd(bool skills) {
  BattleBench::LoadOptions options;
  options.armed = false;
  options.enemies = 1000;
  options.crowdNear = 6;
  options.crowdFar = 30;
  options.enemyRows = SKILLED_ROWS;
  options.bareEnemies = !skills;
  options.shots = false;
  return options;
}

// Every row carries its skills, or the skilled world would measure bare enemies.
bool Skilled(BattleLoad& load) {
  for (int32_t row : SKILLED_ROWS)
    if (const auto* info = load.model().enemy.GetEnemyInfo(row);
        info == nullptr || info->skillInfos() == nullptr || info->skillInfos()->empty())
      return false;
  return true;
}

// One frame: its wall time, and Box2D's step where the frame took exactly one.
struct Frames {
  std::vector<double> us, box2dUs;

  void Step(BattleLoad& load) {
    Engine::Runtime::Scope in(load.World());
    Physics::PhysicsWorld& physics = *Physics::PhysicsWorld::Get();
    const uint64_t s0 = physics.StepCount();
    us.push_back(BenchCommon::Micros([&] { load.Frames().Step(1); }));
    if (physics.StepCount() - s0 == 1)
      box2dUs.push_back(static_cast<double>(physics.Box2D().GetProfile().step) * 1e3);
  }
  void Reserve(size_t n) {
    us.reserve(n);
    box2dUs.reserve(n);
  }
};

// The skills in use this frame, and the bodies in the physics world.
int32_t RunningSkills(BattleLoad& load) {
  Engine::Runtime::Scope in(load.World());
  return AISkill::runningUses();
}
int32_t Bodies(BattleLoad& load) {
  Engine::Runtime::Scope in(load.World());
  return Physics::PhysicsWorld::Get()->Box2D().GetBodyCount();
}

void BM_EnemyEquipmentSkillsFrame(benchmark::State& state) {
  BattleLoad bare(Crowd(false)), skilled(Crowd(true));
  if (!bare.Ok() || !skilled.Ok() || !Skilled(skilled)) {
    state.SkipWithError("a battle world did not load");
    return;
  }
  for (int i = 0; i < WARM_UP_FRAMES; ++i)
    for (BattleLoad* b : {&bare, &skilled}) {
      b->TopUp();
      Frames{}.Step(*b);
    }
  Frames without, with;
  without.Reserve(static_cast<size_t>(state.max_iterations));
  with.Reserve(static_cast<size_t>(state.max_iterations));
  double running = 0, enemies = 0, bodiesBare = 0, bodiesSkilled = 0;
  const int64_t frames = BattleBench::AlternateFrames(
      state,
      [&] {
        bare.TopUp();
        skilled.TopUp();
      },
      [&] { without.Step(bare); },
      [&] {
        with.Step(skilled);
        return with.us.back();
      },
      [&] {
        running += RunningSkills(skilled);
        enemies += skilled.Enemies();
        bodiesBare += Bodies(bare);
        bodiesSkilled += Bodies(skilled);
      });
  if (frames == 0) return;
  const auto n = static_cast<double>(frames);
  state.counters["skills_ratio"] = Median(with.us) / Median(without.us);
  BattleBench::Ratios(state, "pair_ratio", with.us, without.us);  // the frames' own ratios: their spread
  state.counters["game_us"] = Median(with.us);
  state.counters["game_p95_us"] = P95(with.us);
  state.counters["base_game_us"] = Median(without.us);
  state.counters["base_game_p95_us"] = P95(without.us);
  if (!with.box2dUs.empty()) state.counters["box2d_step_us"] = Median(with.box2dUs);
  if (!without.box2dUs.empty()) state.counters["base_box2d_step_us"] = Median(without.box2dUs);
  state.counters["skills_running"] = running / n;
  state.counters["enemies"] = enemies / n;
  state.counters["bodies"] = bodiesSkilled / n;
  state.counters["base_bodies"] = bodiesBare / n;
}
BENCHMARK(BM_EnemyEquipmentSkillsFrame)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
