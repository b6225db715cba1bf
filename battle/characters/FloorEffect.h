#pragma once
#include <array>
#include <cstdint>

#include "battle/characters/DamageOnTouch.h"
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Routine.h"

namespace Physics {
class Collider2D;
}

enum class FloorEffectType : int32_t { Poison = 0, Fire = 1, Slow = 2, Pulse = 3 };

namespace Ostrelvane {

// A patch of ground hazard: grows from its start size, damages what of its target layers stands
// on it every interval for its lifetime, shrinks and goes back to its pool.
class FloorEffect : public Engine::Component {
 public:
  static constexpr Engine::Vector2 START_SCALE{0.3f, 0.3f};
  static constexpr Engine::Vector2 END_SCALE{1, 1};

  void SetFloor(Engine::Vector3 position, float size, float lifeTime, float damage, float interval);
  [[nodiscard]] FloorEffectType floorEffectType() const noexcept { return _floorEffectType; }
  [[nodiscard]] Engine::Vector2 initScale() const noexcept { return _initScale; }

  // Template fields.
  Engine::Ref<Engine::GameObject> _transform;
  uint32_t _targetLayer = 0;
  FloorEffectType _floorEffectType = FloorEffectType::Poison;

 protected:
  void OnDisable() override;

 private:
  [[nodiscard]] Engine::Transform& Place();
  Engine::Routine Spread(bool spawn);
  Engine::Routine Attack();
  bool OnDamage(Physics::Collider2D& collider);

  Engine::Vector2 _initScale;
  float _damage = 0;
  float _lifeTime = 0;
  float _interval = 0;
  Engine::RoutineHandle _spreadRoutine, _attackRoutine;
  // The targets of a tick, kept here rather than in the routine's frame: a frame that large has
  // a size class to itself in the frame pool, which grew when more floors ticked than ever before.
  static constexpr size_t MAX_TARGETS = 64;
  std::array<Physics::Collider2D*, MAX_TARGETS> _found{};
};

// Removes floors of one kind that touch it.
class FloorEffectRemover : public CollisionObjectReactor {
 public:
  void Colliding(Engine::GameObject* collider) override;

  FloorEffectType _removeFloorEffectType = FloorEffectType::Poison;
};

}  // namespace Ostrelvane
