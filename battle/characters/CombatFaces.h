#pragma once
#include <functional>
#include <memory>
#include <string>

#include "battle/characters/AttackInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MathTypes.h"
#include "tables/BattleEnums.h"
#include "tables/SkillType.h"

// Faces of the objects the fighters' contact path meets but that live above this library
// (projectiles and weapons in battle/skills, props in battle/flow, the battle camera). They are
// found as components.
namespace Ostrelvane {

class Character;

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

// The weapon handling as the player equips it: the record its weapon fires with from now on.
class IWeaponEquip {
 public:
  virtual ~IWeaponEquip() = default;
  virtual void EquipWeaponInfo(std::shared_ptr<AttackInfo> info, bool manualTargeting) = 0;
};

// A skill's warning marker (circle, sector or line on the ground), made from its template. The
// marker's own component answers; the skill base places, shows and hides it.
class ISkillIndicator {
 public:
  // Told once by a line marker that follows its target, when it has settled: the direction and
  // the target's position.
  using SettledCallback = std::function<void(Engine::Vector3 direction, Engine::Vector3 position)>;
  virtual ~ISkillIndicator() = default;
  [[nodiscard]] virtual Engine::GameObject& IndicatorObject() = 0;
  // Turns the marker so that its x axis points along the direction.
  virtual void SetRotation(Engine::Vector3 direction) = 0;
  virtual void SetPosition(Engine::Vector3 position) = 0;
  // Moves the marker there, shows it and grows it to `size` over `duration` seconds.
  virtual void ShowIndicator(Engine::Vector3 position, Engine::Vector2 size, float duration) = 0;
  // A line marker: from `position` toward `target`, following it for the first half of the
  // duration when `followTarget`, then telling `settled`. The caller shows the marker.
  virtual void ShowIndicator(Engine::Vector3 position, Engine::Vector2 size, Engine::Transform* target,
                             float duration, bool followTarget, SettledCallback settled) = 0;
};

class Player;

// A partner character as its skill drives it: made from the skill's partner template, it appears
// beside the player, takes a place in the ring and performs the skill. Its own component answers.
class IPartnerCharacter {
 public:
  virtual ~IPartnerCharacter() = default;
  // The character the partner is (its movement state and animator).
  [[nodiscard]] virtual Character& PartnerCharacterOf() = 0;
  virtual void Initialize(Player& player, SkillType skillType, std::shared_ptr<AttackInfo> attackInfo) = 0;
  // True once its appear clip has ended; its skill waits for it.
  [[nodiscard]] virtual bool appear() const = 0;
  // A new attack record of its skill; null leaves the one it has.
  virtual void Refresh(std::shared_ptr<AttackInfo> attackInfo) = 0;
  virtual void SetWeaponSprite(const std::string& spritePathName) = 0;
};

}  // namespace Ostrelvane
