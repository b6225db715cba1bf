#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/characters/Character.h"
#include "battle/characters/CharacterOrientation.h"
#include "battle/characters/CombatFaces.h"
#include "data/Skill.h"
#include "data/Vehicle.h"
#include "platform/engine/Routine.h"
#include "tables/BattleEnums.h"

namespace Ostrelvane {

namespace Data {
class Character;
}
class Indicator;
class PartnerCharacter;

// The character the person steers: one per battle, made from "PlayerCharacter" by the level.
// Its weapon fires through its weapon handling at the nearest target on screen, which its brain
// picks; its skill holders keep what they are given and hold no skill yet.
class Player : public Character {
 public:
  static constexpr const char* HEAL_EFFECT = "HealEffect";
  static constexpr const char* INITIAL_MODEL_NAME = "CharacterBase";
  static constexpr const char* INITIAL_ANIM_NAME = "BaseCharacter";
  static constexpr const char* BREAK_ANIM = "Break";
  static constexpr const char* SURPRISE_ANIM = "Surprise";
  static constexpr const char* SPEECH_BUBBLE = "SpeechBubble";
  // Seconds between two starts of the special skill; the battle screen's button keeps the same.
  static constexpr float SPECIAL_SKILL_INTERVAL = 180;

  void Initialize(const ICharacterStatInfo* statInfo, ITargetManager* targetManager,
                  ICameraManager* cameraManager, IPoolManager* poolManager,
                  IBattleEffectManager* battleEffectManager, DeathCallback death) override;
  void UpdateAnimator() override;
  void RespawnAt(Engine::Vector3 spawnPoint, FacingDirection facing) override;
  void OnAnimationEvent(AnimationEventType type) override;
  [[nodiscard]] float GetDamage(float atkDownRate, float damageMultiply) override;
  [[nodiscard]] bool IsHit(Engine::GameObject* instigator) override;
  [[nodiscard]] float GetAttackDownRate(AttackType attackType) const override;
  void RecoveryHealth(float amount) override;
  void OnHit(Engine::GameObject* instigator, bool critical) override;
  void OnHitShield(bool destroy) override;
  [[nodiscard]] float GetCriticalRate() const override;
  [[nodiscard]] float GetCriticalDamage() const override;

  // The weapon's row: its record goes to the weapon handling, its aim type to the brain.
  void EquipWeapon(const Data::Skill::SkillInfo* weaponInfo);
  void AcquiredActiveSkill(const Data::Skill::ActiveSkillInfo* skillInfos);
  void UpdateActiveSkill(const Data::Skill::ActiveSkillInfo* skillInfo);
  void AcquiredEquipSkill(const Data::Skill::EquipSkillInfo* skillInfo);
  // A passive pick: its level goes to the skill holder, whose skills take the new modifiers.
  void AcquiredPassiveSkill(AbilityType abilityType, float value, SkillType skillType, int32_t level);
  // The skill tables the skill holder's skills read their partner and look rows from.
  void SetSkillData(const Data::Skill* skillData);
  // The weapon skill's bursts: the attack states, unless the special skill runs.
  void AttackReady() override;
  void Attack() override;
  void SetSpecialSkill(const Data::Skill::SpecialSkillInfo* skillInfo);
  // A kill's equipment effects: the morale skills for a mid-boss or boss, the kill pulse else.
  void EvaluateEnemyKillGrade(EnemyGrade grade);
  // The hard schedule an equipment effect runs for a while; projectiles may pass the player meanwhile.
  void ActiveHardSchedule(bool active, bool ignoreProjectile);
  [[nodiscard]] bool GetActivateHardSchedule() const noexcept { return _activateHardSchedule; }
  // The slot point a partner of that type chases; one per type (a second is refused and logged).
  Engine::Transform* SetPartnerPosition(SkillType skillType);
  // Registers a skill's partner; a type known already only takes the new record (null keeps it).
  void SetPartners(SkillType skillType, std::shared_ptr<AttackInfo> weaponInfo,
                   PartnerCharacter* partnerCharacter);
  // A partner finished appearing: the ring is laid out again and every partner given its place.
  void EndAppearPartner();
  [[nodiscard]] PartnerCharacter* GetPartner(SkillType skillType) const;
  void SetSoulCount(float value) { _soulCount = value; }
  void SetHitCallback(std::function<void()> callback) { _hitCallback = std::move(callback); }
  // RevivalCoin brings the player back at full health, any other cost at half.
  void Revival(RevivalCostType type);
  void Revival(float healthRate);
  void UpdateAbility(AbilityType abilityType, float amount, bool overrideValue);
  [[nodiscard]] bool IsDead() const;
  void SetTakeVehicle(const Data::Vehicle::VehicleInfo* vehicle);
  [[nodiscard]] bool GetTakeVehicle() const noexcept { return _takeVehicle; }
  void EndSpecialSkill();
  // The bubble over the player, made from "SpeechBubble" one unit above it on first use.
  void ShowSpeechBubble(const std::string& text);
  void StopSpeechBubble();
  [[nodiscard]] Engine::GameObject* speechBubble() const { return _speechBubble.Get(); }
  // The interval the special skill's key and button wait between two starts.
  void SetSpecialSkillInterval(float seconds) { _specialSkillInterval = seconds; }

