/*
 * Moves a body toward its target by a share of the remaining way and flips a sprite to face it.
 * Each fixed step turns the sprite first, from the direction the previous Chase recorded; Chase
 * then records the new direction, updates the arrive lock and moves. The late update measures the
 * speed from the change of position. Without a body or a target the fixed step does nothing.
 */
#include "battle/characters/Chasing.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace Ostrelvane {

namespace {
// Two decimals, halves to the even neighbour.
float RoundSpeed(float v) {
  // In the default rounding mode 0.125 gives 0.12 and 0.375 gives 0.38.
  return std::nearbyint(v * 100.0f) / 100.0f;
}
}  // namespace

Engine::Vector3 Chasing::position() const {
  if (const Physics::Collider2D* c = _collider.Get()) return c->Bounds().center;
  return GetTransform().Position();
}

Engine::Transform* Chasing::target() const {
  Engine::GameObject* t = _target.Get();
  return t != nullptr ? &t->GetTransform() : nullptr;
}

void Chasing::Initialize() {
  if (!_rigidBody) _rigidBody = GetComponent<Physics::Rigidbody2D>();
  if (!_collider) _collider = GetComponent<Physics::Collider2D>();
  // Otherwise the first speed would be measured from the origin.
  _positionLastFrame = position();
}

void Chasing::SetTarget(Engine::Transform* target) {
  _target = target != nullptr ? &target->GetGameObject() : nullptr;
}

void Chasing::ForcePosition(Engine::Vector3 position, bool useOffset) {
  GetTransform().SetPosition(useOffset ? position + _offset : position);
}

void Chasing::FixedUpdate() {
  if (!_rigidBody || !_target) return;
  if (_useFacing) Facing();
  Chase();
}

void Chasing::Chase() {
  Engine::Transform* t = target();
  Physics::Rigidbody2D* body = _rigidBody.Get();
  if (t == nullptr || body == nullptr) return;
  const Engine::Vector3 goal = t->Position();
  const Engine::Vector3 delta = goal - position();
  const float d = delta.Magnitude();
  SetOrientation(d > 0.00001f ? delta / d : Engine::Vector3{});
  // A chase distance of 0 or less keeps it moving; with 1, it stands still at 0.8.
  const bool move = _chaseDistance <= 0 || d >= _chaseDistance;
  if (_useArriveLock && !_arriveLock && d <= _chaseDistance + _arriveOffset) _arriveLock = true;
  if (!move) return;
  // Once locked, the move speed itself is the share, so 1 or more arrives in one step. Before
  // that, a speed of 5 at 0.02 s covers a tenth of the way. The clamp prevents overshooting.
  const float k = std::clamp(
      _useArriveLock && _arriveLock ? _moveSpeed : _moveSpeed * Engine::Time::deltaTime(), 0.0f, 1.0f);
  const Engine::Vector3 from = GetTransform().Position();
  const Engine::Vector3 to = from + (goal + _offset - from) * k;
  body->MovePosition({to.x, to.y});
}

void Chasing::SetOrientation(Engine::Vector3 direction) {
  if (direction.x == 0 && direction.y == 0 && direction.z == 0) return;
  // The movement record stays zero, so the facing follows the last x toward the target.
  _currentDirection = _currentMovement.Normalized();
  if (direction.x != 0) _lastNonNullXMovement = direction.x;
}

void Chasing::Facing() {
  const float x = _currentDirection.x != 0 ? _currentDirection.x : _lastNonNullXMovement;
  // With the target almost straight above or below, the side is kept, so the sprite does not
  // flicker.
  if (std::abs(x) < _faceThreshold) return;
  const int32_t wanted = x > 0 ? 1 : -1;
  if (wanted == _facingDirection) return;
  _facingDirection = wanted;
  FaceDirection(wanted);
}

void Chasing::FaceDirection(int32_t direction) {
  _direction = direction;
  if (Render::SpriteRenderer* r = _spriteRenderer.Get()) r->SetFlipX(direction == -1);
}

void Chasing::ComputeSpeed() {
  const Engine::Vector3 p = position();
  // When no time has passed, the old speed stays and nothing is divided by zero.
  if (const float dt = Engine::Time::deltaTime(); dt != 0) {
    const Engine::Vector3 v = (p - _positionLastFrame) / dt;
    _speed = {RoundSpeed(v.x), RoundSpeed(v.y), RoundSpeed(v.z)};
  }
  _positionLastFrame = p;
}

}  // namespace Ostrelvane
