#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/DamageRateContext.h"
#include "battle/characters/BattleInterfaces.h"
#include "battle/characters/Character.h"
#include "battle/characters/Player.h"
#include "battle/flow/ILevelManager.h"
#include "data/Enemy.h"
#include "data/Skill.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "tables/StageEnums.h"

namespace Ostrelvane::Data {
class Character;
class DropItem;
class Skill;
class Vehicle;
}  // namespace Ostrelvane::Data

namespace Ostrelvane {

class BattleFence;
class BombFlashEffect;
class IBattleView;
class CameraController;
class DropItem;
class DropSupply;
class Enemy;
class LevelItem;
class ObjectPooler;

// The battle world: the level, the player, the camera, enemy spawns, the target lists that
// weapons and skills search, deaths, souls, drops, the supply drop, the pools and the battle-wide
// effects. Owned by the game mode, which it reports to through ILevelManager.
class LevelManager final : public ISpawner,
                           public ITargetManager,
                           public ICameraManager,
                           public IPlayerManager,
                           public IPoolManager,
                           public IBattleEffectManager {
 public:
  static constexpr int32_t DEFAULT_POOL_SIZE = 5;
  static constexpr int32_t CHARACTER_POOL_SIZE = 300;
  // The drop pool, made before the battle: a field held at 300 drops in a battle at the caps lent
  // 371 at most (with those flying to the player and a frame's new ones), plus half again for room.
  static constexpr int32_t DROP_ITEM_POOL_SIZE = 560;
  static constexpr const char* ENEMY_SPAWN_EFFECT_PATH_NAME = "EnemySpawnEffect";
  static constexpr const char* SPAWN_DESTRUCT_OBJECT_SPRITE_NAME = "drop_item[box_1]";
  static constexpr const char* ENEMY_DEATH_EXPLOSION_NAME = "EnemyDeathExplosion";

  LevelManager();
  ~LevelManager() override;
  LevelManager(const LevelManager&) = delete;
  LevelManager& operator=(const LevelManager&) = delete;

  void Initialize(Data::Character* character, Data::Skill* skill, const Data::Vehicle* vehicle,
                  ILevelManager* levelManager);
  // Where the equipped weapon's cooldown is shown; may be null.
  void SetView(IBattleView* view) noexcept { _view = view; }
  // The rows enemy spawns and drops are looked up in.
  void SetData(const Data::Enemy* enemy, const Data::DropItem* dropItem);
  void SetGame(const std::string& level, float cameraSize);
  // The battle's layer collision matrix: only the pairs that listen to or stop each other meet.
  static void SetLayerCollisions();
  void StartLevel(bool spawnExp, int32_t spawnExpCount);
  void LoadLevelItem(const std::string& level);
  void LoadCharacter(bool showSpawnEffect);
  void LoadCamera(float cameraSize, Physics::Collider2D* boundCollider);
  void EnableCamera(bool enable);
  void StopLevel();
  void Reset(bool destroyPool);
  void AddTarget(ITargetObject* target);
  void SpawnDropItem(RewardType rewardType, Engine::Vector3 position, float spawnRadius, int32_t value);
  void ShowBombEffect(bool force);
  void SetAlreadyDropSupply(bool already) noexcept { _alreadyDropSupply = already; }
  void SetDamagable(bool damagable);
  // The spawn effect at the player, then the player's revival paid by that cost.
  void RevivalPlayer(RevivalCostType type);
  void HideTakeInMark();
  // Shows or hides the player's area that moves the background tiles.
  void ActivateCheckArea(bool active);

  // ISpawner
  Character* SpawnEnemy(int32_t enemyIdx, Engine::Vector3 position) override;
  Character* SpawnEnemy(int32_t waveGroup, int32_t wave, Engine::Vector3 pos,
                        const Data::Enemy::EnemyInfo& info, float /*randomSpawn*/) override;
  void OnDropItem(int32_t rewardGroup, Engine::Vector3 position, float spawnRadius) override;
  // Summon groups have no rows to spawn from: nothing comes.
  Character* SpawnSummonEnemy(int32_t /*summonGroup*/, Engine::Vector3 /*position*/) override {
    return nullptr;
  }
  void SpawnDestructibleObject(Engine::Vector3 position);
  void ArriveSupply(Engine::Vector3 position);
  void ClearEnemy();
  void CreateBattleFence(float sizeX, float sizeY, BattleFenceShapeType shapeType, Engine::Vector3 createPos,
                         Engine::Vector2 bossMarkPosition);
  void ClearBattleFence();

  // ITargetManager
  [[nodiscard]] bool HasTarget() const override { return _targets.size() > _targetGaps; }
  std::vector<ITargetObject*> FindNearestTarget(Engine::Vector3 centerPoint, float range, bool useRange,
                                                int32_t maxTargetCount, bool insideScreen) override;
  ITargetObject* FindNearestOne(Engine::Vector3 centerPoint, float range, bool useRange,
                                bool insideScreen) override;
  void FindNearestTargets(std::vector<ITargetObject*>& found, Engine::Vector3 centerPoint, float range,
                          bool useRange, int32_t maxTargetCount, bool insideScreen) override;
  ITargetObject* FindRandomTarget(bool insideScreen) override;
  void AddScreenTarget(ITargetObject* target) override;
  void RemoveScreenTarget(ITargetObject* target) override;
  void RemoveTarget(ITargetObject* removeTarget) override;
  void RepositionTarget(ITargetObject* target) override;

  // ICameraManager
  Engine::GameObject* cameraController() override;
  [[nodiscard]] CameraController* camera() const;

  // IPlayerManager
  Character* player() override { return _player.Get(); }
  Engine::Vector3 GetPlayerPosition() override;
  bool AcquirableItem() override;
  float AcquireItemRange() override;
  void AcquireDropItem(DropItem& dropItem, RewardType rewardType) override;
  void SetClamp(Engine::Vector2 max, Engine::Vector2 min, BattleFenceShapeType shapeType,
                bool clamp) override;

  // IPoolManager
  Engine::GameObject* GetPooledGameObject(PoolObjectType type, std::string_view name) override;
  void PreparePool(PoolObjectType type, std::string_view name) override { GetPooler(type, name); }
  // The pool of that kind and template, made and filled on first use; null for no name.
  ObjectPooler* GetPooler(PoolObjectType type, std::string_view name);

  // IBattleEffectManager
  [[nodiscard]] float GetBattleEffectValue(BattleEffectType type) const override;
  void SetBattleEffect(BattleEffectType type, float value) override;

  [[nodiscard]] LevelItem* levelItem() const;
  [[nodiscard]] BattleFence* battleFence() const;
  [[nodiscard]] DropSupply* dropSupply() const;
  [[nodiscard]] int32_t enemyCount() const noexcept { return _enemyCount; }
  [[nodiscard]] int32_t collectedSoul() const noexcept { return _collectedSoul; }
  [[nodiscard]] size_t screenTargetCount() const noexcept {
    return _insideScreenTarget.size() - _screenTargetGaps;
  }
  // The drops on the ground, oldest first.
  [[nodiscard]] const std::vector<Engine::Ref<DropItem>>& dropItems();
  [[nodiscard]] bool alreadyDropSupply() const noexcept { return _alreadyDropSupply; }
  [[nodiscard]] Player* playerCharacter() const { return _player.Get(); }
  // The equipment effects read when the player was made and its weapon equipped.
  [[nodiscard]] bool immadiateKillEnemy() const noexcept { return _immadiateKillEnemy; }
  [[nodiscard]] float equipSkillDamageMultiplier() const noexcept { return _equipSkillDamageMultiplier; }
  [[nodiscard]] const Data::Skill::EquipSkillInfo* criticalBlood() const noexcept { return _criticalBlood; }
  [[nodiscard]] const std::shared_ptr<const DamageRateContext>& damageRateContext() const noexcept {
    return _damageRateContext;
  }
  // Chaos-blade souls: the player's hit takes them, its kills add them.
  void SetShackles(bool shackles, bool explosionSoul) noexcept {
    _shackles = shackles;
    _explosionSoul = explosionSoul;
  }
  void CollectSoul();
  void RemoveSoul();

 private:
  // A target and its object: a target whose object is gone is skipped and dropped. The
  // placement its position is read from, when it has one, is kept beside it, so that a search
  // reads the position with no call through the target.
  struct Target {
    ITargetObject* target = nullptr;
    Engine::Ref<Engine::GameObject> object;
    const Engine::Transform* placement = nullptr;
    Target(ITargetObject* t, Engine::GameObject& o)
        : target(t), object(&o), placement(t->PositionTransform()) {}
    [[nodiscard]] bool Alive() const { return object.Get() != nullptr; }
    // Only for a live target.
    [[nodiscard]] Engine::Vector3 Position() const {
      return placement != nullptr ? placement->Position() : target->transformPosition();
    }
  };

  void OnDeath(Character& character, bool addKillCount, Engine::GameObject* instigator);
  void DeathExplosion(Engine::Vector3 position);
  void RegisterHitTracker(Enemy& enemy);
  // The player's weapon at its level: 1, or the level the start-level equipment sets.
  void EquipCurrentWeapon(Player& player);
  void OnDropItem(int32_t enemyIdx, Engine::Vector3 position, bool /*enemy*/);
  void RemoveDropItem(DropItem& item);
  void CloseDropGaps();
  Engine::Routine ArrivedSupply();
  [[nodiscard]] static Engine::Vector3 GetRandomPosition(Engine::Vector3 center, float size);
  // The list, its emptied entries closed up.
  [[nodiscard]] std::vector<Target>& ListFor(bool insideScreen);
  // Empties target's entry (its place kept, closed up by the next search); true when it was listed.
  static bool Vacate(std::vector<Target>& list, size_t& gaps, ITargetObject* target);
  Engine::GameObject* InstantiateOnce(Engine::Ref<Engine::GameObject>& slot, const char* key);

  // Looked up by a view of the name, so that finding a pool copies no text.
  struct PoolKeyLess {
    using is_transparent = void;
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      return std::pair<PoolObjectType, std::string_view>{a.first, a.second} <
             std::pair<PoolObjectType, std::string_view>{b.first, b.second};
    }
  };
  std::map<std::pair<PoolObjectType, std::string>, Engine::Ref<ObjectPooler>, PoolKeyLess> _pooler;
  // The same pools by hash, for the look-up of every hit; the map above keeps their order and owns
  // the names the views point into (its nodes never move).
  struct PoolKeyHash {
    size_t operator()(const std::pair<PoolObjectType, std::string_view>& k) const noexcept {
      return std::hash<std::string_view>{}(k.second) ^ static_cast<size_t>(k.first);
    }
  };
  std::unordered_map<std::pair<PoolObjectType, std::string_view>, Engine::Ref<ObjectPooler>*, PoolKeyHash>
      _poolerIndex;
  Engine::Ref<Engine::GameObject> _poolRoot;
  std::unordered_map<BattleEffectType, float> _battleEffect;
  // A target that leaves only empties its entry, so that a strike's kills move neither list; the
  // next search closes the gaps, in one pass.
  std::vector<Target> _targets;
  std::vector<Target> _insideScreenTarget;
  size_t _targetGaps = 0;
  size_t _screenTargetGaps = 0;
  std::vector<std::pair<float, ITargetObject*>> _candidates;  // reused by FindNearestTarget
  static constexpr size_t KEPT_NEAREST = 16;                  // up to this many asked, kept in order as found
  Engine::Ref<Engine::GameObject> _spawnEffect;
  Engine::Ref<Engine::GameObject> _cameraObject;
  Engine::Ref<Player> _player;
  // A drop that leaves only empties its slot, found by its stamp (rising with the list), and the
  // gaps close once they are half the list: a crowd's drops in one frame walk no list.
  std::vector<Engine::Ref<DropItem>> _dropItems;
  std::vector<uint64_t> _dropStamps;
  size_t _dropGaps = 0;
  uint64_t _lastDropStamp = 0;
  std::vector<Engine::Ref<DropItem>> _pulled;  // a magnet's copy of the drops, kept for its capacity
  Data::Character* _character = nullptr;
  IBattleView* _view = nullptr;
  Data::Skill* _skill = nullptr;
  const Data::Vehicle* _vehicle = nullptr;
  const Data::Enemy* _enemy = nullptr;
  const Data::DropItem* _dropItemData = nullptr;
  Engine::Ref<Engine::GameObject> _levelObject;
  int32_t _enemyCount = 0;
  Engine::Ref<Engine::GameObject> _airPlane;
  Engine::Ref<Engine::GameObject> _takeInMark;
  Engine::Ref<Engine::GameObject> _dropSupply;
  bool _alreadyDropSupply = false;
  int32_t _collectedSoul = 0;
  bool _shackles = false, _explosionSoul = false, _immadiateKillEnemy = false;
  float _equipSkillDamageMultiplier = 0;
  const Data::Skill::EquipSkillInfo* _criticalBlood = nullptr;
  std::shared_ptr<const DamageRateContext> _damageRateContext;
  std::vector<Engine::Vector3> _pendingExplosions;
  bool _exploding = false;
  Engine::Ref<Engine::GameObject> _battleFence;
  Engine::Ref<Engine::GameObject> _bombEffect;
  ILevelManager* _levelManager = nullptr;
  Engine::RoutineHandle _supplyRoutine;
};

}  // namespace Ostrelvane
