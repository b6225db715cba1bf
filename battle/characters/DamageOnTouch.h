#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/DebuffContext.h"
#include "base/FixedList.h"
#include "battle/characters/BattleInterfaces.h"
#include "battle/characters/CombatFaces.h"
#include "platform/engine/Component.h"
#include "tables/SkillType.h"

namespace Ostrelvane {

class Health;

enum class TriggerAndCollisionMask : int32_t {
  IgnoreAll = 0,
  OnTriggerEnter = 1,
  OnTriggerStay = 2,
  OnTriggerExit = 4,
  OnCollisionEnter = 64,
  OnCollisionStay = 128,
  OnCollisionExit = 256,
  All_Trigger = 3,
  All_Collision = 192
};

// Turns the engine's contact callbacks into one Colliding call, filtered by kind of contact,
// target layers and an ignore list.
class CollisionObjectReactor : public Engine::Component {
 public:
  virtual void Initialize() { _initialized = true; }
  virtual void Colliding(Engine::GameObject* collider);
  [[nodiscard]] virtual bool EvaluateAvailability(const Engine::GameObject& collider) const;
  void InitializeIgnoreList() {}
  void ClearIgnoreList() { _ignoreList = {}; }
  // False when the list is full (a shot ignores its owner only).
  bool AddIgnoreObject(Engine::GameObject& object) { return _ignoreList.PushBack(&object); }
  void AddIgnoreLayerMask(int32_t layerIndex) {
    _ignoreLayerMask |= 1u << (static_cast<uint32_t>(layerIndex) & 31u);
  }
  void RemoveIgnoreLayerMask(int32_t layerIndex) {
    _ignoreLayerMask &= ~(1u << (static_cast<uint32_t>(layerIndex) & 31u));
  }

  uint32_t _targetLayerMask = 0;
  int32_t _triggerFilter = static_cast<int32_t>(TriggerAndCollisionMask::All_Collision);
  uint32_t _ignoreLayerMask = 0;

 protected:
  void OnCollisionEnter2D(const Physics::Collision2D& collision) override;
  void OnCollisionStay2D(const Physics::Collision2D& collision) override;
  void OnTriggerStay2D(Physics::Collider2D& other) override;
  void OnTriggerEnter2D(Physics::Collider2D& other) override;
  void OnTriggerExit2D(Physics::Collider2D& other) override;
  bool _initialized = false;

 private:
  void Relay(TriggerAndCollisionMask bit, Engine::GameObject& other);
  // In place: a pooled shot lent again sets its owner here each time, and a vector would allocate
  // at an instance's first lending, in a battle's frame.
  Util::FixedList<Engine::Ref<Engine::GameObject>, 4> _ignoreList;
};

// The one damage formula: the target says whether it is hit, the attacker gives its damage after
// the target's reduction for its attack type.
class DamageCalculator {
 public:
  [[nodiscard]] static float GetDamage(Engine::GameObject* instigator, IDamageable* damageable, bool& hit,
                                       float damageRate);
};

// Contact damage of an attacking body: debuff roll, damage, critical, Health, knockback.
class DamageOnTouch : public CollisionObjectReactor {
 public:
  // Room for any effect template's name (the longest is 35), made with the instance: a pooled shot
  // lent with a longer name than its last grows nothing in a battle's frame.
  static constexpr size_t EFFECT_NAME_ROOM = 47;

  DamageOnTouch() { _hitEffect.reserve(EFFECT_NAME_ROOM); }
  void Initialize() override;
  void Colliding(Engine::GameObject* collider) override;
  // Assigned in place: a pooled shot set up again keeps its strings' storage.
  void SetHitEffect(std::string_view hitEffect, std::string_view textEffect) {
    _hitEffect.assign(hitEffect);
    _textEffect.assign(textEffect);
  }
  void SetDamageRate(float damageRate) { _damageRate = damageRate; }
  void SetDebuff(DebuffType type, float amount, float time, float interval, float chance) {
    _debuffContext = DebuffContext(type, amount, interval, time, chance);
  }
  void SetDamager(IDamager* damager) { _damager = damager; }
  // A projectile's contact: takes rate, skill type, debuff and knockback from the attack that
  // fired it, then tells the projectile it touched a target. The hit effect's name is the
  // attack's own, read where it lies: a contact copies no text.
  const std::string& ProjectileAttack(float& knockbackForce);
  void ApplyKnockback(Engine::GameObject* target, Engine::Vector3 direction, float knockbackforce,
                      bool death);

  float _damageRate = 0;
  // Template field: the touch only passes its debuff on (an aura that slows without hurting).
  bool _debuffOnly = false;
  SkillType _skillType = SkillType::NONE;
  DebuffContext _debuffContext;
  std::string _hitEffect;
  std::string _textEffect;

 private:
  void HitDamageable(Engine::GameObject& collider, Health& health, float knockbackForce,
                     const std::string& hitEffect);

  IDamager* _damager = nullptr;        // a component of this object or an ancestor, or the shooter
  IProjectile* _projectile = nullptr;  // a component of this object
};

}  // namespace Ostrelvane
