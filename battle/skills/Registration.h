#pragma once
#include <string>

#include "battle/skills/PoolableObject.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/render/SpriteRenderer.h"

namespace Ostrelvane {

// The template types of the skills library: pools and pooled objects.
void RegisterSkillComponents();
// Projectiles, attack effects, weapons and the contact damage part they carry; called by the
// one above.
void RegisterWeaponComponents();

// A pooled object type with the pooled object's template fields; add its own after.
template <typename T>
Engine::ComponentRegistry::Builder<T> RegisterPoolable(const std::string& name) {
  auto b = Engine::ComponentRegistry::Register<T>(name);
  b.Field("_lifeTime", &PoolableObject::_lifeTime)
      .Field("_awakeStartLifeTime", &PoolableObject::_awakeStartLifeTime)
      .Field("_model", &PoolableObject::_model)
      .Field("_startFadeOut", &PoolableObject::_startFadeOut);
  return b;
}

}  // namespace Ostrelvane
