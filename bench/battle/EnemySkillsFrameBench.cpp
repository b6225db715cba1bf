// One frame of chapter 1 with 1,000 enemies of the sample rows that carry skills (archers, boars,
// mages, golems, orcs, gunners, rhinos, harpies, the ogre and the king slime) chasing the player,
// in two worlds side by side in one program, their frames alternated: in the base world the
// enemies are bare (their skills cleared at each spawn), in the other they keep their skills and
// use them (markers, charges, slams, spins, shots and the sub shots that follow). The player
// stands on deep health and the crowd on hit points too deep to fall, so both worlds hold the
// same crowd the whole run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "app/Components.h"
#include "battle/characters/Character.h"
#include "battle/characters/Health.h"
#include "battle/flow/LevelManager.h"
#include "battle/skills/AICharacterSkill.h"
#include "battle/skills/Registration.h"
#include "bench/common/Timing.h"
#include "data/BattleReward.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Driver.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderSystem.h"
#include "platform/tabledb/Database.h"
#include "tables/TableConstraints.h"
#include "tests/battle/RecordingMode.h"
#include "tests/common/TempDir.h"
#include "tests/data/Model.h"

namespace {

using namespace Ostrelvane;
using BenchCommon::Median;
using BenchCommon::P95;

constexpr int32_t ENEMIES = 1000;
// Long enough for every skill to have come round a few times (the longest cooldown, the boss
// barrage's 9 s, waits twice that before its first use).
constexpr int32_t WARM_UP_FRAMES = 1800;
constexpr float CROWD_HIT_POINTS = 1e6f;

// The chapter-1 battle world of the stage mode, filled with the skilled rows' enemies.
class Battle {
 public:
  explicit Battle(bool skills) : _skills(skills) {
    Engine::Runtime::Scope in(_driver.World());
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
    settings.headless = true;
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
    _ok = _world->player() != nullptr;
    if (!_ok) return;
    _world->StartLevel(false, 0);
    _world->SetDamagable(false);
    _world->SetShackles(true, false);
    for (int32_t idx : {104, 105, 109, 110, 121, 122, 123, 124, 131, 141})
      if (const auto* info = _model->enemy.GetEnemyInfo(idx);
          info != nullptr && info->skillInfos() != nullptr && !info->skillInfos()->empty())
        _kinds.push_back(idx);
    _ok = !_kinds.empty();
    _driver.Step(1);
  }
  ~Battle() {
    Engine::Runtime::Scope in(_driver.World());
    _world.reset();
  }
  Battle(const Battle&) = delete;
  Battle& operator=(const Battle&) = delete;

  [[nodiscard]] bool Ok() const { return _ok; }

  // Back to the full crowd, then one frame; the frame's wall time and Box2D's step (when the
  // frame took exactly one).
  void TopUp() {
    Engine::Runtime::Scope in(_driver.World());
    const Engine::Vector3 centre = _world->GetPlayerPosition();
    while (_world->enemyCount() < ENEMIES) {
      const float a = Engine::Random::Range(0.0f, 2 * Engine::Mathf::PI);
      const float r = Engine::Random::Range(6.0f, 30.0f);
      const int32_t kind = _kinds[static_cast<size_t>(_spawned++) % _kinds.size()];
      Character* e = _world->SpawnEnemy(kind, centre + Engine::Vector3{r * std::cos(a), r * std::sin(a), 0});
      if (e == nullptr) break;
      if (Health* h = e->health()) {
        h->SetMaxHealth(CROWD_HIT_POINTS);
        h->SetCurrentHealth(CROWD_HIT_POINTS);
      }
      if (!_skills)
        if (auto* holder = e->FindAbility<AICharacterSkill>()) holder->ClearSkills();
    }
  }

  void Frame(double& frameUs, double& box2dUs) {
    Engine::Runtime::Scope in(_driver.World());
    Physics::PhysicsWorld& physics = *Physics::PhysicsWorld::Get();
    const uint64_t s0 = physics.StepCount();
    frameUs = BenchCommon::Micros([&] { _driver.Step(1); });
    box2dUs =
        physics.StepCount() - s0 == 1 ? static_cast<double>(physics.Box2D().GetProfile().step) * 1e3 : -1;
  }

