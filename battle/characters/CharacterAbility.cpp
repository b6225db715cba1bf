/*
 * Binds an ability to the Character and CharacterController on its own object or above, answers
 * whether the character's current states let it act, and tells the character when an idle main
 * hook has work again.
 */
#include "battle/characters/CharacterAbility.h"

#include <algorithm>

#include "battle/characters/Character.h"
#include "battle/characters/CharacterController.h"

namespace Ostrelvane {

bool CharacterAbility::abilityAuthorized() const {
  if (_character != nullptr && _character->movement != nullptr) {
    if (std::ranges::find(_blockingMovementStates, _character->movement->currentState) !=
        _blockingMovementStates.end())
      return false;
    if (std::ranges::find(_blockingConditionStates, _character->condition->currentState) !=
        _blockingConditionStates.end())
      return false;
  }
  return _abilityPermitted;
}

void CharacterAbility::SetProcessIdle(bool idle) noexcept {
  const bool was = EmptyProcess();
  _emptyHooks = idle ? _emptyHooks | PROCESS_HOOK : _emptyHooks & ~PROCESS_HOOK;
  // Only the change from idle to busy is reported, because the character must then put this
  // ability back in its list.
  if (was && !idle && _character != nullptr) _character->AbilityHooksChanged();
}

void CharacterAbility::Initialize() {
  _character = GetGameObject().GetComponentInParent<Character>(true);
  _controller = GetGameObject().GetComponentInParent<CharacterController>(true);
  _initialized = true;
}

}  // namespace Ostrelvane
