/*
 * Deals an area blast from a reusable object. Explode stores the settings, switches the object on,
 * hits once through HitAll and leaves the rest to the Blast routine, which repeats the hit and
 * finally switches the object off. Disabling the object stops the routine, so a blast cut short
 * does no further ticks.
 */
#include "battle/characters/EnemyExplosion.h"

#include <algorithm>
#include <array>

#include "battle/characters/AttackHelpers.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

namespace Ostrelvane {

namespace {
constexpr size_t MAX_BLAST_TARGETS = 64;
constexpr float TICK_SLACK = 1e-4f;
}  // namespace

void EnemyExplosion::Explode(Engine::Vector3 position, float range, float damage, float lifeTime,
                             float interval) {
  GetTransform().SetPosition(position);
  _range = range;
  _damage = damage;
  _lifeTime = lifeTime;
  _interval = interval;
  GetGameObject().SetActive(true);
  HitAll();
  // An instance set off again while its last blast still runs would otherwise tick from two
  // routines.
  StopCoroutine(_blastRoutine);
  _blastRoutine = StartCoroutine(Blast());
}

void EnemyExplosion::OnDisable() {
  StopCoroutine(_blastRoutine);
}

Engine::Routine EnemyExplosion::Blast() {
  float elapsed = 0;
  float lastTick = 0;
  // Shown for at least one frame, however short its row's lifetime.
  co_await Engine::Wait::NextFrame();
  for (;;) {
    elapsed += Engine::Time::deltaTime();
    if (elapsed >= _lifeTime) break;
    // An interval of zero or less leaves just the opening hit. With lifetime 1, interval 0.5 and
    // frames of 0.25 s, hits fall at 0 and 0.5; at 1 the loop ends before a third.
    if (_interval > 0 && elapsed + TICK_SLACK >= lastTick + _interval) {
      HitAll();
      lastTick = elapsed;
    }
    co_await Engine::Wait::NextFrame();
  }
  GetGameObject().SetActive(false);
}

void EnemyExplosion::HitAll() {
  if (_range <= 0) return;
  const Engine::Vector3 p = GetTransform().Position();
  std::array<Physics::Collider2D*, MAX_BLAST_TARGETS> found{};
  const int32_t n =
      Physics::Physics2D::OverlapCircleAll({p.x, p.y}, _range, found, static_cast<int32_t>(_targetLayer));
  // A fighter with two colliders in range is hit once.
  std::array<const Engine::GameObject*, MAX_BLAST_TARGETS> hit{};
  size_t hits = 0;
  for (int32_t i = 0; i < n; ++i) {
    Engine::GameObject& target = found[static_cast<size_t>(i)]->GetGameObject();
    if (std::find(hit.begin(), hit.begin() + static_cast<std::ptrdiff_t>(hits), &target) !=
        hit.begin() + static_cast<std::ptrdiff_t>(hits))
      continue;
    hit[hits++] = &target;
    DealWholeDamage(target, _damage, p);
  }
}

}  // namespace Ostrelvane
