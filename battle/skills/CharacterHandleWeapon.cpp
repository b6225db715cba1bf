/*
 * Turns attack requests into attacks of the weapon the inventory holds. ShootStart checks that the
 * character may attack and stores the target, then either attacks at once or enters the attack
 * state. In the second case the animation's event reaches OnAnimationEvent, which attacks the
 * stored target. Initialize creates the inventory, so until it has run the weapon getters return
 * null and attack requests do nothing.
 */
#include "battle/skills/CharacterHandleWeapon.h"

#include "battle/characters/Character.h"
#include "battle/characters/CharacterDebuff.h"
#include "battle/skills/Weapon.h"
#include "platform/animation/Animator.h"
#include "platform/engine/GameObject.h"

namespace Ostrelvane {

Weapon* CharacterHandleWeapon::currentWeapon() const {
  return _inventory != nullptr ? _inventory->currentWeapon() : nullptr;
}

WeaponAim* CharacterHandleWeapon::weaponAim() const {
  return _inventory != nullptr ? _inventory->weaponAim() : nullptr;
}

Engine::Transform* CharacterHandleWeapon::target() const {
  Engine::GameObject* t = _target.Get();
  return t != nullptr ? &t->GetTransform() : nullptr;
}

// On false both outputs keep the values the caller gave them, so they may be read only after true.
bool CharacterHandleWeapon::CurrentWeaponReach(Engine::Vector3& position, float& attackRange) const {
  const Weapon* weapon = currentWeapon();
  if (weapon == nullptr || weapon->attackInfo == nullptr) return false;
  position = weapon->GetTransform().Position();
  attackRange = weapon->attackInfo->attackRange;
  return true;
}

void CharacterHandleWeapon::Initialize() {
  CharacterAbility::Initialize();
  if (!_weaponAttachment) _weaponAttachment = &GetGameObject();
  // A repeated Initialize keeps the inventory, and with it the equipped weapon.
  if (_inventory == nullptr) {
    _inventory = std::make_unique<WeaponInventory>();
    _inventory->Initialize(_character, &_weaponAttachment->GetTransform(), _destroyWeapon,
                           _instantiateWeapon);
    // An empty record until the weapon's own comes (SetWeaponInfo), so that the initial weapon
    // is equipped at all.
    _inventory->SetWeaponInfo(std::make_shared<AttackInfo>());
  }
  if (!_initialWeapon.empty()) {
    const Weapon* current = _inventory->currentWeapon();
    // The equipped weapon is recognised by its object's name, so a repeated Initialize does not
    // equip the same one again.
    if (current == nullptr || current->GetGameObject().Name() != _initialWeapon)
      _inventory->EquipWeapon(_initialWeapon, _instantiateWeapon);
  }
  _characterDebuff = _character != nullptr ? _character->characterDebuff() : nullptr;
  InitializeAnimatorParameters();
}

void CharacterHandleWeapon::InitializeAnimatorParameters() {
  if (_hasAttackAnimation)
    _attackAnimationParameter = Animation::Animator::StringToHash(ATTACK_ANIMATION_PARAMETER_NAME);
}

void CharacterHandleWeapon::UpdateAnimator() {
  if (_character == nullptr || !_hasAttackAnimation) return;
  Animation::Animator* animator = _character->animator();
  if (animator == nullptr) return;
  // HasState covers controllers without an attack state on layer 0. Playing from time 0 lets a new
  // attack restart a clip that is still running.
  if (_character->movement->currentState == CharacterStates::MovementStates::Attack &&
      animator->HasState(0, _attackAnimationParameter))
    animator->Play(_attackAnimationParameter, 0, 0);
}

void CharacterHandleWeapon::ShootStart(Engine::Transform* target) {
  if (!_canAttack || !abilityAuthorized() || _character == nullptr) return;
  Weapon* weapon = currentWeapon();
  if (weapon == nullptr) return;
  if (_characterDebuff != nullptr && _characterDebuff->HasDebuff(DebuffType::Stunned, false)) return;
  const auto condition = _character->condition->currentState;
  if (condition == CharacterStates::Conditions::Dead || condition == CharacterStates::Conditions::Immovable)
    return;
  // Stored even for a null target, so an attack without one does not reuse the target of the
  // attack before.
  _target = target != nullptr ? &target->GetGameObject() : nullptr;
  if (!weapon->EvaluateAttack()) return;
  if (!_hasAttackAnimation) {
    weapon->Attack(this->target());
    return;
  }
  // The state has to change first: UpdateAnimator plays the clip only while the character is in
  // Attack.
  _character->movement->ChangeState(CharacterStates::MovementStates::Attack);
  UpdateAnimator();
}

void CharacterHandleWeapon::ShootStop() {
  if (Weapon* weapon = currentWeapon()) weapon->TurnWeaponOff();
}

void CharacterHandleWeapon::OnAnimationEvent(AnimationEventType type) {
  if (type != AnimationEventType::Attack) return;
  // The weapon is looked up when the event comes, so after a swap during the clip the new weapon
  // makes the attack.
  if (Weapon* weapon = currentWeapon()) weapon->Attack(target());
}

void CharacterHandleWeapon::ChangeAttachPoint(Engine::Vector2 position, bool primary) {
  Engine::GameObject* point = primary ? _weaponAttachment.Get() : _sideWeaponAttachment.Get();
  if (point != nullptr) point->GetTransform().SetLocalPosition({position.x, position.y, 0});
}

}  // namespace Ostrelvane
