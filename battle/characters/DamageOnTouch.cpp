#include "battle/characters/DamageOnTouch.h"

#include "battle/characters/Character.h"
#include "battle/characters/CharacterDebuff.h"
#include "battle/characters/Health.h"
#include "core/base/Layers.h"
#include "platform/engine/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"

namespace Ostrelvane {

namespace {
template <typename T>
T* FindFace(const Engine::GameObject& go) {
  for (const auto& c : go.Components())
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <typename T>
T* FindFaceInParents(const Engine::GameObject& go) {
  for (const Engine::Transform* t = &go.GetTransform(); t != nullptr; t = t->Parent())
    if (T* face = FindFace<T>(t->GetGameObject())) return face;
  return nullptr;
}
}  // namespace

void CollisionObjectReactor::Relay(TriggerAndCollisionMask bit, Engine::GameObject& other) {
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
  if (!IsActiveAndEnabled()) return false;
  for (const auto& ignored : _ignoreList)
    if (ignored.Get() == &collider) return false;
  return Layers::LayerInLayerMask(collider.Layer(), _targetLayerMask);
}

void CollisionObjectReactor::Colliding(Engine::GameObject* collider) {
  if (collider == nullptr) return;
  if (!_initialized) Initialize();
}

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
  if (_damager == nullptr) _damager = FindFaceInParents<IDamager>(GetGameObject());
  CollisionObjectReactor::Initialize();
}

void DamageOnTouch::Colliding(Engine::GameObject* collider) {
  if (collider == nullptr) return;
  if (!_initialized) Initialize();
  if (!EvaluateAvailability(*collider)) return;
  Health* health = collider->GetComponent<Health>();
  if (health == nullptr) return;
  const float k = _damager != nullptr ? _damager->GetKnockbackForce() : 0;
  if (_damager == nullptr || !_damager->CanTakeDamage()) return;
  // The debuff is rolled before the hit test: a miss can still apply it.
  if (_debuffContext.type != DebuffType::None)
    if (auto* debuff = collider->GetComponent<CharacterDebuff>()) debuff->AddDebuff(_debuffContext);
  auto* damageable = FindFace<IDamageable>(*collider);
  if (damageable == nullptr) return;
  const Engine::Vector3 towards = damageable->GetPosition() - _damager->GetPosition();
  const float m = towards.Magnitude();
  const Engine::Vector3 d = m < 1e-5f ? Engine::Vector3{} : towards / m;
  bool hit = false;
  float damage = DamageCalculator::GetDamage(&_damager->DamagerObject(), damageable, hit, _damageRate);
  const float r = Engine::Random::Value();
  const float c = _damager->GetCriticalRate();
  const auto* character = dynamic_cast<Character*>(damageable);
  if (character != nullptr && character->characterType() == Character::CharacterType::AI)
    damage = damage + damage * damageable->GetDamageRate() * 0.01f;
  const bool critical = r < c;
  if (critical) damage *= _damager->GetCriticalDamage();
  if (damage > 0) health->Damage(damage, hit, critical, 0, _hitEffect, 1, _textEffect, nullptr, {d.x, d.y});
  ApplyKnockback(collider, d, k, health->currentHealth() <= 0);
}

void DamageOnTouch::ApplyKnockback(Engine::GameObject* target, Engine::Vector3 direction,
                                   float knockbackforce, bool death) {
  if (target == nullptr || knockbackforce <= 0 || _skillType == SkillType::NONE) return;
  if (death && _skillType == SkillType::SKILL_WEAPON_CLAW) return;
  if (auto* character = target->GetComponent<Character>())
    character->TryKnockback(_skillType, {direction.x, direction.y});
}

}  // namespace Ostrelvane
