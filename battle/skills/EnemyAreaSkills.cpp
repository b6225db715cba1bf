/*
 * Drives enemy skills that summon helpers, leap, strike a fixed spot, run timed drops or travel to
 * a target before striking. A use moves its owner through movement states; UpdateAnimator turns
 * the current state into animator parameters or state plays, and the animator's events and state
 * exits come back to deal damage or end the use. The targeted kinds share one path: UseSkill fixes
 * the aim point, calls Prepare, then either waits for the marker or calls Strike. Jumping and
 * lurking uses hold the owner's body through HeldBody, so they must pass through Stop to return
 * it.
 */
#include "battle/skills/EnemyAreaSkills.h"

#include <algorithm>
#include <array>
#include <span>

#include "base/CoroutineManager.h"
#include "base/Layers.h"
#include "battle/characters/AttackHelpers.h"
#include "battle/characters/BattleClock.h"
#include "battle/characters/Character.h"
#include "battle/characters/CharacterController.h"
#include "battle/characters/CharacterOrientation.h"
#include "battle/characters/CombatFaces.h"
#include "battle/skills/ObjectPooler.h"
#include "battle/skills/ScreenEffects.h"
#include "battle/skills/SkillMovement.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/LayerNames.h"
#include "platform/engine/Time.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Physics2D.h"

