#pragma once
#include "battle/characters/AIBrain.h"
#include "battle/characters/CharacterStates.h"
#include "battle/characters/CombatFaces.h"

// The brain's kinds that work the weapon handling: aim, face and aim to shoot, and drop a target that left
// the weapon's range. Each finds its partners in Initialize; without them it does nothing.
namespace Ostrelvane {

class CharacterHandleWeapon;
class CharacterOrientation;
class Weapon;
class WeaponAim;

class AIActionAimWeaponAtTarget : public AIAction {
 public:
  void Initialize() override;
  void OnEnterState() override;
  void PerformAction() override;

 private:
  CharacterHandleWeapon* _handleWeapon = nullptr;
  Engine::Ref<Engine::Component> _weapon;  // a ProjectileWeapon
  Engine::Ref<WeaponAim> _aim;
};

// Faces and aims the weapon at the target; the weapon itself fires as the player's weapon skill.
class AIActionShoot : public AIAction, public IManualAim {
 public:
  void Initialize() override;
  void OnEnterState() override;
  void PerformAction() override;
  // Aim at `target` (the player's manual aim gives its indicator's arrow); with set, at the brain's.
  void SetAimTarget(bool set, Engine::GameObject* target) override {
    _aimAtTarget = set;
    _target = target;
  }
  void SetFaceTarget(bool set) override { _faceTarget = set; }
  [[nodiscard]] Engine::GameObject* GetTarget() const { return _target.Get(); }

  bool _faceTarget = false;
  bool _aimAtTarget = false;
  bool _useCharacterStateOnStopAim = false;
  CharacterStates::MovementStates _characterStateOnStopAim = CharacterStates::MovementStates::Null;

 private:
  CharacterHandleWeapon* _handleWeapon = nullptr;
  CharacterOrientation* _orientation = nullptr;
  Engine::Ref<Weapon> _weapon;
  Engine::Ref<WeaponAim> _weaponAim;
  Engine::Ref<Engine::GameObject> _target;
  Engine::Ref<Engine::GameObject> _targetCharacter;
  bool _isAttacking = false;
  bool _startAttack = false;
};

class AIDecisionChangeTarget : public AIDecision {
 public:
  void Initialize() override;
  void OnEnterState() override { _reachToTarget = false; }
  [[nodiscard]] bool Decide() override;

 private:
  void HideReticle() const;
  CharacterHandleWeapon* _handleWeapon = nullptr;
  bool _reachToTarget = false;
};

// Registers the three kinds above; called by the weapon registration.
void RegisterBrainWeaponComponents();

}  // namespace Ostrelvane
