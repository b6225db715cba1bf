#pragma once
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "tables/StageEnums.h"

namespace Navigation {
class NavMeshAgent;
}
namespace Physics {
class Rigidbody2D;
}

namespace Ostrelvane {

// The movement body of a character: the wanted velocity, the fixed-step move with its optional
// clamp, and knockback (a force on the body, or a short slide of the navigation agent).
class CharacterController : public Engine::Component {
 public:
  [[nodiscard]] Engine::Vector3 currentDirection() const noexcept { return _currentDirection; }
  [[nodiscard]] Engine::Vector3 currentMovement() const noexcept {
    return {_currentMovement.x, _currentMovement.y, 0};
  }
  [[nodiscard]] Engine::Transform* modelTransform() const;
  void SetMovement(Engine::Vector3 movement) { _currentMovement = {movement.x, movement.y}; }
  void SetClamp(Engine::Vector2 max, Engine::Vector2 min, BattleFenceShapeType shapeType, bool clamp);
  void SetIgnoreKnockback(bool ignore) { ignoreKnockback = ignore; }
  void MovePosition(Engine::Vector3 newPosition);
  void Impact(Engine::Vector3 direction, float force);
  void AddForce(Engine::Vector3 movement);
  [[nodiscard]] float GetImpact() const { return _impact.Magnitude(); }
  [[nodiscard]] Engine::Vector2 impact() const noexcept { return _impact; }
  void ResetImpact();
  void AddJumpForce(float jump);
  void Reset();
  // The position the fixed step would move the body to from p, after the clamp.
  [[nodiscard]] Engine::Vector2 ClampPosition(Engine::Vector2 p) const;

  bool freeMovement = true;
  bool stopMovement = false;
  bool ignoreKnockback = false;
  Engine::Ref<Engine::GameObject> _modelTransform;
  bool _clamp = false;
  BattleFenceShapeType _shapeType = BattleFenceShapeType::None;
  Engine::Vector2 _maxClamp, _minClamp;

 protected:
  void Awake() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  void ApplyImpact();
  Engine::Routine KnockbackSlide();

  Engine::Vector3 _currentDirection;
  Engine::Vector2 _currentMovement;
  Engine::Vector2 _addedForce;
  Engine::Vector2 _impact;
  float _jumpForce = 0;
  Engine::Ref<Physics::Rigidbody2D> _rigidBody;
  Engine::Ref<Navigation::NavMeshAgent> _navAgent;
  Engine::RoutineHandle _knockbackRoutine;
};

}  // namespace Ostrelvane
