/*
 * Works out directions, spawn points and facing for attacks, and lands one hit on one target. Both
 * hit functions need the target's IDamageable face and its Health, take the unit direction from
 * the hit's origin to the target, and pass its x and y to Health::Damage. DealAreaHit adds the
 * damage formula, a critical roll and a push through the controller, while DealWholeDamage uses
 * the damage it is given. Nothing is kept between calls.
 */
#include "battle/characters/AttackHelpers.h"

#include <cmath>

#include "battle/characters/Character.h"
#include "battle/characters/CharacterController.h"
#include "battle/characters/CharacterOrientation.h"
#include "battle/characters/CombatFaces.h"
#include "battle/characters/DamageOnTouch.h"
#include "battle/characters/Health.h"
#include "platform/engine/Random.h"
#include "tables/TableConstraints.h"

namespace Ostrelvane {

Engine::Vector3 UnitOrZero(Engine::Vector3 v) {
  const float m = v.Magnitude();
  // A target standing on the hit's origin would otherwise divide by zero; it gets no direction
  // instead.
  return m < 1e-5f ? Engine::Vector3{} : v / m;
}

Engine::Vector3 RandomInsideUnitCircle() {
  // Uniform over the disc: the radius goes with the square root.
  const float a = Engine::Random::Range(0.0f, 2 * Engine::Mathf::PI);
  // A value of 0.25 gives radius 0.5, so a quarter of the points fall in the inner circle that
  // holds a quarter of the area.
  const float r = std::sqrt(Engine::Random::Value());
  return {std::cos(a) * r, std::sin(a) * r, 0};
}

Engine::Vector3 ProjectileSpawnPosition(const Character& character) {
  if (const Engine::GameObject* muzzle = character._muzzlePoint.Get())
    return muzzle->GetTransform().Position();
  return character.position();
}

bool FacingRight(const Character& character) {
  const CharacterOrientation* orientation = character.orientation();
  // A character without an orientation counts as facing right.
  return orientation == nullptr || orientation->facingRight();
}

Engine::GameObject* BrainTarget(const Character& character) {
  const auto* brain = FindFace<IBrainTarget>(character.GetGameObject());
  return brain != nullptr ? brain->brainTarget() : nullptr;
}

bool DealAreaHit(Engine::GameObject& target, const AreaHit& hit) {
  auto* damageable = FindFace<IDamageable>(target);
  Health* health = target.GetComponent<Health>();
  if (damageable != nullptr && health != nullptr) {
    bool landed = false;
    float damage = DamageCalculator::GetDamage(hit.attacker, damageable, landed, hit.damageRate);
    const Engine::Vector3 d = UnitOrZero(damageable->GetPosition() - hit.from);
    // Drawn before the null test below, so a hit on a fighter uses up one random value whether or
    // not it can be critical.
    const float r = Engine::Random::Value();
    const bool critical = hit.critical != nullptr && r < hit.critical->GetCriticalRate();
    // The critical damage is a factor: 20 damage at 1.5 becomes 30.
    if (critical) damage *= hit.critical->GetCriticalDamage();
    health->Damage(damage, landed, critical, 0, hit.hitEffect, 1, "", nullptr, {d.x, d.y});
    // Must come after Damage, because the choice depends on the health this hit leaves.
    const float force =
        health->currentHealth() > 0 ? hit.knockbackForce : Table::Constraints::DEFAULT_KNOCKBACK_FORCE;
    if (auto* controller = target.GetComponent<CharacterController>()) controller->Impact(d, force);
    return true;
  }
  // A prop gets only the direction, and the function still returns false, so callers can tell
  // fighters from props.
  if (auto* prop = FindFace<IDestructibleObject>(target)) {
    const Engine::Vector3 d = UnitOrZero(target.GetTransform().Position() - hit.from);
    prop->Hit({d.x, d.y});
  }
  return false;
}

bool DealWholeDamage(Engine::GameObject& target, float damage, Engine::Vector3 from) {
  auto* damageable = FindFace<IDamageable>(target);
  Health* health = target.GetComponent<Health>();
  if (damageable == nullptr || health == nullptr) return false;
  const Engine::Vector3 towards = damageable->GetPosition() - from;
  // Dropping z before scaling keeps the x and y passed on at full unit length.
  const Engine::Vector3 d = UnitOrZero({towards.x, towards.y, 0});
  // The cast cuts the fraction off: 7.9 deals 7 and 0.6 deals 0.
  health->Damage(static_cast<float>(static_cast<int32_t>(damage)), true, false, 0, "", 1, "", nullptr,
                 {d.x, d.y});
  return true;
}

}  // namespace Ostrelvane
