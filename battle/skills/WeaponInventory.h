#pragma once
#include <memory>
#include <string>
#include <vector>

#include "battle/characters/AttackInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Ostrelvane {

class Character;
class Weapon;
class WeaponAim;

// Equips one weapon at the attachment point, instantiating it from its template or adopting an
// existing object, and keeps swapped-out weapons by name for reuse.
class WeaponInventory {
 public:
  void Initialize(Character* owner, Engine::Transform* weaponAttachment, bool destroyWeapon,
                  bool instantiateWeapon);
  // A missing info is ignored; the equipped weapon is initialised again with a new one.
  void SetWeaponInfo(std::shared_ptr<AttackInfo> weaponInfo);
  // `newWeapon` is a weapon template key when instantiating, else an existing weapon object.
  void EquipWeapon(const std::string& newWeapon, bool instantiate);
  void EquipWeapon(const std::string& newWeapon);
  void EquipWeapon(Weapon* newWeapon);
  void SetWeapon(Weapon* weapon);
  void ResetWeapon();
  [[nodiscard]] Weapon* GetWeapon(const std::string& weaponName) const;
  [[nodiscard]] bool FindWeapon(const std::string& weaponName) const {
    return GetWeapon(weaponName) != nullptr;
  }
  void AddWeapon(Weapon* weapon);

  [[nodiscard]] Weapon* currentWeapon() const;
  [[nodiscard]] WeaponAim* weaponAim() const;
  [[nodiscard]] const std::shared_ptr<AttackInfo>& currentWeaponInfo() const noexcept {
    return _currentWeaponInfo;
  }

 private:
  // Turns the current weapon off and hides or destroys it; returns the rotation and aim the
  // next weapon takes over.
  void PutAway(Engine::Quaternion& rotation, Engine::Vector3& aim);
  Weapon* CreateWeapon(const std::string& newWeapon, Engine::Quaternion rotation);

  Engine::Ref<Engine::Component> _currentWeapon;         // a Weapon
  std::vector<Engine::Ref<Engine::Component>> _weapons;  // Weapons
  std::shared_ptr<AttackInfo> _currentWeaponInfo;
  Engine::Ref<Engine::Component> _owner;  // a Character
  Engine::Ref<Engine::GameObject> _weaponAttachment;
  bool _destroyWeapon = true;
  bool _instantiateWeapon = true;
};

}  // namespace Ostrelvane
