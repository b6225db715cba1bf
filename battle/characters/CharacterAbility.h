#pragma once
#include <string_view>
#include <vector>

#include "battle/characters/CharacterStates.h"
#include "platform/engine/Component.h"

namespace Ostrelvane {

class Character;
class CharacterController;

// A piece of a character's behaviour, driven by its owner every frame once initialised.
class CharacterAbility : public Engine::Component {
 public:
  [[nodiscard]] virtual bool abilityAuthorized() const;
  virtual void Initialize();
  virtual void EarlyProcessAbility() {}
  virtual void ProcessAbility() {}
  virtual void ResetAbility() {}
  virtual void InitializeAnimatorParameters() {}
  virtual void UpdateAnimator() {}
  [[nodiscard]] bool initialized() const noexcept { return _initialized; }
  [[nodiscard]] Character* owner() const noexcept { return _character; }

  std::vector<CharacterStates::MovementStates> _blockingMovementStates;
  std::vector<CharacterStates::Conditions> _blockingConditionStates;
  bool _abilityPermitted = true;

 protected:
  Character* _character = nullptr;  // an ancestor or this object: outlives the ability
  CharacterController* _controller = nullptr;
  bool _initialized = false;
};

}  // namespace Ostrelvane
