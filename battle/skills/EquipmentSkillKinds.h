/*
 * Declares effects that equipment can give the player, each class overriding just the hooks of
 * EquipmentSkillBase that it reacts to. Initialize comes first and fills the fields from a record;
 * the other hooks read them. Fields start at 0, which stands for an effect that no record has
 * asked for. Classes with a RoutineHandle keep it so that a new trigger can stop the routine of
 * the last one.
 */
#pragma once
#include <string>

#include "battle/skills/EquipmentSkill.h"
#include "battle/skills/ShieldSkill.h"
#include "platform/engine/GameObject.h"

namespace Physics {
class Collider2D;
}

// The equipment effect kinds: defence, revival, hits taken, morale, stats, waves and floors.
namespace Ostrelvane {

// Its state is the inherited value, which rises from a start value in steps; a limited number of
// restarts renews it, and a shock wave goes out as it does.
class ArmorBulletProofSkill : public EquipmentSkillBase {
 public:
  static constexpr const char* SHOCKWAVE_PATH_NAME = "BulletProofShockWave";
  void Initialize(Character& owner, const Data::Skill::EquipSkillInfo& info) override;
  void Activate() override;

 private:
  // The start and the step are shares, already divided by 100. A wave scale of 0 means no wave.
  float _initValue = 0, _addValue = 0, _waveScale = 0, _waveKnockback = 0;
  // Restarts left. It counts down during the battle and is refilled by Initialize alone.
  int32_t _repeatCount = 0;
};

// Keeps the number of revivals left in the inherited value, not in a field of its own.
class ArmorRevivalSkill : public EquipmentSkillBase {
 public:
  void Initialize(Character& owner, const Data::Skill::EquipSkillInfo& info) override;
  void Activate() override;

 private:
  float _healthRate = 0, _attackUpValue = 0, _moveSpeedUpValue = 0;
};

// Has no Initialize of its own: duration and wait are read from the stored record on use.
class EquipInvincibilitySkill : public EquipmentSkillBase {
 public:
  static constexpr const char* EFFECT_PATH_NAME = "InvincibilityEffect";
  void Activate() override;

 private:
  Engine::Routine Invincible();
  Engine::Ref<Engine::GameObject> _invincibilityEffect;
  // The earliest time for the next start, not the time of the last one. At 0 the first start is
  // free.
  float _lastInvincibilityTime = 0;
  // Remembers a failed creation too, so that a missing effect is not looked for again on each hit.
  bool _effectTried = false;
  Engine::RoutineHandle _routine;
};

// 187 after a hit, 188 after a kill: a bonus for a while, the last trigger restarting it.
class EquipCombatSurgeSkill : public EquipmentSkillBase {
 public:
  void Initialize(Character& owner, const Data::Skill::EquipSkillInfo& info) override;
  void Activate() override;

 private:
  // The ability is passed by value, so the routine clears the one it was started for.
  Engine::Routine Surge(AbilityType ability, float amount);
  float _duration = 0, _amount = 0;
  Engine::RoutineHandle _routine;
};

// One object for every morale type: from a boss or mid-boss kill until the next hit.
class MoraleSkill : public EquipmentSkillBase {
 public:
  static constexpr const char* MORALE_PATH_NAME = "Morale";
  void Initialize(Character& owner, const Data::Skill::EquipSkillInfo& info) override;
  void Activate() override;
  void Deactivate() override;

 private:
  Engine::Routine Heal();
  // Replaces the amount of an ability, with 0 to switch it off. Needs a player; callers check that
  // first.
  void Set(AbilityType ability, float amount);
  Engine::Ref<Engine::GameObject> _marker;
  // Each morale type owns its fields, which lets one object hold several types side by side. The
  // interval, not the amount, decides whether the heal runs.
  float _healAmount = 0, _healInterval = 0, _attackAmount = 0, _moveSpeedAmount = 0,
        _cooldownReduceAmount = 0;
  Engine::RoutineHandle _healRoutine;
};

// Counts kills up to a target, fires the effects its records have set up and starts counting
// again.
class EnemyKillTriggerSkill : public EquipmentSkillBase {
 public:
  void Initialize(Character& owner, const Data::Skill::EquipSkillInfo& info) override;
  void Activate() override;

 private:
  Engine::Routine HardSchedule();
  int32_t _targetCount = 0, _enemyKillCount = 0;
  // The amounts come from records; _cooldownReduceValue and _attackUpValue are totals that grow
  // during the battle and are held against their limits.
  float _recoveryHpAmount = 0, _cooldownReduceAmount = 0, _cooldownReduceLimit = 0, _cooldownReduceValue = 0,
        _attackUpAmount = 0, _maxAttackUpAmount = 0, _attackUpValue = 0, _hardScheduleLifetime = 0,
        _hsMoveSpeedAmount = 0, _hsDamageTakenDowmAmount = 0;
  bool _hsIgnoreProjectileDamage = false;
  Engine::RoutineHandle _hardScheduleRoutine;
};

// 172 above a health share, 173 at or below it: the ability follows the share.
class EquipHpValueTriggerSkill : public EquipmentSkillBase {
 public:
  void Initialize(Character& owner, const Data::Skill::EquipSkillInfo& info) override;
  void OnHealthChanged() override;

