#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "battle/characters/BattleInterfaces.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace Physics {
class Collider2D;
}

namespace Ostrelvane {

// A health display that follows every accepted hit (the boss gauge).
class IHealthManager {
 public:
  virtual ~IHealthManager() = default;
  virtual void SetHealth(float newValue, float maxValue) = 0;
};

// Hit points of a fighter and the end of every damage path: the shield, the damage number, the
// hit effect and flicker, and the kill at zero.
//
// Invincibility windows overlap instead of ending each other: the fighter can be hit again only
// after the latest window ends, and never while SetDamagable(false) holds.
class Health : public Engine::Component {
 public:
  static constexpr int32_t SFX_HIT = 127;
  static constexpr int32_t SFX_RECOVERY = 126;
  // At most this many of a fighter's damage numbers show at once; a new one ends the oldest. A
  // crowd under through shots otherwise stacks a dozen unreadable numbers on each enemy, thousands
  // in all, each drawn and stepped.
  static constexpr size_t MAX_DAMAGE_NUMBERS = 3;

  void Initialize(float maxHealth);
  void SetCurrentHealth(float value) { _currentHealth = value; }
  void SetMaxHealth(float value) { _maxHealth = value; }
  [[nodiscard]] float GetMaxHealth() const noexcept { return _maxHealth; }
  [[nodiscard]] float currentHealth() const noexcept { return _currentHealth; }
  [[nodiscard]] float currentShield() const noexcept { return _currentShield; }
  void SetHealthBarManager(IHealthManager* manager) { _healthBarManager = manager; }
  void RecoveryHealth(float value);
  void SetActiveShield(bool active, int32_t maxValue);
  void SetDamagable(bool enable) { _damageable = enable; }
  [[nodiscard]] bool IsDamageable() const noexcept { return _damageable; }
  virtual void Damage(float damage, bool hit, bool critical, float invincibilityDuration,
                      const std::string& hitEffectName, float effectSize, const std::string& textEffectName,
                      Engine::GameObject* instigator, Engine::Vector2 direction);
  [[nodiscard]] bool CheckDamageable() const;
  // The fighter's faces a hit reaches, looked up again only when its object's components change:
  // a crowd takes hundreds of hits a frame.
  [[nodiscard]] ITargetObject* Target() const;
  [[nodiscard]] IDamageable* Damageable() const;
  void Kill();
  void Revive();
  void Revive(float newValue, float invincibilityDuration);
  // Not damageable for that many seconds of game time, or longer when a later window is open.
  void InvincibleTime(float invincibilityDuration);

  Engine::Event<Engine::GameObject*, bool> OnHit;
  Engine::Ref<Engine::GameObject> lastInstigator;
  bool _destroyOnDeath = false;
  Engine::Ref<Engine::GameObject> _damagePoint;

 private:
  void ShowEffect(ITargetObject* t, const std::string& effectName, Engine::Vector2 direction);
  void ShowDamageNumber(ITargetObject& t, bool hit, float damage);
  [[nodiscard]] bool CheckDamageable(const ITargetObject* t) const;
  void LookUpFaces() const;
  Physics::Collider2D* collider() const;

  bool _damageable = true;
  double _invincibleUntil = 0;  // game time
  bool _activeShield = false;
  float _currentHealth = 0, _maxHealth = 0;
  float _currentShield = 0, _maxShield = 0;
  IHealthManager* _healthBarManager = nullptr;
  mutable uint64_t _facesVersion = 0;  // the object's components version they were looked up at
  mutable ITargetObject* _target = nullptr;
  mutable IDamageable* _damageableFace = nullptr;
  // The numbers shown last, each with the showing it was: a text ended and lent to another
  // fighter meanwhile is not this one's.
  struct ShownNumber {
    Engine::Ref<Engine::GameObject> text;
    IFloatingText* face = nullptr;  // while the text's components are as at the showing
    uint64_t version = 0;
    uint32_t shown = 0;
  };
  std::array<ShownNumber, MAX_DAMAGE_NUMBERS> _numbers{};
  uint8_t _nextNumber = 0;
};

}  // namespace Ostrelvane
