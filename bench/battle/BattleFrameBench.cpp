// One frame of chapter 1 at the battle's caps, through the real driver: the level manager's
// level, player and camera; 1,000 enemies chasing the player under their brains and agents; 500
// weapon projectiles in flight; 300 experience gems waiting to be picked up; souls at their
// maximum. Between the timed frames (untimed) the load is topped up, so every timed frame carries
// it. Beside it, in the same program and alternating with it, bench/physics's plain Box2D scene
// with the same number of bodies.
//
// The load is one a battle holds steady. The 500 shots are a through weapon's (the fire breath's
// template and row): each passes through the crowd, hitting every enemy it enters by the game's
// own contact and damage path, and lives its whole flight. The first fill places each at a random
// distance along its line, as a weapon firing steadily leaves them, so each top-up relaunches from
// the player only the few that ended (launches_per_frame). A shot that ended at its first hit
// would, with the crowd standing on the player, be relaunched at once into the same square unit:
// churn of ~200 shots per step that no battle has. The crowd takes the hits (damage, numbers,
// flicker, hit effects) on hit points too deep to fall within the run.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/Components.h"
#include "battle/characters/Health.h"
#include "battle/characters/Player.h"
#include "battle/flow/DropItem.h"
#include "battle/flow/LevelManager.h"
#include "battle/skills/ObjectPooler.h"
#include "battle/skills/Projectile.h"
#include "battle/skills/Registration.h"
#include "bench/common/CountingAllocator.h"
#include "bench/common/Timing.h"
#include "data/BattleReward.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Driver.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RenderSystem.h"
#include "platform/tabledb/Database.h"
#include "tables/TableConstraints.h"
#include "tests/battle/RecordingMode.h"
#include "tests/common/TempDir.h"
#include "tests/data/Model.h"
#include "tests/platform/physics/BattleScene.h"

namespace {

using namespace Ostrelvane;
using BenchCommon::Median;
using BenchCommon::P95;

// The record a weapon row's shot carries: its active row's values, one projectile per shot.
std::shared_ptr<AttackInfo> ShotInfo(const Data::Skill::SkillInfo& weapon,
                                     const ICharacterStatInfo* statInfo) {
  auto info = std::make_shared<AttackInfo>(0, statInfo);
  info->projectileInfo = std::make_unique<AttackInfo::ProjectileInfo>();
  info->skillIInfo = std::make_unique<AttackInfo::SkillInfo>(weapon.skillType);
  info->skillIInfo->attackType = weapon.attackType;
  const Data::Skill::ActiveSkillInfo& row = *weapon.skillInfo;
  info->attackRange = row.range;
  info->knockbackForce = row.knockbackForce;
  info->knockbackAttackCount = row.knockbackAtkCount;
  info->primaryHitEffectName = row.hitEffect.value_or("");
  info->skillIInfo->damageRate = row.damageMultiply;
  info->skillIInfo->level = row.level;
  info->attackPerCount = row.attackPerCount;
  AttackInfo::ProjectileInfo& p = *info->projectileInfo;
  p.scale = row.size;
  p.speed = row.moveSpeed;
  p.path = row.objectName;
  p.limitDistance = row.range;
  p.lifeTime = row.lifeTime;
  return info;
}

constexpr int32_t PROJECTILES = 500;
constexpr int32_t EXP_DROPS = 300;
// A minute. The crowd, kept from falling, packs ever tighter around the player, and the hits (and
// the damage numbers they raise) climb with it for about that long: after ten seconds they still
// rose by a fifth over the timed frames.
constexpr int32_t WARM_UP_FRAMES = 3600;
// As the weapon fires: speed 8 up to 16 units out.
constexpr float SHOT_SPEED = 8;
constexpr float SHOT_RANGE = 16;
constexpr float SHOT_SECONDS = 2;
// Deep enough that no enemy falls within the run, and small enough that every hit still counts.
constexpr float CROWD_HIT_POINTS = 1e6f;
// The pools the hits lend from (damage numbers, hit effects), filled to the load's peak as a
// battle that holds steady has grown them.
constexpr int32_t HIT_POOL_SIZE = 7000;  // about 6,300 damage numbers live at once

double ThreadMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}

