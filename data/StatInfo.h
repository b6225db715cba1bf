#pragma once
// The stat sources that the battle reads: the player's (Data::Character) and each enemy's
// (Data::Enemy::EnemyInfo). Every getter recomputes from its source, so a buff written by battle
// code shows at the next call. Main thread only.
#include <string>

#include "tables/BattleEnums.h"

namespace Ostrelvane {

class ICharacterStatInfo {
 public:
  virtual ~ICharacterStatInfo() = default;
  [[nodiscard]] virtual AttackType GetAttackType() const = 0;
  [[nodiscard]] virtual float GetMeleeInterval(float defaultAttackSpeed) const = 0;
  [[nodiscard]] virtual float GetShootInterval(float defaultShootSpeed) const = 0;
  [[nodiscard]] virtual float GetDamage(float skillDamageRate) const = 0;
  [[nodiscard]] virtual float GetHp() const = 0;
  [[nodiscard]] virtual float GetDef() const = 0;  // a fraction; the damage code does not consult it
  [[nodiscard]] virtual float GetMoveSpeed() const = 0;
  [[nodiscard]] virtual float GetAttackRange() const = 0;
  [[nodiscard]] virtual float GetKnockbackForce() const = 0;
  [[nodiscard]] virtual const std::string& GetAnimName() const = 0;
  [[nodiscard]] virtual bool GetAddTargetCount() const = 0;
};

// The player's extras: each operation with an argument answers the amount to add to it (to
// subtract, for the cooldown).
class IPlayerStatInfo {
 public:
  virtual ~IPlayerStatInfo() = default;
  [[nodiscard]] virtual float MeatRecoveryHp() const = 0;
  [[nodiscard]] virtual float PeriodicRecoveryHealth() const = 0;
  [[nodiscard]] virtual float ReducedSkillCoolTime(float coolTime) const = 0;
  [[nodiscard]] virtual float IncreaseLifeTime(float lifeTime) const = 0;
  [[nodiscard]] virtual float GetSkillMoveSpeed(float defaultMoveSpeed) const = 0;
  [[nodiscard]] virtual float GetMoreExpValue(float accpuiredValue) const = 0;
  [[nodiscard]] virtual float GetMoreGoldValue(float accpuiredValue) const = 0;
  [[nodiscard]] virtual float GetSkillSize(float size) const = 0;
  [[nodiscard]] virtual float GetCriticalRate() const = 0;    // a fraction
  [[nodiscard]] virtual float GetCriticalDamage() const = 0;  // the whole multiplier
};

// A character's own ranged or melee attack.
class ICharacterWeaponInfo {
 public:
  virtual ~ICharacterWeaponInfo() = default;
  [[nodiscard]] virtual float GetAttackRange() const = 0;
  [[nodiscard]] virtual float GetMeleeInterval(float defaultAttackSpeed) const = 0;
  [[nodiscard]] virtual std::string GetProjectileName() const = 0;
  [[nodiscard]] virtual std::string GetProjectileAnimName() const = 0;
  [[nodiscard]] virtual int32_t GetProjectileAttackPerCount() const = 0;
  [[nodiscard]] virtual float GetProjectileAttackPerInterval() const = 0;
  [[nodiscard]] virtual float GetProjectileLimitDistance() const = 0;
  [[nodiscard]] virtual float GetProjectileSize() const = 0;
  [[nodiscard]] virtual float GetProjectileCollisionRadius() const = 0;
  [[nodiscard]] virtual std::string GetHitEffect() const = 0;
};

}  // namespace Ostrelvane
