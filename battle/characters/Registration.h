#pragma once
#include <string>

#include "battle/characters/Character.h"
#include "platform/engine/ComponentRegistry.h"

namespace Ostrelvane {

// The template types of the fighters: the character, its abilities, health and contact damage.
void RegisterCharacterComponents();
// The melee pacing, floors and the world gauge; called by the one above.
void RegisterCombatComponents();

// The character's template fields, for a type that stands in for Character under its name.
template <typename T>
Engine::ComponentRegistry::Builder<T> RegisterCharacterType(const std::string& name) {
  auto b = Engine::ComponentRegistry::Register<T>(name);
  b.Field("_chracterType", &Character::_chracterType)
      .Field("_ignoreProjectileAttack", &Character::_ignoreProjectileAttack)
      .Field("_model", &Character::_model)
      .Field("_collider", &Character::_collider)
      .Field("_colliderBlock", &Character::_colliderBlock)
      .Field("_animator", &Character::_animator)
      .Field("_muzzlePoint", &Character::_muzzlePoint);
  return b;
}

}  // namespace Ostrelvane
