#pragma once
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Routine.h"

namespace Ostrelvane {

// What an exploding enemy leaves where it fell: a blast that deals its row's damage in whole
// points to its target layers within range at once, again every interval while it lasts, and
// then goes back to its pool.
class EnemyExplosion : public Engine::Component {
 public:
  void Explode(Engine::Vector3 position, float range, float damage, float lifeTime, float interval);

  // Template fields.
  uint32_t _targetLayer = 0;

 protected:
  void OnDisable() override;

 private:
  Engine::Routine Blast();
  void HitAll();

  float _range = 0;
  float _damage = 0;
  float _lifeTime = 0;
  float _interval = 0;
  Engine::RoutineHandle _blastRoutine;
};

}  // namespace Ostrelvane
