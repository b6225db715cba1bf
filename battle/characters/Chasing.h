#pragma once
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MathTypes.h"

namespace Physics {
class Collider2D;
class Rigidbody2D;
}  // namespace Physics
namespace Render {
class SpriteRenderer;
}

namespace Ostrelvane {

// Makes its object follow a target point through its body: each fixed step covers a fraction of
// the remaining way (a smooth follow that slows near its place), and once arrived with the
// arrive lock it may snap onto the place. Partners follow their ring slots with it.
class Chasing : public Engine::Component {
 public:
  // The centre of the collider's bounds, or the transform's position without a collider.
  [[nodiscard]] Engine::Vector3 position() const;
  void Initialize();
  void SetTarget(Engine::Transform* target);
  void ForcePosition(Engine::Vector3 position, bool useOffset);
  void SetOrientation(Engine::Vector3 direction);
  void Facing();
  void FaceDirection(int32_t direction);
  void Chase();
  void ComputeSpeed();

  [[nodiscard]] bool arriveLock() const noexcept { return _arriveLock; }
  [[nodiscard]] Engine::Vector3 speed() const noexcept { return _speed; }
  [[nodiscard]] int32_t facingDirection() const noexcept { return _facingDirection; }
  [[nodiscard]] Engine::Transform* target() const;

  // Template fields.
  float _moveSpeed = 1;
  float _chaseDistance = 1;
  Engine::Ref<Render::SpriteRenderer> _spriteRenderer;
  Engine::Vector3 _offset;
  bool _useFacing = false;
  bool _useArriveLock = false;
  float _arriveOffset = 0;
  float _faceThreshold = 0.1f;

 protected:
  void Start() override { Initialize(); }
  void FixedUpdate() override;
  void LateUpdate() override { ComputeSpeed(); }

 private:
  Engine::Ref<Engine::GameObject> _target;
  bool _arriveLock = false;
  Engine::Ref<Physics::Rigidbody2D> _rigidBody;
  Engine::Ref<Physics::Collider2D> _collider;
  int32_t _direction = 1;
  float _lastNonNullXMovement = 0;
  int32_t _facingDirection = 1;
  Engine::Vector3 _speed;
  Engine::Vector3 _currentMovement, _currentDirection;
  Engine::Vector3 _positionLastFrame;
};

}  // namespace Ostrelvane
