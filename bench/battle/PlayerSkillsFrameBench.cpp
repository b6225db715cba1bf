// What the player's skills add to a frame at the battle's caps: two battle loads
// (bench/battle/BattleLoad.h) side by side in one program, their frames alternated. One has an
// empty skill holder; the other the group's weapon, the flame, laser and ice arrow partners, each
// at its awakened level, four passives at their top level and the cooldowns cut to the 50 % cap,
// so every skill fires as often as it can. One group also fires the meteor whenever it may.
// WholeBattleFrame adds every other kind and the enemies' skills (target: skills_ratio <= 2.0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "battle/characters/Player.h"
#include "battle/skills/CharacterSkill.h"
#include "bench/battle/BattleLoad.h"
#include "bench/battle/SkillKinds.h"
#include "bench/common/CountingAllocator.h"
#include "bench/common/Timing.h"
#include "core/InputManager.h"
#include "platform/physics/PhysicsWorld.h"
#include "tables/TableConstraints.h"

namespace {

using namespace Ostrelvane;
using BattleBench::BattleLoad;
using BenchCommon::Median;

// Ten seconds: long enough for the crowd to close in and every skill to have fired a few times.
// The hits still climb after it, on both loads alike.
constexpr int32_t WARM_UP_FRAMES = 600;
constexpr SkillType PARTNERS[] = {SkillType::SKILL_ACTIVE_FLAME, SkillType::SKILL_ACTIVE_LASER,
                                  SkillType::SKILL_ACTIVE_ICE_ARROW};
constexpr SkillType PASSIVES[] = {
    SkillType::SKILL_PASSIVE_HOURGLASS, SkillType::SKILL_PASSIVE_WARRIORS_GAUNTLET,
    SkillType::SKILL_PASSIVE_WARRIORS_ARMOR, SkillType::SKILL_PASSIVE_WARRIORS_BOOTS};
constexpr float COOLTIME_REDUCE_CAP = 50;
constexpr int32_t SKILL_HIT_POOL_SIZE = 2000;
constexpr int32_t OTHER_KINDS_LEVEL = 4;

CharacterSkill* Holder(BattleLoad& load) {
  return dynamic_cast<CharacterSkill*>(load.player().characterSkill());
}

// Nothing in the holder: the weapon skill the level gave is taken back.
bool Empty(BattleLoad& load) {
  Engine::Runtime::Scope in(load.World());
  CharacterSkill* holder = Holder(load);
  if (holder == nullptr) return false;
  std::vector<SkillType> types;
  for (const auto& [type, skill] : holder->activeSkills()) types.push_back(type);
  for (SkillType type : types) holder->RemoveSkill(type);
  return holder->activeSkills().empty();
}

// Every skill at the caps, each level picked in turn as the level-up choice grants it.
bool Arm(BattleLoad& load) {
  Engine::Runtime::Scope in(load.World());
  Player& player = load.player();
  const Data::Skill& skills = load.model().skill;
  CharacterSkill* holder = Holder(load);
  if (holder == nullptr || player.skillInfo() == nullptr) return false;
  const SkillType weapon = player.skillInfo()->skillType;
  const int32_t awakened = Table::Constraints::SKILL_MAX_LEVEL + 1;
  for (int32_t level = 2; level <= awakened; ++level)
    if (const auto* row = skills.GetActiveSkillInfo(weapon, level)) player.AcquiredActiveSkill(row);
  for (SkillType type : PARTNERS)
    for (int32_t level = 1; level <= awakened; ++level) {
      const auto* row = skills.GetActiveSkillInfo(type, level);
      if (row == nullptr) return false;
      player.AcquiredActiveSkill(row);
    }
  for (SkillType type : PASSIVES)
    for (int32_t level = 1;; ++level) {
      const auto* row = skills.GetPassiveSkillInfo(type, level);
      if (row == nullptr) break;
      if (row->ability != nullptr) player.UpdateAbility(row->ability->type, row->ability->value, true);
      player.AcquiredPassiveSkill(row->ability != nullptr ? row->ability->type : AbilityType{}, 0, type,
                                  level);
    }
  if (holder->passiveSkills().size() != std::size(PASSIVES)) return false;
  // Past the cap, read by every skill at the next pick.
  player.UpdateAbility(AbilityType::SKILL_COOLTIME_REDUCE, COOLTIME_REDUCE_CAP * 2, true);
  player.AcquiredPassiveSkill(AbilityType::SKILL_COOLTIME_REDUCE, 0, PASSIVES[0],
                              holder->GetPassiveSkill(PASSIVES[0]));
  // Their hits' effects at the peak the crowd holds them at, as the through shots' are.
  for (const auto& [type, skill] : holder->activeSkills())
    if (skill->skillInfo != nullptr && skill->skillInfo->hitEffect)
      load.FillHitEffects(*skill->skillInfo->hitEffect, SKILL_HIT_POOL_SIZE);
  return holder->activeSkills().size() == 1 + std::size(PARTNERS);
}

// The weapon's cooldown against its row's: 0.5 at the cap.
double CooltimeReduction(BattleLoad& load) {
  Engine::Runtime::Scope in(load.World());
  const CharacterSkill* holder = Holder(load);
  const ActiveSkill* weapon = holder->GetActiveSkill(load.player().skillInfo()->skillType);
  if (weapon == nullptr || weapon->skillInfo == nullptr || weapon->skillInfo->coolTime <= 0) return 0;
  return 1 - weapon->coolTime / weapon->skillInfo->coolTime;
}

// How many of the holder's skills are in use, and whether the meteor is.
std::pair<int32_t, bool> InUse(BattleLoad& load) {
  Engine::Runtime::Scope in(load.World());
  int32_t n = 0;
  for (const auto& [type, skill] : Holder(load)->activeSkills()) n += skill->active ? 1 : 0;
  return {n, load.player().isUsingSpecialSkill()};
}

// The special key held: the meteor again as soon as the last one ended.
void PressSpecial(BattleLoad& load) {
  Engine::Runtime::Scope in(load.World());
  load.player().SetSpecialSkillInterval(0);
  if (InputManager* input = InputManager::Instance()) input->special = 1;
}

// One timed frame of a load: its whole time, and the time less Box2D's step where it took one.
struct Frames {
  std::vector<double> us, gameUs;
  int64_t allocations = 0;

