#pragma once
#include <string>

#include "base/AliveMark.h"
#include "battle/skills/WeaponSkill.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace Ostrelvane {

class ChainSawAttack;
class PoolableObject;

// The chainsaw: a blade always out at the character, turned by the movement direction, cutting
// whatever it touches on each pulse; no bursts.
class ChainSawWeapon : public WeaponSkill {
 public:
  ~ChainSawWeapon() override;
  void Initialize(const Data::Skill::ActiveSkillInfo* skillInfo) override;
  // The first use starts the aiming; the blade needs no other.
  void UseSkill(ITargetObject* target) override;
  void LevelUpSkill(const Data::Skill::ActiveSkillInfo* skillInfo) override;
  void SetSize() override;

  [[nodiscard]] ChainSawAttack* chainSaw() const;
  [[nodiscard]] float sizeUp() const noexcept { return _sizeUp; }

 protected:
  void ReadEquipmentSkills() override;

 private:
  void CreateChainSaw();
  Engine::Routine Aiming();

  Engine::Ref<Engine::GameObject> _chainSaw;
  bool _isActive = false;
  float _sizeUp = 1;  // percent
  Engine::RoutineHandle _aimingHandle;
};

// The chaos blade: each attack throws a snake blade that leaves a trail of tails; awakened, about
// half its attacks also drop one to three swords around the owner, one drop at a time.
class ChaosBladeWeaponSkill : public WeaponSkill {
 public:
  static constexpr float ANIM_DURATION = 1;
  static constexpr const char* DROP_SWORD_PATH = "ChaosBladeDropSword";
  static constexpr const char* DROP_SWORD_EXPLOSION_PATH = "ChaosBladeDropSwordExplosion";
  static constexpr int32_t SWORD_POOL_SIZE = 20;

  ~ChaosBladeWeaponSkill() override;
  void Initialize(const Data::Skill::ActiveSkillInfo* skillInfo) override;
  void Attack() override;
  // The character holds its facing while a blade is out.
  void FaceTarget() override;
  void LevelUpSkill(const Data::Skill::ActiveSkillInfo* skillInfo) override;
  [[nodiscard]] bool droppingSwords() const noexcept { return _droppingSwords; }
  [[nodiscard]] ObjectPooler* swordPool() const { return _swordPool.Get(); }

 private:
  Engine::Routine EndAnimation();
  Engine::Routine DropSwords();
  void CreateSword(Engine::Vector3 targetPosition);
  void OnHit(Engine::Vector3 position);
  std::string _tailObjectName;
  Engine::RoutineHandle _animationHandle, _dropHandle;
  Engine::Ref<ObjectPooler> _swordPool, _explosionPool;
  bool _droppingSwords = false;
  AliveMark _alive;  // held weakly by the swords' callbacks
};

// The light saber: attacks along the movement direction, a four-way spinning cutter every 5th
// attack and a sword dance every 10th (each by its equipment skill); awakened, a second strike
// follows each.
class LightSaberWeaponSkill : public WeaponSkill {
 public:
  static constexpr const char* SWORD_RANBU_EFFECT = "SwordRanbuEffect";
  static constexpr const char* SWORD_RANBU_AWAKE_EFFECT = "SwordRanbuAwakeEffect";

  ~LightSaberWeaponSkill() override;
  void Initialize(const Data::Skill::ActiveSkillInfo* skillInfo) override;
  void SetSkill(const Data::Skill::ActiveSkillInfo* skillInfo) override;
  void Attack() override;

  [[nodiscard]] int32_t spinningCutCount() const noexcept { return _spinningCutCount; }
  [[nodiscard]] int32_t swordranbuCount() const noexcept { return _swordranbuCount; }

 protected:
  void ReadEquipmentSkills() override;

 private:
  [[nodiscard]] bool Awakened() const;
  void Run(Engine::Routine routine);
  Engine::Routine DelayedStrike(Engine::Vector3 direction);
  Engine::Routine SpinningCutter();
  Engine::Routine SwordDance();

  int32_t _spinningCutCount = 0, _swordranbuCount = 0;
  float _spinningCutTargetValue = 0, _swordranbuTargetValue = 0;
  std::shared_ptr<AttackInfo> _awakenProjectileInfo;
  std::vector<Engine::RoutineHandle> _routines;
};

// The launcher: aims at the nearest target, shows its range, enlarges its explosions and may
// leave burning floors.
class LauncherWeaponSkill : public WeaponSkill {
 public:
  static constexpr const char* FIRE_FLOOR = "FlameFloor";
  static constexpr const char* RANGE_INDICATOR = "RangeIndicator";

  ~LauncherWeaponSkill() override;
  void Initialize(const Data::Skill::ActiveSkillInfo* skillInfo) override;
  void UseSkill(ITargetObject* target) override;
  void SetAttackRange() override;
  void SetSkill(const Data::Skill::ActiveSkillInfo* skillInfo) override;
  void LevelUpSkill(const Data::Skill::ActiveSkillInfo* skillInfo) override;
  void SetSize() override;

  // The damage rate of the fire floor at the row's level; 0 without the floor's equipment skill.
  [[nodiscard]] float FireFloorMultiplier() const;
  [[nodiscard]] Engine::GameObject* rangeIndicator() const { return _rangeIndicator.Get(); }

 protected:
  void ReadEquipmentSkills() override;

 private:
  void ScaleRangeIndicator();
  void OnHit(Engine::Vector3 position);
  Engine::Routine Burning(Engine::Ref<Engine::GameObject> floor);

  Engine::Ref<Engine::GameObject> _rangeIndicator;
  float _addAttackRange = 0;
  float _explosionRange = 0;
  const Data::Skill::EquipSkillInfo* _fireFloor = nullptr;
  std::vector<Engine::RoutineHandle> _burning;
  AliveMark _alive;  // held weakly by the projectiles' callback
};

// The magic missile: each attack of a burst at a random one of the nearest targets; extra
// rebounds by its equipment skill.
class MagicMissileWeaponSkill : public WeaponSkill {
 public:
  void SetSkill(const Data::Skill::ActiveSkillInfo* skillInfo) override;
  Engine::Routine UseSkillCoroutine(ITargetObject* target) override;

 protected:
  void ReadEquipmentSkills() override;

 private:
  int32_t _moreRebound = 0;
};

// A chainsaw variant that no weapon type makes: its size-up equipment swaps in the special blade.
class ChainSawWeaponSkill : public WeaponSkill {
 public:
  void Initialize(const Data::Skill::ActiveSkillInfo* skillInfo) override;
};

}  // namespace Ostrelvane
