/*
 * Runs the flights, blasts and orbits of the objects that skills place in the level. The missile,
 * cluster missile and grenade share one pattern: a coroutine moves the object, takes the callback
 * into a local, deactivates the object and only then reports the point. Deactivation also stops
 * the coroutine, so a flight cut short never reports. The orbiting object and the saw work from
 * Update instead, and do nothing once the object they follow is gone.
 */
#include "battle/skills/SkillObjects.h"

#include <algorithm>
#include <cmath>

#include "base/Math.h"
#include "battle/skills/ObjectPooler.h"
#include "battle/skills/SkillMovement.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace Ostrelvane {

// Missile

void Missile::Launch(Engine::Vector3 position, float height, float duration, Explosion explosion) {
  // Launching again during a fall drops the earlier fall together with its explosion callback.
  StopCoroutine(_fall);
  GetTransform().SetPosition({position.x, position.y + height, position.z});
  _fall = StartCoroutine(Fall(position, height, duration, std::move(explosion)));
}

Engine::Routine Missile::Fall(Engine::Vector3 position, float height, float duration, Explosion explosion) {
  float elapsed = 0;
  while (elapsed < duration) {
    co_await Engine::Wait::NextFrame();
    elapsed += Engine::Time::deltaTime();
    // The cap keeps a long last frame from carrying the missile below its point. With height 10
    // and duration 2, one second gives t 0.5 and leaves it 10 * (1 - 0.25) = 7.5 above.
    const float t = std::min(elapsed / duration, 1.0f);
    // Ease in: slow at the top, fastest as it lands.
    GetTransform().SetPosition({position.x, position.y + height * (1 - t * t), position.z});
  }
  // Needed when the duration is 0 or less: the loop is then skipped and the missile would stay at
  // its starting height.
  GetTransform().SetPosition(position);
  // Deactivating ends this routine; what it still has to do is kept on the stack.
  Explosion done = std::move(explosion);
  GetGameObject().SetActive(false);
  if (done) done(position);
}

// Bomb

void Bomb::BlastFrom(ObjectPooler* pool, Engine::Vector3 position) {
  Engine::GameObject* go = pool != nullptr ? pool->GetPooledGameObject() : nullptr;
  if (go == nullptr) return;
  go->GetTransform().SetPosition(position);
  if (auto* bomb = go->GetComponent<Bomb>()) {
    // Detonate places the object again, now with the bomb's own _offset added.
    bomb->Detonate(position, true);
    bomb->StartDeactivate(false);
  }
}

void Bomb::Detonate(Engine::Vector3 position, bool useTrigger) {
  if (Animation::Animator* a = _animator.Get()) {
    if (useTrigger) {
      // The animator is asked once for each bomb, and a missing parameter is remembered too: the
      // field then stays -1 and no trigger is set.
      if (!_initialized) {
        _initialized = true;
        const int32_t hash = Animation::Animator::StringToHash(DETONATE_ANIMATION_PARAMETER_NAME);
        if (a->HasParameter(hash, Animation::AnimatorControllerParameterType::Trigger))
          _detonateAnimatorParameter = hash;
      }
      if (_detonateAnimatorParameter != -1) {
        a->SetTrigger(_detonateAnimatorParameter);
        // Clears the trigger a frame later, so that one the animator did not consume cannot set
        // off the animation at some later time.
        StartCoroutine(ResetTrigger());
      }
    } else {
      a->Play(EXPLOSION_ANIM, 0, 0);
    }
  }
  // Done even without an animator, so the object is placed in every case.
  GetTransform().SetPosition(position + _offset);
}

Engine::Routine Bomb::ResetTrigger() {
  co_await Engine::Wait::NextFrame();
  // The animator is fetched again because it may have been destroyed during the wait.
  if (Animation::Animator* a = _animator.Get()) a->ResetTrigger(_detonateAnimatorParameter);
}

// Cluster missile

