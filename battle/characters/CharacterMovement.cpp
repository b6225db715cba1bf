/*
 * Turns a wanted direction into a velocity for the controller once a frame. The early hook stores
 * the input's direction and handles the dash key. HandleMovement then stops at a blocked
 * character, or updates the walking state and lets an agent's steering replace the stored
 * direction; UpdateMovement scales the result by the speed. Dash, Jump and ForceMove run beside
 * this as coroutines and meet it through _isDash and the movement state: during ForceJumping,
 * UpdateMovement is skipped. The agent asked each frame is the one Initialize found.
 */
#include "battle/characters/CharacterMovement.h"

#include "battle/characters/AIBrain.h"
#include "battle/characters/CharacterController.h"
#include "battle/characters/CharacterDebuff.h"
#include "core/InputManager.h"
#include "platform/engine/Time.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace Ostrelvane {

namespace {
using MS = CharacterStates::MovementStates;
using Cond = CharacterStates::Conditions;

// A vector shorter than 1e-5 counts as no direction, which also avoids a division by zero.
Engine::Vector2 NormalizedOrZero(Engine::Vector2 v) {
  const float m = v.Magnitude();
  return m < 1e-5f ? Engine::Vector2{} : v / m;
}
}  // namespace

void CharacterMovement::Initialize() {
  CharacterAbility::Initialize();
  _agent = GetComponent<Navigation::NavMeshAgent>();
  // The early hook reads input: a character without it (an enemy) has nothing there.
  SetEarlyProcessIdle(_character == nullptr || _character->inputManager() == nullptr);
}

Navigation::NavMeshAgent* CharacterMovement::EnabledAgent() const {
  Navigation::NavMeshAgent* agent = _agent.Get();
  return agent != nullptr && agent->IsActiveAndEnabled() ? agent : nullptr;
}

void CharacterMovement::PrefetchAgent() const noexcept {
  if (const Navigation::NavMeshAgent* agent = _agent.Get()) agent->Prefetch();
}

// The agent may neither turn its object along the path nor align it with the mesh's up axis:
// either would tilt a 2D character out of its plane.
void CharacterMovement::Start() {
  if (auto* agent = GetComponent<Navigation::NavMeshAgent>()) {
    agent->SetUpdateRotation(false);
    agent->SetUpdateUpAxis(false);
  }
}

void CharacterMovement::EarlyProcessAbility() {
  InputManager* input = _character != nullptr ? _character->inputManager() : nullptr;
  // Without input or permission the stored direction stays as others set it.
  if (input == nullptr || !_inputAuthorized) return;
  SetMovement(input->movement);
  const bool pressed = input->dash > 0;
  // _dashTrigger remembers that the key is held, so a dash starts on the press and not again in
  // each frame while the key stays down.
  if (!_dashTrigger && pressed) {
    _dashTrigger = true;
    _isDash = true;
    // An earlier dash may still run, as a release stops it only in the Dash state; two at once
    // would both place images and clear the flag.
    StopCoroutine(_dashRoutine);
    _character->movement->ChangeState(MS::Dash);
    _dashRoutine = StartCoroutine(Dash());
  } else if (_dashTrigger && !pressed) {
    _dashTrigger = false;
    _isDash = false;
    // Another state may have replaced the dash meanwhile, and that one must not be overwritten by
    // Idle or Running.
    if (_character->movement->currentState == MS::Dash) {
      _character->movement->ChangeState(input->movement == Engine::Vector2{} ? MS::Idle : MS::Running);
      StopCoroutine(_dashRoutine);
    }
  }
}

Engine::Routine CharacterMovement::Dash() {
  const float d = _character->GetDashDuration();
  // The two 0.075 factors cancel out, leaving half the dash duration: 0.3 gives 0.15.
  const float duration = d - d / 0.075f * 0.5f * 0.075f;
  float elapsed = 0;
  while (elapsed < duration) {
    elapsed += Engine::Time::deltaTime();
    IPoolManager* pools = _character->poolManager();
    // A missing pool manager or a null image costs only the visual; the dash itself goes on.
    if (Engine::GameObject* image =
            pools != nullptr ? pools->GetPooledGameObject(PoolObjectType::Effect, DASH_EFFECT) : nullptr) {
      image->GetTransform().SetPosition(_character->position());
      if (Engine::Transform* m = _character->model()) image->GetTransform().SetLocalScale(m->LocalScale());
    }
    co_await Engine::Wait::Seconds(0.075f);
  }
  _isDash = false;
  if (InputManager* input = _character->inputManager()) input->ResetDash();
}

void CharacterMovement::ResetAbility() {
  if (_character != nullptr && _character->movement != nullptr) _character->movement->ChangeState(MS::Idle);
  SetMovement({});
}

// StopMove holds until a ResumeMove event: no other step in this class lifts the controller's
// stop.
void CharacterMovement::OnMoveEvent(AnimationEventType type) {
  if (type == AnimationEventType::StopMove && _controller != nullptr) _controller->stopMovement = true;
  if (type == AnimationEventType::ResumeMove && _controller != nullptr) _controller->stopMovement = false;
  if (type == AnimationEventType::Idle && _character != nullptr) _character->movement->ChangeState(MS::Idle);
}

