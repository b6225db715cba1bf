/*
 * Moves a character's body in the fixed step and plays out knockback. Without freeMovement the
 * step adds the wanted velocity to the body's position and clamps the result; with it the step
 * sets no position. Impact stores a push in _impact, which then takes one of two paths: a fading
 * force on the body when there is no navigation agent, or a coroutine that warps the agent along.
 */
#include "battle/characters/CharacterController.h"

#include "platform/engine/Time.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Rigidbody2D.h"

namespace Ostrelvane {

namespace {
Engine::Vector2 NormalizedOrZero(Engine::Vector2 v) {
  const float m = v.Magnitude();
  return m < 1e-5f ? Engine::Vector2{} : v / m;
}
}  // namespace

void CharacterController::Awake() {
  _rigidBody = GetComponent<Physics::Rigidbody2D>();
  _navAgent = GetComponent<Navigation::NavMeshAgent>();
}

Engine::Transform* CharacterController::modelTransform() const {
  return _modelTransform ? &_modelTransform->GetTransform() : nullptr;
}

void CharacterController::SetClamp(Engine::Vector2 max, Engine::Vector2 min, BattleFenceShapeType shapeType,
                                   bool clamp) {
  _maxClamp = max;
  _minClamp = min;
  _shapeType = shapeType;
  _clamp = clamp;
}

void CharacterController::Update() {
  // Standing still keeps the last direction, so currentDirection holds the latest heading until
  // Reset clears it.
  if (_currentMovement.SqrMagnitude() < 1e-10f) return;
  const Engine::Vector2 d = NormalizedOrZero(_currentMovement);
  _currentDirection = {d.x, d.y, 0};
}

Engine::Vector2 CharacterController::ClampPosition(Engine::Vector2 p) const {
  if (!_clamp) return p;
  if (_shapeType == BattleFenceShapeType::Circle) {
    // Centred on the world origin, where the battle fence stands.
    const float r = _maxClamp.x;
    // The circle takes its radius from _maxClamp.x alone. With radius 5, the point (6, 8) has
    // length 10 and is pulled back along its own direction to (3, 4).
    if (p.SqrMagnitude() > r * r) p = p / p.Magnitude() * r;
  } else if (_shapeType == BattleFenceShapeType::Square) {
    p.x = std::max(std::min(p.x, _maxClamp.x), _minClamp.x);
    if (p.y < _minClamp.y)
      p.y = _minClamp.y;
    else if (p.y > _maxClamp.y)
      p.y = _maxClamp.y;
  }
  return p;
}

void CharacterController::FixedUpdate() {
  const Navigation::NavMeshAgent* agent = _navAgent.Get();
  Physics::Rigidbody2D* rb = _rigidBody.Get();
  // Both are read below, each on its own part of the heap: fetched together.
  if (agent != nullptr) agent->Prefetch();
  __builtin_prefetch(rb);
  // Runs ahead of the freeMovement return, so a body without an agent is pushed in both modes.
  // While ignoreKnockback is set, a stored impact neither pushes nor fades.
  if (!ignoreKnockback && agent == nullptr) ApplyImpact();
  if (freeMovement) {
    // The agent moves this body. A push from a contact moves it for one step only: kept, the
    // velocity would carry it on steadily, and the agent with it, long after the push.
    if (rb != nullptr && agent != nullptr && agent->IsActiveAndEnabled() && agent->UpdatePosition())
      rb->SetVelocity({});
    return;
  }
  if (rb == nullptr) return;
  const Engine::Vector2 p =
      rb->Position() + (_currentMovement + _addedForce) * Engine::Time::fixedDeltaTime();
  rb->MovePosition(ClampPosition(p));
}

void CharacterController::ApplyImpact() {
  if (_impact.Magnitude() > 0.2f)
    if (Physics::Rigidbody2D* rb = _rigidBody.Get()) rb->AddForce(_impact);
  // The impact loses a share of itself each step: at a deltaTime of 0.02 the share is 0.1, so 10
  // becomes 9, then 8.1. Below 0.2 it still fades but no longer pushes.
  const float t = Engine::Mathf::Clamp01(Engine::Time::deltaTime() * 5);
  _impact = _impact + (Engine::Vector2{} - _impact) * t;
}

void CharacterController::MovePosition(Engine::Vector3 newPosition) {
  // The body takes precedence, and the agent is warped only when there is none. The clamp is not
  // applied here.
  if (Physics::Rigidbody2D* rb = _rigidBody.Get())
    rb->MovePosition({newPosition.x, newPosition.y});
  else if (Navigation::NavMeshAgent* agent = _navAgent.Get())
    agent->Warp(newPosition);
}

void CharacterController::Impact(Engine::Vector3 direction, float force) {
  if (force <= 0 || ignoreKnockback) return;
  _impact = NormalizedOrZero({direction.x, direction.y}) * force;
  if (_navAgent) {
    // A new hit replaces a slide still under way, so two slides never warp the agent at once.
    StopCoroutine(_knockbackRoutine);
    _knockbackRoutine = StartCoroutine(KnockbackSlide());
  }
}

void CharacterController::AddForce(Engine::Vector3 movement) {
  const Engine::Vector2 v{movement.x, movement.y};
  const float m = v.Magnitude();
  // The vector's length becomes the force: (3, 4) gives direction (0.6, 0.8) and force 5. A zero
  // vector gives force 0, which Impact turns away.
  Impact(m < 1e-5f ? Engine::Vector3{} : Engine::Vector3{v.x / m, v.y / m, 0}, m);
}

void CharacterController::ResetImpact() {
  StopCoroutine(_knockbackRoutine);
  _impact = {};
}

void CharacterController::AddJumpForce(float jump) {
  _jumpForce = jump;
  if (Engine::Transform* m = modelTransform()) m->SetLocalPosition({0, jump, 0});
}

void CharacterController::Reset() {
  _addedForce = {};
  _currentMovement = {};
  _currentDirection = {};
}

// Slides the agent by _impact, so the force is the distance covered. Each frame closes the share e
// of what is left, and e grows by 5 a second, so the slide takes about 0.2 seconds. With frames of
// 0.05 seconds, e runs 0.25, 0.5, 0.75, 1, and the last step lands exactly on the target.
Engine::Routine CharacterController::KnockbackSlide() {
  float e = 0;
  const Engine::Vector3 start = GetTransform().Position();
  Engine::Vector2 c{start.x, start.y};
  const Engine::Vector2 t = c + _impact;
  while (e < 1) {
    e += Engine::Time::deltaTime() * 5;
    c = c + (t - c) * Engine::Mathf::Clamp01(e);
    if (Navigation::NavMeshAgent* agent = _navAgent.Get()) agent->Warp({c.x, c.y, 0});
    co_await Engine::Wait::NextFrame();
  }
}

}  // namespace Ostrelvane
