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
#include <memory>
#include <optional>
#include <vector>

#include "battle/characters/Player.h"
#include "battle/skills/CharacterSkill.h"
#include "battle/skills/DropLaserSkill.h"
#include "battle/skills/TurretSkill.h"
#include "battle/skills/UnassignedSkills.h"
#include "bench/battle/BattleLoad.h"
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

// The kinds no row names and no unassigned kind makes: each goes to the holder under a type of its
// own, past the unassigned kinds'.
enum class Direct { DropLaser, RotatingTurret };

SkillType DirectType(Direct d) {
  return static_cast<SkillType>(static_cast<int32_t>(UnassignedType(UNASSIGNED_KINDS.back())) + 1 +
                                static_cast<int32_t>(d));
}

// The turrets' skill deploying the rotating turret: its pool swapped for one of that template.
class RotatingTurretSkill : public TurretSkill {
 public:
  using TurretSkill::Initialize;
  void Initialize(const Data::Skill::ActiveSkillInfo* skillInfo) override {
    TurretSkill::Initialize(skillInfo);
    CreateObjectPooler("RotatingTurret", true);
  }
};

// A kind by the skill type that creates it, one of the unassigned kinds, or one made here.
struct Kind {
  std::optional<SkillType> type;
  std::optional<UnassignedKind> unassigned;
  std::optional<Direct> direct;
};

Kind Typed(SkillType t) {
  return {t, std::nullopt, std::nullopt};
}
Kind Handed(UnassignedKind k) {
  return {std::nullopt, k, std::nullopt};
}
Kind Made(Direct d) {
  return {std::nullopt, std::nullopt, d};
}

// The drop laser on copies of the lightning's rows naming its templates, picked level by level
// (its orbiters come with the awakening level-up); the rotating turret on the turrets' row.
bool AddDirect(CharacterSkill& holder, const Data::Skill& data, Direct d) {
  if (d == Direct::RotatingTurret) {
    const auto* row = data.GetActiveSkillInfo(SkillType::SKILL_ACTIVE_NECROMANCER, LEVEL);
    if (row == nullptr) return false;
    Data::Skill::ActiveSkillInfo copy = *row;
    copy.type = DirectType(d);
    return holder.AddSkill(std::make_unique<RotatingTurretSkill>(), copy) != nullptr;
  }
  for (int32_t level = 1; level <= LEVEL; ++level) {
    const auto* row = data.GetActiveSkillInfo(SkillType::SKILL_ACTIVE_LIGHTNING, level);
    if (row == nullptr) return false;
    Data::Skill::ActiveSkillInfo copy = *row;
    copy.type = DirectType(d);
    if (level > Table::Constraints::SKILL_MAX_LEVEL) {
      // As a battle's sample: four orbiters chasing at 3 units a second for 3 s.
      copy.objectName = "DropLaserAwake";
      copy.attackPerCount = 4;
      copy.attackInterval = 0.3f;
      copy.moveSpeed = 3;
      copy.lifeTime = 3;
    } else {
      copy.objectName = "DropLaser";
    }
    if (holder.AddSkill(std::make_unique<DropLaserSkill>(), copy) == nullptr) return false;
  }
  return true;
}

CharacterSkill* Holder(BattleLoad& load) {
  return dynamic_cast<CharacterSkill*>(load.player().characterSkill());
}

// The group's kinds in the holder beside the energy ball.
bool Arm(BattleLoad& load, const std::vector<Kind>& kinds) {
  Engine::Runtime::Scope in(load.World());
  CharacterSkill* holder = Holder(load);
  if (holder == nullptr) return false;
  const Data::Skill& data = load.model().skill;
  for (const Kind& k : kinds) {
    const size_t before = holder->activeSkills().size();
    if (k.type) {
      holder->AcquiredActiveSkills(data.GetActiveSkillInfo(*k.type, LEVEL));
    } else if (k.unassigned) {
      if (std::optional<Data::Skill::ActiveSkillInfo> row = UnassignedSampleRow(data, *k.unassigned, LEVEL))
        (void)holder->AddSkill(CreateUnassignedSkill(*k.unassigned), *row);
    } else if (!AddDirect(*holder, data, *k.direct)) {
      return false;
    }
    if (holder->activeSkills().size() != before + 1) return false;
  }
  return true;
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

const std::vector<std::vector<Kind>>& Groups() {
  static const std::vector<std::vector<Kind>> groups{
      {Typed(SkillType::SKILL_ACTIVE_LIGHTNING), Typed(SkillType::SKILL_ACTIVE_DEFENDER),
       Typed(SkillType::SKILL_ACTIVE_SHIELD)},
      {Typed(SkillType::SKILL_ACTIVE_DEVIL_SWORD), Typed(SkillType::SKILL_ACTIVE_POISON_MINE),
       Typed(SkillType::SKILL_ACTIVE_AXE_THROWER)},
      {Typed(SkillType::SKILL_ACTIVE_FLAME), Typed(SkillType::SKILL_ACTIVE_LASER),
       Typed(SkillType::SKILL_ACTIVE_ICE_ARROW)},
      {Typed(SkillType::SKILL_ACTIVE_FROG_BOMB), Typed(SkillType::SKILL_ACTIVE_FAIRY),
       Typed(SkillType::SKILL_ACTIVE_NECROMANCER)},
      {Handed(UnassignedKind::Bound), Handed(UnassignedKind::Drill), Handed(UnassignedKind::ElectricBall)},
      {Handed(UnassignedKind::Bat), Handed(UnassignedKind::SpiderMine), Handed(UnassignedKind::ThrowAxe)},
      {Handed(UnassignedKind::LightningAwake), Made(Direct::DropLaser), Made(Direct::RotatingTurret)},
  };
  return groups;
}

void BM_ActiveSkillsFrame(benchmark::State& state) {
  const std::vector<Kind>& group = Groups()[static_cast<size_t>(state.range(0))];
  BattleLoad plain(Crowd());
  BattleLoad skills(Crowd());
  if (!plain.Ok() || !skills.Ok() || !Arm(skills, group)) {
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
