#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "battle/characters/CharacterAbility.h"

namespace Ostrelvane {

// Paces the melee attacks of enemies that hit in melee; the hit itself is their contact damage.
class CharacterMeleeAttack : public CharacterAbility {
 public:
  enum class AttackStates : int32_t { Attack = 0 };
  struct MeleeAttackInfo {
    AttackStates state = AttackStates::Attack;
    std::string StateName;
    int32_t hash = 0;
  };

  void Attack();
  void Attack(const MeleeAttackInfo& /*info*/) {}
  [[nodiscard]] float GetAttackDelay() const noexcept { return _attackDelay; }
  // The entry at the cursor, which then moves on (wrapping); null for an empty list.
  const MeleeAttackInfo* GetMeleeAttackInfo();

  float _attackDelay = 0;
  std::vector<MeleeAttackInfo> _meleeAttackInfos;

 private:
  int32_t _currentIndex = 0;
  float _currentAttackDelay = 0;
  float _attackDelayTime = 0;
  bool _attacked = false;
};

}  // namespace Ostrelvane
