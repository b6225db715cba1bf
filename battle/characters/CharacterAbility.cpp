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

void CharacterAbility::Initialize() {
  _character = GetGameObject().GetComponentInParent<Character>(true);
  _controller = GetGameObject().GetComponentInParent<CharacterController>(true);
  _initialized = true;
}

}  // namespace Ostrelvane