  [[nodiscard]] Indicator* indicator() const { return _indicator.Get(); }
  [[nodiscard]] const IPlayerStatInfo* playerStatInfo() const noexcept { return _playerStatInfo; }
  // The battle's own character data, which the level hands as the stat source; null without.
  [[nodiscard]] Data::Character* CharacterData() const;
  [[nodiscard]] bool isReadySpecialSkill() const noexcept { return _isReadySpecialSkill; }
  [[nodiscard]] bool isUsingSpecialSkill() const noexcept { return _isUsingSpecialSkill; }
  [[nodiscard]] IPlayerSkillHolder* characterSkill() const noexcept { return _characterSkill; }
  [[nodiscard]] ISpecialSkillHolder* specialSkill() const noexcept { return _specialSKill; }
  [[nodiscard]] const IEquipmentSkillManager* equipSkillManager() const { return _equipSkillManager.get(); }
  // Makes each player's equipment manager; the skills library sets it. Without one the
  // equipment hooks answer as for no equipment.
  using EquipmentSkillManagerFactory = std::function<std::unique_ptr<IEquipmentSkillManager>(Player&)>;
  static void SetEquipmentSkillManagerFactory(EquipmentSkillManagerFactory factory);
  [[nodiscard]] const Data::Skill::SkillInfo* skillInfo() const noexcept { return _skillInfo; }
  [[nodiscard]] bool gettingOutVehicle() const noexcept { return _gettingOutVehicle; }
  [[nodiscard]] const std::string& destroyVehicleName() const noexcept { return _destroyVehicleName; }

  static constexpr Engine::Vector3 INDICATOR_OFFSET{0, 0.2f, 0};

  // Template fields.
  Engine::Ref<Engine::GameObject> _partnerCenter;
  Engine::Ref<Engine::GameObject> _crashEffect;

 protected:
  void Update() override;

 private:
  void StartSpecialSkill();
  void SwitchModel(const std::string& sprite, const std::string& animName);

  Engine::Routine VehicleTakeOffAnim();

  bool _isReadySpecialSkill = false;
  bool _isUsingSpecialSkill = false;
  IPlayerSkillHolder* _characterSkill = nullptr;  // abilities of this character
  ISpecialSkillHolder* _specialSKill = nullptr;
  [[nodiscard]] EquipmentSkill* EquipSkill(SkillType type) const;
  void NotifyHealthChanged();

  std::unique_ptr<IEquipmentSkillManager> _equipSkillManager;
  float _lastHealth = -1;
  CharacterOrientation::FacingModes _initFacingMode = CharacterOrientation::FacingModes::WeaponDirection;
  const IPlayerStatInfo* _playerStatInfo = nullptr;
  const Data::Skill::SkillInfo* _skillInfo = nullptr;
  bool _takeVehicle = false;
  bool _gettingOutVehicle = false;
  bool _activateHardSchedule = false;
  std::string _destroyVehicleName;
  float _soulCount = 0;
  std::function<void()> _hitCallback;
  Engine::Ref<Indicator> _indicator;
  Engine::Ref<Engine::GameObject> _speechBubble;
  // In order of registration: the ring's places follow it.
  std::vector<std::pair<SkillType, Engine::Ref<PartnerCharacter>>> _partners;
  std::vector<std::pair<SkillType, Engine::Ref<Engine::GameObject>>> _targetPosition;
  float _specialSkillInterval = SPECIAL_SKILL_INTERVAL;
  bool _specialStarted = false;
  float _lastSpecialStart = 0;
  Engine::RoutineHandle _takeOffRoutine;
};

}  // namespace Ostrelvane
