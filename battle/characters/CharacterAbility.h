#pragma once
#include <cstdint>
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
  // The base hooks do nothing and say so, and the character stops calling them; an override
  // that does work does not call them. One that finds at Initialize that it has nothing to do
  // for this character says so with SetEarlyProcessIdle (the character reads it after each
  // Initialize); one whose main hook has nothing to do for a while says so with
  // SetProcessIdle, and the character calls it again once it says it has work.
  virtual void EarlyProcessAbility() { _emptyHooks |= EARLY_HOOK; }
  virtual void ProcessAbility() { _emptyHooks |= PROCESS_HOOK; }
  virtual void ResetAbility() {}
  virtual void InitializeAnimatorParameters() {}
  virtual void UpdateAnimator() {}
  [[nodiscard]] bool initialized() const noexcept { return _initialized; }
  [[nodiscard]] Character* owner() const noexcept { return _character; }
  [[nodiscard]] bool EmptyEarlyProcess() const noexcept { return (_emptyHooks & EARLY_HOOK) != 0; }
  [[nodiscard]] bool EmptyProcess() const noexcept { return (_emptyHooks & PROCESS_HOOK) != 0; }

  std::vector<CharacterStates::MovementStates> _blockingMovementStates;
  std::vector<CharacterStates::Conditions> _blockingConditionStates;
  bool _abilityPermitted = true;

 protected:
  void SetEarlyProcessIdle(bool idle) noexcept {
    _emptyHooks = idle ? _emptyHooks | EARLY_HOOK : _emptyHooks & ~EARLY_HOOK;
  }
  void SetProcessIdle(bool idle) noexcept;

  Character* _character = nullptr;  // an ancestor or this object: outlives the ability
  CharacterController* _controller = nullptr;
  bool _initialized = false;

 private:
  friend class Character;  // fetches the lines its hooks read ahead of them
  static constexpr uint8_t EARLY_HOOK = 1;
  static constexpr uint8_t PROCESS_HOOK = 2;
  uint8_t _emptyHooks = 0;
};

}  // namespace Ostrelvane
