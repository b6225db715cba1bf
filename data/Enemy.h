#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/FixedList.h"
#include "data/Skill.h"
#include "data/StatInfo.h"
#include "platform/engine/MathTypes.h"
#include "tables/BattleEnums.h"
#include "tables/StageEnums.h"

namespace Ostrelvane::Data {

struct EnemyBuilder;

// One shot setting of the EnemyProjectile table, as an enemy or an enemy skill owns it.
class EnemyProjectileInfo {
 public:
  int32_t idx = 0;
  SkillAttackType shootType = SkillAttackType::None;
  std::string objectName;
  std::string animName;
  int32_t attackPercount = 0;
  float attackPerInterval = 0;
  float distanceLimit = 0;
  float size = 0;
  float collisionRadius = 0;
  bool destroyDefender = false;
  bool useScaleEffect = false;
  float debuffAttackInterval = 0;
  float damageBasicPercentage = 0;
  int32_t summonGroup = 0;
  std::string hitEffect;
};

// One AI skill of one enemy, on the common skill record; its sub-skill is built to the chain's
// end, and a chain that comes back to a row already on it is cut there (logged once).
class EnemySkillInfo : public Skill::BaseSkillInfo {
 public:
  AISkillType skillType = AISkillType::SKILL_SUMMON;
  SkillAttackType shootType = SkillAttackType::None;
  bool useIgnoreRange = false;
  float rotationSpeed = 0;
  float nextSkillDelay = 0;
  std::optional<IndicatorInfo> effectInfo;
  int32_t summon = 0;
  std::unique_ptr<EnemySkillInfo> subSkillInfo;
  std::optional<EnemyProjectileInfo> projectile;
  // The melee kind's hit box and lunge, the spin kind's capsule height.
  Engine::Vector2 boxColliderOffset{};
  Engine::Vector2 boxColliderSize{};
  float moveDistance = 0;
  float capsuleCollisionSizeY = 0;
};

// The stat source of a spawned enemy that also carries its AI skills.
class ICharacterSkillStatInfo : public ICharacterStatInfo {
 public:
  [[nodiscard]] virtual EnemyGrade grade() const = 0;
  // Null or empty when the enemy has no skills; the AI skill holder ignores both.
  [[nodiscard]] virtual const std::vector<EnemySkillInfo>* skillInfos() const = 0;
};

// The enemy definitions of the stage, challenge and gold-mine modes. A battle selects its mode's
// list when it sets up its level; the waves, the spawner and the drop code then look enemies up
// by id. Every record owns its own death effect, projectile, skills and drop slots.
class Enemy {
 public:
  // One drop slot: a battle reward group (0 for none) and a chance in percent.
  class RewardInfo {
   public:
    int32_t group = 0;
    int32_t rate = 0;
  };
  static constexpr size_t DROP_SLOTS = 5;
  using DropGroups = Util::FixedList<int32_t, DROP_SLOTS>;

  class DeathEffectInfo {
   public:
    int32_t idx = 0;
    EnemyDeathEffect effectType = EnemyDeathEffect::None;
    float moveSpeed = 0;
    float range = 0;
    float lifeTime = 0;
    float damage = 0;
    float attackInterval = 0;
    std::string objectName;
  };

  using EnemyProjectile = EnemyProjectileInfo;

  class EnemyInfo final : public ICharacterSkillStatInfo, public ICharacterWeaponInfo {
   public:
    // The groups of the slots that drop this time, in slot order: each slot with a group drops
    // with exactly its rate in percent.
    [[nodiscard]] DropGroups RollDropGroups() const;

    [[nodiscard]] EnemyGrade grade() const override { return _grade; }
    [[nodiscard]] const std::vector<EnemySkillInfo>* skillInfos() const override {
      return _skillInfos ? &*_skillInfos : nullptr;
    }
    [[nodiscard]] AttackType GetAttackType() const override { return attackType; }
    [[nodiscard]] float GetMeleeInterval(float) const override { return meleeInterval; }
    // The projectile's interval; without a projectile the argument, with one log line.
    [[nodiscard]] float GetShootInterval(float defaultShootSpeed) const override;
    [[nodiscard]] float GetDamage(float) const override { return atk; }
    [[nodiscard]] float GetHp() const override { return hp; }
    [[nodiscard]] float GetDef() const override { return 0; }
    [[nodiscard]] float GetMoveSpeed() const override { return moveSpeed; }
    [[nodiscard]] float GetAttackRange() const override { return range; }
    [[nodiscard]] float GetKnockbackForce() const override { return 2.0f; }
    [[nodiscard]] const std::string& GetAnimName() const override { return animName; }
    [[nodiscard]] bool GetAddTargetCount() const override { return addTarget; }
    // The projectile's values; without a projectile empty texts and zeros, with one log line.
    [[nodiscard]] std::string GetProjectileName() const override;
    [[nodiscard]] std::string GetProjectileAnimName() const override;
    [[nodiscard]] int32_t GetProjectileAttackPerCount() const override;
    [[nodiscard]] float GetProjectileAttackPerInterval() const override;
    [[nodiscard]] float GetProjectileLimitDistance() const override;
    [[nodiscard]] float GetProjectileSize() const override;
    [[nodiscard]] float GetProjectileCollisionRadius() const override;
    [[nodiscard]] std::string GetHitEffect() const override { return {}; }

    int32_t idx = 0;
    std::string animName;
    float contactBound = 0;
    bool addTarget = false;
    AttackType attackType = AttackType::Melee;
    bool ignoreKnockback = false;
    MoveType moveType = MoveType::Controll;
    float moveSpeed = 0;
    float changeMoveSpeed = 0;
    float changeMoveSpeedInterval = 0;
    float atk = 0;
    float hp = 0;
    float size = 0;
    float lifetime = 0;
    float destroyDelay = 0;
    float meleeInterval = 0;
    float range = 0;
    std::optional<DeathEffectInfo> deathEffect;
    std::optional<EnemyProjectile> projectile;
    std::array<RewardInfo, DROP_SLOTS> rewardInfos{};

   private:
    friend struct EnemyBuilder;
    EnemyGrade _grade = EnemyGrade::Normal;
    std::optional<std::vector<EnemySkillInfo>> _skillInfos;
    [[nodiscard]] const EnemyProjectile* Projectile() const;
    mutable bool _reportedNoProjectile = false;
  };

  // Builds the three modes' lists from their tables. Called once.
  void Initialize();
  // Selects the mode's list; a mode without enemies keeps the previous selection.
  void SetCurrentEnemies(GameModeType gameMode);
  // The first enemy of the selected list with that id; null before any selection.
  [[nodiscard]] const EnemyInfo* GetEnemyInfo(int32_t idx) const noexcept;
  // A mode's list, or null.
  [[nodiscard]] const std::vector<EnemyInfo>* GetEnemies(GameModeType gameMode) const noexcept;

 private:
  std::map<GameModeType, std::vector<EnemyInfo>> _enemiesBranch;
  const std::vector<EnemyInfo>* _currentEnemies = nullptr;
};

}  // namespace Ostrelvane::Data
