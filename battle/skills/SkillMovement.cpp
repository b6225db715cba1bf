/*
 * Moves skill objects in two ways: step by step through a rigid body, or along an arc by a
 * coroutine that sets the transform itself. For the first, Initialize stores the object, its body
 * and the start point, and Movement then advances it by one step per call, using the direction
 * from SetTarget or SetDirection. For the second, the arc's values are set first and the caller
 * then runs UpdateCoroutine.
 */
#include "battle/skills/SkillMovement.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody2D.h"

namespace Ostrelvane {

void SkillMovement::Initialize(Engine::GameObject* gameObject, Engine::GameObject* start,
                               Engine::GameObject* target, float speed,
                               Animation::AnimationCurve animationCurve) {
  if (gameObject == nullptr) return;
  _gameObject = gameObject;
  _rigidBody = gameObject->GetComponent<Physics::Rigidbody2D>();
  _animationCurve = std::move(animationCurve);
  _start = start;
  _startPosition = start != nullptr ? start->GetTransform().Position() : Engine::Vector3{};
  _speed = speed;
  // The order matters: SetTarget measures the direction from _startPosition, set just above, and
  // Reset comes last so that a subclass starts the new flight with fresh state.
  SetTarget(target);
  Reset();
}

void SkillMovement::SetTarget(Engine::GameObject* target) {
  _target = target;
  _targetPosition = target != nullptr ? target->GetTransform().Position() : Engine::Vector3{};
  // The difference keeps its length, which Straight multiplies by _speed: a target 4 units to the
  // right at speed 2 gives 8 units per second.
  _direction = _targetPosition - _startPosition;
}

void SkillMovement::Movement(float /*elapse*/) {
  Physics::Rigidbody2D* body = _rigidBody.Get();
  // A limit of 0 or less means no limit. The body belongs to _gameObject, so finding it alive also
  // covers the unchecked use of the object below.
  if (body == nullptr || _limitDistance <= 0) return;
  if (Engine::Vector3::Distance(_startPosition, _gameObject->GetTransform().Position()) >= _limitDistance)
    OverMoveLimitDistance();
}

void SkillMovement::SetDirection(Engine::Vector3 newDirection, Engine::Quaternion newRotation,
                                 bool spawnerFacingRight) {
  _direction = newDirection;
  // The facing flag is not updated: every call with the other side flips again.
  if (spawnerFacingRight != _projectileFacingRight) Flip();
  if (_faceDirection)
    if (Engine::GameObject* go = _gameObject.Get()) go->GetTransform().SetRotation(newRotation);
}

void SkillMovement::Flip() {
  Engine::GameObject* go = _gameObject.Get();
  if (go == nullptr) return;
  const Engine::Vector3 s = go->GetTransform().LocalScale();
  go->GetTransform().SetLocalScale({s.x * _flipValue.x, s.y * _flipValue.y, s.z * _flipValue.z});
}

void Straight::Movement(float elapse) {
  // The limit is tested on the position before this step, so the object can pass it by up to one
  // step.
  SkillMovement::Movement(elapse);
  Physics::Rigidbody2D* body = _rigidBody.Get();
  if (body == nullptr) return;
  const Engine::Vector3 p = _gameObject->GetTransform().Position();
  body->MovePosition({p.x + _speed * _direction.x * elapse, p.y + _speed * _direction.y * elapse});
}

void Straight::OverMoveLimitDistance() {
  if (Engine::GameObject* go = _gameObject.Get()) go->SetActive(false);
}

void Rotate::Movement(float elapse) {
  SkillMovement::Movement(elapse);
  if (Physics::Rigidbody2D* body = _rigidBody.Get()) body->MoveRotation(body->Rotation() + _speed * elapse);
}

// The base Movement is not called, so _limitDistance has no effect here. Reversing negates the
// same direction; it does not aim at the start point.
void BoomerangMove::Movement(float elapse) {
  Physics::Rigidbody2D* body = _rigidBody.Get();
  if (body == nullptr) return;
  const float sign = _reverse ? -1.0f : 1.0f;
  const Engine::Vector3 p = _gameObject->GetTransform().Position();
  body->MovePosition(
      {p.x + _speed * sign * _direction.x * elapse, p.y + _speed * sign * _direction.y * elapse});
}

void Parabola::Initialize(float height, float speed, bool rotate, float rotateSpeed, float duration,
                          Animation::AnimationCurve curve) {
  _height = height;
  _speed = speed;
  _rotate = rotate;
  _rotateSpeed = rotateSpeed;
  _duration = duration;
  _curve = std::move(curve);
}

Engine::Routine Parabola::UpdateCoroutine(Engine::Vector3 start, Engine::Vector3 end,
                                          std::function<void()> callback) {
  float time = 0;
  const bool right = end.x - start.x > 0;
  while (time < _duration) {
    // Speed scales the arc's clock: a duration of 1 at speed 2 lasts half a second. It must be
    // above 0 for the flight to end.
    time += Engine::Time::deltaTime() * _speed;
    const float t = time / _duration;
    const float a = _curve.Evaluate(t);
    const float c = Engine::Mathf::Clamp01(t);
    // The curve's height is added to the straight line between the points: from y 0 to y 2 with
    // height 3, a curve value of 1 halfway gives y 1 + 3 = 4. The object meets the end point's y
    // only if the curve ends at 0 or below.
    GetTransform().SetPosition({start.x + (end.x - start.x) * c,
                                start.y + (end.y - start.y) * c + _height * Engine::Mathf::Clamp01(a), 0});
    if (_rotate) {
      // The spin grows with the arc time: ever faster, clockwise when thrown to the right.
      const float turn = time * _rotateSpeed;
      GetTransform().SetLocalRotationZ(GetTransform().LocalRotationZ() + (right ? -turn : turn));
    }
    co_await Engine::Wait::NextFrame();
  }
  // Runs one frame after the last step. With a duration of 0 the loop is skipped and the callback
  // runs at once, the object unmoved.
  if (callback) callback();
}

}  // namespace Ostrelvane
