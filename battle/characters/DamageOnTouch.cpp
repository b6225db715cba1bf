/*
 * Turns contacts between bodies into damage, debuffs and knockback. An engine callback passes
 * Relay's filter and reaches the virtual Colliding, where DamageOnTouch checks the collider and
 * tells apart targets with Health, destructible objects and the rest. For a target with Health,
 * ProjectileAttack first loads what the shot carries, and HitDamageable then works out the damage
 * through DamageCalculator. Attacker and projectile are looked up by Initialize, at the latest on
 * the first contact, and kept for later ones.
 */
#include "battle/characters/DamageOnTouch.h"

#include "base/Layers.h"
#include "battle/characters/AttackHelpers.h"
#include "battle/characters/Character.h"
#include "battle/characters/CharacterDebuff.h"
#include "battle/characters/Health.h"
#include "platform/engine/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"

namespace Ostrelvane {

namespace {
// Starts at the object itself and climbs to the root, so the nearest match wins. Null when nothing
// on the way has one.
template <typename T>
T* FindFaceInParents(const Engine::GameObject& go) {
  for (const Engine::Transform* t = &go.GetTransform(); t != nullptr; t = t->Parent())
    if (T* face = FindFace<T>(t->GetGameObject())) return face;
  return nullptr;
}
}  // namespace

void CollisionObjectReactor::Relay(TriggerAndCollisionMask bit, Engine::GameObject& other) {
  // Each kind of contact is one bit of the filter. The default of 192 is 64 + 128, so collision
  // enter and stay get through, while trigger enter (1 & 192 = 0) is dropped.
  if ((_triggerFilter & static_cast<int32_t>(bit)) != 0) Colliding(&other);
}
void CollisionObjectReactor::OnCollisionEnter2D(const Physics::Collision2D& c) {
  Relay(TriggerAndCollisionMask::OnCollisionEnter, c.GetGameObject());
}
void CollisionObjectReactor::OnCollisionStay2D(const Physics::Collision2D& c) {
  Relay(TriggerAndCollisionMask::OnCollisionStay, c.GetGameObject());
}
void CollisionObjectReactor::OnTriggerStay2D(Physics::Collider2D& other) {
  Relay(TriggerAndCollisionMask::OnTriggerStay, other.GetGameObject());
}
void CollisionObjectReactor::OnTriggerEnter2D(Physics::Collider2D& other) {
  Relay(TriggerAndCollisionMask::OnTriggerEnter, other.GetGameObject());
}
void CollisionObjectReactor::OnTriggerExit2D(Physics::Collider2D& other) {
  Relay(TriggerAndCollisionMask::OnTriggerExit, other.GetGameObject());
}

bool CollisionObjectReactor::EvaluateAvailability(const Engine::GameObject& collider) const {
  // Enemy switches this component off at death, and this test is what then stops its contact
  // damage.
  if (!IsActiveAndEnabled()) return false;
  for (const auto& ignored : _ignoreList)
    if (ignored.Get() == &collider) return false;
  return Layers::LayerInLayerMask(collider.Layer(), _targetLayerMask);
}

void CollisionObjectReactor::Colliding(Engine::GameObject* collider) {
  if (collider == nullptr) return;
  if (!_initialized) Initialize();
}

// Sets hit on every path, so the caller's value never survives. The target's reduction is chosen
// by the attacker's attack type, and the attacker applies it itself.
float DamageCalculator::GetDamage(Engine::GameObject* instigator, IDamageable* damageable, bool& hit,
                                  float damageRate) {
  IDamager* damager = instigator != nullptr ? FindFace<IDamager>(*instigator) : nullptr;
  if (damageable == nullptr || damager == nullptr) {
    hit = false;
    return 0;
  }
  hit = damageable->IsHit(instigator);
  if (!hit) return 0;
  return damager->GetDamage(damageable->GetAttackDownRate(damager->attackType()), damageRate);
}

void DamageOnTouch::Initialize() {
  // The projectile is looked up even when a shooter already set the damager.
  if (_projectile == nullptr) {
    _projectile = FindFace<IProjectile>(GetGameObject());
    if (_projectile != nullptr) _skillType = _projectile->skillType();
  }
  // A damager given through SetDamager is kept. Otherwise a projectile takes its owner's, looked
  // up on the owner object alone, while a plain body searches itself and its ancestors.
  if (_damager == nullptr) {
    if (_projectile != nullptr) {
      if (Engine::GameObject* owner = _projectile->ownerObject()) _damager = FindFace<IDamager>(*owner);
    } else {
      _damager = FindFaceInParents<IDamager>(GetGameObject());
    }
  }
  // Sets _initialized; without it the lookups above would run again at every contact.
  CollisionObjectReactor::Initialize();
}

// Needs a projectile, which Colliding checks before the call. When the shot has no weapon attack
// info, the damage rate and debuff stay as SetDamageRate and SetDebuff left them.
const std::string& DamageOnTouch::ProjectileAttack(float& knockbackForce) {
  knockbackForce = 0;
  if (const AttackInfo* info = _projectile->weaponAttackInfo()) {
    _damageRate = info->skillIInfo ? info->skillIInfo->damageRate : 0;
    if (!info->debuffInfo) {
      _debuffContext = DebuffContext{};
    } else {
      const AttackInfo::DebuffInfo& d = *info->debuffInfo;
      // A flat debuff keeps its value. A percentage one is built on the attacker's unreduced
      // damage: with 80 damage and an effect value of 50 the amount is 80 * 1.5 = 120. Without a
      // real skill type it is 0.
      float amount = d.effectValue;
      if (!info->skillIInfo || info->skillIInfo->type == SkillType::NONE)
        amount = 0;
      else if (d.percentage)
        amount = _damager != nullptr ? _damager->GetDamage(0, _damageRate) * (d.effectValue * 0.01f + 1) : 0;
      _debuffContext = DebuffContext(d.type, amount, d.effectInterval, d.debuffTime, d.effectChance);
    }
    if (info->skillIInfo) _skillType = info->skillIInfo->type;
    knockbackForce = _projectile->useProjectileKnockbackForce() ? info->knockbackForce : 0;
  } else {
    knockbackForce = _projectile->knockbackForce();
    _skillType = _projectile->skillType();
  }
  _projectile->ContactingTarget();
  // Read after the contact, which may have changed what the projectile carries.
  if (const AttackInfo* info = _projectile->weaponAttackInfo()) return info->primaryHitEffectName;
  if (const AttackInfo* own = _projectile->projectileAttackInfo()) return own->primaryHitEffectName;
  return _hitEffect;
}

void DamageOnTouch::Colliding(Engine::GameObject* collider) {
  if (collider == nullptr) return;
  if (!_initialized) Initialize();
  if (!EvaluateAvailability(*collider)) return;
  // A layer in the ignore mask doesn't spare the target: it is still hit, but the projectile flies
  // on. With layer 9 added the mask holds 512, and a shot touching that layer isn't ended below.
  const bool passes = Layers::LayerInLayerMask(collider->Layer(), _ignoreLayerMask);
  if (Health* health = collider->GetComponent<Health>()) {
    float k = 0;
    const std::string* hitEffect = &_hitEffect;
    if (_projectile != nullptr) {
      // A target that ignores projectiles is neither hit nor ends the projectile.
      if (ITargetObject* target = health->Target(); target != nullptr && target->IgnoreProjectileAttack())
        return;
      hitEffect = &ProjectileAttack(k);
    } else if (_damager != nullptr) {
      k = _damager->GetKnockbackForce();
    }
    // CanTakeDamage is asked last because it can have a side effect: an Enemy that answers true
    // starts its next waiting interval.
    if (_damager != nullptr && _damager->CanTakeDamage()) HitDamageable(*collider, *health, k, *hitEffect);
  } else if (auto* prop = FindFace<IDestructibleObject>(*collider)) {
    if (_projectile != nullptr) _projectile->ContactingTarget();
    // The push points away from the attacker, not from the projectile, whenever an attacker is
    // known.
    const Engine::Vector3 from = _damager != nullptr ? _damager->GetPosition() : GetTransform().Position();
    const Engine::Vector3 d = UnitOrZero(collider->GetTransform().Position() - from);
    prop->Hit({d.x, d.y});
  } else if (!passes) {
    // Projectiles of opposing sides cancel each other.
    if (auto* other = FindFace<IProjectile>(*collider)) other->EndProjectile();
  }
  if (_projectile != nullptr && !passes) _projectile->EndProjectile();
}

void DamageOnTouch::HitDamageable(Engine::GameObject& collider, Health& health, float k,
                                  const std::string& hitEffect) {
  // The debuff is rolled before the hit test: a miss can still apply it.
  if (_debuffContext.type != DebuffType::None)
    if (auto* debuff = collider.GetComponent<CharacterDebuff>()) debuff->AddDebuff(_debuffContext);
  if (_debuffOnly) return;
  IDamageable* damageable = health.Damageable();
  if (damageable == nullptr) return;
  const Engine::Vector3 d = UnitOrZero(damageable->GetPosition() - _damager->GetPosition());
  Engine::GameObject* instigator = _projectile != nullptr ? &GetGameObject() : nullptr;
  bool hit = false;
  float damage = DamageCalculator::GetDamage(&_damager->DamagerObject(), damageable, hit, _damageRate);
  const float r = Engine::Random::Value();
  const float c = _damager->GetCriticalRate();
  const auto* character = dynamic_cast<Character*>(damageable);
  // The target's rate is a percentage on top: 200 damage at a rate of 15 becomes 200 + 30 = 230,
  // before any critical multiplier.
  if (character != nullptr && character->characterType() == Character::CharacterType::AI)
    damage = damage + damage * damageable->GetDamageRate() * 0.01f;
  const bool critical = r < c;
  if (critical) damage *= _damager->GetCriticalDamage();
  if (damage > 0) health.Damage(damage, hit, critical, 0, hitEffect, 1, _textEffect, instigator, {d.x, d.y});
  // Health is read after the damage, so death includes a kill by this very contact.
  ApplyKnockback(&collider, d, k, health.currentHealth() <= 0);
}

void DamageOnTouch::ApplyKnockback(Engine::GameObject* target, Engine::Vector3 direction,
                                   float knockbackforce, bool death) {
  // The force only decides whether there is a knockback; TryKnockback gets the skill type and
  // direction, not the force. A body without a skill type never pushes.
  if (target == nullptr || knockbackforce <= 0 || _skillType == SkillType::NONE) return;
  if (death && _skillType == SkillType::SKILL_WEAPON_CLAW) return;
  if (auto* character = target->GetComponent<Character>())
    character->TryKnockback(_skillType, {direction.x, direction.y});
}

}  // namespace Ostrelvane
