#pragma once
#include <memory>
#include <vector>

#include "battle/characters/AttackInfo.h"
#include "data/Skill.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MathTypes.h"
#include "tables/BattleEnums.h"
#include "tables/SkillType.h"

// Faces of the objects the fighters' contact path meets but that live above this library
// (projectiles and weapons in battle/skills, props in battle/flow, the battle camera). They are
// found as components.
namespace Ostrelvane {

namespace Data {
class EnemySkillInfo;
}
class ISpawner;

class IProjectile {
 public:
  virtual ~IProjectile() = default;
  [[nodiscard]] virtual Engine::GameObject* ownerObject() const = 0;
  [[nodiscard]] virtual SkillType skillType() const = 0;
  [[nodiscard]] virtual float knockbackForce() const = 0;
  [[nodiscard]] virtual bool useProjectileKnockbackForce() const = 0;
  // The attack info of the weapon that fired it; null when no weapon did.
  [[nodiscard]] virtual const AttackInfo* weaponAttackInfo() const = 0;
  [[nodiscard]] virtual const AttackInfo* projectileAttackInfo() const = 0;
  virtual void ContactingTarget() = 0;
  // Ends the projectile as its kind does (most go back to their pool at once).
  virtual void EndProjectile() = 0;
};

// What made a kill, for the level's kill credit: the skill whose object or projectile it is.
class ISkill {
 public:
  virtual ~ISkill() = default;
  [[nodiscard]] virtual SkillType GetSkillType() const = 0;
};

// A breakable prop as the damage paths hit it.
class IDestructibleObject {
 public:
  virtual ~IDestructibleObject() = default;
  virtual void Hit(Engine::Vector2 direction) = 0;
};

// The battle camera as effects read it: its centre and the half extents of the visible area.
class ICameraController {
 public:
  virtual ~ICameraController() = default;
  [[nodiscard]] virtual Engine::Vector3 position() const = 0;
  [[nodiscard]] virtual Engine::Vector2 screenSize() const = 0;
  virtual void Shake(float amplitude, float frequency, float duration) = 0;
};

// Whom a fighter's brain aims at; the patterns and weapons read it from the shooter.
class IBrainTarget {
 public:
  virtual ~IBrainTarget() = default;
  [[nodiscard]] virtual Engine::GameObject* brainTarget() const = 0;
};

// The level item as props see it: breaking one frees its ground in the navigation mesh.
class ILevelItemManager {
 public:
  virtual ~ILevelItemManager() = default;
  virtual void UpdateSurface() = 0;
};

// An enemy's grade, for the effects that spare elites and bosses.
class IEnemy {
 public:
  virtual ~IEnemy() = default;
  [[nodiscard]] virtual EnemyGrade grade() const = 0;
};

// A pooled shot that others than its weapons fire (an enemy's death shot): flies from position
// along direction, ends after lifeTime seconds (with its scale effect) or past limitDistance.
class IShot {
 public:
  virtual ~IShot() = default;
  virtual void Launch(Engine::GameObject& owner, Engine::Vector3 position, Engine::Vector3 direction,
                      float speed, Engine::GameObject* target, float lifeTime, float limitDistance) = 0;
};

// The current weapon's reach, as the brain's moves and range checks read it (the weapon handling
// in battle/skills answers).
class IWeaponReach {
 public:
  virtual ~IWeaponReach() = default;
  // False without a current weapon; else the weapon's position and its attack range.
  [[nodiscard]] virtual bool CurrentWeaponReach(Engine::Vector3& position, float& attackRange) const = 0;
};

// The weapon handling as the player equips a weapon: whether it is aimed by hand. The weapon
// itself fires as the player's weapon skill.
class IWeaponEquip {
 public:
  virtual ~IWeaponEquip() = default;
  virtual void SetManualTargeting(bool set) = 0;
};

// The brain's shoot action as the player's weapon set-up points it: by hand it aims at `target`
// (the direction indicator's arrow) instead of the brain's target, and turns to no target.
class IManualAim {
 public:
  virtual ~IManualAim() = default;
  virtual void SetAimTarget(bool set, Engine::GameObject* target) = 0;
  virtual void SetFaceTarget(bool set) = 0;
};

// The player's skill holder (battle/skills) as the player forwards to it: acquired active and
// weapon skills, passive levels and skill updates. Found as a component of the player.
class IPlayerSkillHolder {
 public:
  virtual ~IPlayerSkillHolder() = default;
  // The skill tables the holder's skills read their partner and look rows from.
  virtual void SetSkillData(const Data::Skill* skillData) = 0;
  virtual void AcquiredActiveSkills(const Data::Skill::ActiveSkillInfo* skillInfo) = 0;
  virtual void AcquiredPassiveSkills(SkillType skillType, int32_t level) = 0;
  virtual void UpdateSkill(const Data::Skill::ActiveSkillInfo* skillInfo) = 0;
  // The stored level of that passive, or -1.
  [[nodiscard]] virtual int32_t GetPassiveSkill(SkillType type) const = 0;
  [[nodiscard]] virtual size_t passiveSkillCount() const = 0;
};

// The enemy's skill holder (battle/skills) as the enemy equips it from its data record. Found as
// an ability of the enemy.
class IEnemySkillHolder {
 public:
  virtual ~IEnemySkillHolder() = default;
  // Handed to a revive skill when it is made: set before the skills are equipped.
  virtual void SetSpawner(ISpawner* spawner) = 0;
  // Ends every use and forgets the current and pending choice.
  virtual void ResetSkills() = 0;
  virtual void ClearSkills() = 0;
  // Null or empty equips nothing.
  virtual void EquipSkills(const std::vector<Data::EnemySkillInfo>* skillInfos) = 0;
  [[nodiscard]] virtual bool hasReviveSkill() const noexcept = 0;
  // The owner has just died: a revive skill spawns the owner's summon group where it fell.
  virtual void UseReviveSkill() = 0;
};

// The player's special-skill holder as the player drives it.
class ISpecialSkillHolder {
 public:
  virtual ~ISpecialSkillHolder() = default;
  virtual void SetSpecialSkills(const Data::Skill::SpecialSkillInfo* skillInfo) = 0;
  // False when the row made no special skill: the special key then does nothing.
  [[nodiscard]] virtual bool HasSpecialSkill() const = 0;
  // Fires the special skill (the player's start event).
  virtual void UseSkill() = 0;
};

// An equipment effect as the player's hooks drive it; the kinds live in battle/skills.
class EquipmentSkill {
 public:
  virtual ~EquipmentSkill() = default;
  virtual void Activate() = 0;
  virtual void Deactivate() = 0;
  // The player was hit (the hit pulse's wave).
  virtual void OnHit() {}
  // A passive was acquired or levelled.
  virtual void SetPassiveEffect(SkillType /*passiveSkillType*/) {}
  // The player's health changed (the kinds that follow the health share).
  virtual void OnHealthChanged() {}
  // The main state value (a reduction, a count, an on/off flag); read by the player's hooks.
  float value = 0;
};

// The player's equipment effects, registered by type; several types may share one object.
class IEquipmentSkillManager {
 public:
  virtual ~IEquipmentSkillManager() = default;
  virtual void AcquiredEquipmentSkill(const Data::Skill::EquipSkillInfo* skillInfo) = 0;
  // The effect registered under that type, or null.
  [[nodiscard]] virtual EquipmentSkill* GetSkill(SkillType type) const = 0;
  // The one morale object shared by all morale types, or null.
  [[nodiscard]] virtual EquipmentSkill* moralSkill() const = 0;
  // Every distinct registered effect, once each.
  [[nodiscard]] virtual std::vector<EquipmentSkill*> distinctSkills() const = 0;
};

}  // namespace Ostrelvane
