// One frame of chapter 1 with the player's active skills at work, beside the same frame without
// them. Two battle worlds live in one program, each in its own runtime, and their frames alternate:
// the plain world's player holds the energy ball alone; the skills world's player holds it and
// three active kinds at level 4 (the cap of four actives), with the cooldown reduction at its 50 %
// cap, so that each kind comes round as often as a battle lets it. Both worlds keep the same crowd
// of enemies standing round the player (deep hit points, so none falls), and the skills use
// themselves through the holder as the player's brain has them do. One run per group; the groups
// together hold every active kind, those the skill types create and those handed to the holder.
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Components.h"
#include "battle/characters/Health.h"
#include "battle/characters/Player.h"
#include "battle/flow/LevelManager.h"
#include "battle/skills/CharacterSkill.h"
#include "battle/skills/Registration.h"
#include "battle/skills/UnassignedSkills.h"
#include "bench/common/CountingAllocator.h"
#include "bench/common/Timing.h"
#include "data/BattleReward.h"
#include "platform/engine/Assets.h"
#include "platform/engine/Driver.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/render/RenderSystem.h"
#include "platform/tabledb/Database.h"
#include "tables/TableConstraints.h"
#include "tests/battle/RecordingMode.h"
#include "tests/common/TempDir.h"
#include "tests/data/Model.h"

namespace {

using namespace Ostrelvane;
using BenchCommon::Median;

constexpr int32_t LEVEL = 4;
constexpr int32_t ENEMIES = 200;
constexpr float CROWD_HIT_POINTS = 1e7f;
// Long enough for every kind to have gone round its cooldown a few times and its pools to have
// grown to what a use takes.
constexpr int32_t WARM_UP_FRAMES = 1200;

// A kind by the skill type that creates it, or one no type creates.
struct Kind {
  std::optional<SkillType> type;
  std::optional<UnassignedKind> unassigned;
};

Kind Typed(SkillType t) {
  return {t, std::nullopt};
}
Kind Handed(UnassignedKind k) {
  return {std::nullopt, k};
}

class Battle {
 public:
  explicit Battle(const std::vector<Kind>& kinds) {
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
    // The cap, whatever the sources: the model sums them and stops at 50 %.
    _model->character.characterAbility().AddAbility(AbilityType::EQUIP_COOLDOWN_REDUCE,
                                                    Table::Constraints::MAX_COOLDOWN_REDUCE_VALUE, false);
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
    _world->StartLevel(false, 0);
    _world->SetDamagable(false);
    auto* holder = dynamic_cast<CharacterSkill*>(_player->characterSkill());
    _ok = holder != nullptr;
    if (!_ok) return;
    for (const Kind& k : kinds) {
      const size_t before = holder->activeSkills().size();
      if (k.type) {
        holder->AcquiredActiveSkills(_model->skill.GetActiveSkillInfo(*k.type, LEVEL));
      } else if (std::optional<Data::Skill::ActiveSkillInfo> row =
                     UnassignedSampleRow(_model->skill, *k.unassigned, LEVEL)) {
        (void)holder->AddSkill(CreateUnassignedSkill(*k.unassigned), *row);
      }
      _ok = _ok && holder->activeSkills().size() == before + 1;
    }
    if (const auto* waves = _model->wave.GetWaveInfos(GameModeType::Stage, 1))
      for (const auto& w : *waves)
        if (const auto* info = _model->enemy.GetEnemyInfo(w.enemyId);
            info != nullptr && info->grade() == EnemyGrade::Normal && !info->addTarget)
          _kinds.push_back(w.enemyId);
    _ok = _ok && !_kinds.empty();
    _driver.Step(1);
  }

  [[nodiscard]] bool Ok() const { return _ok; }

  // Back to the crowd's size.
  void TopUp() {
    Engine::Runtime::Scope scope(_driver.World());
    const Engine::Vector3 centre = _world->GetPlayerPosition();
    while (_world->enemyCount() < ENEMIES) {
      const float a = Engine::Random::Range(0.0f, 2 * Engine::Mathf::PI);
      const float r = Engine::Random::Range(3.0f, 12.0f);
      const int32_t kind = _kinds[static_cast<size_t>(_spawned++) % _kinds.size()];
      Character* e = _world->SpawnEnemy(kind, centre + Engine::Vector3{r * std::cos(a), r * std::sin(a), 0});
      if (e == nullptr) break;
      if (Health* h = e->health()) {
        h->SetMaxHealth(CROWD_HIT_POINTS);
        h->SetCurrentHealth(CROWD_HIT_POINTS);
      }
    }
  }
  void Step() { _driver.Step(1); }
  [[nodiscard]] int32_t Enemies() const { return _world->enemyCount(); }

