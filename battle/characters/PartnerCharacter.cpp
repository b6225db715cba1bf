/*
 * Brings a partner into battle and keeps its animation in step with its state. Initialize links it
 * to the player, starts the appear clip and asks the player for a slot to chase. Until the clip's
 * Appear event arrives, _appear holds UpdateAnimator back; the event then has the player lay out
 * its slots again. Damage is worked out by the player, so the partner has no stats of its own.
 */
#include "battle/characters/PartnerCharacter.h"

#include "base/ResourceManager.h"
#include "battle/characters/AnimationEvents.h"
#include "battle/characters/CharacterController.h"
#include "battle/characters/CharacterMovement.h"
#include "battle/characters/Chasing.h"
#include "battle/characters/Player.h"
#include "platform/animation/Animator.h"
#include "platform/animation/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"

namespace Ostrelvane {

namespace {
using MS = CharacterStates::MovementStates;
}  // namespace

Chasing* PartnerCharacter::chasing() const {
  return _chasing.Get();
}

void PartnerCharacter::Initialize(Player* player, SkillType skillType,
                                  std::shared_ptr<AttackInfo> attackInfo) {
  Character::Initialize(nullptr, player != nullptr ? player->targetManager() : nullptr,
                        player != nullptr ? player->cameraManager() : nullptr,
                        player != nullptr ? player->poolManager() : nullptr, nullptr, {});
  _player = player;
  _skillType = skillType;
  _attackInfo = std::move(attackInfo);
  // Cleared before the clip is played, so a state change meanwhile cannot replace the appear clip,
  // even when the partner is initialized again.
  _appear = false;
  // Has to be found before the SetTarget call below, which does nothing while _chasing is empty.
  if (!_chasing) _chasing = GetComponent<Chasing>();
  if (CharacterMovement* m = characterMovement(); m != nullptr && player != nullptr)
    m->SetMoveTarget(&player->GetGameObject());
  if (Chasing* c = _chasing.Get()) c->Initialize();
  // The base Initialize subscribed the relay once; the appear event arrives through it.
  if (Animation::Animator* a = animator()) a->Play(APPEAR_ANIM, 0, 0);
  // The player refuses a second slot for the same skill type with null; the partner then keeps the
  // chase target it has.
  if (player != nullptr)
    if (Engine::Transform* slot = player->SetPartnerPosition(skillType)) SetTarget(slot);
}

void PartnerCharacter::OnAnimationEvent(AnimationEventType type) {
  if (type != AnimationEventType::Appear || _player == nullptr) return;
  // Set before the UpdateAnimator call below, which would otherwise return early and leave the
  // partner in its appear clip.
  _appear = true;
  if (Render::SpriteRenderer* shadow = _shadowRenderer.Get()) shadow->SetEnabled(true);
  _player->EndAppearPartner();
  UpdateAnimator();
}

void PartnerCharacter::UpdateAnimator() {
  Animation::Animator* a = animator();
  if (a == nullptr || !_appear || movement == nullptr) return;
  static const int32_t JUMP = Animation::Animator::StringToHash("Jump");
  if (condition != nullptr && condition->currentState == Conditions::Dead) {
    // Unscaled time lets the death clip run on while the game's time is slowed or stopped. Other
    // states go back to normal time.
    a->SetUpdateMode(Animation::AnimatorUpdateMode::UnscaledTime);
    a->Play("Dead", 0, 0);
    return;
  }
  a->SetUpdateMode(Animation::AnimatorUpdateMode::Normal);
  const MS state = movement->currentState;
  // Each call re-applies the state: the skill's attack states are not compared with the last.
  switch (state) {
    case MS::Idle:
      a->SetInteger(JUMP, 0);
      a->Play("Idle", 0);
      break;
    case MS::AttackReady:
      a->Play("Attack_Ready", 0);
      break;
    case MS::Attack:
      a->Play("Attack", 0);
      break;
    case MS::Running:
      a->Play("Run", 0);
      break;
    case MS::Jumping:
      // Plain jumps start no clip here: the animator controller gets the jump's number, 1 or 2,
      // and Idle sets it back to 0.
      a->SetInteger(JUMP, 1);
      break;
    case MS::DoubleJumping:
      a->SetInteger(JUMP, 2);
      break;
    case MS::ForceJumping:
      a->Play("JumpOver", 0);
      a->SetInteger(JUMP, 1);
      break;
    default:
      break;
  }
  _lastMovementState = state;
}

// The rate passed in is ignored in favour of the one in the attack record, so Refresh or SetInfo
// changes the damage from the next hit. Without a record the rate is 0.
float PartnerCharacter::GetDamage(float atkDownRate, float /*skillDamageRate*/) {
  if (_player == nullptr) return 0;
  const float rate = _attackInfo && _attackInfo->skillIInfo ? _attackInfo->skillIInfo->damageRate : 0;
  return _player->GetDamage(atkDownRate, rate);
}

void PartnerCharacter::SetTarget(Engine::Transform* target) {
  if (Chasing* c = _chasing.Get()) c->SetTarget(target);
}

void PartnerCharacter::Jump(float jump) {
  if (CharacterController* c = controller()) c->AddJumpForce(jump);
}

void PartnerCharacter::SetWeaponSprite(const std::string& spritePathName) {
  if (Render::SpriteRenderer* r = _weaponRenderer.Get()) r->SetSprite(spritePathName);
}

// A library that fails to load leaves the present one in place.
void PartnerCharacter::SetSpriteLibrary(const std::string& libraryPathName) {
  auto* library = GetComponent<Animation::SpriteLibrary>();
  if (library == nullptr) return;
  if (auto asset = Core::ResourceManager::Load<Animation::SpriteLibraryAsset>(libraryPathName))
    library->SetLibraryAsset(std::move(asset));
}

}  // namespace Ostrelvane
