#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/Ability.h"
#include "data/Debuff.h"
#include "platform/engine/MathTypes.h"
#include "tables/BattleEnums.h"
#include "tables/SkillType.h"

namespace Ostrelvane::Data {

// The skill definitions of the player's side, built once from the five skill tables: one record
// per level of each active and passive skill, the special skill, the equipment skills and the
// presentation of each weapon skill. Lookups hand out the shared records read-only; a battle that
// changes a record (the drone's life time, the weapon presentation's start level) changes its own
// copy, so no later battle sees what an earlier one did.
class Skill {
 public:
  // The parameters that active, special and enemy skills share. Members a table does not fill
  // keep their zero values.
  class BaseSkillInfo {
   public:
    // The warning marker drawn before a skill lands (enemy skills only).
    class IndicatorInfo {
     public:
      SkillIndicatorType type = SkillIndicatorType::None;
      float duration = 0;
      Engine::Vector2 size{};
    };

    void SetLifeTime(float lifeTime) noexcept { this->lifeTime = lifeTime; }

    int32_t idx = 0;
    int32_t nextIdx = 0;
    SkillType type = SkillType::NONE;
    int32_t level = 0;
    std::string icon;
    std::string name;         // text id
    std::string description;  // text id
    SkillMoveType moveType = SkillMoveType::Fixed;
    bool through = false;
    float damageMultiply = 0;
    float range = 0;
    float damageInterval = 0;
    float subRange = 0;
    float size = 0;
    int32_t parentCount = 0;
    int32_t attackCount = 0;
    int32_t attackPerCount = 0;
    float moveSpeed = 0;
    float rotateSpeed = 0;
    int32_t attackAngle = 0;
    int32_t knockbackAtkCount = 0;
    float attackInterval = 0;
    float attackPerInterval = 0;
    float lifeTime = 0;
    int32_t destroyAttackCount = 0;
    float coolTime = 0;
    float knockbackForce = 0;
    float holdTime = 0;
    // None without a debuff group; a group whose ids name no debuff gives an empty list.
    std::optional<std::vector<const Debuff::DebuffInfo*>> debuffInfos;
    std::string objectName;
    std::string subEffectName;
    std::optional<std::string> hitEffect;      // a pooled effect's name
    std::optional<std::string> hitTextEffect;  // the HitTextEffectType's name
    int32_t soundIndex = 0;

    // The names, empty when unset, without a copy: read at every use of the skill.
    [[nodiscard]] const std::string& HitEffect() const noexcept { return hitEffect ? *hitEffect : EMPTY; }
    [[nodiscard]] const std::string& HitTextEffect() const noexcept {
      return hitTextEffect ? *hitTextEffect : EMPTY;
    }

   private:
    static inline const std::string EMPTY;
  };

  // One level of an active skill or weapon attack (a SkillActive row).
  class ActiveSkillInfo : public BaseSkillInfo {
   public:
    void SetDebuffInfos(std::optional<std::vector<const Debuff::DebuffInfo*>> infos) {
      debuffInfos = std::move(infos);
    }

    bool useOverlap = false;
    float minimumCoolTime = 0;
    int32_t unlockChapter = 0;
  };

  // The special skill fired by hand (a SkillSpecial row). Its own `type` hides the base's, which
  // stays NONE.
  class SpecialSkillInfo : public BaseSkillInfo {
   public:
    SpecialSkillType type = SpecialSkillType::SKILL_SPECIAL_ENERGY_METEOR;
  };

  // One level of a passive skill (a SkillPassive row).
  class PassiveSkillInfo {
   public:
    int32_t idx = 0;
    int32_t nextIdx = 0;  // the designers' chain; lookups go by type and level
    SkillType type = SkillType::NONE;
    int32_t level = 0;
    std::string icon;
    std::string name;
    std::string description;
    const Ability::AbilityInfo* ability = nullptr;  // null when ab_idx names no ability
    std::vector<SkillType> combineSkills;           // the active skills it awakens
  };

  // One equipment or option effect (a SkillEquip row); the values mean what the type says.
  class EquipSkillInfo {
   public:
    int32_t idx = 0;
    std::string name;
    SkillType type = SkillType::NONE;
    float skillValue01 = 0;
    float skillValue02 = 0;
    float skillValue03 = 0;
    float skillValue04 = 0;
    float skillValue05 = 0;
    float skillValue06 = 0;
  };

  // How one weapon skill looks and aims, normal or awakened (a SkillInfo row), linked to the
  // active record it fires: level 1, or SKILL_MAX_LEVEL + 1 for the awakened form.
  class SkillInfo {
   public:
    void SetSkillInfo(const ActiveSkillInfo* info) noexcept { skillInfo = info; }

    SkillType skillType = SkillType::NONE;
    SkillAttackType attackType = SkillAttackType::None;
    bool awake = false;
    std::string prefab;
    std::string weaponSprite;
    std::string awakeWeaponSprite;
    AimType aimType = AimType::Auto;
    std::string hudName;
    float hudLifetime = 0;
    bool focusAttack = false;
    float hitSpacing = 0;
    bool waitEndAttack = false;
    std::string specialProjectile;
    std::string indicator;
    const ActiveSkillInfo* skillInfo = nullptr;  // null when that level has no row
  };

  // Builds every list from its table, in table order; the presentations link their active
  // records at SKILL_MAX_LEVEL as the constants hold it now. Called once, after the constants.
  void Initialize(const Ability& ability, const Debuff& debuff);

  // First matches in table order; null when nothing matches (no lower level is substituted).
  [[nodiscard]] const ActiveSkillInfo* GetActiveSkillInfo(SkillType type, int32_t level) const noexcept;
  [[nodiscard]] const PassiveSkillInfo* GetPassiveSkillInfo(SkillType type, int32_t level) const noexcept;
  [[nodiscard]] const SpecialSkillInfo* GetSpecialSKillInfo(SpecialSkillType type) const noexcept;
  [[nodiscard]] const EquipSkillInfo* GetEquipSkillInfo(int32_t idx) const noexcept;
  [[nodiscard]] const SkillInfo* GetSkillInfo(SkillType type, bool awake) const noexcept;
  // The first passive, of any level, that combines with the type.
  [[nodiscard]] const PassiveSkillInfo* GetPassiveSkillInfoByCombo(SkillType type) const noexcept;
  // The first level-1 active record that the chapter unlocks.
  [[nodiscard]] const ActiveSkillInfo* GetActiveSkillInfoByUnlockChapter(int32_t chapter) const noexcept;

  [[nodiscard]] const std::vector<ActiveSkillInfo>& activeSkillInfos() const noexcept {
    return _activeSkillInfos;
  }
  [[nodiscard]] const std::vector<PassiveSkillInfo>& passiveSkillInfos() const noexcept {
    return _passiveSkillInfo;
  }
  [[nodiscard]] const std::vector<SpecialSkillInfo>& specialSkillInfos() const noexcept {
    return _specialSkillInfo;
  }

 private:
  std::vector<ActiveSkillInfo> _activeSkillInfos;
  std::vector<PassiveSkillInfo> _passiveSkillInfo;
  std::vector<SpecialSkillInfo> _specialSkillInfo;
  std::vector<EquipSkillInfo> _equipSkillInfos;
  std::vector<SkillInfo> _skillInfos;
};

}  // namespace Ostrelvane::Data
