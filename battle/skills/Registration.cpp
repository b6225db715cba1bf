#include "battle/skills/Registration.h"

#include "battle/skills/ObjectPooler.h"
#include "platform/engine/ComponentRegistry.h"

namespace Ostrelvane {

void RegisterSkillComponents() {
  using Engine::ComponentRegistry;
  ComponentRegistry::Register<ObjectPooler>("Ostrelvane.ObjectPooler")
      .Field("_gameObjectToPool", &ObjectPooler::_gameObjectToPool)
      .Field("_poolSize", &ObjectPooler::_poolSize)
      .Field("_nestWaitingPool", &ObjectPooler::_nestWaitingPool);
  RegisterPoolable<PoolableObject>("Ostrelvane.PoolableObject");
  RegisterWeaponComponents();
}

}  // namespace Ostrelvane
