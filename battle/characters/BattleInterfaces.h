#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/Enemy.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MathTypes.h"
#include "tables/BattleEffectType.h"
#include "tables/BattleEnums.h"
#include "tables/RewardType.h"
#include "tables/StageEnums.h"

// The faces through which fighters, skills and level objects reach each other and the battle
// services. They are declared here, at the bottom of the battle libraries, and implemented
// above (skills, flow, the level).
namespace Ostrelvane {

class Character;
class DropItem;

enum class TargetType : int32_t { Character = 0, DestructibleObject = 1 };

// What a pool lends: its kind picks the holder the instance is filed under.
enum class PoolObjectType : int32_t {
  Effect = 0,
  FloatingText = 1,
  DropItem = 2,
  Projectile = 3,
  Character = 4,
  DestructibleObject = 5,
  Object = 6
};

// A damage number: the pooled text that Health places at its damage point.
class IFloatingText {
 public:
  virtual ~IFloatingText() = default;
  [[nodiscard]] virtual Engine::GameObject& TextObject() = 0;
  virtual void ResetOffset() = 0;
  virtual void SetText(const std::string& text) = 0;
  // How many times it was shown: tells one showing from the next.
  [[nodiscard]] virtual uint32_t ShownCount() const noexcept = 0;
};

// A world gauge over a character (the battle UI's sprite bar), as its controller drives it.
class IGuageBar {
 public:
  virtual ~IGuageBar() = default;
  virtual void Initialize(float value, bool showMaxValue) = 0;
  // fill: true for a gain, false for a loss.
  virtual void UpdateBar(float value, bool fill) = 0;
  virtual void SetValue(float value) = 0;
  virtual void SetMaxValue(float value) = 0;
  virtual void SetEffectDelay(float delay) = 0;
  virtual void Show(bool show) = 0;
};

// The player's speech bubble (the battle UI's world text in a sized bubble).
class ISpeechBubble {
 public:
  virtual ~ISpeechBubble() = default;
  virtual void SetText(const std::string& value) = 0;
};

// The hit flicker of a fighter's sprite.
class IFlicker {
 public:
  virtual ~IFlicker() = default;
  virtual void ShowFlicker(float duration, float speed) = 0;
};

// A jump platform as the movement ability sees it.
class IJumpPlatform {
 public:
  virtual ~IJumpPlatform() = default;
  [[nodiscard]] virtual bool CheckJumpAble(Engine::Vector3 position, bool isPlayer) const = 0;
  [[nodiscard]] virtual float jumpHeight() const = 0;
  [[nodiscard]] virtual float jumpRange() const = 0;
  [[nodiscard]] virtual Engine::Vector3 GetMoveDirection(Engine::Vector3 position) const = 0;
};

class IDamager {
 public:
  virtual ~IDamager() = default;
  [[nodiscard]] virtual AttackType attackType() const = 0;
  [[nodiscard]] virtual bool CanTakeDamage() = 0;
  [[nodiscard]] virtual float GetDamage(float atkDownRate, float skillDamageRate) = 0;
  [[nodiscard]] virtual float GetKnockbackForce() const = 0;
  [[nodiscard]] virtual float GetCriticalRate() const = 0;
  [[nodiscard]] virtual float GetCriticalDamage() const = 0;
  [[nodiscard]] virtual Engine::Vector3 GetPosition() const = 0;
  [[nodiscard]] virtual Engine::GameObject& DamagerObject() = 0;
};

class IDamageable {
 public:
  virtual ~IDamageable() = default;
  [[nodiscard]] virtual float GetDamageRate() const = 0;
  [[nodiscard]] virtual float GetAttackDownRate(AttackType type) const = 0;
  [[nodiscard]] virtual Engine::Vector3 GetPosition() const = 0;
  virtual void SetAddKillCount(bool add) = 0;
  [[nodiscard]] virtual bool IsHit(Engine::GameObject* instigator) = 0;
};

class ITargetObject {
 public:
  virtual ~ITargetObject() = default;
  [[nodiscard]] virtual TargetType targetType() const = 0;
  [[nodiscard]] virtual bool isDestroy() const = 0;
  [[nodiscard]] virtual Engine::Vector3 transformPosition() const = 0;
  // The placement whose world position transformPosition answers, when it is one (null when
  // the answer is made otherwise): target searches read it directly, with no call through here.
  [[nodiscard]] virtual const Engine::Transform* PositionTransform() const = 0;
  [[nodiscard]] virtual Engine::Vector3 colliderPosition() const = 0;
  [[nodiscard]] virtual Engine::Vector3 colliderRandomPosition() const = 0;
  [[nodiscard]] virtual Engine::GameObject& targetObject() = 0;
  [[nodiscard]] virtual IFloatingText* GetFloatingText() = 0;
  [[nodiscard]] virtual Engine::GameObject* GetHitEffect(const std::string& hitEffectName) = 0;
  virtual void Destroy() = 0;
  virtual void ShowFlicker(float duration, float speed) = 0;
  [[nodiscard]] virtual bool IgnoreProjectileAttack() const = 0;
};

// The level manager's six faces.
class ISpawner {
 public:
  virtual ~ISpawner() = default;
  virtual Character* SpawnEnemy(int32_t enemyIdx, Engine::Vector3 position) = 0;
  // A wave's enemy from its row; null when refused (the enemy cap, an empty pool).
  virtual Character* SpawnEnemy(int32_t waveGroup, int32_t wave, Engine::Vector3 pos,
                                const Data::Enemy::EnemyInfo& info, float randomSpawn) = 0;
  // Rolls and spawns the drops of a reward group around a position.
  virtual void OnDropItem(int32_t dropItemGroup, Engine::Vector3 position, float spawnRadius) = 0;
  // An enemy of a summon group at that point (the revive and summon skills); null when none came.
  virtual Character* SpawnSummonEnemy(int32_t summonGroup, Engine::Vector3 position) = 0;
};

class ITargetManager {
 public:
  virtual ~ITargetManager() = default;
  [[nodiscard]] virtual bool HasTarget() const = 0;
  [[nodiscard]] virtual std::vector<ITargetObject*> FindNearestTarget(Engine::Vector3 centerPoint,
                                                                      float range, bool useRange,
                                                                      int32_t maxTargetCount,
                                                                      bool insideScreen) = 0;
  // The same into a list the caller keeps, so that a search each decision allocates nothing.
  virtual void FindNearestTargets(std::vector<ITargetObject*>& found, Engine::Vector3 centerPoint,
                                  float range, bool useRange, int32_t maxTargetCount, bool insideScreen) {
    found = FindNearestTarget(centerPoint, range, useRange, maxTargetCount, insideScreen);
  }
  // The first of FindNearestTarget's answer for one target, or null, without the list.
  [[nodiscard]] virtual ITargetObject* FindNearestOne(Engine::Vector3 centerPoint, float range, bool useRange,
                                                      bool insideScreen) {
    const std::vector<ITargetObject*> found =
        FindNearestTarget(centerPoint, range, useRange, 1, insideScreen);
    return found.empty() ? nullptr : found.front();
  }
  [[nodiscard]] virtual ITargetObject* FindRandomTarget(bool insideScreen) = 0;
  virtual void AddScreenTarget(ITargetObject* target) = 0;
  virtual void RemoveScreenTarget(ITargetObject* target) = 0;
  virtual void RemoveTarget(ITargetObject* removeTarget) = 0;
  virtual void RepositionTarget(ITargetObject* target) = 0;
};

class ICameraManager {
 public:
  virtual ~ICameraManager() = default;
  // The battle camera object; null until the level has one.
  [[nodiscard]] virtual Engine::GameObject* cameraController() = 0;
};

class IPlayerManager {
 public:
  virtual ~IPlayerManager() = default;
  [[nodiscard]] virtual Character* player() = 0;
  // Where the player stands (the origin without one); drops and background tiles read it.
  [[nodiscard]] virtual Engine::Vector3 GetPlayerPosition() = 0;
  // False while the player cannot take pickups (flying drops wait meanwhile).
  [[nodiscard]] virtual bool AcquirableItem() = 0;
  // Compared with the squared distance to a drop.
  [[nodiscard]] virtual float AcquireItemRange() = 0;
  // A drop reached the player.
  virtual void AcquireDropItem(DropItem& dropItem, RewardType rewardType) = 0;
  // The player's movement clamp (a boss fence); (zero, zero, None, false) releases it.
  virtual void SetClamp(Engine::Vector2 max, Engine::Vector2 min, BattleFenceShapeType shapeType,
                        bool clamp) = 0;
};

class IPoolManager {
 public:
  virtual ~IPoolManager() = default;
  // An instance lent from the pool of that template, active; null when none can be made.
  [[nodiscard]] virtual Engine::GameObject* GetPooledGameObject(PoolObjectType type,
                                                                std::string_view name) = 0;
  // Makes the pool of that template ahead of its first loan, so that the frame of a first hit or
  // death does not build it.
  virtual void PreparePool(PoolObjectType type, std::string_view name) = 0;
};

class IBattleEffectManager {
 public:
  virtual ~IBattleEffectManager() = default;
  [[nodiscard]] virtual float GetBattleEffectValue(BattleEffectType type) const = 0;
  virtual void SetBattleEffect(BattleEffectType type, float value) = 0;
};

}  // namespace Ostrelvane
