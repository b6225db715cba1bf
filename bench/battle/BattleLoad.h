#pragma once
// Chapter 1 at the battle's caps, through the real driver: the level manager's level, player and
// camera; 1,000 enemies chasing the player under their brains and agents; 500 weapon projectiles
// in flight; 300 experience gems waiting to be picked up; souls at their maximum. Each load is a
// world of its own, so that two may be stepped in turn in one program. TopUp (untimed) brings the
// load back to the caps, so every timed frame carries it.
//
// The load is one a battle holds steady. The 500 shots are a through weapon's (the fire breath's
// template and row): each passes through the crowd, hitting every enemy it enters by the game's
// own contact and damage path, and lives its whole flight. The first fill places each at a random
// distance along its line, as a weapon firing steadily leaves them, so each top-up relaunches from
// the player only the few that ended (launches_per_frame). A shot that ended at its first hit
// would, with the crowd standing on the player, be relaunched at once into the same square unit:
// churn of ~200 shots per step that no battle has. The crowd takes the hits (damage, numbers,
// flicker, hit effects) on hit points too deep to fall within the run.
//
// That crowd is held: it stands packed round the player on hit points too deep to fall. A steady
// load (LoadOptions::steady) is the battle's own: the crowd has its rows' hit points, falls to the
// weapon's shots and the skills, and is replaced where the waves place it, at the level's spawn
// area outside the view.
//
// LoadOptions shrink it to what a bench needs: a smaller crowd of other rows, no shots or gems.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/characters/AttackInfo.h"
#include "battle/characters/Player.h"
#include "battle/flow/LevelManager.h"
#include "bench/common/Timing.h"
#include "data/BattleReward.h"
#include "data/Skill.h"
#include "platform/engine/Driver.h"
#include "platform/render/RenderSystem.h"
#include "tests/battle/RecordingMode.h"
#include "tests/data/Model.h"

namespace Ostrelvane {
class Health;
class Projectile;
class SpawnArea;
}  // namespace Ostrelvane

namespace BattleBench {

struct LoadOptions {
  int32_t weaponItem = 0;              // the weapon item worn before the level loads (0: the account's own)
  bool armed = true;                   // the player holds its weapon skill
  int32_t enemies = 0;                 // the crowd's size (0: the screen's cap)
  float crowdNear = 6, crowdFar = 34;  // the ring round the player the crowd spawns in
  float crowdHitPoints = 1e6f;
  std::vector<int32_t> enemyRows;  // the crowd's rows; none: chapter 1's normal wave rows
  bool bareEnemies = false;        // their skills cleared at each spawn
  bool shots = true;               // the through shots, the gems and the souls at their caps
  float cooldownReduce = 0;        // the equipment's cooldown reduction, in percent
  // The crowd on its rows' own hit points, replaced at the spawn area as it falls (crowdNear,
  // crowdFar and crowdHitPoints unused).
  bool steady = false;
};

class BattleLoad {
 public:
  explicit BattleLoad(LoadOptions options = {});
  ~BattleLoad();
  BattleLoad(const BattleLoad&) = delete;
  BattleLoad& operator=(const BattleLoad&) = delete;

  [[nodiscard]] bool Ok() const { return _ok; }
  Engine::Driver& Frames() { return _driver; }
  // The load's world, current for as long as the scope lives.
  [[nodiscard]] Engine::Runtime& World() { return _driver.World(); }

  // Back to the caps: the crowd, the shots in the air and the gems on the ground.
  void TopUp();
  // The hit effects of that template grown to `count`, as a battle that holds steady has grown
  // them; nothing for a name no pool has.
  void FillHitEffects(const std::string& name, int32_t count);

  [[nodiscard]] int32_t Projectiles();
  [[nodiscard]] int32_t Enemies() const { return _world->enemyCount(); }
  // The drops on the field (a pooled drop stays listed while it waits in its pool).
  [[nodiscard]] size_t Drops() const;
  [[nodiscard]] int32_t Souls() const { return _world->collectedSoul(); }
  [[nodiscard]] int64_t Launched() const { return _launched; }
  [[nodiscard]] int32_t Spawned() const { return _spawned; }
  // The allocations of the spawns that made a new pool instance (the pool growing, not a reuse).
  [[nodiscard]] int64_t GrowthAllocations() const { return _growthAllocations; }
  // The allocations of the spawns of a reused enemy in which the world's store of enemy skills
  // and markers grew (AISkill::StoreGrowth), and how many such spawns there were.
  [[nodiscard]] int64_t StoreGrowthAllocations() const { return _storeGrowthAllocations; }
  [[nodiscard]] int32_t StoreGrowthSpawns() const { return _storeGrowthSpawns; }
  // The hit points the crowd standing now has lost: above 0 once the damage path has run.
  [[nodiscard]] double CrowdDamage();

  [[nodiscard]] Ostrelvane::Player& player() const { return *_player; }
  [[nodiscard]] DataTest::Model& model() const { return *_model; }

 private:
  // The shots' pool holder, whose children are the shots (null until the pool is made).
  Engine::GameObject* ShotPool();

  Engine::Driver _driver;
  std::unique_ptr<DataTest::Model> _model;
  std::unique_ptr<Render::RenderSystem> _render;
  Ostrelvane::Data::BattleReward _rewards;
  std::unique_ptr<BattleTest::RecordingMode> _mode;
  std::unique_ptr<Ostrelvane::LevelManager> _world;
  Ostrelvane::Player* _player = nullptr;
  const Ostrelvane::Data::Skill::SkillInfo* _through = nullptr;  // the shots' weapon
  std::shared_ptr<Ostrelvane::AttackInfo> _shot;
  std::string _shotPoolPath;
  Engine::Ref<Engine::GameObject> _shotPool;
  LoadOptions _options;
  std::vector<int32_t> _kinds;
  std::vector<Engine::Ref<Ostrelvane::Health>> _crowd;
  std::unique_ptr<Ostrelvane::SpawnArea> _spawnArea;  // the steady crowd's
  float _spawnDistance = 0;
  int32_t _spawned = 0;
  std::vector<const Ostrelvane::Character*> _instances;  // sorted: each enemy object spawned once
  int64_t _growthAllocations = 0;
  int64_t _storeGrowthAllocations = 0;
  int32_t _storeGrowthSpawns = 0;
  int64_t _launched = 0;
  bool _ok = false;
};

using BenchCommon::ThreadMicros;

// The timed frames of a load beside its twin: each iteration runs `topUp` (untimed), then a frame of
// each, swapping which goes first so that neither always runs on caches the other has warmed, then
// `after` (untimed). `measured` returns its frame's time, the iteration's. The frames run.
int64_t AlternateFrames(benchmark::State& state, const std::function<void()>& topUp,
                        const std::function<void()>& twin, const std::function<double()>& measured,
                        const std::function<void()>& after = {});

// The median and quartiles of the pairs' ratios num[i] / den[i], under the name's three counters
// (name, name_q1, name_q3): the spread of a side-by-side ratio.
void Ratios(benchmark::State& state, const std::string& name, const std::vector<double>& num,
            const std::vector<double>& den);

}  // namespace BattleBench