float ClusterMissile::CubicBezierCurve(float t, float a, float b, float c) {
  // One axis of a curve with three points: a is the start, b the control point that bends it, c
  // the end. With 0, 4, 2 and t 0.5, the inner blends give 2 and 3, and the result is 2.5.
  t = std::clamp(t, 0.0f, 1.0f);
  const auto lerp = [](float x, float y, float k) { return x + (y - x) * k; };
  return lerp(lerp(a, b, t), lerp(b, c, t), t);
}

void ClusterMissile::StartLaunch(Engine::Vector2 startPos, Engine::Vector2 targetPos, float shotSpeed,
                                 Hit hitcallback) {
  GetTransform().SetPosition({startPos.x, startPos.y, 0});
  // Cleared after the move and before the object is shown, so the trail does not stretch from
  // where the last flight ended.
  if (Render::TrailRenderer* trail = _trail.Get()) trail->Clear();
  GetGameObject().SetActive(true);
  // An earlier flight may still be running and would set the position against the new one.
  StopCoroutine(_launch);
  _launch = StartCoroutine(Launch(startPos, targetPos, shotSpeed, std::move(hitcallback)));
}

Engine::Routine ClusterMissile::Launch(Engine::Vector2 p0, Engine::Vector2 p2, float shotSpeed, Hit hit) {
  // The control point lies up to 6 units from the start on each axis, so missiles fired together
  // at one target spread out.
  const Engine::Vector2 p1 =
      p0 + Engine::Vector2{2 * Engine::Random::Range(-3.0f, 3.0f), 2 * Engine::Random::Range(-3.0f, 3.0f)};
  // Divided in effect by shotSpeed: at speed 2 the flight takes 0.4 to 0.5 seconds.
  const float flight = Engine::Random::Range(0.8f, 1.0f);
  float e = 0;
  while (e < flight) {
    e += Engine::Time::unscaledDeltaTime() * shotSpeed;
    const float t = std::clamp(e / flight, 0.0f, 1.0f);
    const Engine::Vector2 point{CubicBezierCurve(t, p0.x, p1.x, p2.x), CubicBezierCurve(t, p0.y, p1.y, p2.y)};
    const Engine::Vector3 here = GetTransform().LocalPosition();
    // Turned before it is moved, while the transform still holds the last position, so the missile
    // faces along this frame's step.
    GetTransform().SetRotation(Math::LookAt2D(point - Engine::Vector2{here.x, here.y}, 0));
    GetTransform().SetPosition({point.x, point.y, 0});
    co_await Engine::Wait::NextFrame();
  }
  Hit done = std::move(hit);
  GetGameObject().SetActive(false);
  if (done) done({p2.x, p2.y, 0});
}

// Stops the flight when the object is deactivated from outside too, so a pooled missile does not
// go on moving.
void ClusterMissile::OnDeactivate() {
  PoolableObject::OnDeactivate();
  StopCoroutine(_launch);
}

// Grenade

void Grenade::Initialize(const std::string& sprite, float height, float speed, float rotateSpeed,
                         float duration, const Animation::AnimationCurve& curve) {
  // The components are searched for once, even if nothing is found; a sprite renderer assigned
  // beforehand is kept.
  if (!_looked) {
    _looked = true;
    if (!_spriteRenderer) _spriteRenderer = GetGameObject().GetComponentInChildren<Render::SpriteRenderer>();
    _parabola = GetComponent<Parabola>();
  }
  // An empty name keeps the current sprite.
  if (Render::SpriteRenderer* r = _spriteRenderer.Get(); r != nullptr && !sprite.empty())
    r->SetSprite(sprite);
  if (_parabola != nullptr) _parabola->Initialize(height, speed, true, rotateSpeed, duration, curve);
}

void Grenade::Throw(Engine::Vector3 startPos, Engine::Vector3 targetPos, Hit hit) {
  _hit = std::move(hit);
  if (Render::TrailRenderer* trail = _trailRenderer.Get()) trail->Clear();
  StopCoroutine(_flight);
  // Without a Parabola nothing flies, and the hit is never reported.
  if (_parabola != nullptr) _flight = StartCoroutine(Flight(startPos, targetPos));
}

