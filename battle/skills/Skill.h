#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "base/ResourceManager.h"
#include "battle/characters/BattleInterfaces.h"
#include "data/Skill.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MathTypes.h"
#include "tables/BattleEnums.h"

namespace Physics {
class Collider2D;
}

namespace Ostrelvane {

class AttackInfo;
class Character;
class IPlayerStatInfo;
class Indicator;
class ObjectPooler;
class Player;

// A target kept across frames: the face with a handle on its object, so that a target destroyed
// meanwhile reads as none.
class SkillTarget {
 public:
  SkillTarget() = default;
  explicit SkillTarget(ITargetObject* target);
  [[nodiscard]] ITargetObject* Get() const;
  void Clear() { *this = {}; }

 private:
  ITargetObject* _target = nullptr;
  Engine::Ref<Engine::GameObject> _object;
};

// The base of every skill in battle, a plain object that a skill holder makes, keeps and calls
// (never a component): the cooldown, the design row, the owner and target, the target layers,
// the parameters subclasses derive from the row and an optional warning marker. It serves its
// subclasses and the objects they spawn with the cooldown test, the nearest-target search and the
// skill damage routine. The owner outlives its skills (its holder owns them); the row is shared,
// never copied or freed here.
class Skill {
 public:
  Skill() = default;
  virtual ~Skill();
  Skill(const Skill&) = delete;  // a skill is its holder's alone
  Skill& operator=(const Skill&) = delete;

  // The enable and disable hooks; nothing in the base.
  virtual void OnEnableSkill() {}
  virtual void OnDisableSkill() {}
  // Places and shows the marker for the target (its collider centre when `colliderPosition` and
  // it is a character); nothing without a marker.
  virtual void SetIndicator(ITargetObject* target, bool colliderPosition);
  // Advances the marker's timer: hides it once the marker time is up.
  virtual void UpdateIndicator();
  virtual void OnUpdateIndicator() {}
  virtual void OnStopIndicator();
  [[nodiscard]] virtual bool TryUseSkill() { return false; }
  virtual void UseSkill(ITargetObject* target);
  virtual bool OnUpdate();
  virtual void Reset() { active = false; }
  // Ready once the cooldown has run, a second early under this base rule.
  [[nodiscard]] virtual bool IsExpiredCoolTime();
  virtual void SetStartCoolTime(float startCoolTime) { this->startCoolTime = startCoolTime; }
  virtual void Stop() { active = false; }

  // Makes the marker of `_indicatorType` once, hidden.
  void InitIndicator();
  [[nodiscard]] bool IsShowIndicator() const noexcept { return _indicatorType != SkillIndicatorType::None; }
  // The line marker's callback: the direction and point it settled on.
  void SetTargetPosition(Engine::Vector3 direction, Engine::Vector3 position);
  // Entry `index` of the owner's nearest on-screen targets within the row's range, at most one
  // being asked for: only index 0 can answer, and null when there is none.
  [[nodiscard]] ITargetObject* FindTarget(int32_t index) const;
  // The skill damage routine on each collider in turn.
  void OnDamage(std::span<Physics::Collider2D* const> colliders, float damageMultiply,
                const std::string& primaryHitEffectName, const std::string& secondaryHitEffectName);
  // Debuffs, damage, critical and push on the collider's fighter (damageMultiply 0: the row's);
  // a prop without health is hit instead. True when a fighter with health was damaged.
  bool OnDamage(Physics::Collider2D* collider, float damageMultiply, const std::string& primaryHitEffectName,
                const std::string& secondaryHitEffectName);
  bool OnDamage(Engine::GameObject& target, float damageMultiply, const std::string& primaryHitEffectName);
  // The skill damage routine once on each collider of the target layers within the circle (at
  // most 64, the nearest not preferred); nothing when none lies there.
  void DamageInCircle(Engine::Vector3 center, float radius, float damageMultiply,
                      const std::string& primaryHitEffectName = "");
  // A uniform point of the disc of that radius around the centre, z 0.
  [[nodiscard]] static Engine::Vector3 GetRandomPosition(Engine::Vector3 center, float radius);

  [[nodiscard]] Character* owner() const;
  [[nodiscard]] ITargetObject* target() const { return _target.Get(); }
  [[nodiscard]] uint32_t targetLayer() const noexcept { return _targetLayer; }
  [[nodiscard]] float attackRange() const noexcept { return _attackRange; }
  [[nodiscard]] float moveSpeed() const noexcept { return _moveSpeed; }
  [[nodiscard]] float size() const noexcept { return _size; }
  [[nodiscard]] Engine::Vector3 targetDirection() const noexcept { return _targetDirection; }
  [[nodiscard]] Engine::Vector3 targetPosition() const noexcept { return _targetPosition; }
  [[nodiscard]] Indicator* indicator() const;

  bool active = false;
  float coolTime = 0;
  float lifeTime = 0;
  float startCoolTime = 0;  // on the battle clock; 0 means never used, which is ready
  const Data::Skill::BaseSkillInfo* skillInfo = nullptr;

 protected:
  using PlayerBonus = float (IPlayerStatInfo::*)(float) const;

  void SetOwner(Character* owner);
  // What the player's modifier adds to a row's value; nothing for another owner.
  [[nodiscard]] static float Bonus(const Player* player, PlayerBonus bonus, float value);
  // The player's skills hit and search these: enemies, bosses, props, enemy effects, air enemies.
  [[nodiscard]] static uint32_t PlayerSkillLayers();
  // The row's range grown by the owner's attack-range stat (percent); nothing without a row.
  void SetAttackRangeFrom(const Data::Skill::BaseSkillInfo* row);
  // The row's size grown by the player's skill-size bonus, which already scales with the size.
  void SetSizeFrom(const Player* player, const Data::Skill::BaseSkillInfo* row);
  // A record of index 0 over the owner's stats, with a projectile part and a skill part.
  [[nodiscard]] std::shared_ptr<AttackInfo> NewAttackInfo() const;
  // Sets a kept record back to what NewAttackInfo makes, in its own buffers; false (and nothing
  // changed) when another holder shares it or a part is missing.
  bool RenewAttackInfo(const std::shared_ptr<AttackInfo>& info) const;
  // A pool of the template under "{name}_Pooler"; `change` forgets the current one first
  // (it is not destroyed: its objects may still be out).
  static void CreatePooler(const std::string& pathName, bool change, Engine::Ref<ObjectPooler>& pooler,
                           int32_t poolSize = 5);

  void ApplyKnockback(Engine::GameObject& target, Engine::Vector3 direction, float knockbackForce);

  SkillTarget _target;
  uint32_t _targetLayer = 0;
  Character* _owner = nullptr;  // read through owner(), which checks _ownerObject
  Engine::Ref<Engine::GameObject> _ownerObject;
  float _attackRange = 0;
  float _moveSpeed = 0;
  int32_t _attackAngle = 0;
  int32_t _objectCount = 0;
  float _objectSpawnInterval = 0;
  float _size = 0;
  Engine::Ref<Indicator> _indicator;
  std::optional<Core::Timer> _indicatorTimer;
  SkillIndicatorType _indicatorType = SkillIndicatorType::None;
  float _indicatorTime = 0;
  Engine::Vector2 _indicatorSize{};
  Engine::Vector2 _indicatorOffset{};  // only x: how far from the owner line and sector markers start
  Engine::Vector3 _targetDirection{};
  Engine::Vector3 _targetPosition{};
};

}  // namespace Ostrelvane
