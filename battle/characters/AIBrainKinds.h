#pragma once
#include <string>
#include <vector>

#include "battle/characters/AIBrain.h"
#include "platform/engine/MathTypes.h"

// The brain's action and decision kinds that need no weapon (the weapon ones live with the
// weapons in battle/skills). Each finds its partners once, in Initialize; a missing partner makes
// it do nothing and decide false.
namespace Physics {
class Collider2D;
}

namespace Ostrelvane {

class CharacterController;
class CharacterMeleeAttack;
class CharacterMovement;
class ITargetObject;
class IWeaponReach;

class AIActionAttack : public AIAction {
 public:
  void Initialize() override;
  void PerformAction() override;

 private:
  CharacterMeleeAttack* _meleeAttack = nullptr;
};

// Legs of `_range` around where the character stood at start, with pauses between them.
class AIActionMoveRandomly : public AIAction {
 public:
  void Initialize() override;
  void PerformAction() override;

  float _speed = 1;
  float _range = 1;
  Engine::Vector2 _randomTime{1, 2};
  float _thresholdMovement = 0.1f;

 private:
  CharacterController* _controller = nullptr;
  Engine::Vector3 _center, _destination;
  float _moveTime = 0, _lastMoveUpdate = 0;
  bool _moving = false;
};

// Feeds the movement ability the direction to the target; an enemy walks by its agent instead,
// so its set-up stops this action (Stop(true)) and it only clears the input.
class AIActionMoveTowardsTarget : public AIAction {
 public:
  void Initialize() override;
  void OnEnterState() override;
  void OnExitState() override;
  void PerformAction() override;
  void Stop(bool stop) { _stopMove = stop; }
  void SetFixedMove(bool set) { _moveFixedTargetPosition = set; }
  void SetTarget(Engine::GameObject* target) { _moveTarget = target; }
  [[nodiscard]] bool stopMove() const noexcept { return _stopMove; }
  [[nodiscard]] bool moveFixedTargetPosition() const noexcept { return _moveFixedTargetPosition; }

  bool _stopAtWeaponRadius = false;
  bool _moveFixedTargetPosition = false;

 private:
  void SetDirectionTo(const Engine::GameObject& target);
  CharacterMovement* _movement = nullptr;
  const IWeaponReach* _weaponReach = nullptr;
  Engine::Ref<Engine::GameObject> _moveTarget;
  Engine::Vector3 _direction;
  bool _stopMove = false;
};

class AIActionSetPlayerAsTarget : public AIAction {
 public:
  void OnEnterState() override;
  Engine::Ref<Engine::GameObject> targetTransform;
};

class AIActionSkill : public AIAction {
 public:
  void Initialize() override;
  void OnEnterState() override;
  void PerformAction() override;
  bool _canUseSkillWhenUpdate = false;

 private:
  IBaseCharacterSkill* _skill = nullptr;
};

// The nearest on-screen target of the target manager, unless the character aims by hand.
class AIDecisionDetectNearestTarget : public AIDecision {
 public:
  [[nodiscard]] bool Decide() override;
  bool _useRange = true;  // authored, not consulted

 private:
  std::vector<ITargetObject*> _found;  // kept from decision to decision
};

class AIDecisionDetectTargetRadius : public AIDecision {
 public:
  void Initialize() override;
  void OnEnterState() override;
  [[nodiscard]] bool Decide() override;

  float _radius = 3;
  int32_t _targetLayer = 0;
  int32_t _overlapMaximum = 10;
  float _targetCheckFrequency = 1;
  bool _searchAtWeaponRadius = false;

 private:
  const IWeaponReach* _weaponReach = nullptr;
  std::vector<Physics::Collider2D*> _results;
  std::vector<Engine::GameObject*> _candidates;
  float _lastTargetCheckTime = 0;
  bool _checked = false;
};

class AIDecisionDistanceToTarget : public AIDecision {
 public:
  enum class ComparisonModes : int32_t {
    StrictlyLowerThan = 0,
    LowerThan = 1,
    Equals = 2,
    GreaterThan = 3,
    StrictlyGreaterThan = 4
  };
  void Initialize() override;
  [[nodiscard]] bool Decide() override;

  ComparisonModes _comparisonMode = ComparisonModes::StrictlyLowerThan;
  float _range = 0;
};

class AIDecisionReachedTarget : public AIDecision {
 public:
  void Initialize() override;
  [[nodiscard]] bool Decide() override;
  float _range = 0;
};

class AIDecisionSkillStart : public AIDecision {
 public:
  void Initialize() override;
  [[nodiscard]] bool Decide() override;

 protected:
  IBaseCharacterSkill* _skill = nullptr;
};

class AIDecisionSkillStop : public AIDecisionSkillStart {
 public:
  [[nodiscard]] bool Decide() override;
};

// The character on an object, looked up again only when the object is another (or had none).
class CharacterLookup {
 public:
  [[nodiscard]] Character* Of(Engine::GameObject* go);

 private:
  Engine::Ref<Engine::GameObject> _object;
  Engine::Ref<Character> _character;
};

class AIDecisionTargetIsAlive : public AIDecision {
 public:
  [[nodiscard]] bool Decide() override;

 private:
  CharacterLookup _owner, _brain, _target;
};

}  // namespace Ostrelvane