void CharacterMovement::HandleMovement() {
  if (!abilityAuthorized() || _character == nullptr || _character->movement == nullptr) return;
  auto& movement = *_character->movement;
  const Cond cond = _character->condition->currentState;
  CharacterDebuff* debuff = _character->characterDebuff();
  Navigation::NavMeshAgent* agent = EnabledAgent();
  if ((debuff != nullptr && _character->MayHaveDebuffs() && debuff->HasDebuff(DebuffType::Stunned, false)) ||
      cond == Cond::Dead || cond == Cond::Immovable) {
    if (agent != nullptr) {
      if (movement.currentState == MS::Running) movement.ChangeState(MS::Idle);
      agent->SetUpdatePosition(false);
    }
    return;
  }
  const Engine::Vector2 wanted{_horizontalMovement, _verticalMovement};
  // Without an enabled agent the wanted direction alone swaps Idle and Running; a jump, dash or
  // attack keeps its state.
  if (agent == nullptr) {
    if (movement.currentState == MS::Idle && wanted != Engine::Vector2{})
      movement.ChangeState(MS::Running);
    else if (movement.currentState == MS::Running && wanted == Engine::Vector2{})
      movement.ChangeState(MS::Idle);
  } else if (agent->IsOnNavMesh()) {
    // Without a move target of its own it walks to its brain's target, read each frame so that a
    // pooled enemy never keeps an old one.
    Engine::GameObject* target = _moveTarget.Get();
    if (const AIAgent* brain = target == nullptr ? _character->agent() : nullptr)
      target = brain->target.Get();
    if (target != nullptr) agent->SetDestination(target->GetTransform().Position());
    // Both tests below share this threshold. With a stopping distance of 1 it is 1.1: a running
    // character goes idle with 1.05 left, and an idle one runs again once 1.2 is left.
    const float s = agent->StoppingDistance() + 0.1f;
    if (movement.currentState == MS::Running && agent->RemainingDistance() <= s)
      movement.ChangeState(MS::Idle);
    else if (movement.currentState == MS::Idle && agent->RemainingDistance() >= s)
      movement.ChangeState(MS::Running);
    // The unit vector to the agent's steering point replaces the stored direction, so
    // UpdateMovement treats steered and input-driven characters alike. Closer than 1e-5 there is
    // no direction to take, and it becomes zero.
    const Engine::Vector3 toSteer = agent->SteeringTarget() - GetTransform().Position();
    const float m = toSteer.Magnitude();
    SetMovement(m < 1e-5f ? Engine::Vector2{} : Engine::Vector2{toSteer.x / m, toSteer.y / m});
  }
  // Objects live to the end of the frame: the agent found above is only asked again whether it is
  // still enabled (the state changes above may have run other code).
  if (movement.currentState != MS::ForceJumping)
    UpdateMovement(agent == nullptr ? EnabledAgent() : agent->IsActiveAndEnabled() ? agent : nullptr);
}

void CharacterMovement::UpdateMovement(Navigation::NavMeshAgent* enabledAgent) {
  // Copied before the stored direction is cleared below, as the velocity still needs it.
  const Engine::Vector2 wanted{_horizontalMovement, _verticalMovement};
  // The unit vector only answers whether there is input. The velocity uses the raw vector, so a
  // wanted (0.5, 0) at speed 4 gives 2, not 4.
  const Engine::Vector2 n = NormalizedOrZero(wanted);
  const bool hasInput = n != Engine::Vector2{};
  if (hasInput) SetMovement({});  // each frame sets it again
  const float v = _isDash ? _character->GetDashSpeed() : _character->GetMoveSpeed(hasInput);
  _movementSpeed = v;
  // Distance correction doubles the agent's speed while the path is long; it is applied here, after
  // the speed of this frame is known, so that the plain speed does not overwrite it.
  if (Navigation::NavMeshAgent* agent = enabledAgent)
    agent->SetSpeed(_correctionDistance && agent->IsOnNavMesh() && agent->RemainingDistance() >= 10 ? v * 2
                                                                                                    : v);
  const Engine::Vector2 velocity = wanted * v;
  // The limit is squared: below a speed of 1e-5 the last direction is kept, so standing still does
  // not erase it.
  if (velocity.SqrMagnitude() >= 1e-10f) _character->SetLastDirection(velocity);
  if (_controller != nullptr) _controller->SetMovement({velocity.x, velocity.y, 0});
}

