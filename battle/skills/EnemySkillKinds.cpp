#include "battle/skills/EnemySkillKinds.h"

#include <array>

#include "base/Layers.h"
#include "battle/characters/BattleClock.h"
#include "battle/characters/BattleInterfaces.h"
#include "battle/characters/Character.h"
#include "battle/characters/CharacterController.h"
#include "battle/characters/CharacterOrientation.h"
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

void PlayState(const Character* owner, int32_t id) {
  Animation::Animator* animator = owner != nullptr ? owner->animator() : nullptr;
  if (animator != nullptr && id != -1) animator->Play(id, 0);
}

void Face(Character& owner, float dx) {
  if (CharacterOrientation* orientation = owner.orientation()) orientation->FaceDirectionX(dx < 0 ? -1 : 1);
}

}  // namespace

void ChargeSkill::Initialize(Character* owner, const Data::EnemySkillInfo* skillInfo,
                             std::string_view targetLayer) {
  AISkill::Initialize(owner, skillInfo, targetLayer);
  _attackStartAnimationParameter = StateId(owner, "ChargeStart");
  _attackAnimationParameter = StateId(owner, "Charge");
  _attackEndAnimationParameter = StateId(owner, "ChargeEnd");
  _holdAnimationParameter = StateId(owner, "Hold");
  _updateMode = UpdateModes::FixedUpdate;
}

void ChargeSkill::UseSkill(ITargetObject* target) {
  AISkill::UseSkill(target);
  Character* self = owner();
  if (self == nullptr) return;
  _sourcePosition = self->GetTransform().Position();
  const Engine::Vector3 aim = target != nullptr ? target->transformPosition() : _sourcePosition;
  const Engine::Vector3 d = aim - _sourcePosition;
  _rushDirection = d.Magnitude() > 0.00001f ? d * (1 / d.Magnitude()) : Engine::Vector3{};
  _targetPosition = aim;
  if (_characterController != nullptr) {
    _characterController->freeMovement = false;
    if (!_holdsKnockback) _ownIgnoreKnockback = _characterController->ignoreKnockback;
    _holdsKnockback = true;
  }
  _charge = false;
  if (IsShowIndicator()) {
    Face(*self, _rushDirection.x);
    self->movement->ChangeState(Character::MovementStates::AttackReady);
    self->SetActiveNavAgent(false);
    _holdsAgent = true;
    if (CharacterOrientation* orientation = self->orientation()) orientation->SetStopped(true);
  } else {
    // Without a marker nothing would ever start the rush.
    StartRush();
  }
}

void ChargeSkill::OnStopIndicator() {
  AISkill::OnStopIndicator();
  if (nextUseSkillDelay() > 0 && !active) return;
  StartRush();
}

void ChargeSkill::StartRush() {
  Character* self = owner();
  if (self == nullptr) return;
  Face(*self, _targetPosition.x - self->GetTransform().Position().x);
  self->movement->ChangeState(Character::MovementStates::Attack);
  _charge = true;
}

bool ChargeSkill::OnUpdate() {
  if (!AISkill::OnUpdate()) return false;
  if (_charge && EndTest()) {
    if (_attackEndAnimationParameter < 1) {
      Stop();
      return true;
    }
    _charge = false;
    if (Character* self = owner()) self->movement->ChangeState(Character::MovementStates::AttackEnd);
  }
  SetKnockbackImmune(_charge);
  return true;
}

bool ChargeSkill::ObstacleAhead() const {
  Character* self = owner();
  if (self == nullptr) return false;
  const Engine::Vector3 from = self->colliderPosition();
  std::array<Physics::RaycastHit2D, 16> hits{};
  const int32_t n = Physics::Physics2D::CircleCastAll({from.x, from.y}, self->colliderRadius(),
                                                      {_rushDirection.x, _rushDirection.y}, 3, hits);
  const uint32_t blocking = Layers::NamesToMask({Layers::Wall, Layers::MapWall, Layers::Fence});
  for (int32_t i = 0; i < n; ++i) {
    const Physics::Collider2D* c = hits[static_cast<size_t>(i)].collider;
    if (c != nullptr && Layers::LayerInLayerMask(c->GetGameObject().Layer(), blocking)) return true;
  }
  return false;
}

bool ChargeSkill::EndTest() {
  if (ObstacleAhead()) return true;
  Character* self = owner();
  if (self == nullptr || _characterController == nullptr) return true;
  const Engine::Vector3 at = self->GetTransform().Position();
  if ((at - _sourcePosition).Magnitude() >= _attackRange) return true;
  _characterController->MovePosition(at + _rushDirection * (_moveSpeed * Engine::Time::deltaTime()));
  return false;
}

void ChargeSkill::SetKnockbackImmune(bool immune) {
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
    default:
      break;
  }
}

void ChargeSkill::OnAnimationStateExited(AnimationEventType type, Animation::Animator& /*animator*/,
                                         const Animation::AnimatorStateInfo& /*state*/, int32_t /*layer*/) {
  if (type == AnimationEventType::AttackEnd) Stop();
}

void ChargeSkill::Stop() {
  AISkill::Stop();
  _charge = false;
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

void ReviveSkill::UseSkill(ITargetObject* /*target*/) {
  SetStartCoolTime(BattleClock::Now());
  Character* self = owner();
  if (_spawner == nullptr || self == nullptr) return;
  if (Character* summoned = _spawner->SpawnSummonEnemy(_summon, self->GetTransform().Position()))
    if (summoned->movement) summoned->movement->ChangeState(Character::MovementStates::Summoned);
}

void ChargeSkill::Reset() {
  AISkill::Reset();
  Stop();
}

}  // namespace Ostrelvane
