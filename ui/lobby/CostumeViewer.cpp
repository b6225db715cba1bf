/*
 * Swaps the weapon sprite on the character and shows the holder that fits its type. SetCostume
 * looks the name up with GetWeapon, sets the sprite, then switches both holders, so a change of
 * type needs no HideCostume first.
 */
#include "ui/lobby/CostumeViewer.h"

#include <algorithm>

namespace Ostrelvane {
namespace {
void Show(Engine::GameObject* go, bool show) {
  if (go != nullptr) go->SetActive(show);
}
}  // namespace

std::optional<std::string> CostumeViewer::GetWeapon(const std::string& weaponName) const {
  auto it = std::find(_weaponSprties.begin(), _weaponSprties.end(), weaponName);
  if (it == _weaponSprties.end()) return std::nullopt;
  return *it;
}

void CostumeViewer::SetCostume(ItemType type, WeaponType weaponType, const std::string& costumeName) {
  if (type != ItemType::Weapon) return;
  const std::string sprite = GetWeapon(costumeName).value_or(std::string());
  if (weaponType == WeaponType::Melee && _meleeWeaponRenderer) _meleeWeaponRenderer->SetSprite(sprite);
  if (weaponType == WeaponType::Range && _rangedWeaponRenderer) _rangedWeaponRenderer->SetSprite(sprite);
  const bool melee = weaponType == WeaponType::Melee;
  const bool ranged = weaponType == WeaponType::Range;
  // The renderer's object and its holder are switched separately; HideCostume turns off just the
  // holders, and the next SetCostume turns the fitting one on again.
  if (_meleeWeaponRenderer) Show(&_meleeWeaponRenderer->GetGameObject(), melee);
  Show(_meleeWeapon.Get(), melee);
  if (_rangedWeaponRenderer) Show(&_rangedWeaponRenderer->GetGameObject(), ranged);
  Show(_rangedWeapon.Get(), ranged);
}

void CostumeViewer::HideCostume(ItemType type) {
  if (type != ItemType::Weapon) return;
  Show(_meleeWeapon.Get(), false);
  Show(_rangedWeapon.Get(), false);
}

}  // namespace Ostrelvane
