// One frame of chapter 1 with the player's active skills at work, beside the same frame without
// them. Two battle worlds live in one program, each in its own runtime, and their frames alternate:
// the plain world's player holds the energy ball alone; the skills world's player holds it and
// three active kinds at level 4 (the cap of four actives), with the cooldown reduction at its 50 %
// cap, so that each kind comes round as often as a battle lets it. Both worlds keep the same crowd
// of enemies standing round the player (deep hit points, so none falls), and the skills use
// themselves through the holder as the player's brain has them do. One run per group; the groups
// together hold every active kind, those the skill types create and those handed to the holder.
// The worlds are battle loads (bench/battle/BattleLoad.h) cut to that crowd: no shots, no gems.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <vector>

#include "battle/characters/Player.h"
#include "battle/skills/CharacterSkill.h"
#include "bench/battle/BattleLoad.h"
#include "bench/battle/SkillKinds.h"
#include "bench/common/CountingAllocator.h"
#include "bench/common/Timing.h"
#include "tables/TableConstraints.h"

namespace {

using namespace Ostrelvane;
using BattleBench::BattleLoad;
using BenchCommon::Median;

constexpr int32_t LEVEL = 4;
// Long enough for every kind to have gone round its cooldown a few times and its pools to have
// grown to what a use takes.
constexpr int32_t WARM_UP_FRAMES = 1200;

CharacterSkill* Holder(BattleLoad& load) {
  return dynamic_cast<CharacterSkill*>(load.player().characterSkill());
}

// How many of the holder's skills are in use.
int32_t InUse(BattleLoad& load) {
  Engine::Runtime::Scope in(load.World());
  int32_t n = 0;
  for (const auto& [type, skill] : Holder(load)->activeSkills()) n += skill->active ? 1 : 0;
  return n;
}

// Each kind's uses, seen as the restarts of its cooldown.
class Uses {
 public:
  void Count(BattleLoad& load) {
    Engine::Runtime::Scope in(load.World());
    for (const auto& [type, skill] : Holder(load)->activeSkills()) {
      Seen& seen = _seen[type];
      if (skill->startCoolTime != seen.start) ++seen.uses;
      seen.start = skill->startCoolTime;
    }
  }
  // The fewest of any kind but the weapon.
  [[nodiscard]] int32_t Least(SkillType weapon) const {
    int32_t least = -1;
    for (const auto& [type, seen] : _seen)
      if (type != weapon && (least < 0 || seen.uses < least)) least = seen.uses;
    return least;
  }

 private:
  struct Seen {
    float start = 0;
    int32_t uses = 0;
  };
  std::map<SkillType, Seen> _seen;
};

BattleBench::LoadOptions Crowd() {
  BattleBench::LoadOptions options;
  options.enemies = 200;
  options.crowdNear = 3;
  options.crowdFar = 12;
  options.crowdHitPoints = 1e7f;
  options.shots = false;
  options.cooldownReduce = Table::Constraints::MAX_COOLDOWN_REDUCE_VALUE;  // the cap, whatever the sources
  return options;
}

void BM_ActiveSkillsFrame(benchmark::State& state) {
  const std::vector<BattleBench::Kind>& group =
      BattleBench::KindGroups()[static_cast<size_t>(state.range(0))];
  BattleLoad plain(Crowd());
  BattleLoad skills(Crowd());
  if (!plain.Ok() || !skills.Ok() || !BattleBench::ArmKinds(skills, group, LEVEL)) {
    state.SkipWithError("a battle world did not load, or a kind did not reach the holder");
    return;
  }
  const auto step = [](BattleLoad& load) {
    Engine::Runtime::Scope in(load.World());
    load.Frames().Step(1);
  };
  Uses uses;
  for (int i = 0; i < WARM_UP_FRAMES; ++i) {
    plain.TopUp();
    step(plain);
    skills.TopUp();
    step(skills);
    uses.Count(skills);
  }
  std::vector<double> plainUs, skillsUs;
  for (auto* v : {&plainUs, &skillsUs}) v->reserve(static_cast<size_t>(state.max_iterations));
  int64_t allocations = 0, inUse = 0;
  double enemies = 0;
  const int64_t frames = BattleBench::AlternateFrames(
      state,
      [&] {
        plain.TopUp();
        skills.TopUp();
        enemies += skills.Enemies();
      },
      [&] { plainUs.push_back(BenchCommon::Micros([&] { step(plain); })); },
      [&] {
        const int64_t a0 = BenchCommon::allocations.load();
        skillsUs.push_back(BenchCommon::Micros([&] { step(skills); }));
        allocations += BenchCommon::allocations.load() - a0;
        return skillsUs.back();
      },
      [&] {
        inUse += InUse(skills);
        uses.Count(skills);
      });
  if (frames == 0) return;
  const auto n = static_cast<double>(frames);
  state.counters["game_us"] = Median(skillsUs);
  state.counters["plain_us"] = Median(plainUs);
  state.counters["skills_ratio"] = Median(skillsUs) / Median(plainUs);
  BattleBench::Ratios(state, "pair_ratio", skillsUs, plainUs);  // the frames' own ratios: their spread
  state.counters["skills_p95_us"] = BenchCommon::P95(skillsUs);
  state.counters["allocations_per_frame"] = static_cast<double>(allocations) / n;
  state.counters["enemies"] = enemies / n;
  // Shows the kinds fire through the timed frames: the mean count in use.
  state.counters["skills_in_use"] = static_cast<double>(inUse) / n;
  // And every kind of the group went round: the fewest uses of any over all the frames.
  state.counters["least_uses"] = uses.Least(skills.player().skillInfo()->skillType);
}
BENCHMARK(BM_ActiveSkillsFrame)
    ->DenseRange(0, 6)
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
