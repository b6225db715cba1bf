#pragma once
#include <vector>

#include "battle/characters/AIBrain.h"
#include "battle/characters/CharacterAbility.h"
#include "data/Enemy.h"

namespace Ostrelvane {

class ISpawner;

// The enemy's skill holder as the brain drives it. Enemy skills are not in the game yet, so it
// equips none: an enemy fights by contact only, TryUseSkill answers false and the skill is
// always stopped.
class AICharacterSkill : public CharacterAbility, public IBaseCharacterSkill {
 public:
  void SetSpawner(ISpawner* spawner) { _spawner = spawner; }
  void ClearSkills() { _equipped = 0; }
  // The rows are read and dropped.
  void EquipSkills(const std::vector<Data::EnemySkillInfo>* /*skillInfos*/) {}
  [[nodiscard]] int32_t equippedCount() const noexcept { return _equipped; }
  [[nodiscard]] ISpawner* spawner() const noexcept { return _spawner; }

  [[nodiscard]] bool TryUseSkill() override { return false; }
  [[nodiscard]] bool IsSkillStoped() override { return true; }
  void UseSkill() override {}
  void OnUpdate() override {}

 private:
  ISpawner* _spawner = nullptr;
  int32_t _equipped = 0;
};

}  // namespace Ostrelvane