  void Step(BattleLoad& load) {
    Engine::Runtime::Scope in(load.World());
    Physics::PhysicsWorld& physics = *Physics::PhysicsWorld::Get();
    const uint64_t s0 = physics.StepCount();
    const int64_t a0 = BenchCommon::allocations.load();
    us.push_back(BenchCommon::Micros([&] { load.Frames().Step(1); }));
    allocations += BenchCommon::allocations.load() - a0;
    // Box2D's profile holds the last step only: read where the frame took exactly one.
    if (physics.StepCount() - s0 == 1)
      gameUs.push_back(us.back() - static_cast<double>(physics.Box2D().GetProfile().step) * 1e3);
  }
  void Reserve(size_t n) {
    us.reserve(n);
    gameUs.reserve(n);
  }
};

// The two loads' frames alternated after the warm-up, and their counters.
void Measure(benchmark::State& state, BattleLoad& base, BattleLoad& skills, bool meteor) {
  auto topUp = [&] {
    base.TopUp();
    skills.TopUp();
    if (meteor) PressSpecial(skills);
  };
  for (int i = 0; i < WARM_UP_FRAMES; ++i) {
    topUp();
    Frames{}.Step(base);
    Frames{}.Step(skills);
  }
  Frames without, with;
  // Grown before the timed frames: their own growth would count as the frames' allocations.
  without.Reserve(static_cast<size_t>(state.max_iterations));
  with.Reserve(static_cast<size_t>(state.max_iterations));
  int64_t inUse = 0, meteorFrames = 0;
  const int64_t frames = BattleBench::AlternateFrames(
      state, topUp, [&] { without.Step(base); },
      [&] {
        with.Step(skills);
        return with.us.back();
      },
      [&] {
        const auto [skillsInUse, special] = InUse(skills);
        inUse += skillsInUse;
        meteorFrames += special ? 1 : 0;
      });
  if (frames == 0) return;
  state.counters["skills_ratio"] = Median(with.us) / Median(without.us);
  BattleBench::Ratios(state, "pair_ratio", with.us, without.us);  // the frames' own ratios: their spread
  state.counters["frame_us"] = Median(with.us);
  state.counters["base_frame_us"] = Median(without.us);
  if (!with.gameUs.empty() && !without.gameUs.empty()) {
    state.counters["game_us"] = Median(with.gameUs);
    state.counters["base_game_us"] = Median(without.gameUs);
  }
  state.counters["allocations_per_frame"] =
      static_cast<double>(with.allocations) / static_cast<double>(frames);
  state.counters["base_allocations_per_frame"] =
      static_cast<double>(without.allocations) / static_cast<double>(frames);
  state.counters["cooltime_reduction"] = CooltimeReduction(skills);
  // Shows the skills fire through the timed frames: the mean count in use, the meteor's share.
  state.counters["skills_in_use"] = static_cast<double>(inUse) / static_cast<double>(frames);
  state.counters["meteor_share"] = static_cast<double>(meteorFrames) / static_cast<double>(frames);
}

void BM_PlayerSkillsFrame(benchmark::State& state, int32_t weaponItem, bool meteor) {
  BattleLoad base({.weaponItem = weaponItem});
  BattleLoad skills({.weaponItem = weaponItem});
  if (!base.Ok() || !skills.Ok()) return state.SkipWithError("the battle world did not load");
  if (!Empty(base) || !Arm(skills)) return state.SkipWithError("the skills were not granted");
  Measure(state, base, skills, meteor);
}

#define SKILLS_GROUP(name, item, meteor)                      \
  BENCHMARK_CAPTURE(BM_PlayerSkillsFrame, name, item, meteor) \
      ->UseManualTime()                                       \
      ->Iterations(200)                                       \
      ->Unit(benchmark::kMicrosecond)

SKILLS_GROUP(energy_ball, 300100, false);
SKILLS_GROUP(magic_missile, 300200, false);
SKILLS_GROUP(breath_fire, 300300, false);
SKILLS_GROUP(chainsaw, 300400, false);
SKILLS_GROUP(claw, 300500, false);
SKILLS_GROUP(lightsaber, 300600, false);
SKILLS_GROUP(destruction_gun, 300700, false);
SKILLS_GROUP(chaos_blade, 300800, false);
SKILLS_GROUP(energy_ball_meteor, 300100, true);

// The whole battle frame: on top of the group's skills every other active kind (SkillKinds.h) at
// level 4, among 1,000 enemies of the skilled rows using their skills;
// beside it an empty holder among the same rows bare. Its skills_ratio carries the three skill
// shares at once.
void BM_WholeBattleFrame(benchmark::State& state) {
  const std::vector<int32_t>& rows = BattleBench::SkilledEnemyRows();
  BattleLoad base({.enemyRows = rows, .bareEnemies = true});
  BattleLoad whole({.enemyRows = rows});
  if (!base.Ok() || !whole.Ok()) return state.SkipWithError("the battle world did not load");
  std::vector<BattleBench::Kind> others;
  for (const BattleBench::Kind& kind : BattleBench::AllKinds())
    if (!kind.type || std::find(std::begin(PARTNERS), std::end(PARTNERS), *kind.type) == std::end(PARTNERS))
      others.push_back(kind);
  if (!Empty(base) || !Arm(whole) || !BattleBench::ArmKinds(whole, others, OTHER_KINDS_LEVEL))
    return state.SkipWithError("the skills were not granted");
  Measure(state, base, whole, false);
  state.counters["active_kinds"] = static_cast<double>(Holder(whole)->activeSkills().size());
}
BENCHMARK(BM_WholeBattleFrame)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
