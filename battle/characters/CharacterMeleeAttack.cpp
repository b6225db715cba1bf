/*
 * Rate-limits melee attacks and steps through the attack list in a ring: an accepted attack stores
 * its time and moves the cursor on by one entry.
 */
#include "battle/characters/CharacterMeleeAttack.h"

#include "platform/engine/Time.h"

namespace Ostrelvane {

void CharacterMeleeAttack::Attack() {
  const float now = Engine::Time::time();
  // The flag lets the first attack through whatever the clock reads.
  if (_attacked && now - _attackDelayTime < _currentAttackDelay) return;
  _attacked = true;
  _currentAttackDelay = _attackDelay;
  _attackDelayTime = now;
  GetMeleeAttackInfo();
}

const CharacterMeleeAttack::MeleeAttackInfo* CharacterMeleeAttack::GetMeleeAttackInfo() {
  if (_meleeAttackInfos.empty()) return nullptr;
  if (_currentIndex < 0 || _currentIndex >= static_cast<int32_t>(_meleeAttackInfos.size())) _currentIndex = 0;
  const MeleeAttackInfo* info = &_meleeAttackInfos[static_cast<size_t>(_currentIndex)];
  _currentIndex = (_currentIndex + 1) % static_cast<int32_t>(_meleeAttackInfos.size());
  return info;
}

}  // namespace Ostrelvane
