#include "bench/battle/BattleLoad.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/Components.h"
#include "battle/characters/Character.h"
#include "battle/characters/Health.h"
#include "battle/flow/CameraController.h"
#include "battle/flow/DropItem.h"
#include "battle/flow/LevelItem.h"
#include "battle/flow/SpawnArea.h"
#include "battle/skills/AICharacterSkill.h"
#include "battle/skills/AISkill.h"
#include "battle/skills/ObjectPooler.h"
#include "battle/skills/Projectile.h"
#include "battle/skills/Registration.h"
#include "bench/common/CountingAllocator.h"
#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tabledb/Database.h"
#include "tables/TableConstraints.h"
#include "tests/common/TempDir.h"

namespace BattleBench {

using namespace Ostrelvane;

namespace {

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
// As the weapon fires: speed 8 up to 16 units out.
constexpr float SHOT_SPEED = 8;
constexpr float SHOT_RANGE = 16;
constexpr float SHOT_SECONDS = 2;
// The pools the hits lend from (damage numbers, hit effects), filled to the load's peak as a
// battle that holds steady has grown them.
constexpr int32_t HIT_POOL_SIZE = 7000;  // about 6,300 damage numbers live at once
// The recording mode logs every pick-up: room for a long soak's (below 10 a frame for half an hour),
// so that its growth is not counted as the battle's; pages not yet written are not resident.
constexpr size_t PICK_UP_LOG = size_t{1} << 20;
// Room for every enemy object a long soak makes (the crowd's cap and its pools' growth).
constexpr size_t INSTANCE_ROOM = size_t{1} << 14;

}  // namespace

// The battle world as the stage mode sets it up; the driver's world is current while it is made.
BattleLoad::BattleLoad(LoadOptions options) : _options(std::move(options)) {
  Engine::Runtime::Scope in(_driver.World());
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
  if (const int32_t item = _options.weaponItem; item != 0)
    _model->item.SetOwnedItem(ItemType::Weapon, std::to_string(item) + "-worn", item, 1, false, true);
  // The model sums the sources and stops at the cap.
  if (_options.cooldownReduce > 0)
    _model->character.characterAbility().AddAbility(AbilityType::EQUIP_COOLDOWN_REDUCE,
                                                    _options.cooldownReduce, false);
  Render::RenderSettings settings;
  settings.headless = true;  // nothing draws, but visibility decides the screen targets
  settings.assetsDir = TestCommon::AssetsDir();
  _render = std::make_unique<Render::RenderSystem>(settings);
  _ok = _render->Install(_driver.World());
  if (!_ok) return;
  _rewards.Initialize();
  _mode = std::make_unique<BattleTest::RecordingMode>(_model->enemy, _rewards);
  _mode->acquired.reserve(PICK_UP_LOG);
  _instances.reserve(INSTANCE_ROOM);
  _world = std::make_unique<LevelManager>();
  _world->Initialize(&_model->character, &_model->skill, &_model->vehicle, _mode.get());
  _world->SetData(&_model->enemy, &_model->dropItem);
  _world->SetGame("Level_Chapter01", 1);
  _player = dynamic_cast<Player*>(_world->player());
  _ok = _player != nullptr;
  if (!_ok) return;
  if (_options.armed) {
    _model->character.SetCurrentWeaponInfo(false);
    if (_player->skillInfo() == nullptr) _player->EquipWeapon(_model->character.currentWeaponInfo());
    const Data::Skill::SkillInfo* weapon = _player->skillInfo();
    _ok = weapon != nullptr && weapon->skillInfo != nullptr;
    if (!_ok) return;
  }
  if (_options.shots) {
    _through = _model->skill.GetSkillInfo(SkillType::SKILL_WEAPON_BREATH_FIRE, false);
    _ok = _through != nullptr && _through->skillInfo != nullptr && _through->skillInfo->through;
    if (!_ok) return;
    _shot = ShotInfo(*_through, _player->statInfo());
    if (ObjectPooler* texts = _world->GetPooler(PoolObjectType::FloatingText, "FloatingTextEnemy"))
      texts->FillObjectPool(HIT_POOL_SIZE);
    if (ObjectPooler* effects = _world->GetPooler(PoolObjectType::Effect, _shot->primaryHitEffectName))
      effects->FillObjectPool(HIT_POOL_SIZE);
  }
  _world->StartLevel(false, 0);
  _world->SetDamagable(false);
  _world->SetShackles(true, false);
  if (_options.shots)
    for (int32_t i = 0; i < Table::Constraints::SOUL_MAX_COUNT; ++i) _world->CollectSoul();
  if (_options.enemies <= 0) _options.enemies = Table::Constraints::MAX_COUNT_ENEMY_ON_SCREEN;
  if (!_options.enemyRows.empty()) {
    for (int32_t row : _options.enemyRows)
      if (_model->enemy.GetEnemyInfo(row) != nullptr) _kinds.push_back(row);
    _ok = _kinds.size() == _options.enemyRows.size();
  } else if (const auto* waves = _model->wave.GetWaveInfos(GameModeType::Stage, 1)) {
    for (const auto& w : *waves)
      if (const auto* info = _model->enemy.GetEnemyInfo(w.enemyId);
          info != nullptr && info->grade() == EnemyGrade::Normal && !info->addTarget) {
        _kinds.push_back(w.enemyId);
        _spawnDistance = std::max(_spawnDistance, w.spawnDistance);
      }
  }
  if (_options.steady) {
    const LevelItem* level = _world->levelItem();
    const CameraController* camera = _world->camera();
    _ok = _ok && level != nullptr && camera != nullptr && camera->mainCamera() != nullptr;
    if (_ok) _spawnArea = std::make_unique<SpawnArea>(level->GetSpawnBound(), camera->mainCamera());
  }
  _ok = _ok && !_kinds.empty();
  _driver.Step(1);
}

// The world's objects go while it is current, before the driver that owns it.
BattleLoad::~BattleLoad() {
  Engine::Runtime::Scope in(_driver.World());
  _world.reset();
  _mode.reset();
  _render.reset();
  _model.reset();
}

void BattleLoad::TopUp() {
  Engine::Runtime::Scope in(_driver.World());
  const Engine::Vector3 centre = _world->GetPlayerPosition();
  while (_world->enemyCount() < _options.enemies) {
    Engine::Vector3 at;
    if (_spawnArea != nullptr) {
      Engine::Vector2 point;
      if (!_spawnArea->TryGetNavmeshSpawnPosition({centre.x, centre.y}, _spawnDistance, point)) break;
      at = {point.x, point.y, 0};
    } else {
      const float a = Engine::Random::Range(0.0f, 2 * Engine::Mathf::PI);
      const float r = Engine::Random::Range(_options.crowdNear, _options.crowdFar);
      at = centre + Engine::Vector3{r * std::cos(a), r * std::sin(a), 0};
    }
    const int32_t kind = _kinds[static_cast<size_t>(_spawned++) % _kinds.size()];
    const int64_t a0 = BenchCommon::allocations.load();
    const size_t store0 = AISkill::StoreGrowth();
    Character* e = _world->SpawnEnemy(kind, at);
    if (e == nullptr) break;
    const int64_t made = BenchCommon::allocations.load() - a0;
    if (auto it = std::lower_bound(_instances.begin(), _instances.end(), e);
        it == _instances.end() || *it != e) {
      _instances.insert(it, e);
      _growthAllocations += made;
    } else if (AISkill::StoreGrowth() != store0) {
      // A reused enemy whose equip made a skill or marker: more of a kind alive at once than ever.
      _storeGrowthAllocations += made;
      ++_storeGrowthSpawns;
    }
    // A held crowd: the hits land, but nobody falls and leaves the frame's load.
    if (Health* h = _options.steady ? nullptr : e->health()) {
      h->SetMaxHealth(_options.crowdHitPoints);
      h->SetCurrentHealth(_options.crowdHitPoints);
      _crowd.emplace_back(h);
    }
    if (_options.bareEnemies)
      if (auto* holder = e->FindAbility<AICharacterSkill>()) holder->ClearSkills();
  }
  // The steady crowd's falls drop gems of their own: past the cap the oldest go back to their
  // pool, as the player walking the field picks them up, so the field holds the cap.
  if (_options.steady)
    for (auto over = static_cast<int32_t>(Drops()) - EXP_DROPS; over > 0; --over)
      for (const Engine::Ref<DropItem>& d : _world->dropItems())
        if (DropItem* drop = d.Get(); drop != nullptr && drop->GetGameObject().ActiveSelf()) {
          drop->GetGameObject().SetActive(false);
          break;
        }
  if (!_options.shots) return;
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
  while (static_cast<int32_t>(Drops()) < EXP_DROPS) {
    const float a = Engine::Random::Range(0.0f, 2 * Engine::Mathf::PI);
    const float r = Engine::Random::Range(4.0f, 20.0f);
    const size_t before = Drops();
    _world->SpawnDropItem(RewardType::REWARD_EXP_GREEN_SMALL,
                          centre + Engine::Vector3{r * std::cos(a), r * std::sin(a), 0}, 0, 0);
    if (Drops() == before) break;
  }
}

double BattleLoad::CrowdDamage() {
  Engine::Runtime::Scope in(_driver.World());
  double lost = 0;
  for (const Engine::Ref<Health>& h : _crowd)
    if (const Health* health = h.Get(); health != nullptr && health->GetGameObject().ActiveInHierarchy())
      lost += health->GetMaxHealth() - health->currentHealth();
  return lost;
}

void BattleLoad::FillHitEffects(const std::string& name, int32_t count) {
  Engine::Runtime::Scope in(_driver.World());
  if (ObjectPooler* effects = _world->GetPooler(PoolObjectType::Effect, name)) effects->FillObjectPool(count);
}

size_t BattleLoad::Drops() const {
  size_t n = 0;
  for (const Engine::Ref<DropItem>& d : _world->dropItems())
    if (const DropItem* drop = d.Get(); drop != nullptr && drop->GetGameObject().ActiveSelf()) ++n;
  return n;
}

int32_t BattleLoad::Projectiles() {
  Engine::Runtime::Scope in(_driver.World());
  const Engine::GameObject* holder = ShotPool();
  if (holder == nullptr) return 0;
  int32_t n = 0;
  for (const Engine::Transform* child : holder->GetTransform().Children())
    if (child->GetGameObject().ActiveSelf() && child->GetGameObject().GetComponent<Projectile>() != nullptr)
      ++n;
  return n;
}

// Looked up once the pool exists and kept: the search and its path would allocate every top-up.
Engine::GameObject* BattleLoad::ShotPool() {
  if (_through == nullptr) return nullptr;
  if (Engine::GameObject* holder = _shotPool.Get()) return holder;
  if (_shotPoolPath.empty()) {
    const std::string& name = _through->skillInfo->objectName;
    _shotPoolPath = "[LevelManager] Pools/" + name + "_Pooler/[ObjectPooler] " + name;
  }
  Engine::GameObject* holder = _driver.Find(_shotPoolPath);
  _shotPool = holder;
  return holder;
}

void Ratios(benchmark::State& state, const std::string& name, const std::vector<double>& num,
            const std::vector<double>& den) {
  std::vector<double> r;
  r.reserve(num.size());
  for (size_t i = 0; i < num.size() && i < den.size(); ++i)
    if (den[i] > 0) r.push_back(num[i] / den[i]);
  if (r.empty()) return;
  state.counters[name] = BenchCommon::Median(r);
  state.counters[name + "_q1"] = BenchCommon::Quantile(r, 0.25);
  state.counters[name + "_q3"] = BenchCommon::Quantile(r, 0.75);
}

int64_t AlternateFrames(benchmark::State& state, const std::function<void()>& topUp,
                        const std::function<void()>& twin, const std::function<double()>& measured,
                        const std::function<void()>& after) {
  int64_t frames = 0;
  bool twinFirst = true;
  for (auto _ : state) {
    topUp();
    double us = 0;
    if (twinFirst) {
      twin();
      us = measured();
    } else {
      us = measured();
      twin();
    }
    twinFirst = !twinFirst;
    if (after) after();
    ++frames;
    state.SetIterationTime(us * 1e-6);
  }
  return frames;
}

}  // namespace BattleBench
