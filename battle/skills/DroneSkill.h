#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/AliveMark.h"
#include "battle/skills/ActiveSkill.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace Animation {
class Animator;
}

namespace Ostrelvane {

// On the drone partner: fires a volley of curving missiles one after another at the nearest
// enemy on screen; each bursts on arrival over the skill's size.
class DroneController : public Engine::Component {
 public:
  using HitCallback = std::function<void(std::span<Physics::Collider2D* const> colliders)>;
  static constexpr const char* ATTACK_ANIM_NAME = "Attack";
  static constexpr int32_t MISSILE_POOL_SIZE = 5, EXPLOSION_POOL_SIZE = 10;

  ~DroneController() override;
  void Initialize(Character* owner, uint32_t targetLayers, SkillType skillType,
                  const std::string& missilePathName, const std::string& explosionPathName,
                  HitCallback callback, std::function<void()> endCallback);
  void UseSkill(int32_t count, float moveSpeed, float size, float range, float interval, bool awake);
  void UpdateInfo(int32_t count, float moveSpeed, float size, float range, float interval);
  void Reset();
  void CreateMissile(Engine::Vector3 targetPosition);
  void OnHit(Engine::Vector3 position);

  [[nodiscard]] ObjectPooler* missilePool() const { return _missilePool.Get(); }
  [[nodiscard]] ObjectPooler* explosionPool() const { return _explosionPool.Get(); }
  [[nodiscard]] float size() const noexcept { return _size; }
  [[nodiscard]] int32_t skillSound() const noexcept { return _skillSound; }
  // The bursts since the latest volley began: where, and when on the battle clock.
  struct Burst {
    Engine::Vector3 at;
    float time;
  };
  [[nodiscard]] const std::vector<Burst>& bursts() const noexcept { return _bursts; }
  // The battle clock at each missile's launch of the latest volley.
  [[nodiscard]] const std::vector<float>& launches() const noexcept { return _launches; }

  Engine::Ref<Animation::Animator> _animator;

 protected:
  void OnDisable() override { Reset(); }
  void OnDestroy() override;

 private:
  Engine::Routine Volley();
  static void Rebuild(Engine::Ref<ObjectPooler>& pool, const std::string& pathName, int32_t size);

  bool _clockWise = false;
  Character* _owner = nullptr;
  Engine::Ref<Engine::GameObject> _ownerObject;
  int32_t _objectCount = 0;
  float _shotSpeed = 1, _range = 0, _angle = 0, _attackInterval = 0, _size = 1;
  bool _reverse = false;
  int32_t _skillSound = 0;
  uint32_t _targetLayer = 0;
  SkillType _skillType = SkillType::NONE;
  Engine::Ref<ObjectPooler> _missilePool, _explosionPool;
  Engine::RoutineHandle _volley;
  HitCallback _hit;
  std::function<void()> _endCallback;
  std::vector<Burst> _bursts;
  std::vector<float> _launches;
  AliveMark _alive;  // held weakly by the missiles' callbacks
};

// The drone partner's volleys: `attackPerCount` missiles `attackInterval` apart; the life time is
// one volley's length.
class DroneSkill : public ActiveSkill {
 public:
  static constexpr const char* AWAKE_SPRITE_LIBRARY = "PartnerFairyWakeBase";

  ~DroneSkill() override;
  void Initialize(Character* owner, const Data::Skill::ActiveSkillInfo* skillInfo) override;
  void UseSkill(ITargetObject* target) override;
  void LevelUpSkill(const Data::Skill::ActiveSkillInfo* skillInfo) override;
  void Reset() override;

  [[nodiscard]] DroneController* droneController() const { return _droneController.Get(); }

 private:
  void CreateDrone();
  void InitializeController(DroneController& controller);
  void OnHit(std::span<Physics::Collider2D* const> colliders);

  Engine::Ref<DroneController> _droneController;
  // This battle's own copy of the level-1 row, whose life time is one volley's length.
  Data::Skill::ActiveSkillInfo _row;
  AliveMark _alive;  // held weakly by the controller's callbacks
};

}  // namespace Ostrelvane
