#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/DebuffType.h"
#include "data/StatInfo.h"
#include "platform/engine/MathTypes.h"
#include "tables/BattleEnums.h"
#include "tables/SkillType.h"

namespace Ostrelvane {

// The parameter record of one attack: weapons, skills, turrets and enemy skills each keep one and
// hand it to an attack pattern. Shared by reference between a weapon, its inventory and what it
// fires, so a change is seen by every holder.
class AttackInfo {
 public:
  struct ProjectileInfo {
    std::string path;
    std::string anim;
    std::string subEffectPath;
    float subEffectRange = 0;
    float speed = 0;
    float damageInterval = 0;
    float lifeTime = 0;
    float limitDistance = 0;
    int32_t destroyAttackCount = 0;
    SkillIndicatorType indicatorType = SkillIndicatorType::None;
    float indicatorDuration = 0;
    Engine::Vector2 indicatorSize;
    std::string sprite;
    float scale = 1;
    bool useScaleEffect = false;
    float collisionRadius = 0;
    bool destroyDefender = false;
    std::function<void(Engine::Vector3)> deactivateCallback;

    // Everything but the collision radius and the defender flag.
    void Copy(const ProjectileInfo& info);
  };

  struct DebuffInfo {
    DebuffType type = DebuffType::None;
    float debuffTime = 0;
    float effectInterval = 0;
    float effectValue = 0;
    float effectChance = 0;
    bool percentage = false;

    DebuffInfo() = default;
    DebuffInfo(DebuffType type_, float effectValue_, float debuffTime_, float effectInterval_,
               float effectChance_, bool percentage_)
        : type(type_),
          debuffTime(debuffTime_),
          effectInterval(effectInterval_),
          effectValue(effectValue_),
          effectChance(effectChance_),
          percentage(percentage_) {}
    void Copy(const DebuffInfo& info) { *this = info; }
  };

  struct SkillInfo {
    int32_t level = 0;
    SkillType type = SkillType::NONE;
    SkillAttackType attackType = SkillAttackType::None;
    float damageRate = 0;
    int32_t soundIndex = 0;

    SkillInfo() = default;
    explicit SkillInfo(SkillType type_) : type(type_) {}
    void Copy(const SkillInfo& info) { *this = info; }
  };

  AttackInfo() = default;
  AttackInfo(int32_t idx_, const ICharacterStatInfo* statInfo) : idx(idx_), _statInfo(statInfo) {}

  // The owner's shoot interval for the cool time; the cool time itself without a stat source.
  [[nodiscard]] float GetAttackDelay() const;
  // Every value but the knockback and destroy counts, the stat source and the nested record; the
  // parts are copied into this record's own parts, and only where the source has them.
  void Copy(const AttackInfo& info);

  int32_t idx = 0;
  float coolTime = 0;
  float attackRange = 0;
  std::string primaryHitEffectName;
  std::string secondaryHitEffectName;
  float knockbackForce = 0;
  int32_t knockbackAttackCount = 1;
  int32_t attackCount = 0;
  int32_t attackPerCount = 0;
  float attackInterval = 0;
  float attackPerInterval = 0;
  int32_t destroyAttackCount = 0;
  float rotationSpeed = 0;
  float attackAngle = 0;
  std::string hudName;
  float hudlifetime = 0;
  bool focusAttack = false;
  float targetingDistance = 0;
  bool waitEndAttack = false;
  std::string indicator;
  std::unique_ptr<ProjectileInfo> projectileInfo;
  std::unique_ptr<DebuffInfo> debuffInfo;
  std::unique_ptr<SkillInfo> skillIInfo;
  std::function<void()> attackCallback;
  const ICharacterStatInfo* _statInfo = nullptr;
  std::shared_ptr<AttackInfo> attackInfo;
};

}  // namespace Ostrelvane