namespace Ostrelvane {
namespace {

using MS = CharacterStates::MovementStates;

// A jump without an arc of its own on the owner takes this one.
constexpr float JUMP_DURATION = 1;
constexpr float JUMP_HEIGHT = 1.5f;

int32_t Hash(std::string_view name) {
  return Animation::Animator::StringToHash(name);
}

// Skips an animator that has no trigger of this id, so one skill can serve owners with different
// controllers.
void SetTrigger(const Character* owner, int32_t id) {
  Animation::Animator* a = owner != nullptr ? owner->animator() : nullptr;
  if (a != nullptr && a->HasParameter(id, Animation::AnimatorControllerParameterType::Trigger))
    a->SetTrigger(id);
}

// The type is checked along with the id, so a trigger that shares the name is not written as a
// bool.
void SetBool(const Character* owner, int32_t id, bool value) {
  Animation::Animator* a = owner != nullptr ? owner->animator() : nullptr;
  if (a != nullptr && a->HasParameter(id, Animation::AnimatorControllerParameterType::Bool))
    a->SetBool(id, value);
}

// Looks for the state on layer 0 alone, the layer it then plays on.
void PlayState(const Character* owner, int32_t id) {
  Animation::Animator* a = owner != nullptr ? owner->animator() : nullptr;
  if (a != nullptr && a->HasState(0, id)) a->Play(id, 0);
}

// Gives Null when the owner or its movement machine is missing, so callers can compare the result
// without checks of their own.
MS StateOf(const Character* owner) {
  return owner != nullptr && owner->movement != nullptr ? owner->movement->currentState : MS::Null;
}

void ChangeState(Character* owner, MS state) {
  if (owner != nullptr && owner->movement != nullptr) owner->movement->ChangeState(state);
}

// An impact effect from the pool, shown at the point; nothing without a pool or a free instance.
void ShowImpact(ObjectPooler* pool, Engine::Vector3 at) {
  Engine::GameObject* go = pool != nullptr ? pool->GetPooledGameObject() : nullptr;
  if (go == nullptr) return;
  // Placed before it is switched on, so it does not show for a moment where it was last used.
  go->GetTransform().SetPosition(at);
  go->SetActive(true);
  if (auto* effect = go->GetComponent<Effect>()) {
    effect->ShowEffect(at);
    effect->StartDeactivate(false);
  }
}

}  // namespace

void HeldBody::Hold(Character& owner) {
  // A second hold without a release would save Kinematic as the body's own type, and the release
  // could then never restore the real one.
  if (_held) return;
  _held = true;
  if (auto* body = owner.GetComponent<Physics::Rigidbody2D>()) {
    _bodyType = body->BodyType();
    body->SetBodyType(Physics::RigidbodyType2D::Kinematic);
  }
  owner.SetActiveNavAgent(false);
}

void HeldBody::Release(Character* owner) {
  // A null owner leaves _held set, so a later release with the owner present can still restore the
  // body.
  if (!_held || owner == nullptr) return;
  _held = false;
  if (auto* body = owner->GetComponent<Physics::Rigidbody2D>()) body->SetBodyType(_bodyType);
  owner->SetActiveNavAgent(true);
  // Switched on, the agent would pull the body back to where it was left.
  if (auto* agent = owner->GetComponent<Navigation::NavMeshAgent>())
    if (agent->IsActiveAndEnabled()) agent->Warp(owner->GetTransform().Position());
}

void SummonSkill::Initialize(Character* owner, const Data::EnemySkillInfo* skillInfo,
                             std::string_view targetLayer) {
  AISkill::Initialize(owner, skillInfo, targetLayer);
  _summonAnimationParameter = Hash("Summon");
}

void SummonSkill::UseSkill(ITargetObject* target) {
  AISkill::UseSkill(target);
  SetStartCoolTime(BattleClock::Now());
  // OnUpdate summons only from a running timer, and an interval of 0 or less does not start it
  // here.
  if (_objectSpawnInterval > 0) _timer.Play();
  ChangeState(owner(), MS::Summoned);
  // The use itself counts as one. Starting from 0 with an _objectCount of 3, the count is 1 here,
  // two summons raise it to 2 and 3, and the timer then stops.
  ++_count;
}

bool SummonSkill::OnUpdate() {
  if (!AISkill::OnUpdate()) return false;
  if (_timer.proceeding() && _timer.IsExpired(_objectSpawnInterval)) {
    Summon();
    ++_count;
    if (_count == _objectCount)
      _timer.Stop();
    else
      _timer.Play();
  }
  return true;
}

void SummonSkill::Summon() {
  Character* self = owner();
  if (_spawner == nullptr || self == nullptr) return;
  const CharacterOrientation* orientation = self->orientation();
  // An owner without an orientation counts as facing right.
  const float f = orientation == nullptr || orientation->facingRight() ? 1.0f : -1.0f;
  const Engine::Vector3 p = self->GetTransform().Position();
  const Engine::Vector3 offset = _summonSkillInfo.summonOffset;
  // The offset is mirrored by the facing: an owner at x 5 with an offset x of 2 summons at x 7
  // facing right and at x 3 facing left.
  Engine::Vector3 at{p.x + f * offset.x, p.y + f * offset.y, p.z + f * offset.z};
  // The random point is spread around the offset point, not around the owner. With a range of 4, a
  // random (0.5, 0) moves the place 2 units to the right; z is flattened to 0.
  if (_summonSkillInfo.summonRange > 0) {
    const Engine::Vector3 r = RandomInsideUnitCircle();
    at = {at.x + r.x * _summonSkillInfo.summonRange, at.y + r.y * _summonSkillInfo.summonRange, 0};
  }
  // The spawner may return null; only a summoned character that really appeared enters the
  // Summoned state.
  if (Character* summoned = _spawner->SpawnSummonEnemy(_summon, at)) ChangeState(summoned, MS::Summoned);
}

void SummonSkill::UpdateAnimator() {
  if (StateOf(owner()) == MS::Summoned) SetTrigger(owner(), _summonAnimationParameter);
}

void SummonSkill::Stop() {
  AISkill::Stop();
  // The next use must count from 0 again, or it would reach _objectCount too early.
  _count = 0;
}

void SummonSkill::Reset() {
  AISkill::Reset();
  // Drops a summon that is still being waited for, so it cannot come due after the reset.
  _timer.Stop();
  _count = 0;
}

void TargetedStrikeSkill::Initialize(Character* owner, const Data::EnemySkillInfo* skillInfo,
                                     std::string_view targetLayer) {
  AISkill::Initialize(owner, skillInfo, targetLayer);
  // The stored names are views. The subclasses here pass string literals, which live as long as
  // the program, so they are still valid when hashed.
  _attackAnimationParameter = Hash(_attackState);
  _holdAnimationParameter = Hash(_holdState);
}

void TargetedStrikeSkill::UseSkill(ITargetObject* target) {
  AISkill::UseSkill(target);
  SetStartCoolTime(BattleClock::Now());
  Character* self = owner();
  if (self == nullptr) return;
  // Taken once, so the target can walk out of the strike during the marker. Without a target the
  // owner's own place is struck.
  _targetPosition = target != nullptr ? target->transformPosition() : self->GetTransform().Position();
  // Must come before the choice below, because Strike may run at once and a jump needs its body
  // held before the flight begins.
  Prepare(*self);
  // With a marker the owner waits in Hold and OnStopIndicator strikes later; without one nothing
  // would raise that call, so the strike starts here.
  if (IsShowIndicator())
    ChangeState(self, MS::Hold);
  else
    Strike();
}

void TargetedStrikeSkill::OnStopIndicator() {
  AISkill::OnStopIndicator();
  // The marker can also end after the use was stopped, and then no strike may follow.
  if (active) Strike();
}

// Only changes the state. The damage comes later, from the animation event that each subclass
// handles.
void TargetedStrikeSkill::Strike() {
  ChangeState(owner(), MS::Attack);
}

void TargetedStrikeSkill::OnAnimationStateExited(AnimationEventType type, Animation::Animator& /*animator*/,
                                                 const Animation::AnimatorStateInfo& /*state*/,
                                                 int32_t /*layer*/) {
  // Stop is virtual, so for a jump this also ends the flight and releases the body.
  if (type == _strikeEvent) Stop();
}

void TargetedStrikeSkill::UpdateAnimator() {
  const MS state = StateOf(owner());
  if (state == MS::Attack) SetTrigger(owner(), _attackAnimationParameter);
  // Written on every call, so the bool falls back to false as soon as the owner leaves Hold.
  SetBool(owner(), _holdAnimationParameter, state == MS::Hold);
}

void TargetedStrikeSkill::Reset() {
  AISkill::Reset();
  // The pool may be absent, as with an area attack that names no effect.
  if (ObjectPooler* p = _pool.Get()) p->Clear();
}

void JumpAttackSkill::Initialize(Character* owner, const Data::EnemySkillInfo* skillInfo,
                                 std::string_view targetLayer) {
  TargetedStrikeSkill::Initialize(owner, skillInfo, targetLayer);
  CreatePooler(JUMP_ATTACK_EFFECT_PATH_NAME, false, _pool, 2);
  if (owner == nullptr) return;
  Parabola* arc = owner->GetComponent<Parabola>();
  if (arc == nullptr) {
    arc = owner->GetGameObject().AddComponent<Parabola>();
    arc->SetDuration(JUMP_DURATION);
    arc->SetHeight(JUMP_HEIGHT);
  }
  // Set even on an arc the owner already had: its duration and height stay its own, but the speed
  // belongs to this skill.
  arc->SetSpeed(_moveSpeed);
  _parabola = arc;
}

// Holds the body from the start of the use, so it is already kinematic through the marker's wait
// and not only in the air.
void JumpAttackSkill::Prepare(Character& owner) {
  _body.Hold(owner);
}

void JumpAttackSkill::Strike() {
  Character* self = owner();
  ChangeState(self, MS::Attack);
  Parabola* arc = _parabola.Get();
  if (arc == nullptr || self == nullptr) return;
  // The flight runs on the arc itself, so it ends with the owner.
  arc->StopCoroutine(_flight);
  // Flies from where the owner is now to the point fixed in UseSkill. The old flight was stopped
  // first, so two flights never move the owner at once.
  _flight = arc->StartCoroutine(arc->UpdateCoroutine(self->GetTransform().Position(), _targetPosition, {}));
}

// The flight runs on the arc, which belongs to the owner and can outlive this skill, so it has to
// be stopped here.
JumpAttackSkill::~JumpAttackSkill() {
  StopFlight();
}

void JumpAttackSkill::StopFlight() {
  if (Parabola* arc = _parabola.Get()) arc->StopCoroutine(_flight);
}

// The hit comes from the clip's event, not from the end of the flight, and is centred on the fixed
// target point rather than on the owner.
void JumpAttackSkill::OnAnimationEvent(AnimationEventType type) {
  if (type != AnimationEventType::JumpAttack) return;
  Character* self = owner();
  if (self == nullptr) return;
  // The shake needs a camera manager, a camera object and its controller; if one is missing, the
  // impact and the damage still follow.
  if (ICameraManager* cameras = self->cameraManager())
    if (Engine::GameObject* camera = cameras->cameraController())
      if (auto* controller = FindFace<ICameraController>(*camera)) controller->Shake(4, 2, 0.3f);
  ShowImpact(_pool.Get(), _targetPosition);
  DamageInCircle(_targetPosition, _attackRange, 0);
}

void JumpAttackSkill::Stop() {
  TargetedStrikeSkill::Stop();
  // Must come before the release, which warps the agent to the owner's position: a flight still
  // running would carry the body away from there.
  StopFlight();
  _body.Release(owner());
}

void JumpAttackSkill::Clear() {
  TargetedStrikeSkill::Clear();
  StopFlight();
}

void AreaAttackSkill::Initialize(Character* owner, const Data::EnemySkillInfo* skillInfo,
                                 std::string_view targetLayer) {
  TargetedStrikeSkill::Initialize(owner, skillInfo, targetLayer);
  if (!_areaAttackSkillInfo.effectName.empty())
    CreatePooler(_areaAttackSkillInfo.effectName, false, _pool, 2);
}

void AreaAttackSkill::OnAnimationEvent(AnimationEventType type) {
  if (type != AnimationEventType::Attack || !active) return;
  ShowImpact(_pool.Get(), _targetPosition);
  // A record's "none" is passed on as an empty effect name.
  DamageInCircle(_targetPosition, _attackRange, 0, _hitEffect == "none" ? "" : _hitEffect);
}

void AreaDropAttackSkill::Initialize(Character* owner, const Data::EnemySkillInfo* skillInfo,
                                     std::string_view targetLayer) {
  TargetedStrikeSkill::Initialize(owner, skillInfo, targetLayer);
  CreatePooler(HUD_PATH_NAME, false, _pool, 20);
}

AreaDropAttackSkill::~AreaDropAttackSkill() {
  // The routine reads this skill: it must not outlive it.
  CoroutineManager::Stop(_dropRoutine);
}

void AreaDropAttackSkill::OnAnimationEvent(AnimationEventType type) {
  if (type != AnimationEventType::DropAttack || !active) return;
  // A second event restarts the run. Ending the old routine first keeps two of them from adding to
  // the same count.
  CoroutineManager::Stop(_dropRoutine);
  _drops = 0;
  _dropRoutine = CoroutineManager::Start(Drop());
}

Engine::Routine AreaDropAttackSkill::Drop() {
  // Waits before it counts: with 3 drops 0.5 seconds apart, _drops rises at 0.5, 1.0 and 1.5
  // seconds. A count of 0 ends the routine without a wait.
  for (int32_t i = 0; i < _objectCount; ++i) {
    co_await Engine::Wait::Seconds(_objectSpawnInterval);
    ++_drops;
  }
}

// Replaces the base's trigger and bool by playing the states directly; the ids hashed from the
// same names serve as state ids here.
void AreaDropAttackSkill::UpdateAnimator() {
  const MS state = StateOf(owner());
  if (state == MS::Hold) PlayState(owner(), _holdAnimationParameter);
  if (state == MS::Attack) PlayState(owner(), _attackAnimationParameter);
}

void AreaDropAttackSkill::Reset() {
  TargetedStrikeSkill::Reset();
  // The routine runs on the shared coroutine manager, so it would go on counting after the reset
  // if it were not stopped.
  CoroutineManager::Stop(_dropRoutine);
}

void AreaDropAttackSkill::Clear() {
  TargetedStrikeSkill::Clear();
  CoroutineManager::Stop(_dropRoutine);
}

void MoveAreaAttackSkill::Initialize(Character* owner, const Data::EnemySkillInfo* skillInfo,
                                     std::string_view targetLayer) {
  AISkill::Initialize(owner, skillInfo, targetLayer);
  _attackAnimationParameter = Hash("Attack");
  _attackReadyAnimationParameter = Hash("AttackReady");
  _lurkAnimationParameter = Hash("Lurk");
  _lurkReadyAnimationParameter = Hash("LurkReady");
  // OnUpdate moves the body through MovePosition, so it runs with the physics step.
  _updateMode = UpdateModes::FixedUpdate;
}

void MoveAreaAttackSkill::SetPlayerHitsBoss(bool hit) const {
  if (!_moveAreaAttackSkillInfo.invincibleWhenMove) return;
  const int32_t boss = Engine::LayerNames::NameToLayer(Layers::BOSS);
  for (std::string_view name : {Layers::PLAYER_PROJECTILE, Layers::PLAYER}) {
    const int32_t layer = Engine::LayerNames::NameToLayer(name);
    // The flag belongs to the pair of layers, not to this owner: it covers everything on the boss
    // layer and stays until it is set back. NameToLayer gives a negative number for an unknown
    // name, which the check leaves out.
    if (layer >= 0 && boss >= 0) Physics::Physics2D::IgnoreLayerCollision(layer, boss, !hit);
  }
}

void MoveAreaAttackSkill::UseSkill(ITargetObject* target) {
  // The base start keeps the target, so that the update goes on while it lives; the marker waits
  // for the end of the lurk.
  AISkill::UseSkill(target);
  if (_indicatorTimer) _indicatorTimer->Stop();
  // Calls the Skill version by name, because this class's own override would move the owner to
  // Attack before it has travelled.
  Skill::OnStopIndicator();
  SetStartCoolTime(BattleClock::Now());
  SetPlayerHitsBoss(false);
  Character* self = owner();
  if (self == nullptr) return;
  if (_characterController != nullptr) {
    // The controller's own movement is switched off and its last input cleared, so that only the
    // lurk moves the owner.
    _characterController->freeMovement = false;
    _characterController->SetMovement({});
  }
  _body.Hold(*self);
  ChangeState(self, MS::LurkReady);
}

void MoveAreaAttackSkill::OnAnimationStateExited(AnimationEventType type, Animation::Animator& /*animator*/,
                                                 const Animation::AnimatorStateInfo& /*state*/,
                                                 int32_t /*layer*/) {
  Character* self = owner();
  if (type == AnimationEventType::Lurk && active && self != nullptr) {
    Character* aim = targetCharacter();
    if (aim == nullptr) return;
    _lurkMove = true;
    // Aimed when the sinking clip ends, not at the start of the use, so the owner heads for where
    // the target is by then.
    _targetPosition = aim->colliderPosition();
    _targetDirection = UnitOrZero(_targetPosition - self->GetTransform().Position());
    ChangeState(self, MS::Lurk);
  } else if (type == AnimationEventType::Attack) {
    Stop();
  }
}

bool MoveAreaAttackSkill::OnUpdate() {
  if (!AISkill::OnUpdate()) return false;
  Character* self = owner();
  if (!_lurkMove || self == nullptr) return true;
  const Engine::Vector3 at = self->GetTransform().Position();
  // Takes the owner's own z, so the distance is measured in the plane and a difference in depth
  // cannot keep the owner from arriving.
  const Engine::Vector3 to{_targetPosition.x, _targetPosition.y, at.z};
  const float d = (to - at).Magnitude();
  if (d <= _threshold) {
    // Must be cleared before OnStopIndicator, which does nothing while the lurk is still moving.
    _lurkMove = false;
    if (IsShowIndicator()) {
      if (_indicatorTimer) _indicatorTimer->Play();
      SetIndicator(self, false);
    }
    if (_characterController != nullptr) _characterController->SetMovement({});
    ChangeState(self, MS::Hold);
    // Without a marker no timer would call this. It comes after the change to Hold, so Attack is
    // the state that remains.
    if (!IsShowIndicator()) OnStopIndicator();
    return true;
  }
  // Capped at the distance left, so the owner cannot overshoot. At speed 10 and a step time of
  // 0.02 it moves 0.2; with 5 units left that is 0.04 of the way. Here d is above _threshold, so
  // the division below is never by zero.
  const float step = std::min(_moveSpeed * Engine::Time::deltaTime(), d);
  if (_characterController != nullptr) _characterController->MovePosition(at + (to - at) * (step / d));
  return true;
}

void MoveAreaAttackSkill::OnStopIndicator() {
  AISkill::OnStopIndicator();
  // A marker that ends while the owner still travels, or after the use was stopped, must not start
  // the attack.
  if (!active || _lurkMove) return;
  if (_characterController != nullptr) _characterController->SetMovement({});
  ChangeState(owner(), MS::Attack);
}

void MoveAreaAttackSkill::OnAnimationEvent(AnimationEventType type) {
  Character* self = owner();
  if (type != AnimationEventType::Attack || self == nullptr || !active) return;
  const Engine::Vector3 at = self->GetTransform().Position();
  // Room for a single collider, so one event damages at most one target. The circle lies around
  // the owner's present place, not the stored target point.
  std::array<Physics::Collider2D*, 1> found{};
  if (Physics::Physics2D::OverlapCircleAll({at.x, at.y}, _attackRange, found,
                                           static_cast<int32_t>(_targetLayer)) > 0)
    OnDamage(found[0], 0, "", "");
}

void MoveAreaAttackSkill::UpdateAnimator() {
  const Character* self = owner();
  const MS state = StateOf(self);
  SetBool(self, _attackAnimationParameter, state == MS::Attack);
  SetBool(self, _attackReadyAnimationParameter, state == MS::Hold);
  SetBool(self, _lurkReadyAnimationParameter, state == MS::LurkReady);
  SetBool(self, _lurkAnimationParameter, state == MS::Lurk);
}

void MoveAreaAttackSkill::Stop() {
  // Read before the base Stop, so the check below sees whether a use was running. Stopping an idle
  // skill must not switch the collisions back on while another boss is lurking.
  const bool wasActive = active;
  AISkill::Stop();
  _lurkMove = false;
  if (wasActive) SetPlayerHitsBoss(true);
  if (_characterController != nullptr) _characterController->freeMovement = true;
  // Does nothing when the body is not held, so Stop may be called more than once.
  _body.Release(owner());
}

}  // namespace Ostrelvane
