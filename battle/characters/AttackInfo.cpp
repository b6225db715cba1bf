/*
 * Copies attack parameters from one record to another and derives the delay between attacks from
 * the cool time. Copying fills the existing parts in place and never replaces the part objects, so
 * pointers to them stay valid.
 */
#include "battle/characters/AttackInfo.h"

namespace Ostrelvane {

void AttackInfo::ProjectileInfo::Copy(const ProjectileInfo& info) {
  // Saved around the whole assignment, so a field newly added to ProjectileInfo is copied by
  // itself; in AttackInfo::Copy each field needs its own line.
  const float radius = collisionRadius;
  const bool defender = destroyDefender;
  *this = info;
  collisionRadius = radius;
  destroyDefender = defender;
}

float AttackInfo::GetAttackDelay() const {
  return _statInfo != nullptr ? _statInfo->GetShootInterval(coolTime) : coolTime;
}

void AttackInfo::Copy(const AttackInfo& info) {
  idx = info.idx;
  coolTime = info.coolTime;
  attackRange = info.attackRange;
  primaryHitEffectName = info.primaryHitEffectName;
  secondaryHitEffectName = info.secondaryHitEffectName;
  knockbackForce = info.knockbackForce;
  attackCount = info.attackCount;
  attackPerCount = info.attackPerCount;
  attackInterval = info.attackInterval;
  attackPerInterval = info.attackPerInterval;
  rotationSpeed = info.rotationSpeed;
  attackAngle = info.attackAngle;
  hudName = info.hudName;
  hudlifetime = info.hudlifetime;
  focusAttack = info.focusAttack;
  targetingDistance = info.targetingDistance;
  waitEndAttack = info.waitEndAttack;
  indicator = info.indicator;
  attackCallback = info.attackCallback;
  // A part must exist on both sides: one missing here is not created, and one missing in the
  // source leaves this record's values as they were.
  if (info.projectileInfo && projectileInfo) projectileInfo->Copy(*info.projectileInfo);
  if (info.debuffInfo && debuffInfo) debuffInfo->Copy(*info.debuffInfo);
  if (info.skillIInfo && skillIInfo) skillIInfo->Copy(*info.skillIInfo);
}

}  // namespace Ostrelvane
