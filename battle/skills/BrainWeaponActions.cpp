/*
 * Lets a character's AI aim its weapon, face its target and decide when to give that target up.
 * Initialize finds the weapon-handling ability once, while the weapon itself is asked for later
 * because it can change. The two actions turn the brain's target into an aim direction and a
 * reticle position on the weapon's WeaponAim. The decision watches the same target and hides the
 * reticle when it reports that a change is due.
 */
#include "battle/skills/BrainWeaponActions.h"

#include "battle/characters/Character.h"
#include "battle/characters/CharacterOrientation.h"
#include "battle/skills/CharacterHandleWeapon.h"
#include "battle/skills/Weapon.h"
#include "battle/skills/WeaponAim.h"
#include "platform/engine/ComponentRegistry.h"

namespace Ostrelvane {

namespace {
using MS = CharacterStates::MovementStates;

// Accepts null, so callers can pass a target straight in without checking it first.
const Character* CharacterOf(const Engine::GameObject* go) {
  return go != nullptr ? go->GetComponent<Character>() : nullptr;
}

// The target's character position when it is one, else its transform's.
Engine::Vector3 AimPointOf(const Engine::GameObject& target) {
  if (const Character* c = CharacterOf(&target)) return c->position();
  return target.GetTransform().Position();
}

CharacterHandleWeapon* HandleOf(Character* character) {
  return character != nullptr ? character->FindAbility<CharacterHandleWeapon>() : nullptr;
}
}  // namespace

void AIActionAimWeaponAtTarget::Initialize() {
  AIAction::Initialize();
  _handleWeapon = HandleOf(_character);
}

// Looks the parts up on entering the state, so a weapon swapped during the state is not picked up
// until the next entry. With no weapon in hand the earlier references stay.
void AIActionAimWeaponAtTarget::OnEnterState() {
  Weapon* weapon = _handleWeapon != nullptr ? _handleWeapon->currentWeapon() : nullptr;
  if (weapon == nullptr) return;
  _weapon = weapon->GetComponent<ProjectileWeapon>();
  _aim = weapon->GetComponent<WeaponAim>();
}

void AIActionAimWeaponAtTarget::PerformAction() {
  Engine::GameObject* target = Target();
  WeaponAim* aim = _aim.Get();
  if (target == nullptr || aim == nullptr) return;
  const Engine::Vector3 point = AimPointOf(*target);
  // The aim runs from the weapon when there is one, else from the character, so the direction is
  // right for a weapon held off centre.
  Engine::Vector3 origin = _character != nullptr ? _character->GetTransform().Position() : Engine::Vector3{};
  if (const Engine::Component* weapon = _weapon.Get()) origin = weapon->GetTransform().Position();
  aim->SetCurrentAim(point - origin, true);
  aim->SetReticlePosition(point);
}

void AIActionShoot::Initialize() {
  AIAction::Initialize();
  _handleWeapon = HandleOf(_character);
  _orientation = _character != nullptr ? _character->orientation() : nullptr;
}

void AIActionShoot::OnEnterState() {
  if (Weapon* weapon = _handleWeapon != nullptr ? _handleWeapon->currentWeapon() : nullptr)
    _weaponAim = weapon->weaponAim();
}

void AIActionShoot::PerformAction() {
  if (_character == nullptr || _character->movement == nullptr) return;
  const MS state = _character->movement->currentState;
  // In a jump nothing below runs: the character neither turns nor aims until it lands.
  if (state == MS::Jumping || state == MS::DoubleJumping || state == MS::ForceJumping) return;
  Engine::GameObject* brainTarget = Target();
  if (_faceTarget && brainTarget != nullptr && _orientation != nullptr &&
      _orientation->facingMode() != CharacterOrientation::FacingModes::MovementDirection) {
    const Engine::Vector3 self = GetTransform().Position();
    const Engine::Vector3 t = brainTarget->GetTransform().Position();
    // A target at the same coordinate counts as the positive side: from x = 3, a target at 1 gives
    // -1, while one at 3 or 5 gives 1.
    _orientation->FaceDirectionX(self.x > t.x ? -1 : 1);
    _orientation->FaceDirectionY(self.y > t.y ? -1 : 1);
  }
  if (!_agent || brainTarget == nullptr || _handleWeapon == nullptr) return;
  Weapon* current = _handleWeapon->currentWeapon();
  // Compared before _weapon is overwritten, as the result is needed below to fetch the new
  // weapon's aim in place of the old one's.
  const bool changed = _weapon.Get() != current;
  if (changed) _weapon = current;
  Weapon* weapon = _weapon.Get();
  if (weapon == nullptr || weapon->attackInfo == nullptr) return;

  Engine::Vector3 aimPoint;
  if (const Engine::GameObject* t = _target.Get()) aimPoint = t->GetTransform().Position();
  if (_aimAtTarget) {
    if (!_weaponAim || changed) _weaponAim = weapon->weaponAim();
    if (_target.Get() != brainTarget) {
      _target = brainTarget;
      _targetCharacter = brainTarget;
    }
    aimPoint = AimPointOf(*brainTarget);
  }
  const float r = weapon->attackInfo->rotationSpeed;
  // Asked before the aiming step, so the tick that ends an attack can already aim the next one.
  if (weapon->EndAttack(true)) {
    _isAttacking = _startAttack = false;
  } else if (r > 0) {
    _startAttack = true;
  }
  // While the character is in this state the aim stays where it was. _isAttacking is left alone
  // too, so aiming resumes on the first tick after the state ends.
  const bool stopAim = _useCharacterStateOnStopAim && state == _characterStateOnStopAim;
  if (!stopAim && !_isAttacking) {
    if (WeaponAim* aim = _weaponAim.Get()) {
      aim->SetCurrentAim(aimPoint - _character->GetTransform().Position(), r <= 0);
      aim->SetReticlePosition(aimPoint);
    }
    // Without a rotation speed the aim is taken once and then locked until EndAttack reports true.
    // With one, the flag is not set here, so the aim is updated on each tick and keeps tracking
    // the target.
    if (r <= 0) _isAttacking = true;
  }
}

void AIDecisionChangeTarget::Initialize() {
  AIDecision::Initialize();
  _handleWeapon = HandleOf(_character);
}

void AIDecisionChangeTarget::HideReticle() const {
  if (WeaponAim* aim = _handleWeapon != nullptr ? _handleWeapon->weaponAim() : nullptr)
    aim->ShowReticle(false);
}

bool AIDecisionChangeTarget::Decide() {
  Engine::GameObject* target = Target();
  // Comes before the weapon checks, so a destroyed target is given up even by a character with no
  // weapon.
  if (const Character* c = CharacterOf(target); c != nullptr && c->isDestroy()) {
    HideReticle();
    return true;
  }
  const Weapon* weapon = _handleWeapon != nullptr ? _handleWeapon->currentWeapon() : nullptr;
  if (target == nullptr || weapon == nullptr || weapon->attackInfo == nullptr) return false;
  const float d =
      Engine::Vector3::Distance(weapon->GetTransform().Position(), target->GetTransform().Position());
  const float r = weapon->attackInfo->attackRange;
  // Leaving range counts only after a target has been within it. With a range of 5, distances of
  // 8, 4 and 6 give false, false and true: the 4 sets the flag, and the 6 then drops the target. A
  // distance equal to the range is still inside.
  if (d <= r) {
    _reachToTarget = true;
    return false;
  }
  if (!_reachToTarget) return false;
  HideReticle();
  // Cleared so that the brain does not go on with the target that got away.
  if (_agent) _agent->target = nullptr;
  return true;
}

void RegisterBrainWeaponComponents() {
  using Engine::ComponentRegistry;
  // The names are plain strings, so renaming a class or field in C++ leaves its registered name as
  // it was.
  ComponentRegistry::Register<AIActionAimWeaponAtTarget>("Ostrelvane.AIActionAimWeaponAtTarget");
  ComponentRegistry::Register<AIActionShoot>("Ostrelvane.AIActionShoot")
      .Field("_faceTarget", &AIActionShoot::_faceTarget)
      .Field("_aimAtTarget", &AIActionShoot::_aimAtTarget)
      .Field("_useCharacterStateOnStopAim", &AIActionShoot::_useCharacterStateOnStopAim)
      .Field("_characterStateOnStopAim", &AIActionShoot::_characterStateOnStopAim);
  ComponentRegistry::Register<AIDecisionChangeTarget>("Ostrelvane.AIDecisionChangeTarget");
}

}  // namespace Ostrelvane
