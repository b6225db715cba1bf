/*
 * Drives a patch of ground through growth, damage ticks and shrinking, and lets a remover switch
 * such patches off on contact. SetFloor stores the settings and starts Spread, which starts Attack
 * once growth is done; Attack ticks the damage, starts the closing Spread near the end and
 * deactivates the object. The lifetime counts from the start of Attack, so growth comes on top of
 * it.
 */
#include "battle/characters/FloorEffect.h"

#include <span>

#include "battle/characters/AttackHelpers.h"
#include "battle/characters/Health.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

namespace Ostrelvane {

namespace {
// Growing and shrinking take 1 / 4.5 s.
constexpr float SPREAD_RATE = 4.5f;
// Longer than the 1 / 4.5 = 0.22 s of shrinking, so the patch is back at its first scale before it
// is switched off: with lifetime 2, shrinking starts just past 1.7 and is done near 1.93.
constexpr float SHRINK_LEAD = 0.3f;
constexpr float TICK_SLACK = 1e-4f;
}  // namespace

Engine::Transform& FloorEffect::Place() {
  Engine::GameObject* t = _transform.Get();
  return t != nullptr ? t->GetTransform() : GetTransform();
}

void FloorEffect::SetFloor(Engine::Vector3 position, float size, float lifeTime, float damage,
                           float interval) {
  Place().SetPosition(position);
  _damage = damage;
  _lifeTime = lifeTime;
  _interval = interval;
  // A size of zero or less falls back to START_SCALE. The value also sets the damage area in
  // Attack and the scale the patch returns to.
  _initScale = size > 0 ? Engine::Vector2{size, size} : START_SCALE;
  Place().SetLocalScale({_initScale.x, _initScale.y, 0});
  GetGameObject().SetActive(true);
  StopCoroutine(_spreadRoutine);
  _spreadRoutine = StartCoroutine(Spread(true));
}

void FloorEffect::OnDisable() {
  StopCoroutine(_spreadRoutine);
  StopCoroutine(_attackRoutine);
}

Engine::Routine FloorEffect::Spread(bool spawn) {
  float e = 0;
  for (;;) {
    if (e >= 1) break;
    e += Engine::Time::deltaTime() * SPREAD_RATE;
    // The last step can carry e past 1; clamping lands the patch exactly on its target scale.
    const float t = Engine::Mathf::Clamp01(e);
    const Engine::Vector2 from = spawn ? _initScale : END_SCALE;
    const Engine::Vector2 to = spawn ? END_SCALE : _initScale;
    const Engine::Vector2 s = Engine::Vector2::Lerp(from, to, t);
    Place().SetLocalScale({s.x, s.y, 0});
    co_await Engine::Wait::NextFrame();
  }
  if (spawn) {
    StopCoroutine(_attackRoutine);
    _attackRoutine = StartCoroutine(Attack());
  }
}

Engine::Routine FloorEffect::Attack() {
  float elapsed = 0;
  float lastTick = 0;
  bool vanishing = false;
  for (;;) {
    // Tested before time advances, so a tick due right at the end still lands: lifetime 1,
    // interval 0.5 and frames of 0.25 s give ticks at 0.5 and 1, and the next frame switches off.
    if (elapsed >= _lifeTime) {
      GetGameObject().SetActive(false);
      co_return;
    }
    elapsed += Engine::Time::deltaTime();
    // The slack keeps whole-frame intervals from slipping a frame on rounding.
    if (elapsed + TICK_SLACK >= lastTick + _interval) {
      // The area follows _initScale, not the current scale: a size of 2 gives a capsule 2 wide and
      // 1 high on every tick.
      const Engine::Vector3 p = Place().Position();
      std::span<Physics::Collider2D*> found = _found;
      const int32_t n = Physics::Physics2D::OverlapCapsuleAll({p.x, p.y}, {_initScale.x, _initScale.y * 0.5f},
                                                              Physics::CapsuleDirection2D::Vertical, 0, found,
                                                              static_cast<int32_t>(_targetLayer));
      for (int32_t i = 0; i < n; ++i) OnDamage(*found[static_cast<size_t>(i)]);
      // A floor clears the poison floors in its area when its layers include them.
      for (int32_t i = 0; i < n; ++i) {
        Engine::GameObject& go = found[static_cast<size_t>(i)]->GetGameObject();
        const FloorEffect* other = go.GetComponent<FloorEffect>();
        if (other != nullptr && other != this && other->_floorEffectType == FloorEffectType::Poison)
          go.SetActive(false);
      }
      lastTick = elapsed;
    }
    if (!vanishing && elapsed > _lifeTime - SHRINK_LEAD) {
      vanishing = true;
      StartCoroutine(Spread(false));
    }
    co_await Engine::Wait::NextFrame();
  }
}

bool FloorEffect::OnDamage(Physics::Collider2D& collider) {
  Engine::GameObject& target = collider.GetGameObject();
  return DealWholeDamage(target, _damage, target.GetTransform().Position());
}

// A floor is switched off only when it passes the availability check and its type matches; a null
// collider is ignored.
void FloorEffectRemover::Colliding(Engine::GameObject* collider) {
  if (collider == nullptr) return;
  if (!_initialized) Initialize();
  if (!EvaluateAvailability(*collider)) return;
  if (const auto* floor = collider->GetComponent<FloorEffect>();
      floor != nullptr && floor->floorEffectType() == _removeFloorEffectType)
    collider->SetActive(false);
}

}  // namespace Ostrelvane
