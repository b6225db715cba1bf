/*
 * Joins a character to its weapon: it owns the inventory, reports the current weapon's reach, and
 * keeps the target between the start of an attack and its release. The weapon and its aim are not
 * stored here but asked of the inventory each time. The template fields have to be filled before
 * Initialize, which reads them to build the inventory and equip the first weapon.
 */
#pragma once
#include <memory>
#include <string>

#include "battle/characters/AnimationEvents.h"
#include "battle/characters/CharacterAbility.h"
#include "battle/characters/CombatFaces.h"
#include "battle/skills/WeaponInventory.h"
#include "platform/engine/MathTypes.h"

namespace Ostrelvane {

class CharacterDebuff;
class Weapon;
class WeaponAim;

// The character's weapon inventory and aim: equips the initial weapon, starts an attack when the
// brain or the player asks, and releases it at once or from the attack animation's event.
class CharacterHandleWeapon : public CharacterAbility, public IWeaponReach, public IWeaponEquip {
 public:
  static constexpr const char* ATTACK_ANIMATION_PARAMETER_NAME = "Attack";

  void Initialize() override;
  void InitializeAnimatorParameters() override;
  void UpdateAnimator() override;
  void ShootStart(Engine::Transform* target);
  void ShootStop();
  void OnAnimationEvent(AnimationEventType type);
  // False stops only later ShootStart calls; an attack already waiting for its animation event is
  // still released.
  void CanAttack(bool canAttack) { _canAttack = canAttack; }
  // IWeaponEquip
  void SetManualTargeting(bool set) override { _isManualTargeting = set; }
  // Moves the main attachment, or the side one when `primary` is false, in local space with z set
  // to 0. An unset attachment is ignored.
  void ChangeAttachPoint(Engine::Vector2 position, bool primary);

  [[nodiscard]] Weapon* currentWeapon() const;
  [[nodiscard]] WeaponAim* weaponAim() const;
  [[nodiscard]] WeaponInventory* inventory() const { return _inventory.get(); }
  [[nodiscard]] const std::string& initialWeapon() const noexcept { return _initialWeapon; }
  [[nodiscard]] bool instantiateWeapon() const noexcept { return _instantiateWeapon; }
  [[nodiscard]] bool isManualTargeting() const noexcept { return _isManualTargeting; }
  [[nodiscard]] Engine::GameObject* weaponAttachment() const { return _weaponAttachment.Get(); }
  [[nodiscard]] Engine::GameObject* sideWeaponAttachment() const { return _sideWeaponAttachment.Get(); }
  [[nodiscard]] Engine::Transform* target() const;
  // IWeaponReach
  [[nodiscard]] bool CurrentWeaponReach(Engine::Vector3& position, float& attackRange) const override;

  // Template fields.
  bool _hasAttackAnimation = false;
  bool _canAttack = true;
  // Left empty, it becomes this object in Initialize; the side attachment has no such fallback.
  Engine::Ref<Engine::GameObject> _weaponAttachment;
  Engine::Ref<Engine::GameObject> _sideWeaponAttachment;
  bool _instantiateWeapon = true;
  std::string _initialWeapon;  // a weapon template key
  bool _destroyWeapon = true;
  bool _isManualTargeting = false;

 private:
  // Stays 0 without an attack animation; UpdateAnimator then returns before reading it.
  int32_t _attackAnimationParameter = 0;
  std::unique_ptr<WeaponInventory> _inventory;
  CharacterDebuff* _characterDebuff = nullptr;
  Engine::Ref<Engine::GameObject> _target;
};

}  // namespace Ostrelvane