// The battle world as the stage mode sets it up, with the load kept at the caps.
class Battle {
 public:
  Battle() {
    Engine::Assets::SetRoot(TestCommon::AssetsDir());
    RegisterSkillComponents();
    App::RegisterAllComponents();
    App::LoadLayerNames();
    _ok = TableDb::Database::Default().LoadFile(TestCommon::PackPath()).Ok();
    if (!_ok) return;
    Table::ConstraintsTable constants;
    constants.Initialize();
    Table::Constraints::Apply(constants);
    Engine::Random::Seed(7);
    _model = std::make_unique<DataTest::Model>();
    _model->enemy.SetCurrentEnemies(GameModeType::Stage);
    Render::RenderSettings settings;
    settings.headless = true;  // nothing draws, but visibility decides the screen targets
    settings.assetsDir = TestCommon::AssetsDir();
    _render = std::make_unique<Render::RenderSystem>(settings);
    _ok = _render->Install(_driver.World());
    if (!_ok) return;
    _rewards.Initialize();
    _mode = std::make_unique<BattleTest::RecordingMode>(_model->enemy, _rewards);
    _world = std::make_unique<LevelManager>();
    _world->Initialize(&_model->character, &_model->skill, &_model->vehicle, _mode.get());
    _world->SetData(&_model->enemy, &_model->dropItem);
    _world->SetGame("Level_Chapter01", 1);
    _player = dynamic_cast<Player*>(_world->player());
    _ok = _player != nullptr;
    if (!_ok) return;
    _model->character.SetCurrentWeaponInfo(false);
    if (_player->skillInfo() == nullptr) _player->EquipWeapon(_model->character.currentWeaponInfo());
    _weapon = _player->skillInfo();
    _ok = _weapon != nullptr && _weapon->skillInfo != nullptr;
    if (!_ok) return;
    _through = _model->skill.GetSkillInfo(SkillType::SKILL_WEAPON_BREATH_FIRE, false);
    _ok = _through != nullptr && _through->skillInfo != nullptr && _through->skillInfo->through;
    if (!_ok) return;
    _shot = ShotInfo(*_through, _player->statInfo());
    if (ObjectPooler* texts = _world->GetPooler(PoolObjectType::FloatingText, "FloatingTextEnemy"))
      texts->FillObjectPool(HIT_POOL_SIZE);
    if (ObjectPooler* effects = _world->GetPooler(PoolObjectType::Effect, _shot->primaryHitEffectName))
      effects->FillObjectPool(HIT_POOL_SIZE);
    _world->StartLevel(false, 0);
    _world->SetDamagable(false);
    _world->SetShackles(true, false);
    for (int32_t i = 0; i < Table::Constraints::SOUL_MAX_COUNT; ++i) _world->CollectSoul();
    if (const auto* waves = _model->wave.GetWaveInfos(GameModeType::Stage, 1))
      for (const auto& w : *waves)
        if (const auto* info = _model->enemy.GetEnemyInfo(w.enemyId);
            info != nullptr && info->grade() == EnemyGrade::Normal && !info->addTarget)
          _kinds.push_back(w.enemyId);
    _ok = !_kinds.empty();
    _driver.Step(1);
  }

  [[nodiscard]] bool Ok() const { return _ok; }
  Engine::Driver& Frames() { return _driver; }

