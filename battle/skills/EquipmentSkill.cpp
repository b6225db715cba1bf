/*
 * Turns acquired equipment records into effect objects and gives those objects their link to the
 * player. The manager looks a skill type up in its map: a known type is told to update, a new one
 * is created, initialized, registered and then shown the current health. Ownership sits in one
 * list while the map holds plain pointers into it, because several types can share one object. The
 * base class runs routines and ability bonuses through the player and does nothing there when the
 * owner is not one.
 */
#include "battle/skills/EquipmentSkill.h"

#include <vector>

#include "battle/characters/Player.h"
#include "battle/skills/EquipmentSkillKinds.h"

namespace Ostrelvane {

// The cast leaves the player null for any other kind of character. The record is kept by pointer,
// so it must outlive the skill.
void EquipmentSkillBase::Initialize(Character& owner, const Data::Skill::EquipSkillInfo& info) {
  _player = dynamic_cast<Player*>(&owner);
  _skillInfo = &info;
}

// The routines run on the player, which can outlive this object, so they are stopped before the
// state they may use is gone.
EquipmentSkillBase::~EquipmentSkillBase() {
  for (Engine::RoutineHandle& handle : _routines) handle.Stop();
}

Engine::RoutineHandle EquipmentSkillBase::Start(Engine::Routine routine) {
  if (_player == nullptr) return {};
  // Finished handles are dropped at each start, so the list does not grow with every routine ever
  // run.
  std::erase_if(_routines, [](const Engine::RoutineHandle& h) { return !h.IsRunning(); });
  return _routines.emplace_back(_player->StartCoroutine(std::move(routine)));
}

void EquipmentSkillBase::Stop(Engine::RoutineHandle& handle) {
  if (_player != nullptr) _player->StopCoroutine(handle);
}

// One flag covers the whole object, so it can hold one bonus at a time, and the release must pass
// the same ability and amount. With 5, on adds 5, a second on is ignored, and off adds -5.
void EquipmentSkillBase::Hold(AbilityType ability, float amount, bool on) {
  if (_player == nullptr || on == _held) return;
  _held = on;
  _player->UpdateAbility(ability, on ? amount : -amount, false);
}

EquipmentSkillManager::~EquipmentSkillManager() = default;

void EquipmentSkillManager::AcquiredEquipmentSkill(const Data::Skill::EquipSkillInfo* skillInfo) {
  if (skillInfo == nullptr) return;
  if (auto it = _equipmentSkills.find(skillInfo->type); it != _equipmentSkills.end()) {
    it->second->UpdateInfo();
    return;
  }
  EquipmentSkillBase* skill = CreateSkill(skillInfo->type);
  if (skill == nullptr) return;
  skill->Initialize(_owner, *skillInfo);
  _equipmentSkills.emplace(skillInfo->type, skill);
  // The health-share kinds start from the health as it stands.
  skill->OnHealthChanged();
}

EquipmentSkill* EquipmentSkillManager::GetSkill(SkillType type) const {
  auto it = _equipmentSkills.find(type);
  return it != _equipmentSkills.end() ? it->second : nullptr;
}

// Defined here because the conversion to the base pointer needs the full class, which the header
// only declares. Null until a morale type is acquired.
EquipmentSkill* EquipmentSkillManager::moralSkill() const {
  return _moralSkill;
}

std::vector<EquipmentSkill*> EquipmentSkillManager::distinctSkills() const {
  std::vector<EquipmentSkill*> all;
  all.reserve(_owned.size());
  // Walking the owners rather than the map lists a shared object once.
  for (const auto& skill : _owned) all.push_back(skill.get());
  return all;
}

EquipmentSkillBase* EquipmentSkillManager::CreateSkill(SkillType type) {
  using T = SkillType;
  auto make = [this]<typename K>() -> K* {
    auto* raw = new K();
    _owned.emplace_back(raw);
    return raw;
  };
  switch (type) {
    case T::MORALE_HEAL_OVERTIME:
    case T::MORALE_ATK_UP:
    case T::MORALE_SHOCKWAVE:
    case T::MORALE_RULER:
    case T::MORALE_MOVESPD_UP:
    case T::MORALE_COOLDOWN_REDUCE:
      // Morale types share one object: acquiring MORALE_ATK_UP and then MORALE_RULER gives two map
      // entries but one owned skill, initialized once for each type.
      if (_moralSkill == nullptr) _moralSkill = make.operator()<MoraleSkill>();
      return _moralSkill;
    case T::ARMOR_REVIVAL:
      return make.operator()<ArmorRevivalSkill>();
    case T::ARMOR_BULLETPROOF:
      return make.operator()<ArmorBulletProofSkill>();
    case T::PULSE_ONHIT:
    case T::PULSE_REAMAIN_AROUND:
    case T::PULSE_DAMAGED_RECOVERY_HP:
    case T::PULSE_ON_ENEMY_KILL:
    case T::PULSE_ON_MOVING_REMAIN:
    case T::PULSE_SKILL_ON_MOVING_UPGRADE:
      return make.operator()<PulseSkill>();
    case T::ENEMY_KILL_RECOVERY_HP:
    case T::ENEMY_KILL_COOLDOWN_REDUCE:
    case T::ENEMY_KILL_ADD_SHIELD:
    case T::ENEMY_IMMEDIATE_SKILL:
    case T::ENEMY_KILL_ADD_ATK_UP:
    case T::ENEMY_KILL_ADD_HARD_SCHEDULE:
      return make.operator()<EnemyKillTriggerSkill>();
    case T::FIRST_PASSIVE_EFFECT_UP:
    case T::LAST_PASSIVE_EFFECT_UP:
    case T::PASSIVE_EFFECT_UP:
      return make.operator()<EquipPassiveUpSkill>();
    case T::AMULET_SLOW:
      return make.operator()<EquipMagneticSkill>();
    case T::EXCEED_HP_MOVESPD_BUFF:
    case T::LESS_HP_DAMAGE_REDUCE_BUFF:
      return make.operator()<EquipHpValueTriggerSkill>();
    case T::GLOVE_ADD_CRITICAL:
      return make.operator()<EquipGloveCriticalSkill>();
    case T::DAMAGE_REDUCE_AFTER_DAMAGED:
    case T::ATK_UP_AFTER_KILL_ENEMY:
      return make.operator()<EquipCombatSurgeSkill>();
    case T::BOOTS_MOVESPD_UP:
    case T::RECOVERY_HP_ON_MOVING:
      return make.operator()<EquipMoveRecoveryHpSkill>();
    case T::INVINCIBILITY:
      return make.operator()<EquipInvincibilitySkill>();
    case T::OVER_HP_ATTACK_UP_BUFF:
      return make.operator()<EquipOverHpAttackUpSkill>();
    case T::FIRE_FLOOR_ON_MOVING:
    case T::FIRE_FLOOR_UP_AND_ADD_SLOW:
      if (_fireWalkSkill == nullptr) _fireWalkSkill = make.operator()<EquipFireWalkSkill>();
      return _fireWalkSkill;
    default:
      // The caller registers nothing on null, so an unsupported type leaves no entry.
      return nullptr;
  }
}

}  // namespace Ostrelvane