Engine::Routine Grenade::Flight(Engine::Vector3 startPos, Engine::Vector3 targetPos) {
  // No callback is passed, since the end of the awaited routine already marks the landing.
  co_await _parabola->UpdateCoroutine(startPos, targetPos, nullptr);
  Hit done = _hit;
  GetGameObject().SetActive(false);
  if (done) done(targetPos);
}

// Orbit

void RotateDropAwake::Initialize(float activeTime, float activeCountDelay, float rotateSpeed, Hit hit) {
  _activeTime = activeTime;
  _activeCountDelay = activeCountDelay;
  _rotateSpeed = rotateSpeed;
  _hit = std::move(hit);
  if (!_timer) _timer.emplace();
}

// Restarts both clocks for a new run, and its rotateSpeed replaces the one from Initialize. The
// given position lasts only until the next Update, which puts the object on its orbit. The angle
// is in degrees.
void RotateDropAwake::Activate(Engine::Transform* parent, Engine::Vector3 position, float angle, float radius,
                               float rotateSpeed) {
  _parent = parent != nullptr ? &parent->GetGameObject() : nullptr;
  _radius = radius;
  _angle = angle;
  _rotateSpeed = rotateSpeed;
  _elapsed = 0;
  _sinceHit = 0;
  GetTransform().SetPosition(position);
  GetGameObject().SetActive(true);
}

void RotateDropAwake::Update() {
  const Engine::GameObject* parent = _parent.Get();
  if (parent == nullptr) return;
  const float dt = Engine::Time::deltaTime();
  _angle += _rotateSpeed * dt;
  // With radius 2, angle 0 lies 2 units to the parent's right and angle 90 only 1 unit above it.
  const float a = _angle * Engine::Mathf::DEG2RAD;
  GetTransform().SetPosition(parent->GetTransform().Position() +
                             Engine::Vector3{std::cos(a), 0.5f * std::sin(a), 0} * _radius);
  _elapsed += dt;
  _sinceHit += dt;
  if (_activeCountDelay > 0 && _sinceHit >= _activeCountDelay) {
    // Subtracting keeps the remainder, so reports do not drift: at a delay of 0.5, a count of 0.6
    // leaves 0.1. There is at most one report per frame, and a delay of 0 turns them off.
    _sinceHit -= _activeCountDelay;
    if (_hit) _hit(GetTransform().Position());
  }
  // Tested after the report, so a hit due on the last frame still counts. An active time of 0
  // means it orbits without end.
  if (_activeTime > 0 && _elapsed >= _activeTime) GetGameObject().SetActive(false);
}

// Saw

void ChainSaw::Initialize(Engine::Transform* owner) {
  _owner = owner != nullptr ? &owner->GetGameObject() : nullptr;
}

// Turns the saw's damage area on or off through its colliders, skipping those already destroyed.
void ChainSaw::Attack(bool attack) {
  for (const auto& c : _collider)
    if (Physics::Collider2D* collider = c.Get()) collider->SetEnabled(attack);
}

void ChainSaw::SetSize(float size) {
  // Sets the scale outright, so repeated calls do not add up.
  for (const auto& saw : _sawTransform)
    if (Engine::GameObject* s = saw.Get()) s->GetTransform().SetLocalScale({size, size, 1});
}

void ChainSaw::Update() {
  const Engine::GameObject* owner = _owner.Get();
  if (owner == nullptr) return;
  // Equal height counts as in front. The order of 5 or -5 puts the saw before or behind an owner
  // whose own order lies between them.
  _cover = GetTransform().Position().y <= owner->GetTransform().Position().y;
  if (Render::SpriteRenderer* r = _sortingHandler.Get()) r->SetSortingOrder(_cover ? 5 : -5);
}

}  // namespace Ostrelvane
