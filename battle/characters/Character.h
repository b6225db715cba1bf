#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/StateMachine.h"
#include "battle/characters/AIBrain.h"
#include "battle/characters/BattleInterfaces.h"
#include "battle/characters/CharacterStates.h"
#include "data/StatInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "tables/SkillType.h"

namespace Animation {
class Animator;
}
namespace Physics {
class Collider2D;
}

namespace Ostrelvane {

class CharacterAbility;
class CharacterController;
class CharacterDebuff;
class CharacterMovement;
class CharacterOrientation;
class Health;
class InputManager;

// The root component of every fighter: its two state machines, its abilities, and the attack and
// defence answers of the damage path. The base answers are neutral; player and enemy override.
class Character : public Engine::Component,
                  public IDamager,
                  public IDamageable,
                  public ITargetObject,
                  public IAIStateExtender {
 public:
  enum class CharacterType : int32_t { Player = 0, AI = 1 };
  enum class FacingDirection : int32_t { West = 0, East = 1, North = 2, South = 3 };
  using MovementStates = CharacterStates::MovementStates;
  using Conditions = CharacterStates::Conditions;
  using DeathCallback =
      std::function<void(Character&, bool addKillCount, Engine::GameObject* lastInstigator)>;

  Character();
  ~Character() override;

  virtual void Initialize(const ICharacterStatInfo* statInfo, ITargetManager* targetManager,
                          ICameraManager* cameraManager, IPoolManager* poolManager,
                          IBattleEffectManager* battleEffectManager, DeathCallback death);

  // IDamager
  [[nodiscard]] AttackType attackType() const override { return AttackType::Melee; }
  [[nodiscard]] bool CanTakeDamage() override { return true; }
  [[nodiscard]] float GetDamage(float /*atkDownRate*/, float /*skillDamageRate*/) override { return 0; }
  [[nodiscard]] float GetKnockbackForce() const override;
  [[nodiscard]] float GetCriticalRate() const override { return 0; }
  [[nodiscard]] float GetCriticalDamage() const override { return 0; }
  [[nodiscard]] Engine::Vector3 GetPosition() const override { return position(); }
  [[nodiscard]] Engine::GameObject& DamagerObject() override { return GetGameObject(); }
  // IDamageable
  [[nodiscard]] float GetDamageRate() const override { return 0; }
  [[nodiscard]] float GetAttackDownRate(AttackType /*type*/) const override { return 0; }
  void SetAddKillCount(bool add) override { _addKillCount = add; }
  [[nodiscard]] bool IsHit(Engine::GameObject* /*instigator*/) override { return true; }
  // ITargetObject
  [[nodiscard]] TargetType targetType() const override { return _targetType; }
  [[nodiscard]] bool isDestroy() const override;
  // Final, so that target searches may read the placement in its place.
  [[nodiscard]] Engine::Vector3 transformPosition() const final;
  [[nodiscard]] const Engine::Transform* PositionTransform() const final { return &GetTransform(); }
  [[nodiscard]] Engine::Vector3 colliderPosition() const override;
  [[nodiscard]] Engine::Vector3 colliderRandomPosition() const override;
  [[nodiscard]] Engine::GameObject& targetObject() override { return GetGameObject(); }
  [[nodiscard]] IFloatingText* GetFloatingText() override { return nullptr; }
  [[nodiscard]] Engine::GameObject* GetHitEffect(const std::string& hitEffectName) override;
  void Destroy() override;
  void ShowFlicker(float duration, float speed) override;
  [[nodiscard]] bool IgnoreProjectileAttack() const override { return _ignoreProjectileAttack; }
  // IAIStateExtender: names pass unchanged.
  [[nodiscard]] std::string GetStateName(const std::string& /*newStateName*/) override { return {}; }
  [[nodiscard]] virtual bool GetAddTargetCount() const { return true; }
  virtual void SetMoveSpeed(float /*speed*/) {}
  // Whether the navigation agent moves the transform; nothing without an agent.
  virtual void SetActiveNavAgent(bool active);

  [[nodiscard]] Engine::Vector3 position() const { return colliderPosition(); }
  [[nodiscard]] float colliderRadius() const;

  virtual void UpdateAnimator();
  virtual void RespawnAt(Engine::Vector3 spawnPoint, FacingDirection facing);
  virtual void AssignAnimator(bool forceAssignation);
  [[nodiscard]] virtual float GetMoveSpeed(bool hasInput) const;
  [[nodiscard]] virtual float GetDashSpeed() const;
  [[nodiscard]] virtual float GetDashDuration() const { return 0.25f; }
  [[nodiscard]] virtual float GetAttackRange() const;
  virtual void OnAnimationEvent(AnimationEventType /*type*/) {}
  // A skill's attack about to start, and starting; nothing in the base.
  virtual void AttackReady() {}
  virtual void Attack() {}
  virtual void Reset();
  virtual void RecoveryHealth(float /*amount*/) {}
  virtual void OnHit(Engine::GameObject* instigator, bool critical);
  virtual void OnHitShield(bool /*destroy*/) {}
  // Animator state behaviours report their exits here: Attack ends in Idle, Dead deactivates.
  void OnAnimationStateExited(AnimationEventType type);

  template <typename T>
  [[nodiscard]] T* FindAbility() {
    CacheAbilitiesAtInit();
    for (CharacterAbility* a : _characterAbilities)
      if (auto* t = dynamic_cast<T*>(a)) return t;
    return nullptr;
  }
  void SetLastDirection(Engine::Vector2 direction) { _lastDirection = direction; }
  [[nodiscard]] Engine::Vector2 lastDirection() const noexcept { return _lastDirection; }
  void SetSpeedImpactValue(float value) { _speedImpactValue = value; }
  [[nodiscard]] float speedImpactValue() const noexcept { return _speedImpactValue; }
  void RegisterHitTracker(SkillType type, int32_t threshold, float force);
  void TryKnockback(SkillType skillType, Engine::Vector2 direction);

  [[nodiscard]] CharacterType characterType() const noexcept { return _chracterType; }
  void SetCharacterType(CharacterType type) noexcept { _chracterType = type; }
  [[nodiscard]] Animation::Animator* animator() const { return _animator.Get(); }
  [[nodiscard]] CharacterController* controller() const { return _controller.Get(); }
  [[nodiscard]] Health* health() const { return _health.Get(); }
  [[nodiscard]] AIAgent* agent() const { return _agent.Get(); }
  [[nodiscard]] IBattleEffectManager* battleEffectManager() const noexcept { return _battleEffectManager; }
  [[nodiscard]] const ICharacterStatInfo* statInfo() const noexcept { return _statInfo; }
  [[nodiscard]] ITargetManager* targetManager() const noexcept { return _targetManager; }
  [[nodiscard]] IPoolManager* poolManager() const noexcept { return _poolManager; }
  [[nodiscard]] ICameraManager* cameraManager() const noexcept { return _cameraManager; }
  [[nodiscard]] InputManager* inputManager() const noexcept { return _inputManager; }
  [[nodiscard]] CharacterMovement* characterMovement() const noexcept { return _characterMovement; }
  [[nodiscard]] CharacterDebuff* characterDebuff() const noexcept { return _characterDebuff; }
  // False while no debuff runs (kept here, so that asking costs no look at the debuffs).
  [[nodiscard]] bool MayHaveDebuffs() const noexcept { return _mayHaveDebuffs; }
  [[nodiscard]] CharacterOrientation* orientation() const noexcept { return _orientation; }
  [[nodiscard]] Engine::Transform* model() const;
  [[nodiscard]] Physics::Collider2D* collider() const { return _collider.Get(); }
  [[nodiscard]] Physics::Collider2D* colliderBlock() const { return _colliderBlock.Get(); }

  std::unique_ptr<StateMachine<MovementStates>> movement;
  std::unique_ptr<StateMachine<Conditions>> condition;

  // Template fields.
  CharacterType _chracterType = CharacterType::AI;
  // Manual aim detects no target by itself (the brain's nearest-target decision asks).
  AimType aimType = AimType::Auto;
  bool _ignoreProjectileAttack = false;
  Engine::Ref<Engine::GameObject> _model;
  Engine::Ref<Physics::Collider2D> _collider;
  // Optional second collider (the body that blocks others while the first is the hit area).
  Engine::Ref<Physics::Collider2D> _colliderBlock;
  Engine::Ref<Animation::Animator> _animator;
  Engine::Ref<Engine::GameObject> _muzzlePoint;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  virtual void EarlyProcessAbilities();
  virtual void ProcessAbilities();
  virtual void OnDeath();

 private:
  friend class CharacterAbility;
  friend class CharacterDebuff;
  // An ability that was left out of a hook's list has work there again.
  void AbilityHooksChanged() noexcept { _hooksChanged = true; }
  void RebuildHookLists();
  template <void (CharacterAbility::*Hook)(), bool (CharacterAbility::*Empty)() const noexcept>
  void RunAbilities(std::vector<CharacterAbility*>& list);
  void CacheAbilitiesAtInit();
  void SubscribeStates();
  void UnsubscribeStates();
  void SubscribeHit();
  void UnsubscribeHit();
  IFlicker* FindFlicker() const;
  void SubscribeBehaviours();
  void BindModelSprite();

  TargetType _targetType = TargetType::Character;
  const ICharacterStatInfo* _statInfo = nullptr;
  ITargetManager* _targetManager = nullptr;
  ICameraManager* _cameraManager = nullptr;
  IPoolManager* _poolManager = nullptr;
  IBattleEffectManager* _battleEffectManager = nullptr;
  InputManager* _inputManager = nullptr;
  DeathCallback _death;
  Engine::Ref<Health> _health;
  Engine::Ref<AIAgent> _agent;
  Engine::Ref<CharacterController> _controller;
  CharacterOrientation* _orientation = nullptr;  // abilities are components of this character
  CharacterMovement* _characterMovement = nullptr;
  CharacterDebuff* _characterDebuff = nullptr;
  std::vector<CharacterAbility*> _characterAbilities;
  // The abilities whose early and main hooks are still called each frame, in component order:
  // one found to do nothing in a hook leaves that list, and comes back when it has work again.
  std::vector<CharacterAbility*> _earlyAbilities, _processAbilities;
  bool _hooksChanged = false;
  bool _mayHaveDebuffs = true;
  bool _abilitiesCached = false;
  bool _animatorInitialized = false;
  bool _addKillCount = false;
  std::optional<std::pair<MovementStates, Conditions>> _lastAnimatorPair;
  // By skill kind, in a flat list with room made when the character is built: a pooled enemy
  // meets the kinds the player gains at any of its spawns. The game registers two kinds.
  static constexpr size_t HIT_TRACKER_ROOM = 2;
  std::vector<std::pair<SkillType, HitTracker>> _hitTrackers;
  [[nodiscard]] HitTracker* FindHitTracker(SkillType type);
  Engine::Vector2 _lastDirection;
  float _speedImpactValue = 0;
  Engine::Event<>::Token _movementToken{}, _conditionToken{};
  bool _statesSubscribed = false;
  Engine::Event<Engine::GameObject*, bool>::Token _hitToken{};
  static constexpr size_t EXIT_TOKEN_ROOM = 8;  // the game's controllers place at most 4
  std::vector<std::pair<class AnimationBehaviour*, uint64_t>> _exitTokens;  // owned by the animator
  uint64_t _behavioursBind = 0;  // the animator's bind the behaviours came with
  Engine::Ref<class AnimationEventHandler> _animationEventHandler;
  uint64_t _animationEventToken = 0;
  Health* _hitSubscribedTo = nullptr;
  // The object's first flicker, as of its components' version (see FindFlicker).
  mutable IFlicker* _flicker = nullptr;
  mutable uint64_t _flickerVersion = 0;
  mutable bool _flickerLooked = false;
};

}  // namespace Ostrelvane
