/*
 * Installs the factory that builds a player's equipment skill manager, then registers the pool and
 * the plain pooled object under their template names and ends by calling RegisterWeaponComponents,
 * so one call covers the whole skills library.
 */
#include "battle/skills/Registration.h"

#include "battle/characters/Player.h"
#include "battle/skills/EquipmentSkill.h"

#include "battle/skills/ObjectPooler.h"
#include "platform/engine/ComponentRegistry.h"

namespace Ostrelvane {

void RegisterSkillComponents() {
  using Engine::ComponentRegistry;
  Player::SetEquipmentSkillManagerFactory(
      [](Player& player) { return std::make_unique<EquipmentSkillManager>(player); });
  ComponentRegistry::Register<ObjectPooler>("Ostrelvane.ObjectPooler")
      .Field("_gameObjectToPool", &ObjectPooler::_gameObjectToPool)
      .Field("_poolSize", &ObjectPooler::_poolSize)
      .Field("_nestWaitingPool", &ObjectPooler::_nestWaitingPool);
  RegisterPoolable<PoolableObject>("Ostrelvane.PoolableObject");
  RegisterWeaponComponents();
}

}  // namespace Ostrelvane
