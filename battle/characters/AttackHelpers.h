#pragma once
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/MathTypes.h"

namespace Ostrelvane {

class Character;
class IDamager;

// The first component of the object that has the face T (faces are not components, so
// GetComponent cannot be asked for them by every caller's type).
template <typename T>
T* FindFace(const Engine::GameObject& go) {
  for (const auto& c : go.Components())
    if (auto* t = Engine::Detail::ComponentAs<T>(c.get())) return t;
  return nullptr;
}

// The unit vector, or zero when v is shorter than 1e-5.
[[nodiscard]] Engine::Vector3 UnitOrZero(Engine::Vector3 v);
// A uniform point of the unit disc, z 0.
[[nodiscard]] Engine::Vector3 RandomInsideUnitCircle();
// Where a fighter's shots leave: its muzzle point, else its collider centre.
[[nodiscard]] Engine::Vector3 ProjectileSpawnPosition(const Character& character);
[[nodiscard]] bool FacingRight(const Character& character);
// The target of the fighter's brain; null without a brain or a target.
[[nodiscard]] Engine::GameObject* BrainTarget(const Character& character);

// One area hit (explosions, lobbed shots, area projectiles): the damage formula and a critical
// roll, Health even for 0, and a direct push with the attack's force, or the default force on a
// kill. No debuff, no AI damage rate, no hit tracker. A prop is hit instead.
struct AreaHit {
  Engine::GameObject* attacker = nullptr;  // whose IDamager gives the damage
  IDamager* critical = nullptr;            // whose critical rate and damage count
  Engine::Vector3 from;                    // where the push starts
  float damageRate = 0;
  float knockbackForce = 0;
  std::string hitEffect;
};
// True when the target is a fighter with health.
bool DealAreaHit(Engine::GameObject& target, const AreaHit& hit);
// A hazard's hit (floors, an enemy's death blast): the damage in whole points, pushed away from
// `from`, with no attacker, defence, critical or knockback. True when the target has health.
bool DealWholeDamage(Engine::GameObject& target, float damage, Engine::Vector3 from);

}  // namespace Ostrelvane
