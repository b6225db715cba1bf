#include "battle/skills/Registration.h"

#include "battle/skills/ObjectPooler.h"
#include "battle/skills/PoolableObject.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/render/SpriteRenderer.h"

namespace Ostrelvane {

void RegisterSkillComponents() {
  using Engine::ComponentRegistry;
  ComponentRegistry::Register<ObjectPooler>("Ostrelvane.ObjectPooler")
      .Field("_gameObjectToPool", &ObjectPooler::_gameObjectToPool)
      .Field("_poolSize", &ObjectPooler::_poolSize)
      .Field("_nestWaitingPool", &ObjectPooler::_nestWaitingPool);
  ComponentRegistry::Register<PoolableObject>("Ostrelvane.PoolableObject")
      .Field("_lifeTime", &PoolableObject::_lifeTime)
      .Field("_awakeStartLifeTime", &PoolableObject::_awakeStartLifeTime)
      .Field("_model", &PoolableObject::_model)
      .Field("_startFadeOut", &PoolableObject::_startFadeOut);
  RegisterWeaponComponents();
}

}  // namespace Ostrelvane