 private:
  // The threshold is a share from 0 to 1. A record fills one of the two amounts, depending on its
  // type.
  float _standardHp = 0, _moveSpeedAmount = 0, _takeDamageAmount = 0;
};

class EquipGloveCriticalSkill : public EquipmentSkillBase {
 public:
  void Initialize(Character& owner, const Data::Skill::EquipSkillInfo& info) override;
};

// Works in two steps: Initialize stores the bonus, and SetPassiveEffect later applies it to the
// ability of the passive skill it is given.
class EquipPassiveUpSkill : public EquipmentSkillBase {
 public:
  void Initialize(Character& owner, const Data::Skill::EquipSkillInfo& info) override;
  void SetPassiveEffect(SkillType passiveSkillType) override;
};

class EquipMoveRecoveryHpSkill : public EquipmentSkillBase {
 public:
  void Initialize(Character& owner, const Data::Skill::EquipSkillInfo& info) override;

 private:
  Engine::Routine Recover();
  float _recovryValue = 0, _recoveryInterval = 0;
};

// Above a health share the attack bonus holds; at or below it, none.
class EquipOverHpAttackUpSkill : public EquipmentSkillBase {
 public:
  void OnHealthChanged() override;
};

// One class for all pulse types: a wave on being hit, a field that stays around the player, and
// floors laid after a kill or while running. Records on one object share the damage multiplier.
class PulseSkill : public EquipmentSkillBase {
 public:
  static constexpr const char* PULSE_WAVE_PATH_NAME = "PulseWave";
  static constexpr const char* RADIOACTIVITY_PATH_NAME = "Radioactivity";
  static constexpr const char* PULSE_FLOOR_PATH_NAME = "PulseFloor";
  static constexpr float DELAY_NEXT_PULSE = 3.0f;
  ~PulseSkill() override;
  PulseSkill() = default;
  // Copying is ruled out because the field's callback holds a pointer to this very object.
  PulseSkill(const PulseSkill&) = delete;
  PulseSkill& operator=(const PulseSkill&) = delete;
  void Initialize(Character& owner, const Data::Skill::EquipSkillInfo& info) override;
  void OnHit() override;
  void Activate() override;
  // The field's tick: every target of the field's layers within its range around the point.
  void OnHit(Engine::Vector3 position);

  // The field that follows the player (168); null for the other types.
  [[nodiscard]] Shield* radioactivity() const { return _radioactivity.Get(); }

 private:
  Engine::Routine RunningFloors();
  // The pulse's blow on one collider: true when a fighter with health took it.
  bool OnDamage(Physics::Collider2D& collider);
  uint32_t _targetLayer = 0;
  float _attackRange = 0;
  Engine::Ref<Shield> _radioactivity;
  // The multiplier starts at 1, as records multiply into it; a start of 0 would wipe out all
  // damage.
  float _recoveryDamageRate = 0, _scale = 0, _knockbackForce = 0, _damageMultiplier = 1;
  // Starts one full delay in the past, so a hit at time 0 already sends a pulse: 0 is not below -3
  // + 3.
  float _lastUseTime = -DELAY_NEXT_PULSE;
  float _floorDamageRate = 0, _floorAttackInterval = 0, _floorDuration = 0, _floorLastUseTime = 0;
  bool _floorUsed = false;
  float _moveEffectInterval = 0, _moveEffectDuration = 0, _moveEffectScale = 0, _moveEffectDamageRate = 0;
  float _moveEffectSpeedUpDuration = 0, _moveEffectSpeedUpAmount = 0;
};

class EquipFireWalkSkill : public EquipmentSkillBase {
 public:
  static constexpr const char* FIRE_WALK_EFFECT = "FireWalk";
  void Initialize(Character& owner, const Data::Skill::EquipSkillInfo& info) override;
  // The rate with upgrades multiplied in.
  [[nodiscard]] float damageRate() const noexcept { return _damageRate; }

 private:
  Engine::Routine Walk();
  float _duration = 0, _size = 1, _damageRate = 0, _effectLifetime = 0, _attackInterval = 0,
        _debuffDuration = 0, _debuffValue = 0;
  Engine::RoutineHandle _routine;
};

class EquipMagneticSkill : public EquipmentSkillBase {
 public:
  static constexpr const char* MAGNETIC_PATH_NAME = "MagneticEffect";
  void Initialize(Character& owner, const Data::Skill::EquipSkillInfo& info) override;

 private:
  // Filled by Initialize and null if the effect could not be created.
  Engine::Ref<Engine::GameObject> _aura;
  float _magneticForce = 0;
};

}  // namespace Ostrelvane