// Starts the leap over a jump platform in two coroutines: Jump plays the height, ForceMove carries
// the character across. A character already in one of the jumping states ignores the contact, so a
// leap is not restarted halfway.
void CharacterMovement::OnCollisionEnter2D(const Physics::Collision2D& collision) {
  if (_character == nullptr || _character->movement == nullptr) return;
  if (_moveType != MoveType::Controll && _moveType != MoveType::JumpOver) return;
  Engine::GameObject& other = collision.GetGameObject();
  if (!other.CompareTag("JumpPlatform")) return;
  const MS state = _character->movement->currentState;
  if (state == MS::Jumping || state == MS::DoubleJumping || state == MS::ForceJumping) return;
  Engine::Vector3 direction;
  float distance = 0, height = 0;
  // The platform is known only by its interface, so the components are tried in turn. The first
  // match decides, and its refusal ends the whole handling.
  for (const auto& c : other.Components()) {
    auto* platform = dynamic_cast<IJumpPlatform*>(c.get());
    if (platform == nullptr) continue;
    const Engine::Vector3 centre = _character->colliderPosition();
    if (!platform->CheckJumpAble(centre, _character->characterType() == Character::CharacterType::Player))
      return;
    height = platform->jumpHeight();
    distance = platform->jumpRange();
    direction = platform->GetMoveDirection(centre);
    break;
  }
  _jumpCount += 2;
  StopCoroutine(_jumpRoutine);
  _jumpHeight = height + _currentJumpHeight;
  _jumpState = JumpState::Jump;
  _jumpRoutine = StartCoroutine(Jump());
  StopCoroutine(_forceMoveRoutine);
  _forceMoveRoutine = StartCoroutine(ForceMove(direction, distance, height));
}

// Here _jumpHeight serves as the vertical speed and _zFloor as the height. Rising, each frame adds
// speed times dt to the height and takes GRAVITY times dt off the speed; falling reverses both. A
// start of 5 peaks after about 0.51 s near a height of 1.27 and lands after about 1.02 s.
Engine::Routine CharacterMovement::Jump() {
  while (true) {
    const float dt = Engine::Time::deltaTime();
    if (_jumpState == JumpState::Jump) {
      _zFloor += _jumpHeight * dt;
      _jumpHeight -= GRAVITY * dt;
      if (_jumpHeight <= 0) _jumpState = JumpState::FallDown;
    } else if (_jumpState == JumpState::FallDown) {
      _jumpHeight += GRAVITY * dt;
      _zFloor -= _jumpHeight * dt;
      if (_zFloor <= 0) _jumpState = JumpState::Ground;
    }
    // Tested after the step, so the landing is handled in the very frame the height reaches zero
    // and no height below the ground is passed on.
    if (_jumpState == JumpState::Ground) {
      if (_controller != nullptr) _controller->AddJumpForce(0);
      // ForceMove sets ForceJumping and ends it itself. If the arc lands first, Idle here would
      // let the walking velocity back in during the rest of the move.
      if (_character->movement->currentState != MS::ForceJumping) _character->movement->ChangeState(MS::Idle);
      _zFloor = _currentJumpHeight = 0;
      _jumpCount = 0;
      co_return;
    }
    _currentJumpHeight = _zFloor;
    if (_controller != nullptr) _controller->AddJumpForce(_zFloor);
    co_await Engine::Wait::NextFrame();
  }
}

// elapsed is the share of the path covered, from 0 to 1, not seconds. A jumpHeight of 2.5 gives a
// speed of 2 per second, so the crossing takes 0.5 s, close to the 0.51 s of Jump's arc when it
// starts on the ground with that value.
Engine::Routine CharacterMovement::ForceMove(Engine::Vector3 direction, float distance, float jumpHeight) {
  // A platform without height would never end the move; it takes no time instead.
  const float speed = jumpHeight > 0 ? 5 / jumpHeight : 1e9f;
  const Engine::Vector3 start = _character->position();
  const Engine::Vector3 target = start + direction * distance;
  // Set before the first step, so that no walking velocity is written during the move and
  // OnCollisionEnter2D ignores further platforms.
  _character->movement->ChangeState(MS::ForceJumping);
  if (auto* agent = GetComponent<Navigation::NavMeshAgent>()) agent->SetUpdatePosition(false);
  // The path is the collider centre's; the transform keeps its offset from it.
  const Engine::Vector3 offset = GetTransform().Position() - start;
  auto* body = GetComponent<Physics::Rigidbody2D>();
  float elapsed = 0;
  while (elapsed < 1) {
    elapsed += Engine::Time::deltaTime() * speed;
    // The last step can pass 1, say from 0.95 to 1.05; the clamp then puts the character exactly
    // on the target.
    Engine::Vector3 p = start + (target - start) * Engine::Mathf::Clamp01(elapsed) + offset;
    p.z = 0;
    if (body != nullptr)
      body->SetPosition({p.x, p.y});
    else
      GetTransform().SetPosition(p);
    // No wait after the last step: the state is released in the same frame that reaches the
    // target.
    if (elapsed < 1) co_await Engine::Wait::NextFrame();
  }
  // UpdateMovement was skipped during the move, so the controller may still hold the velocity from
  // before it; without clearing, the character could slide on after landing.
  if (_controller != nullptr) _controller->SetMovement({});
  _character->movement->ChangeState(MS::Idle);
}

}  // namespace Ostrelvane
