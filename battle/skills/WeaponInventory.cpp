/*
 * Swaps the weapon a character holds. Both EquipWeapon forms need an attack info from
 * SetWeaponInfo first; they put the old weapon away through PutAway, then create, reuse or adopt
 * the next one and initialise it with that info. The form that takes a name also hands the old
 * weapon's rotation and absolute aim to a newly created one. With `_destroyWeapon` false, weapons
 * made by name stay in `_weapons` and are found again by their object's name.
 */
#include "battle/skills/WeaponInventory.h"

#include "battle/characters/Character.h"
#include "battle/skills/Weapon.h"
#include "battle/skills/WeaponAim.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Templates.h"

namespace Ostrelvane {

void WeaponInventory::Initialize(Character* owner, Engine::Transform* weaponAttachment, bool destroyWeapon,
                                 bool instantiateWeapon) {
  _owner = owner;
  _weaponAttachment = weaponAttachment != nullptr ? &weaponAttachment->GetGameObject() : nullptr;
  _destroyWeapon = destroyWeapon;
  _instantiateWeapon = instantiateWeapon;
}

Weapon* WeaponInventory::currentWeapon() const {
  return dynamic_cast<Weapon*>(_currentWeapon.Get());
}

WeaponAim* WeaponInventory::weaponAim() const {
  const Weapon* w = currentWeapon();
  return w != nullptr ? w->weaponAim() : nullptr;
}

void WeaponInventory::SetWeaponInfo(std::shared_ptr<AttackInfo> weaponInfo) {
  if (weaponInfo == nullptr) return;
  _currentWeaponInfo = std::move(weaponInfo);
  if (Weapon* w = currentWeapon()) w->Initialize(_currentWeaponInfo);
}

// The flag is stored, so it also governs later calls that pass the name alone.
void WeaponInventory::EquipWeapon(const std::string& newWeapon, bool instantiate) {
  _instantiateWeapon = instantiate;
  EquipWeapon(newWeapon);
}

// Both arguments keep the caller's defaults when there is no old weapon or `_instantiateWeapon` is
// false; in the second case the old weapon is turned off but its object stays active.
void WeaponInventory::PutAway(Engine::Quaternion& rotation, Engine::Vector3& aim) {
  Weapon* old = currentWeapon();
  if (old == nullptr) return;
  old->TurnWeaponOff();
  if (!_instantiateWeapon) return;
  rotation = old->GetTransform().Rotation();
  if (WeaponAim* oldAim = old->weaponAim()) {
    aim = oldAim->currentAimAbsolute();
    oldAim->ShowReticle(false);
  }
  old->TurnWeaponOff();
  if (_destroyWeapon) {
    old->GetGameObject().SetActive(false);
    Engine::Destroy(&old->GetGameObject());
  } else {
    old->GetGameObject().SetActive(false);
  }
}

void WeaponInventory::EquipWeapon(const std::string& newWeapon) {
  // Leaves the old weapon equipped and untouched, since this check comes before PutAway.
  if (_currentWeaponInfo == nullptr) return;
  Engine::GameObject* attachment = _weaponAttachment.Get();
  Engine::Quaternion rotation =
      attachment != nullptr ? attachment->GetTransform().Rotation() : Engine::Quaternion{};
  Engine::Vector3 aim{1, 0, 0};
  PutAway(rotation, aim);
  // An empty name unequips: the old weapon has been put away by now.
  if (newWeapon.empty()) {
    _currentWeapon = nullptr;
    return;
  }
  Weapon* created = CreateWeapon(newWeapon, rotation);
  if (created == nullptr) return;
  if (WeaponAim* weaponAim = created->weaponAim()) {
    weaponAim->Initialize();
    weaponAim->ApplyAim(aim);
  }
}

void WeaponInventory::EquipWeapon(Weapon* newWeapon) {
  if (_currentWeaponInfo == nullptr) return;
  // PutAway needs somewhere to write, but an adopted weapon is given neither value.
  Engine::Quaternion rotation;
  Engine::Vector3 aim{1, 0, 0};
  PutAway(rotation, aim);
  _currentWeapon = newWeapon;
  if (newWeapon == nullptr) return;
  newWeapon->SetOwner(dynamic_cast<Character*>(_owner.Get()));
  newWeapon->Initialize(_currentWeaponInfo);
  if (WeaponAim* weaponAim = newWeapon->weaponAim()) weaponAim->Initialize();
}

Weapon* WeaponInventory::CreateWeapon(const std::string& newWeapon, Engine::Quaternion rotation) {
  Weapon* stored = GetWeapon(newWeapon);
  Engine::GameObject* attachment = _weaponAttachment.Get();
  Weapon* weapon = nullptr;
  // A stored weapon is reused when the inventory keeps its weapons and one is current. Say A is
  // equipped with `_destroyWeapon` false: equipping B finds nothing stored, so B is instantiated
  // and kept; equipping A again finds the first A and reactivates it.
  if (_destroyWeapon || currentWeapon() == nullptr || stored == nullptr) {
    Engine::Transform* parent = attachment != nullptr ? &attachment->GetTransform() : nullptr;
    const Engine::Vector3 at =
        attachment != nullptr ? attachment->GetTransform().Position() : Engine::Vector3{};
    Engine::GameObject* go = Engine::Templates::Instantiate(newWeapon, parent, at, rotation.AngleZ());
    weapon = go != nullptr ? go->GetComponent<Weapon>() : nullptr;
    if (weapon == nullptr) {
      // Not a weapon template: nothing is equipped.
      if (go != nullptr) Engine::Destroy(go);
      _currentWeapon = nullptr;
      return nullptr;
    }
  } else {
    weapon = stored;
    weapon->GetGameObject().SetActive(true);
  }
  _currentWeapon = weapon;
  // GetWeapon and AddWeapon match on the object's name, so it has to be set to the key before
  // AddWeapon runs below.
  weapon->GetGameObject().SetName(newWeapon);
  weapon->GetTransform().SetLocalPosition(weapon->weaponAttachmentOffset);
  weapon->GetTransform().SetLocalScale({1, 1, 1});
  weapon->SetOwner(dynamic_cast<Character*>(_owner.Get()));
  weapon->Initialize(_currentWeaponInfo);
  if (!_destroyWeapon) AddWeapon(weapon);
  return weapon;
}

void WeaponInventory::SetWeapon(Weapon* weapon) {
  _currentWeapon = weapon;
  if (weapon != nullptr && _currentWeaponInfo != nullptr) weapon->Initialize(_currentWeaponInfo);
}

void WeaponInventory::ResetWeapon() {
  _currentWeapon = nullptr;
  _currentWeaponInfo = nullptr;
}

Weapon* WeaponInventory::GetWeapon(const std::string& weaponName) const {
  for (const auto& w : _weapons)
    if (auto* weapon = dynamic_cast<Weapon*>(w.Get());
        weapon != nullptr && weapon->GetGameObject().Name() == weaponName)
      return weapon;
  return nullptr;
}

void WeaponInventory::AddWeapon(Weapon* weapon) {
  // A second weapon whose name is already stored is not added, so a lookup keeps giving the first
  // one.
  if (weapon == nullptr || FindWeapon(weapon->GetGameObject().Name())) return;
  _weapons.emplace_back(weapon);
}

}  // namespace Ostrelvane
