#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/characters/AIBrain.h"
#include "battle/characters/CharacterAbility.h"
#include "battle/characters/CombatFaces.h"
#include "battle/skills/AISkill.h"
#include "data/Enemy.h"

namespace Ostrelvane {

class ISpawner;

// The enemy's skill holder: one skill per record of a kind with a class, in record order. When
// the brain asks, it offers a ready skill at random among those whose target is in range, and
// after a start offers none for that skill's next-use delay.
class AICharacterSkill : public CharacterAbility, public IBaseCharacterSkill, public IEnemySkillHolder {
 public:
  AICharacterSkill();
  ~AICharacterSkill() override;

  void Initialize() override;
  void ResetAbility() override;
  void UpdateAnimator() override;

  // IEnemySkillHolder
  void SetSpawner(ISpawner* spawner) override { _spawner = spawner; }
  void ResetSkills() override { ResetAbility(); }
  void ClearSkills() override;
  // A use still running stops; the skills are renewed and kept for the world's next equips (a
  // revive, which holds its spawner, is let go); equipping takes a kept one of the record's type
  // before making one. Records of kinds without a class are skipped.
  void EquipSkills(const std::vector<Data::EnemySkillInfo>* skillInfos) override;
  [[nodiscard]] bool hasReviveSkill() const noexcept override { return _hasReviveSkill; }
  void UseReviveSkill() override;

  // Adds a skill made elsewhere (the kinds without a factory entry), initialised on the record.
  AISkill& AddSkill(std::unique_ptr<AISkill> skill, const Data::EnemySkillInfo& record);

  // IBaseCharacterSkill
  [[nodiscard]] bool TryUseSkill() override;
  [[nodiscard]] bool IsSkillStoped() override;
  void UseSkill() override;
  void OnUpdate() override;

  [[nodiscard]] ISpawner* spawner() const noexcept { return _spawner; }
  [[nodiscard]] const std::vector<std::unique_ptr<AISkill>>& skills() const noexcept { return _skills; }
  [[nodiscard]] AISkill* currentSkill() const noexcept { return _currentSkill; }
  [[nodiscard]] AISkill* pendingSkill() const noexcept { return _pendingSkill; }

  // The kind of that type, or null for a type without a class.
  [[nodiscard]] static std::unique_ptr<AISkill> CreateSkill(AISkillType type, ISpawner* spawner);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

 private:
  [[nodiscard]] AISkill* GetSkill(AISkillType type) const;
  [[nodiscard]] Character* Owner();

  SkillTarget _pendingTarget;
  AISkill* _pendingSkill = nullptr;
  AISkill* _currentSkill = nullptr;
  ISpawner* _spawner = nullptr;
  bool _hasReviveSkill = false;
  static constexpr size_t SKILL_ROOM = 4;
  std::vector<std::unique_ptr<AISkill>> _skills;
  std::vector<AISkill*> _randomSkills;
  float _startNextDelay = 0;
  float _nextDelay = 0;
};

}  // namespace Ostrelvane
