#pragma once
#include <map>
#include <memory>
#include <vector>

#include "battle/characters/CombatFaces.h"
#include "data/Skill.h"
#include "platform/engine/Routine.h"
#include "tables/AbilityType.h"
#include "tables/SkillType.h"

namespace Ostrelvane {

class Character;
class Player;
class MoraleSkill;
class EquipFireWalkSkill;

// The base of the equipment effect kinds: the owner and the record the kind reads its values from.
class EquipmentSkillBase : public EquipmentSkill {
 public:
  EquipmentSkillBase() = default;
  ~EquipmentSkillBase() override;
  EquipmentSkillBase(const EquipmentSkillBase&) = delete;
  EquipmentSkillBase& operator=(const EquipmentSkillBase&) = delete;
  virtual void Initialize(Character& owner, const Data::Skill::EquipSkillInfo& info);
  virtual void UpdateInfo() {}
  void Activate() override {}
  void Deactivate() override {}

  [[nodiscard]] const Data::Skill::EquipSkillInfo* skillInfo() const noexcept { return _skillInfo; }

 protected:
  // Runs on the player, so it ends with the player.
  Engine::RoutineHandle Start(Engine::Routine routine);
  void Stop(Engine::RoutineHandle& handle);
  // Keeps `amount` added to the ability while `on` holds, beside what other sources add.
  void Hold(AbilityType ability, float amount, bool on);

  Player* _player = nullptr;
  const Data::Skill::EquipSkillInfo* _skillInfo = nullptr;

 private:
  bool _held = false;
  // Every routine this kind started: they end with it.
  std::vector<Engine::RoutineHandle> _routines;
};

class EquipmentSkillManager : public IEquipmentSkillManager {
 public:
  explicit EquipmentSkillManager(Character& owner) : _owner(owner) {}
  ~EquipmentSkillManager() override;

  void AcquiredEquipmentSkill(const Data::Skill::EquipSkillInfo* skillInfo) override;
  [[nodiscard]] EquipmentSkill* GetSkill(SkillType type) const override;
  [[nodiscard]] EquipmentSkill* moralSkill() const override;
  [[nodiscard]] std::vector<EquipmentSkill*> distinctSkills() const override;
  [[nodiscard]] const std::map<SkillType, EquipmentSkillBase*>& equipmentSkills() const noexcept {
    return _equipmentSkills;
  }
  [[nodiscard]] EquipFireWalkSkill* fireWalkSkill() const noexcept { return _fireWalkSkill; }

 private:
  EquipmentSkillBase* CreateSkill(SkillType type);

  Character& _owner;
  std::vector<std::unique_ptr<EquipmentSkillBase>> _owned;
  std::map<SkillType, EquipmentSkillBase*> _equipmentSkills;
  MoraleSkill* _moralSkill = nullptr;
  EquipFireWalkSkill* _fireWalkSkill = nullptr;
};

}  // namespace Ostrelvane