 private:
  Engine::Driver _driver;
  std::unique_ptr<DataTest::Model> _model;
  std::unique_ptr<Render::RenderSystem> _render;
  Data::BattleReward _rewards;
  std::unique_ptr<BattleTest::RecordingMode> _mode;
  std::unique_ptr<LevelManager> _world;
  Player* _player = nullptr;
  std::vector<int32_t> _kinds;
  int32_t _spawned = 0;
  bool _ok = false;
};

const std::vector<std::vector<Kind>>& Groups() {
  static const std::vector<std::vector<Kind>> groups{
      {Typed(SkillType::SKILL_ACTIVE_LIGHTNING), Typed(SkillType::SKILL_ACTIVE_DEFENDER),
       Typed(SkillType::SKILL_ACTIVE_SHIELD)},
      {Typed(SkillType::SKILL_ACTIVE_DEVIL_SWORD), Typed(SkillType::SKILL_ACTIVE_POISON_MINE),
       Typed(SkillType::SKILL_ACTIVE_AXE_THROWER)},
      {Typed(SkillType::SKILL_ACTIVE_FLAME), Typed(SkillType::SKILL_ACTIVE_LASER),
       Typed(SkillType::SKILL_ACTIVE_ICE_ARROW)},
      {Handed(UnassignedKind::Bound), Handed(UnassignedKind::Drill), Handed(UnassignedKind::ElectricBall)},
      {Handed(UnassignedKind::Bat), Handed(UnassignedKind::SpiderMine), Handed(UnassignedKind::ThrowAxe)},
      {Handed(UnassignedKind::LightningAwake), Typed(SkillType::SKILL_ACTIVE_POISON_MINE),
       Typed(SkillType::SKILL_ACTIVE_DEVIL_SWORD)},
  };
  return groups;
}

void BM_ActiveSkillsFrame(benchmark::State& state) {
  const std::vector<Kind>& group = Groups()[static_cast<size_t>(state.range(0))];
  Battle plain({});
  Battle skills(group);
  if (!plain.Ok() || !skills.Ok()) {
    state.SkipWithError("a battle world did not load, or a kind did not reach the holder");
    return;
  }
  for (int i = 0; i < WARM_UP_FRAMES; ++i) {
    plain.TopUp();
    plain.Step();
    skills.TopUp();
    skills.Step();
  }
  std::vector<double> plainUs, skillsUs;
  for (auto* v : {&plainUs, &skillsUs}) v->reserve(static_cast<size_t>(state.max_iterations));
  int64_t allocations = 0, frames = 0;
  double enemies = 0;
  bool plainFirst = true;
  for (auto _ : state) {
    plain.TopUp();
    skills.TopUp();
    enemies += skills.Enemies();
    const auto skillsFrame = [&] {
      const int64_t a0 = BenchCommon::allocations.load();
      skillsUs.push_back(BenchCommon::Micros([&] { skills.Step(); }));
      allocations += BenchCommon::allocations.load() - a0;
    };
    if (plainFirst) {
      plainUs.push_back(BenchCommon::Micros([&] { plain.Step(); }));
      skillsFrame();
    } else {
      skillsFrame();
      plainUs.push_back(BenchCommon::Micros([&] { plain.Step(); }));
    }
    plainFirst = !plainFirst;
    ++frames;
    state.SetIterationTime(skillsUs.back() * 1e-6);
  }
  if (frames == 0) return;
  const auto n = static_cast<double>(frames);
  state.counters["game_us"] = Median(skillsUs);
  state.counters["plain_us"] = Median(plainUs);
  state.counters["skills_ratio"] = Median(skillsUs) / Median(plainUs);
  state.counters["skills_p95_us"] = BenchCommon::P95(skillsUs);
  state.counters["allocations_per_frame"] = static_cast<double>(allocations) / n;
  state.counters["enemies"] = enemies / n;
}
BENCHMARK(BM_ActiveSkillsFrame)
    ->DenseRange(0, 5)
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
