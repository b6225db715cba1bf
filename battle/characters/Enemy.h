#pragma once
#include <memory>
#include <optional>
#include <unordered_map>

#include "base/DamageRateContext.h"
#include "base/DebuffContext.h"
#include "battle/characters/Character.h"
#include "data/Enemy.h"
#include "platform/engine/Routine.h"

namespace Ostrelvane {

class IEnemySkillHolder;

// Everything the level hands an enemy it lends from the pool, in the order it is applied (see
// Enemy::Spawn). The services outlive the enemy; the row outlives the battle.
struct EnemySpawn {
  const Data::Enemy::EnemyInfo* info = nullptr;
  Engine::Vector3 position;
  int32_t waveGroup = 0, wave = 0;
  ISpawner* spawner = nullptr;
  ITargetManager* targetManager = nullptr;
  ICameraManager* cameraManager = nullptr;
  IPoolManager* poolManager = nullptr;
  IBattleEffectManager* battleEffectManager = nullptr;
  Character::DeathCallback death;
  Engine::GameObject* target = nullptr;  // the player, the brain's first target
  bool immediatelyKillable = false;
  std::shared_ptr<const DamageRateContext> rateContext;
  std::optional<DebuffContext> criticalBlood;  // cached, and applied on critical hits when set
  float gradedDamageRate = 0;                  // extra damage taken by grades >= Elite
};

// Every enemy and boss: one pooled template set up from a row at each spawn. Physics layer and
// navigation area mask are rewritten at every SetInfo, so an instance reused across grades and
// move types keeps nothing of its former life but the first cached debuff of each type.
class Enemy : public Character, public IEnemy {
 public:
  static constexpr int32_t NORMAL_PRIORITY = 10;
  static constexpr int32_t HEAVY_PRIORITY = 5;
  static constexpr float REPOSITION_DISTANCE = 820.0f;  // squared
  static constexpr int32_t NORMAL_LAYER = 11;
  static constexpr int32_t BOSS_LAYER = 12;
  static constexpr int32_t AIR_LAYER = 16;

  // The level's spawn entry: scale, spawner, Initialize, SetHp, wave, SetInfo, RespawnAt facing
  // East, then the equipment extras and the brain's target. Null when the object is no enemy or
  // the row is missing.
  static Enemy* Spawn(Engine::GameObject& lent, const EnemySpawn& spawn);

  void Initialize(const ICharacterStatInfo* statInfo, ITargetManager* targetManager,
                  ICameraManager* cameraManager, IPoolManager* poolManager,
                  IBattleEffectManager* battleEffectManager, DeathCallback death) override;
  [[nodiscard]] AttackType attackType() const override { return _attackType; }
  void RespawnAt(Engine::Vector3 spawnPoint, FacingDirection facing) override;
  [[nodiscard]] bool GetAddTargetCount() const override;
  [[nodiscard]] float GetMoveSpeed(bool hasInput) const override;
  void SetMoveSpeed(float speed) override;
  [[nodiscard]] IFloatingText* GetFloatingText() override;
  void Destroy() override;
  [[nodiscard]] bool CanTakeDamage() override;
  [[nodiscard]] float GetDamage(float atkDownRate, float skillDamageRate) override;
  [[nodiscard]] bool IsHit(Engine::GameObject* /*instigator*/) override { return true; }
  void OnHit(Engine::GameObject* instigator, bool critical) override;
  [[nodiscard]] float GetDamageRate() const override;
  // IEnemy
  [[nodiscard]] EnemyGrade grade() const override { return _grade; }

  void SetSpawner(ISpawner* spawner);
  void SetHp();
  [[nodiscard]] int32_t GetHp() const noexcept { return _hp; }
  void SetWaveInfo(int32_t group, int32_t waveIndex) {
    waveGroup = group;
    wave = waveIndex;
  }
  void SetInfo(const Data::Enemy::EnemyInfo& info);
  void SetSkill(const ICharacterStatInfo* statInfo);
  void SetImmediatelyKillable(bool able) { _isImmediatelyKillable = able; }
  void SetActiveCriticalBlood(bool active) { _activeCriticalBlood = active; }
  void SetDamageRate(float multiplier) { _damageMultiplier = multiplier; }
  void SetDamageRateContext(std::shared_ptr<const DamageRateContext> context) {
    _rateContext = std::move(context);
  }
  // Keeps the first context of each type; nothing is applied here.
  void AddDebuff(const DebuffContext& debuff);
  [[nodiscard]] int32_t idx() const noexcept { return _idx; }
  [[nodiscard]] MoveType currentMoveType() const noexcept { return _currentMoveType; }
  [[nodiscard]] float moveSpeed() const noexcept { return _moveSpeed; }

  // Called by the model's visibility relay.
  void OnModelVisible();
  void OnModelInvisible();

  int32_t waveGroup = 0, wave = 0;
  // Template fields.
  float _extinctionDelay = 0.2f;
  Engine::Ref<Engine::GameObject> _eliteLine;

 protected:
  void OnDisable() override;
  void OnDeath() override;

 private:
  void ApplyMoveType(MoveType moveType);
  // What Destroy turns off so that a dead enemy neither blocks nor harms: block and hit
  // colliders, the navigation agent, contact damage, running debuffs.
  void SwitchOffBody();
  Engine::Routine DelaySetCollider(float contactBound);
  Engine::Routine CheckDistance();
  Engine::Routine ChangeMoveSpeed();
  Engine::Routine Extinction();
  Engine::Routine DelayDestroy();
  void PlaceDeathEffect(Engine::GameObject* target);

  float _meleeAttackDelayTime = 0;
  float _moveSpeed = 0.8f;
  float _changeMoveSpeed = 0;
  float _changeMoveSpeedInterval = 0;
  float _lifeTime = 0;
  float _destroyDelay = 0.5f;
  int32_t _hp = 0;
  int32_t _idx = 0;
  bool _isImmediatelyKillable = false;
  bool _activeCriticalBlood = false;
  bool _deathFramesReserved = false;
  float _damageMultiplier = 0;
  std::shared_ptr<const DamageRateContext> _rateContext;
  AttackType _attackType = AttackType::Melee;
  EnemyGrade _grade = EnemyGrade::Normal;
  MoveType _currentMoveType = MoveType::Controll;
  int32_t _templateLayer = -1;  // the walking layer the template gave, read at the first set-up
  std::unordered_map<DebuffType, DebuffContext> _cacheDebuff;
  std::optional<Data::Enemy::DeathEffectInfo> _deathEffect;
  IEnemySkillHolder* _characterSkill = nullptr;  // an ability of this character
  Engine::RoutineHandle _extinctionRoutine, _destroyRoutine, _lifeTimeRoutine, _paceRoutine;
};

// On the enemy's model, whose renderer decides visibility: tells the enemy above.
class EnemyVisibility : public Engine::Component {
 protected:
  void OnBecameVisible() override;
  void OnBecameInvisible() override;
};

}  // namespace Ostrelvane