  // The skills in use this frame, and the bodies in the physics world.
  [[nodiscard]] int32_t RunningSkills() {
    Engine::Runtime::Scope in(_driver.World());
    return AISkill::runningUses();
  }
  [[nodiscard]] int32_t Bodies() {
    Engine::Runtime::Scope in(_driver.World());
    return Physics::PhysicsWorld::Get()->Box2D().GetBodyCount();
  }
  [[nodiscard]] int32_t Enemies() {
    Engine::Runtime::Scope in(_driver.World());
    return _world->enemyCount();
  }

 private:
  bool _skills;
  Engine::Driver _driver;
  std::unique_ptr<DataTest::Model> _model;
  std::unique_ptr<Render::RenderSystem> _render;
  Data::BattleReward _rewards;
  std::unique_ptr<BattleTest::RecordingMode> _mode;
  std::unique_ptr<LevelManager> _world;
  std::vector<int32_t> _kinds;
  int32_t _spawned = 0;
  bool _ok = false;
};

void BM_EnemyEquipmentSkillsFrame(benchmark::State& state) {
  Engine::Assets::SetRoot(TestCommon::AssetsDir());
  RegisterSkillComponents();
  App::RegisterAllComponents();
  Battle bare(false), skilled(true);
  if (!bare.Ok() || !skilled.Ok()) {
    state.SkipWithError("a battle world did not load");
    return;
  }
  double ignoredUs = 0, ignoredBox2d = 0;
  for (int i = 0; i < WARM_UP_FRAMES; ++i) {
    for (Battle* b : {&bare, &skilled}) {
      b->TopUp();
      b->Frame(ignoredUs, ignoredBox2d);
    }
  }
  std::vector<double> bareUs, skilledUs, bareBox2d, skilledBox2d;
  for (auto* v : {&bareUs, &skilledUs, &bareBox2d, &skilledBox2d})
    v->reserve(static_cast<size_t>(state.max_iterations));
  double running = 0, enemies = 0, bodiesBare = 0, bodiesSkilled = 0;
  int64_t frames = 0;
  bool bareFirst = true;
  for (auto _ : state) {
    bare.TopUp();
    skilled.TopUp();
    double us = 0, box2d = 0;
    auto step = [&](Battle& b, std::vector<double>& times, std::vector<double>& steps) {
      b.Frame(us, box2d);
      times.push_back(us);
      if (box2d >= 0) steps.push_back(box2d);
    };
    if (bareFirst) {
      step(bare, bareUs, bareBox2d);
      step(skilled, skilledUs, skilledBox2d);
    } else {
      step(skilled, skilledUs, skilledBox2d);
      step(bare, bareUs, bareBox2d);
    }
    bareFirst = !bareFirst;
    running += skilled.RunningSkills();
    enemies += skilled.Enemies();
    bodiesBare += bare.Bodies();
    bodiesSkilled += skilled.Bodies();
    ++frames;
    state.SetIterationTime(skilledUs.back() * 1e-6);
  }
  if (frames == 0) return;
  const auto n = static_cast<double>(frames);
  state.counters["skills_ratio"] = Median(skilledUs) / Median(bareUs);
  state.counters["game_us"] = Median(skilledUs);
  state.counters["game_p95_us"] = P95(skilledUs);
  state.counters["base_game_us"] = Median(bareUs);
  state.counters["base_game_p95_us"] = P95(bareUs);
  if (!skilledBox2d.empty()) state.counters["box2d_step_us"] = Median(skilledBox2d);
  if (!bareBox2d.empty()) state.counters["base_box2d_step_us"] = Median(bareBox2d);
  state.counters["skills_running"] = running / n;
  state.counters["enemies"] = enemies / n;
  state.counters["bodies"] = bodiesSkilled / n;
  state.counters["base_bodies"] = bodiesBare / n;
}
BENCHMARK(BM_EnemyEquipmentSkillsFrame)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
