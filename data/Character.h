#pragma once
#include <optional>
#include <string>

#include "data/CharacterAbility.h"
#include "data/Skill.h"
#include "data/StatInfo.h"

namespace Ostrelvane::Data {

class Item;
class Dna;

// The player's stat source: the base stats of the character table combined with the ability
// sums. The battle scene hands this one object to the player character; the getters recompute
// on every call, so battle buffs show at once.
class Character final : public ICharacterStatInfo, public IPlayerStatInfo {
 public:
  // Multiplies the player's touch knockback (GetKnockbackForce); 0, so the player's own touch
  // never knocks back, whatever the abilities or the vehicle.
  static constexpr float KNOCKBACK_SCALE = 0.0f;

  class CharacterBaseInfo {
   public:
    float atk = 0;
    float hp = 0;
    float moveSpeed = 0;
  };

  // Keeps the references, takes the base stats from row 0 of CharacterStat (zeros, logged, when
  // the table has no row) and empties the sums.
  void Initialize(const Item& item, const Skill& skill, const Dna& dna);
  // The battle start's rebuild of the sums; then the armour's extra recovery.
  void UpdateAbility();
  // Takes the worn weapon's presentation, or with none worn the normal SKILL_WEAPON_ENERGY_BALL
  // weapon's, as this battle's own copy: what the battle changes in it (the start level's link)
  // lasts for this battle only. A worn weapon without a definition, a missing default weapon or
  // a missing presentation keep the previous one (the last two logged).
  void SetCurrentWeaponInfo(bool awake);

  [[nodiscard]] bool SelectAbleSkillOnStart() const noexcept;
  [[nodiscard]] bool RerollAbleSkill() const noexcept;
  [[nodiscard]] int32_t AllGetSkillCount() const noexcept;
  [[nodiscard]] bool DropEquipmentByKillEnemy() const noexcept;
  [[nodiscard]] bool DropGoldByKillEnemy() const noexcept;
  [[nodiscard]] bool DropMeetByKillEnemy() const noexcept;
  [[nodiscard]] bool DropScrollByKillEnemy() const noexcept;
  [[nodiscard]] bool Shackles() const noexcept;
  [[nodiscard]] bool ExplosionSoul() const noexcept;
  [[nodiscard]] bool ImmadiateKillEnemy() const noexcept;
  [[nodiscard]] bool ActiveCriticalBlood() const noexcept;

  // ICharacterStatInfo
  [[nodiscard]] AttackType GetAttackType() const override { return AttackType::Melee; }
  [[nodiscard]] float GetMeleeInterval(float defaultAttackSpeed) const override { return defaultAttackSpeed; }
  [[nodiscard]] float GetShootInterval(float defaultShootSpeed) const override { return defaultShootSpeed; }
  [[nodiscard]] float GetDamage(float skillDamageRate) const override;
  [[nodiscard]] float GetHp() const override;
  [[nodiscard]] float GetDef() const override;
  [[nodiscard]] float GetMoveSpeed() const override;
  [[nodiscard]] float GetAttackRange() const override;
  [[nodiscard]] float GetKnockbackForce() const override;
  [[nodiscard]] const std::string& GetAnimName() const override {
    static const std::string none;
    return none;
  }
  [[nodiscard]] bool GetAddTargetCount() const override { return false; }

  // IPlayerStatInfo
  [[nodiscard]] float MeatRecoveryHp() const override;
  [[nodiscard]] float PeriodicRecoveryHealth() const override;
  [[nodiscard]] float ReducedSkillCoolTime(float coolTime) const override;
  [[nodiscard]] float IncreaseLifeTime(float lifeTime) const override;
  [[nodiscard]] float GetSkillMoveSpeed(float defaultMoveSpeed) const override;
  [[nodiscard]] float GetMoreExpValue(float accpuiredValue) const override;
  [[nodiscard]] float GetMoreGoldValue(float accpuiredValue) const override;
  [[nodiscard]] float GetSkillSize(float size) const override;
  [[nodiscard]] float GetCriticalRate() const override;
  [[nodiscard]] float GetCriticalDamage() const override;

  [[nodiscard]] CharacterAbility& characterAbility() noexcept { return _characterAbility; }
  [[nodiscard]] const CharacterAbility& characterAbility() const noexcept { return _characterAbility; }
  [[nodiscard]] const std::optional<CharacterBaseInfo>& characterBaseInfo() const noexcept {
    return _characterBaseInfo;
  }
  // This battle's weapon presentation, or null before the first SetCurrentWeaponInfo.
  [[nodiscard]] Skill::SkillInfo* currentWeaponInfo() noexcept {
    return _currentWeaponInfo ? &*_currentWeaponInfo : nullptr;
  }
  [[nodiscard]] float armorExtraRecovery() const noexcept { return _armorExtraRecovery; }

 private:
  [[nodiscard]] float Value(AbilityType type) const noexcept {
    return _characterAbility.GetAbilityValue(type);
  }
  [[nodiscard]] bool Collected(SkillType type) const noexcept {
    return _characterAbility.GetEquipSkillInfo(type) != nullptr;
  }

  CharacterAbility _characterAbility;
  std::optional<CharacterBaseInfo> _characterBaseInfo;
  std::optional<Skill::SkillInfo> _currentWeaponInfo;
  const Item* _item = nullptr;
  const Skill* _skill = nullptr;
  const Dna* _dna = nullptr;
  float _armorExtraRecovery = 0;
};

}  // namespace Ostrelvane::Data