  // Back to the caps: the crowd, the shots in the air and the gems on the ground.
  void TopUp() {
    const Engine::Vector3 centre = _world->GetPlayerPosition();
    while (_world->enemyCount() < Table::Constraints::MAX_COUNT_ENEMY_ON_SCREEN) {
      const float a = Engine::Random::Range(0.0f, 2 * Engine::Mathf::PI);
      const float r = Engine::Random::Range(6.0f, 34.0f);
      const int32_t kind = _kinds[static_cast<size_t>(_spawned++) % _kinds.size()];
      Character* e = _world->SpawnEnemy(kind, centre + Engine::Vector3{r * std::cos(a), r * std::sin(a), 0});
      if (e == nullptr) break;
      // The crowd holds: the hits land, but nobody falls and leaves the frame's load.
      if (Health* h = e->health()) {
        h->SetMaxHealth(CROWD_HIT_POINTS);
        h->SetCurrentHealth(CROWD_HIT_POINTS);
      }
    }
    const bool firstFill = _launched == 0;
    for (int32_t missing = PROJECTILES - Projectiles(); missing > 0; --missing) {
      Engine::GameObject* go =
          _world->GetPooledGameObject(PoolObjectType::Projectile, _through->skillInfo->objectName);
      auto* p = go != nullptr ? go->GetComponent<Projectile>() : nullptr;
      if (p == nullptr) break;
      const float a = Engine::Random::Range(0.0f, 2 * Engine::Mathf::PI);
      const Engine::Vector3 direction{std::cos(a), std::sin(a), 0};
      p->SetInfo(_shot);
      p->Launch(_player->GetGameObject(), centre, direction, SHOT_SPEED, nullptr, SHOT_SECONDS, SHOT_RANGE);
      ++_launched;
      if (!firstFill) continue;
      // Moved along its line, its origin kept: its limit still ends it 16 units from the player.
      const Engine::Vector3 at = centre + direction * Engine::Random::Range(0.0f, SHOT_RANGE);
      p->GetTransform().SetPosition(at);
      if (Physics::Rigidbody2D* body = p->rigidBody()) body->SetPosition({at.x, at.y});
    }
    while (static_cast<int32_t>(_world->dropItems().size()) < EXP_DROPS) {
      const float a = Engine::Random::Range(0.0f, 2 * Engine::Mathf::PI);
      const float r = Engine::Random::Range(4.0f, 20.0f);
      const size_t before = _world->dropItems().size();
      _world->SpawnDropItem(RewardType::REWARD_EXP_GREEN_SMALL,
                            centre + Engine::Vector3{r * std::cos(a), r * std::sin(a), 0}, 0, 0);
      if (_world->dropItems().size() == before) break;
    }
  }

  [[nodiscard]] int32_t Projectiles() {
    int32_t n = 0;
    for (Projectile* p : ActiveProjectiles()) n += p != nullptr ? 1 : 0;
    return n;
  }
  [[nodiscard]] int32_t Enemies() const { return _world->enemyCount(); }
  [[nodiscard]] size_t Drops() const { return _world->dropItems().size(); }
  [[nodiscard]] int32_t Souls() const { return _world->collectedSoul(); }
  [[nodiscard]] int64_t Launched() const { return _launched; }

 private:
  std::vector<Projectile*> ActiveProjectiles() {
    std::vector<Projectile*> out;
    const std::string& name = _through->skillInfo->objectName;
    Engine::GameObject* holder =
        _driver.Find("[LevelManager] Pools/" + name + "_Pooler/[ObjectPooler] " + name);
    if (holder == nullptr) return out;
    for (Engine::Transform* child : holder->GetTransform().Children())
      if (child->GetGameObject().ActiveSelf())
        out.push_back(child->GetGameObject().GetComponent<Projectile>());
    return out;
  }

  Engine::Driver _driver;
  std::unique_ptr<DataTest::Model> _model;
  std::unique_ptr<Render::RenderSystem> _render;
  Data::BattleReward _rewards;
  std::unique_ptr<BattleTest::RecordingMode> _mode;
  std::unique_ptr<LevelManager> _world;
  Player* _player = nullptr;
  const Data::Skill::SkillInfo* _weapon = nullptr;
  const Data::Skill::SkillInfo* _through = nullptr;  // the shots' weapon
  std::shared_ptr<AttackInfo> _shot;
  std::vector<int32_t> _kinds;
  int32_t _spawned = 0;
  int64_t _launched = 0;
  bool _ok = false;
};

void BM_BattleFrame(benchmark::State& state) {
  Battle battle;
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
  int64_t allocations = 0, frames = 0;
  double enemies = 0, projectiles = 0, drops = 0;
  bool plainFirst = true;
  const int64_t launchedBefore = battle.Launched();
  // How much the live routines grew over the timed frames: above 0 while the hits' effects still
  // mount, and storage that follows their peak (routine frames, contact pairs) may grow with them.
  const auto routinesBefore = static_cast<double>(Engine::RoutineScheduler::Get().LiveCount());
  for (auto _ : state) {
    battle.TopUp();
    enemies += battle.Enemies();
    projectiles += battle.Projectiles();
    drops += static_cast<double>(battle.Drops());
    plain.Prepare();
    auto frame = [&] {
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
    };
    if (plainFirst) {
      plainUs.push_back(BenchCommon::Micros([&] { plain.Step(); }));
      frame();
    } else {
      frame();
      plainUs.push_back(BenchCommon::Micros([&] { plain.Step(); }));
    }
    plainFirst = !plainFirst;
    ++frames;
    state.SetIterationTime(frameUs.back() * 1e-6);
  }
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
