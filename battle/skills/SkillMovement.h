/*
 * Offers two separate ways to move a skill object. SkillMovement is a plain object that must be
 * initialised before its owner calls Movement for each step; its subclasses decide what a step
 * does and what follows when the distance limit is reached. Parabola is a component that holds the
 * shape of an arc, while the caller supplies the end points and runs the coroutine.
 */
#pragma once
#include <functional>

#include "platform/animation/AnimationCurve.h"
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace Physics {
class Rigidbody2D;
}

namespace Ostrelvane {

// Moves one object's rigid body by one step each time its owner calls Movement.
class SkillMovement {
 public:
  virtual ~SkillMovement() = default;
  virtual void Initialize(Engine::GameObject* gameObject, Engine::GameObject* start,
                          Engine::GameObject* target, float speed, Animation::AnimationCurve animationCurve);
  virtual void Reset() {}
  // The base version moves nothing; it only tests the distance limit, so a subclass that wants the
  // limit has to call it.
  virtual void Movement(float elapse);
  virtual void SetDirection(Engine::Vector3 newDirection, Engine::Quaternion newRotation,
                            bool spawnerFacingRight);
  // Called by the base Movement on each step taken at or beyond the limit, so an override must
  // cope with repeated calls.
  virtual void OverMoveLimitDistance() {}
  virtual void StopMove() {}
  void SetTarget(Engine::GameObject* target);

  [[nodiscard]] Engine::Vector3 direction() const noexcept { return _direction; }

  // Multiplied into the local scale by Flip; the default mirrors the object on x.
  Engine::Vector3 _flipValue{-1, 1, 1};
  // Measured in a straight line from the start point, not along the path travelled; 0 turns the
  // limit off.
  float _limitDistance = 0;
  float _speed = 0;
  bool _projectileFacingRight = true;
  // When false, SetDirection changes the direction but leaves the object's rotation alone.
  bool _faceDirection = true;

 protected:
  void Flip();

  Engine::Ref<Engine::GameObject> _gameObject;
  Engine::Ref<Physics::Rigidbody2D> _rigidBody;
  Animation::AnimationCurve _animationCurve;
  // Its length counts as well as its heading, since the steps multiply it by _speed without
  // normalising.
  Engine::Vector3 _direction;
  Engine::Ref<Engine::GameObject> _start;
  Engine::Ref<Engine::GameObject> _target;
  // Both positions are snapshots: if the start or target object moves later, they stay as they
  // were until set again.
  Engine::Vector3 _startPosition;
  Engine::Vector3 _targetPosition;
};

// Moves along _direction and deactivates its object on reaching the limit.
class Straight : public SkillMovement {
 public:
  void Movement(float elapse) override;
  void OverMoveLimitDistance() override;
};

// Turns the body in place; _speed is the change of angle per second here.
class Rotate : public SkillMovement {
 public:
  void Movement(float elapse) override;
};

// Only an outside call of OverMoveLimitDistance reverses it.
class BoomerangMove : public SkillMovement {
 public:
  void Reset() override { _reverse = false; }
  void Movement(float elapse) override;
  void OverMoveLimitDistance() override { _reverse = true; }

 private:
  bool _reverse = false;
};

// Moves its object along a jump arc from a start to an end point and calls back at the end.
class Parabola : public Engine::Component {
 public:
  void Initialize(float height, float speed, bool rotate, float rotateSpeed, float duration,
                  Animation::AnimationCurve curve);
  // Leaves height, spin and curve as they were, for callers that set those separately.
  void Initialize(float speed, float duration) {
    _speed = speed;
    _duration = duration;
  }
  // The flight reads these values on every frame, so a setter also changes an arc already under
  // way.
  void SetHeight(float height) { _height = height; }
  void SetSpeed(float speed) { _speed = speed; }
  void SetRotate(bool rotate, float rotateSpeed) {
    _rotate = rotate;
    _rotateSpeed = rotateSpeed;
  }
  void SetDuration(float duration) { _duration = duration; }
  void SetAnimationCurve(Animation::AnimationCurve curve) { _curve = std::move(curve); }
  // The flight; the caller runs it (its first step runs when started).
  Engine::Routine UpdateCoroutine(Engine::Vector3 start, Engine::Vector3 end, std::function<void()> callback);

  float _height = 0;
  float _speed = 0;
  bool _rotate = false;
  float _rotateSpeed = 0;
  float _duration = 0;
  Animation::AnimationCurve _curve;
};

}  // namespace Ostrelvane
