/*
 * Runs enemy skills that rush, lunge and hit, spin, shoot or spawn a single helper. Except for the
 * helper spawn, UseSkill begins a use that then advances through the marker's end, OnUpdate, a
 * coroutine or the animator's events and state exits. What a use borrows from the owner, such as
 * free movement, move speed, knockback immunity or the agent, is given back in Stop, so a use has
 * to end there. Renew wipes a kept skill for its next life, and Initialize must then look up the
 * animator ids again. An id of -1 means the owner's animator lacks that state or parameter.
 */
#include "battle/skills/EnemySkillKinds.h"

#include <algorithm>

#include "base/Layers.h"
#include "battle/characters/AIBrain.h"
#include "battle/characters/AttackHelpers.h"
#include "battle/characters/AttackInfo.h"
#include "battle/characters/BattleClock.h"
#include "battle/characters/BattleInterfaces.h"
#include "battle/characters/Character.h"
#include "battle/characters/CharacterController.h"
#include "battle/characters/CharacterOrientation.h"
#include "battle/skills/ActiveSkill.h"
#include "battle/skills/BaseAttack.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Time.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

namespace Ostrelvane {
namespace {

// The state's id on layer 0, or -1 when the animator has no such state.
int32_t StateId(const Character* owner, std::string_view name) {
  Animation::Animator* animator = owner != nullptr ? owner->animator() : nullptr;
  const int32_t id = Animation::Animator::StringToHash(name);
  return animator != nullptr && animator->HasState(0, id) ? id : -1;
}

// Ids come from StateId, which has already asked the animator, so comparing with -1 is enough and
// no lookup is repeated at each play.
void PlayState(const Character* owner, int32_t id) {
  Animation::Animator* animator = owner != nullptr ? owner->animator() : nullptr;
  if (animator != nullptr && id != -1) animator->Play(id, 0);
}

// Every record is made with room for the longest names of the rows, so one reused for another
// row never grows.
void MakeNameRoom(AttackInfo& record) {
  const AISkill::NameRoom& room = AISkill::LongestNames();
  // The records live on and are rewritten through GetAttackInfo, so the room made once here serves
  // every later row.
  record.projectileInfo->path.reserve(room.path);
  record.projectileInfo->anim.reserve(room.anim);
  record.primaryHitEffectName.reserve(room.hitEffect);
}

void Face(Character& owner, float dx) {
  // A dx of 0 faces right.
  if (CharacterOrientation* orientation = owner.orientation()) orientation->FaceDirectionX(dx < 0 ? -1 : 1);
}

// The unit vector from one point toward another in the plane; zero when they meet.
Engine::Vector3 FlatUnit(Engine::Vector3 from, Engine::Vector3 to) {
  return UnitOrZero({to.x - from.x, to.y - from.y, 0});
}

// The parameter's id, or -1 when the owner's animator has no such parameter of that type.
int32_t ParameterId(const Character* owner, std::string_view name,
                    Animation::AnimatorControllerParameterType type) {
  Animation::Animator* animator = owner != nullptr ? owner->animator() : nullptr;
  const int32_t id = Animation::Animator::StringToHash(name);
  return animator != nullptr && animator->HasParameter(id, type) ? id : -1;
}

// The id was checked against the animator by ParameterId at Initialize; -1 marks a trigger the
// animator does not have.
void SetTrigger(const Character* owner, int32_t id) {
  Animation::Animator* animator = owner != nullptr ? owner->animator() : nullptr;
  if (animator != nullptr && id != -1) animator->SetTrigger(id);
}

void SetBool(const Character* owner, int32_t id, bool value) {
  Animation::Animator* animator = owner != nullptr ? owner->animator() : nullptr;
  if (animator != nullptr && id != -1) animator->SetBool(id, value);
}

Character::MovementStates StateOf(const Character* owner) {
  return owner != nullptr && owner->movement != nullptr ? owner->movement->currentState
                                                        : Character::MovementStates::Null;
}

void ChangeState(Character* owner, Character::MovementStates state) {
  if (owner != nullptr && owner->movement != nullptr) owner->movement->ChangeState(state);
}

// Searches depth first and counts the starting transform itself, so with several objects of the
// same name the first one on that path wins.
Engine::Transform* FindNamed(Engine::Transform& from, std::string_view name) {
  if (from.GetGameObject().Name() == name) return &from;
  for (Engine::Transform* child : from.Children())
    if (Engine::Transform* found = FindNamed(*child, name)) return found;
  return nullptr;
}

// Clips move the owner's marker transforms in x and y ("localPosition.x" on the path below it).
void BindLocalPositions(Character& owner) {
  Animation::Animator* animator = owner.animator();
  if (animator == nullptr) return;
  // Holds a reference that empties when the owner is destroyed, so a late write from the animator
  // finds nothing and returns.
  animator->SetPropertySink([root = Engine::Ref<Engine::GameObject>(&owner.GetGameObject())](
                                std::string_view path, std::string_view property, float value) {
    Engine::GameObject* go = root.Get();
    const bool x = property == "localPosition.x";
    // Other animated properties pass through this sink too and are ignored.
    if (go == nullptr || (!x && property != "localPosition.y")) return;
    // An empty path means the owner itself; otherwise the path leads down from the owner to a
    // child.
    Engine::Transform* t = path.empty() ? &go->GetTransform() : go->GetTransform().Find(path);
    if (t == nullptr) return;
    // Each call brings one axis, so the rest is read back first: 0.5 for x on a point at (0, 2, 0)
    // gives (0.5, 2, 0).
    Engine::Vector3 p = t->LocalPosition();
    (x ? p.x : p.y) = value;
    t->SetLocalPosition(p);
  });
}

}  // namespace

void ChargeSkill::Initialize(Character* owner, const Data::EnemySkillInfo* skillInfo,
                             std::string_view targetLayer) {
  AISkill::Initialize(owner, skillInfo, targetLayer);
  // Looked up for each owner, as its animator may lack some of these states.
  _attackStartAnimationParameter = StateId(owner, "ChargeStart");
  _attackAnimationParameter = StateId(owner, "Charge");
  _attackEndAnimationParameter = StateId(owner, "ChargeEnd");
  _holdAnimationParameter = StateId(owner, "Hold");
  // The rush moves the body through MovePosition, so it is updated with the physics step.
  _updateMode = UpdateModes::FixedUpdate;
}

void ChargeSkill::UseSkill(ITargetObject* target) {
  AISkill::UseSkill(target);
  Character* self = owner();
  if (self == nullptr) return;
  // The rush's length is later measured from this point.
  _sourcePosition = self->GetTransform().Position();
  const Engine::Vector3 aim = target != nullptr ? target->transformPosition() : _sourcePosition;
  const Engine::Vector3 d = aim - _sourcePosition;
  _rushDirection = UnitOrZero(d);
  _targetPosition = aim;
  if (_characterController != nullptr) {
    _characterController->freeMovement = false;
    // Saved only on the first hold. A second use before Stop would otherwise save the immunity of
    // the running rush as the owner's own setting.
    if (!_holdsKnockback) _ownIgnoreKnockback = _characterController->ignoreKnockback;
    _holdsKnockback = true;
  }
  // OnUpdate must not move the owner until StartRush has run, whatever the last use left behind.
  _charge = false;
  if (IsShowIndicator()) {
    Face(*self, _rushDirection.x);
    self->movement->ChangeState(Character::MovementStates::AttackReady);
    self->SetActiveNavAgent(false);
    // Only a use that switched the agent off may switch it on again, and Stop goes by this flag.
    _holdsAgent = true;
    if (CharacterOrientation* orientation = self->orientation()) orientation->SetStopped(true);
  } else {
    // Without a marker nothing would ever start the rush.
    StartRush();
  }
}

void ChargeSkill::OnStopIndicator() {
  AISkill::OnStopIndicator();
  // The end of a marker is ignored when the use has already been stopped and the wait before the
  // next one still runs.
  if (nextUseSkillDelay() > 0 && !active) return;
  StartRush();
}

void ChargeSkill::StartRush() {
  Character* self = owner();
  if (self == nullptr) return;
  // Turned again from the owner's present place, which may have changed during the marker. The
  // direction of the rush stays as UseSkill fixed it.
  Face(*self, _targetPosition.x - self->GetTransform().Position().x);
  self->movement->ChangeState(Character::MovementStates::Attack);
  _charge = true;
}

bool ChargeSkill::OnUpdate() {
  if (!AISkill::OnUpdate()) return false;
  // EndTest also takes the step of the rush, so _charge must be tested first or the owner would
  // move outside a rush.
  if (_charge && EndTest()) {
    if (_attackEndAnimationParameter < 1) {
      Stop();
      return true;
    }
    // Cleared so that the owner no longer moves while the end clip plays; leaving that clip is
    // what calls Stop.
    _charge = false;
    if (Character* self = owner()) self->movement->ChangeState(Character::MovementStates::AttackEnd);
  }
  // Refreshed on each update, so the immunity falls away as soon as the rush gives way to the end
  // clip.
  SetKnockbackImmune(_charge);
  return true;
}

// Sweeps a circle of the owner's own collider radius 3 units along the rush, so the rush ends
// before the body reaches the obstacle.
bool ChargeSkill::ObstacleAhead() const {
  Character* self = owner();
  if (self == nullptr) return false;
  const Engine::Vector3 from = self->colliderPosition();
  // Cast for the blocking layers alone: a cast over every layer keeps only its nearest hits, and in
  // a crowd those are the enemies and shots in front, not the wall behind them.
  const auto blocking =
      static_cast<int32_t>(Layers::NamesToMask({Layers::Wall, Layers::MapWall, Layers::Fence}));
  return Physics::Physics2D::CircleCast({from.x, from.y}, self->colliderRadius(),
                                        {_rushDirection.x, _rushDirection.y}, 3, blocking)
             .collider != nullptr;
}

// Returns true when the rush is over; otherwise moves the owner one step and returns false. The
// obstacle comes first, so no further step is taken toward a wall.
bool ChargeSkill::EndTest() {
  if (ObstacleAhead()) return true;
  Character* self = owner();
  // Without an owner or a controller nothing could move, so the rush counts as over.
  if (self == nullptr || _characterController == nullptr) return true;
  const Engine::Vector3 at = self->GetTransform().Position();
  // Tested before the step, so the last step may pass the limit. With a range of 6 and steps of
  // 0.4, an owner 5.9 away still moves to 6.3, and the next update ends the rush.
  if ((at - _sourcePosition).Magnitude() >= _attackRange) return true;
  _characterController->MovePosition(at + _rushDirection * (_moveSpeed * Engine::Time::deltaTime()));
  return false;
}

void ChargeSkill::SetKnockbackImmune(bool immune) {
  // Outside a hold _ownIgnoreKnockback is not a saved value and must not be written back. An owner
  // that ignored knockback by itself goes on doing so when immune is false.
  if (_characterController != nullptr && _holdsKnockback)
    _characterController->ignoreKnockback = immune || _ownIgnoreKnockback;
}

void ChargeSkill::UpdateAnimator() {
  Character* self = owner();
  if (self == nullptr || self->movement == nullptr) return;
  switch (self->movement->currentState) {
    case Character::MovementStates::AttackReady:
      PlayState(self, _attackStartAnimationParameter);
      break;
    case Character::MovementStates::Attack:
      PlayState(self, _attackAnimationParameter);
      break;
    case Character::MovementStates::AttackEnd:
      PlayState(self, _attackEndAnimationParameter);
      break;
    case Character::MovementStates::Hold:
      PlayState(self, _holdAnimationParameter);
      break;
    // States that do not belong to this skill are left to whoever set them.
    default:
      break;
  }
}

void ChargeSkill::OnAnimationStateExited(AnimationEventType type, Animation::Animator& /*animator*/,
                                         const Animation::AnimatorStateInfo& /*state*/, int32_t /*layer*/) {
  // The other skills of the owner end their states too.
  if (type == AnimationEventType::AttackEnd && active) Stop();
}

void ChargeSkill::Stop() {
  AISkill::Stop();
  _charge = false;
  // Must come before _holdsKnockback is cleared, because without the hold it writes nothing and
  // the owner would keep the rush's immunity.
  SetKnockbackImmune(false);
  _holdsKnockback = false;
  if (_characterController != nullptr) _characterController->freeMovement = true;
  Character* self = owner();
  if (self == nullptr) return;
  if (CharacterOrientation* orientation = self->orientation()) orientation->SetStopped(false);
  if (_holdsAgent) {
    _holdsAgent = false;
    // Left off, the agent would neither chase nor hold the body, which a push then carries off for
    // good. It joins at the end of the rush: switched on alone it would pull the body back to
    // where the agent was left.
    self->SetActiveNavAgent(true);
    if (auto* agent = self->GetComponent<Navigation::NavMeshAgent>())
      if (agent->IsActiveAndEnabled()) agent->Warp(self->GetTransform().Position());
  }
}

// Does not call the base UseSkill: one spawn at the owner's own place is the whole use, and no
// state or event has to end it.
void ReviveSkill::UseSkill(ITargetObject* /*target*/) {
  // Comes before the checks, so the cooldown runs even when nothing can be spawned.
  SetStartCoolTime(BattleClock::Now());
  Character* self = owner();
  if (_spawner == nullptr || self == nullptr) return;
  if (Character* summoned = _spawner->SpawnSummonEnemy(_summon, self->GetTransform().Position()))
    if (summoned->movement) summoned->movement->ChangeState(Character::MovementStates::Summoned);
}

void ChargeSkill::Reset() {
  AISkill::Reset();
  // A reset in the middle of a rush must still return the agent, the movement and the knockback
  // setting to the owner.
  Stop();
}

void ChargeSkill::Renew() {
  AISkill::Renew();
  // The ids belong to the former owner's animator; at -1 they play nothing until Initialize finds
  // the new ones.
  _attackStartAnimationParameter = _attackAnimationParameter = _attackEndAnimationParameter =
      _holdAnimationParameter = -1;
  _sourcePosition = _rushDirection = {};
  // Only forgets what was held. Giving it back to the owner is the work of Stop.
  _charge = _ownIgnoreKnockback = _holdsKnockback = _holdsAgent = false;
}

void MeleeAttackSkill::Initialize(Character* owner, const Data::EnemySkillInfo* skillInfo,
                                  std::string_view targetLayer) {
  AISkill::Initialize(owner, skillInfo, targetLayer);
  using Type = Animation::AnimatorControllerParameterType;
  // The trigger and the state share a name but serve different ends: the trigger starts the clip,
  // while _attackState tells StartAttack whether there is a clip to raise the hit at all.
  _attackAnimationParameter = ParameterId(owner, "Attack", Type::Trigger);
  _holdAnimationParameter = ParameterId(owner, "Hold", Type::Bool);
  _attackState = StateId(owner, "Attack");
  // Cleared first, so a skill reused for an owner without a move point does not go on reading the
  // old owner's.
  _movePoint = nullptr;
  if (owner != nullptr) {
    if (Engine::Transform* point = FindNamed(owner->GetTransform(), MOVE_POINT_NAME)) {
      _movePoint = &point->GetGameObject();
      // From here on the attack clip writes its curve into the move point, and OnUpdate reads it
      // from there as the progress of the lunge.
      BindLocalPositions(*owner);
    }
  }
  _updateMode = UpdateModes::FixedUpdate;
}

// Looked up through the reference each time, so a destroyed move point gives null and the lunge is
// simply left out.
Engine::Transform* MeleeAttackSkill::movePoint() const {
  Engine::GameObject* go = _movePoint.Get();
  return go != nullptr ? &go->GetTransform() : nullptr;
}

void MeleeAttackSkill::UseSkill(ITargetObject* target) {
  AISkill::UseSkill(target);
  Character* self = owner();
  if (self == nullptr) return;
  // The lunge is computed from this fixed start, not from the owner's changing place.
  _sourcePosition = self->GetTransform().Position();
  const Engine::Vector3 aim = target != nullptr ? target->transformPosition() : _sourcePosition;
  const Engine::Vector3 d = aim - self->position();
  _targetDirection = UnitOrZero(d);
  // A lunge left over from the last use would carry the owner off before this one starts.
  if (Engine::Transform* point = movePoint()) point->SetLocalPosition({0, 0, point->LocalPosition().z});
  // The lunge alone may place the owner during the use; Stop gives the free movement back.
  if (_characterController != nullptr) _characterController->freeMovement = false;
  if (IsShowIndicator()) {
    Face(*self, _targetDirection.x * _attackRange);
    ChangeState(self, Character::MovementStates::Hold);
  } else {
    StartAttack();
  }
}

void MeleeAttackSkill::StartAttack() {
  Character* self = owner();
  ChangeState(self, Character::MovementStates::Attack);
  // An animator with an Attack state raises the event for Hit and the exit for Stop. One without
  // it gets both at once below.
  if (_attackState != -1 || !active) return;
  // Nothing would raise the hit or end the use.
  Hit();
  Stop();
}

bool MeleeAttackSkill::OnUpdate() {
  if (!AISkill::OnUpdate()) return false;
  Engine::Transform* point = movePoint();
  const Data::EnemySkillInfo* record = enemySkillInfo();
  // A move point at x 0 means the clip has not begun the lunge, and the owner is then left where
  // it is.
  if (point != nullptr && record != nullptr && _characterController != nullptr &&
      point->LocalPosition().x > 0) {
    // The point's x is the finished share of the lunge, capped at 1. With a moveDistance of 4, an
    // x of 0.25 puts the owner 1 unit from the start and 1.5 puts it 4 away.
    const float t = std::min(point->LocalPosition().x, 1.0f);
    const Engine::Vector3 to = _sourcePosition + _targetDirection * (record->moveDistance * t);
    // Sets a place counted from the start instead of adding a step, so the length of a frame does
    // not change how far the lunge goes.
    _characterController->MovePosition({to.x, to.y, 0});
  }
  return true;
}

void MeleeAttackSkill::OnStopIndicator() {
  AISkill::OnStopIndicator();
  // A marker that ends after Stop must not start an attack.
  if (active) StartAttack();
}

void MeleeAttackSkill::OnAnimationEvent(AnimationEventType type) {
  // A late event of a stopped use, or one of another skill's clip, leaves the owner alone.
  if (type != AnimationEventType::Attack || !active) return;
  Hit();
}

void MeleeAttackSkill::Hit() {
  Character* self = owner();
  const Data::EnemySkillInfo* record = enemySkillInfo();
  if (self == nullptr || record == nullptr) return;
  const CharacterOrientation* orientation = self->orientation();
  // An owner without an orientation counts as facing right.
  const float f = orientation == nullptr || orientation->facingRight() ? 1.0f : -1.0f;
  const Engine::Vector3 r = self->GetTransform().Right();
  const Engine::Vector3 p = self->position();
  const Engine::Vector2 offset = record->boxColliderOffset;
  // The offset's x follows the owner's right axis and is mirrored by the facing; its y is added as
  // it is. At (5, 1) with right (1, 0), offset (2, 0.5) and facing left, the centre is (3, 1.5).
  const Engine::Vector2 centre{p.x + f * r.x * offset.x, p.y + f * r.y * offset.x + offset.y};
  Physics::Collider2D* hit =
      Physics::Physics2D::OverlapBox(centre, record->boxColliderSize, 0, static_cast<int32_t>(_targetLayer));
  // The query returns a single collider, so one hit damages at most one target.
  if (hit != nullptr) OnDamage(hit, 0, "", "");
}

void MeleeAttackSkill::OnAnimationStateExited(AnimationEventType type, Animation::Animator& /*animator*/,
                                              const Animation::AnimatorStateInfo& /*state*/,
                                              int32_t /*layer*/) {
  // The active check keeps an attack clip that ends outside a use from stopping this skill.
  if (type == AnimationEventType::Attack && active) Stop();
}

void MeleeAttackSkill::UpdateAnimator() {
  Character* self = owner();
  const Character::MovementStates state = StateOf(self);
  if (state == Character::MovementStates::Attack) SetTrigger(self, _attackAnimationParameter);
  // Written in every state, so the bool drops when the owner leaves Hold.
  SetBool(self, _holdAnimationParameter, state == Character::MovementStates::Hold);
}

void MeleeAttackSkill::Stop() {
  AISkill::Stop();
  if (_characterController != nullptr) _characterController->freeMovement = true;
  // Otherwise the last x of the clip would stay on the point and read as a lunge in progress.
  if (Engine::Transform* point = movePoint()) point->SetLocalPosition({0, 0, point->LocalPosition().z});
}

void MeleeAttackSkill::Renew() {
  AISkill::Renew();
  // -1 keeps the former owner's ids from being used on another animator before Initialize runs.
  _attackAnimationParameter = _holdAnimationParameter = _attackState = -1;
  _sourcePosition = {};
  _movePoint = nullptr;
}

void SpinSkill::Initialize(Character* owner, const Data::EnemySkillInfo* skillInfo,
                           std::string_view targetLayer) {
  AISkill::Initialize(owner, skillInfo, targetLayer);
  using Type = Animation::AnimatorControllerParameterType;
  _attackAnimationParameter = ParameterId(owner, "Attack", Type::Trigger);
  _attackEndAnimationParameter = ParameterId(owner, "AttackEnd", Type::Trigger);
  // Here Hold is a trigger, so an animator that has it only as a bool gives -1 and shows no hold.
  _holdAnimationParameter = ParameterId(owner, "Hold", Type::Trigger);
}

void SpinSkill::UseSkill(ITargetObject* target) {
  AISkill::UseSkill(target);
  // The lifetime runs from the start of the use, so the marker's wait is part of it: a lifeTime of
  // 5 with a marker of 1 second leaves 4 seconds for the spin.
  _timer.Play();
  Character* self = owner();
  if (self == nullptr) return;
  if (IsShowIndicator()) {
    // The owner stands still only while the marker shows. OnStopIndicator frees it again, because
    // the spin is meant to travel.
    if (_characterController != nullptr) _characterController->freeMovement = false;
    ChangeState(self, Character::MovementStates::Hold);
  } else {
    ChangeState(self, Character::MovementStates::Attack);
  }
  // Saved only once per hold: a second use before Stop would read the spin's own speed and later
  // give that back as the original.
  if (!_holdsSpeed) _originMoveSpeed = self->GetMoveSpeed(false);
  _holdsSpeed = true;
  self->SetMoveSpeed(_moveSpeed);
}

bool SpinSkill::OnUpdate() {
  if (!AISkill::OnUpdate()) return false;
  Character* self = owner();
  if (_timer.proceeding() && _timer.IsExpired(lifeTime)) {
    // Stopped so that the lifetime expires once and the change to AttackEnd is not repeated on
    // each update.
    _timer.Stop();
    // The hits end with the lifetime, not with the end clip.
    _attack = false;
    ChangeState(self, Character::MovementStates::AttackEnd);
    // Without an end clip nothing else would end the spin.
    if (_attackEndAnimationParameter == -1) {
      Stop();
      return true;
    }
  }
  if (_attack) {
    // The first hit lands at once and the following ones after each interval: with 0.5 they come
    // at 0, 0.5 and 1.0 seconds. An interval of 0 never starts the timer, so every update hits.
    if (!_attackTimer.proceeding()) {
      if (_attackInterval > 0) _attackTimer.Play();
      Hit();
    } else if (_attackTimer.IsExpired(_attackInterval)) {
      Hit();
      _attackTimer.Play();
    }
  }
  return true;
}

void SpinSkill::Hit() {
  Character* self = owner();
  const Data::EnemySkillInfo* record = enemySkillInfo();
  if (self == nullptr || record == nullptr) return;
  const Engine::Vector3 p = self->position();
  // The capsule's size is its full width and height, so an _attackRange of 4 reaches 2 units to
  // either side of the owner. One collider comes back, hence one target per hit.
  Physics::Collider2D* hit = Physics::Physics2D::OverlapCapsule(
      {p.x, p.y}, {_attackRange, record->capsuleCollisionSizeY}, Physics::CapsuleDirection2D::Horizontal, 0,
      static_cast<int32_t>(_targetLayer));
  if (hit != nullptr) OnDamage(hit, 0, "", "");
}

void SpinSkill::OnStopIndicator() {
  AISkill::OnStopIndicator();
  if (!active) return;
  // Undoes the stand of the marker's wait, so the owner can move while it spins.
  if (_characterController != nullptr) _characterController->freeMovement = true;
  ChangeState(owner(), Character::MovementStates::Attack);
}

void SpinSkill::OnAnimationStateExited(AnimationEventType type, Animation::Animator& /*animator*/,
                                       const Animation::AnimatorStateInfo& /*state*/, int32_t /*layer*/) {
  if (!active) return;
  // The hits begin only when the wind-up state has been left, not with the change to Attack.
  if (type == AnimationEventType::AttackStart) _attack = true;
  if (type == AnimationEventType::AttackEnd) Stop();
}

void SpinSkill::UpdateAnimator() {
  Character* self = owner();
  switch (StateOf(self)) {
    case Character::MovementStates::Attack:
      SetTrigger(self, _attackAnimationParameter);
      break;
    case Character::MovementStates::AttackEnd:
      SetTrigger(self, _attackEndAnimationParameter);
      break;
    case Character::MovementStates::Hold:
      SetTrigger(self, _holdAnimationParameter);
      break;
    default:
      break;
  }
}

void SpinSkill::Stop() {
  AISkill::Stop();
  _attack = false;
  // A stopped timer makes the first hit of the next spin land at once instead of after an
  // interval.
  _attackTimer.Stop();
  if (_characterController != nullptr) _characterController->freeMovement = true;
  // Without a hold the saved speed is stale, and an idle Stop would force it on the owner.
  if (_holdsSpeed) {
    _holdsSpeed = false;
    if (Character* self = owner()) self->SetMoveSpeed(_originMoveSpeed);
  }
}

void SpinSkill::Reset() {
  AISkill::Reset();
  _timer.Play();
  _attack = false;
}

void SpinSkill::Renew() {
  AISkill::Renew();
  _attackAnimationParameter = _attackEndAnimationParameter = _holdAnimationParameter = -1;
  // Fresh timers, so no running time of the former life carries over into the next one.
  _timer = {};
  _attackTimer = {};
  _originMoveSpeed = 0;
  // Only drops the flags; the owner gets its speed back from Stop, which needs _holdsSpeed still
  // set.
  _holdsSpeed = _attack = false;
}

ShootSkill::ShootSkill() = default;

ShootSkill::~ShootSkill() {
  // A kept skill may end with its world's services, its routine long stopped.
  if (_shootHandle.Valid()) _shootHandle.Stop();
}

void ShootSkill::Initialize(Character* owner, const Data::EnemySkillInfo* skillInfo,
                            std::string_view targetLayer) {
  AISkill::Initialize(owner, skillInfo, targetLayer);
  _shootAnimationParameter = StateId(owner, "Shoot");
  _shootEndAnimationParameter = StateId(owner, "EndShoot");
  // Without a record no controller is made here, and UseSkill refuses to start as long as there is
  // none.
  if (skillInfo == nullptr) return;
  // The controller is kept while the kind of shot stays the same and replaced only when a record
  // asks for another.
  if (_skillController == nullptr || _controllerType != skillInfo->shootType) {
    _skillController = ActiveSkill::CreateAttackController(skillInfo->shootType);
    _controllerType = skillInfo->shootType;
  }
  _skillController->Initialize(owner);
  // The old record is handed over for reuse, and the final true makes every value taken from the
  // row be written anew.
  _attackInfo = GetAttackInfo(*skillInfo, std::move(_attackInfo), true);
}

void ShootSkill::Renew() {
  AISkill::Renew();
  // Stopped before the controller is retired, so no shot of the old volley goes through it.
  _shootHandle.Stop();
  _shootHandle = {};
  _shootAnimationParameter = _shootEndAnimationParameter = -1;
  // Retired but kept, so Initialize can take the controllers up again for an owner of the same
  // kind.
  if (_skillController != nullptr) _skillController->Retire();
  if (_subSkillController != nullptr) _subSkillController->Retire();
  // Makes the next SubEffect rewrite the whole sub record, not only the part refreshed on each
  // call.
  _renewSubRecord = true;
  // Tokens given out so far stop counting as alive, so a projectile still flying from the former
  // life cannot call SubEffect on the new one.
  _alive.Renew();
}

std::shared_ptr<AttackInfo> ShootSkill::GetAttackInfo(const Data::EnemySkillInfo& record,
                                                      std::shared_ptr<AttackInfo> attackInfo, bool renew) {
  // A record a projectile of a former life still holds stays with that projectile.
  if (renew && attackInfo != nullptr && !RenewAttackInfo(attackInfo))
    attackInfo = SpareAttackInfo(std::move(attackInfo));
  // Damage, cooldown, range and speed are written only for a new or renewed record. The values
  // further down are written on every call.
  if (attackInfo == nullptr || renew) {
    if (attackInfo == nullptr) {
      attackInfo = NewAttackInfo();
      MakeNameRoom(*attackInfo);
    }
    // The row holds a percentage: 150 becomes a rate of 1.5.
    attackInfo->skillIInfo->damageRate = record.damageMultiply * 0.01f;
    attackInfo->coolTime = record.coolTime;
    // A projectile's own distance limit takes the place of the row's range.
    attackInfo->attackRange = record.projectile ? record.projectile->distanceLimit : record.range;
    attackInfo->projectileInfo->speed = record.moveSpeed;
  }
  AttackInfo::ProjectileInfo& p = *attackInfo->projectileInfo;
  if (record.projectile) {
    attackInfo->attackPerCount = _objectCount;
    attackInfo->attackCount = _attackRepeat;
    attackInfo->attackInterval = _attackInterval;
    attackInfo->attackPerInterval = _objectSpawnInterval;
    p.path = record.objectName;
    p.anim = record.projectile->animName;
    p.useScaleEffect = record.projectile->useScaleEffect;
    p.collisionRadius = record.projectile->collisionRadius;
    p.destroyDefender = record.projectile->destroyDefender;
    p.scale = record.size;
  }
  p.lifeTime = record.lifeTime;
  if (record.effectInfo) {
    p.indicatorType = record.effectInfo->type;
    p.indicatorDuration = record.effectInfo->duration;
    p.indicatorSize = record.effectInfo->size;
  }
  // The callback lives with the projectile's record and holds a plain pointer to this skill, so it
  // asks the token first and does nothing once the skill is gone or renewed.
  if (record.subSkillInfo)
    p.deactivateCallback = [alive = _alive.Token(), this](Engine::Vector3 at) {
      if (alive.Alive()) SubEffect(at);
    };
  attackInfo->rotationSpeed = record.rotateSpeed;
  if (!_hitEffect.empty() && _hitEffect != "none") attackInfo->primaryHitEffectName = record.HitEffect();
  return attackInfo;
}

void ShootSkill::UseSkill(ITargetObject* target) {
  // A call during a running volley is ignored, or it would begin the volley anew.
  if (_skillController == nullptr || active) return;
  AISkill::UseSkill(target);
  const Data::EnemySkillInfo* record = enemySkillInfo();
  _shootHandle.Stop();
  // The count and the interval are passed by value, so the volley keeps them even if the record
  // changes. Without a record the count is 0 and no shot is fired.
  _shootHandle = Engine::StartRoutine(
      Shoot(record != nullptr ? record->attackCount : 0, record != nullptr ? record->attackInterval : 0));
}

Engine::Routine ShootSkill::Shoot(int32_t repeat, float interval) {
  // With 3 repeats 0.5 seconds apart the shots come at 0, 0.5 and 1.0 seconds, and the use ends at
  // 1.5, after the last wait.
  for (int32_t i = 0; i < repeat; ++i) {
    Character* self = owner();
    // Owner and target are read anew for each shot, so the aim follows the target. A round without
    // one of them fires nothing but still waits out its interval.
    ITargetObject* aim = target();
    if (self != nullptr && aim != nullptr) {
      const Engine::Vector3 from = self->colliderPosition();
      _skillController->Shoot(from, FlatUnit(from, aim->colliderPosition()), _attackInfo);
    }
    co_await Engine::Wait::Seconds(interval);
  }
  // Stop also stops _shootHandle, which is this very routine, so nothing may come after it.
  Stop();
}

void ShootSkill::SubEffect(Engine::Vector3 spawnPosition) {
  const Data::EnemySkillInfo* record = enemySkillInfo();
  if (record == nullptr || !record->subSkillInfo) return;
  // The first call after a renewal writes the whole record; later ones refresh only the values
  // that are set on each call.
  _subWeaponInfo = GetAttackInfo(*record->subSkillInfo, std::move(_subWeaponInfo), _renewSubRecord);
  _renewSubRecord = false;
  const SkillAttackType kind = _subWeaponInfo->skillIInfo->attackType;
  // A controller of the right kind that has lost its owner is kept and only bound again; a missing
  // one or one of another kind is replaced first.
  if (_subSkillController == nullptr || _subSkillController->owner() == nullptr ||
      _subControllerType != kind) {
    if (_subSkillController == nullptr || _subControllerType != kind)
      _subSkillController = ActiveSkill::CreateAttackController(kind);
    _subControllerType = kind;
    _subSkillController->Initialize(owner());
  }
  Character* self = owner();
  // The target is asked from the owner's brain, because a projectile may end after the use that
  // fired it.
  auto* agent = self != nullptr ? self->GetComponent<AIAgent>() : nullptr;
  Engine::GameObject* aim = agent != nullptr ? agent->brainTarget() : nullptr;
  // Aimed from where the main projectile ended, not along the target's position taken as a
  // direction.
  const Engine::Vector3 towards = aim != nullptr ? aim->GetTransform().Position() : spawnPosition;
  _subSkillController->Shoot(spawnPosition, FlatUnit(spawnPosition, towards), _subWeaponInfo);
}

void ShootSkill::UpdateAnimator() {
  Character* self = owner();
  switch (StateOf(self)) {
    case Character::MovementStates::AttackEnd:
      PlayState(self, _shootEndAnimationParameter);
      break;
    case Character::MovementStates::Attack:
      PlayState(self, _shootAnimationParameter);
      break;
    default:
      break;
  }
}

void ShootSkill::Stop() {
  AISkill::Stop();
  // Ends a volley that still waits between shots, so it fires nothing after the use has ended.
  _shootHandle.Stop();
}

}  // namespace Ostrelvane
