/*
 * Gives the base projectile its special ways of flying and of reacting to contact. The variants
 * replace Movement to bounce, home in or follow an arc, or ContactingTarget to chain, explode or
 * split, while the laser, saw and blade run coroutines beside the normal step. A replaced Movement
 * does not get the base checks, so limit distance and owner death count only where a variant tests
 * them itself. The coroutines are stopped in OnDeactivate and started anew for the next use,
 * because the instances are pooled. Where a deactivate callback is moved into a local first, it
 * can run only once per shot.
 */
#include "battle/skills/ProjectileKinds.h"

#include <array>
#include <cmath>

#include <fmt/format.h>

#include "base/Layers.h"
#include "base/Math.h"
#include "battle/characters/AttackHelpers.h"
#include "battle/characters/Character.h"
#include "battle/characters/DamageOnTouch.h"
#include "battle/skills/ObjectPooler.h"
#include "battle/skills/Weapon.h"
#include "core/SoundManager.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace Ostrelvane {

namespace {
constexpr int32_t EXPLOSION_SOUND = 106;
constexpr size_t MAX_AREA_TARGETS = 64;

void PlaySfx(int32_t idx) {
  // Without a sound manager the effect is silently skipped.
  if (SoundManager* sound = SoundManager::Instance()) sound->Play(SoundType::Sfx, idx);
}

float AngleOf(Engine::Vector2 v) {
  // In degrees from -180 to 180, with 0 along the positive x axis; a zero vector gives 0.
  return std::atan2(v.y, v.x) * Engine::Mathf::RAD2DEG;
}
}  // namespace

// Bouncing

void BoundProjectile::Initialize(ICameraManager* cameraManager, Engine::GameObject* owner,
                                 const std::string& hitEffect, const std::string& hitTextEffect) {
  SetOwner(owner);
  _cameraManager = cameraManager;
  if (auto* touch = GetComponent<DamageOnTouch>()) {
    touch->Initialize();
    // Set after Initialize, which SetOwner has also called already, so that the hit effects are
    // the last thing written.
    touch->SetHitEffect(hitEffect, hitTextEffect);
  }
}

void BoundProjectile::Shoot(float damageMultiply, float knockBackForce, float speed,
                            Engine::Vector2 direction, float size, int32_t destroyCount) {
  // Drops the trail points of the earlier flight, which would otherwise draw a streak to the new
  // start.
  if (Render::TrailRenderer* trail = _trail.Get()) trail->Clear();
  SetDamageRate(damageMultiply);
  SetKnockback(knockBackForce, true);
  SetSpeed(speed);
  _destroyCount = destroyCount;
  // ChangeDirection rebuilds the scale from _size on later steps, so the size is stored as well as
  // applied.
  _size = size;
  GetTransform().SetLocalScale({size, size, 1});
  const Engine::Vector3 d = UnitOrZero({direction.x, direction.y, 0});
  _direction = {d.x, d.y, 0};
  if (_faceDirection) GetTransform().SetRotation(Math::LookAt2D({d.x, d.y}, 0));
}

void BoundProjectile::UpdateInfo(float damageMultiply, float knockBackForce, float speed, float size) {
  SetDamageRate(damageMultiply);
  SetKnockback(knockBackForce, true);
  SetSpeed(speed);
  if (size > 0) GetTransform().SetLocalScale({size, size, 1});
}

void BoundProjectile::Movement(float dt) {
  Physics::Rigidbody2D* body = _rigidBody.Get();
  if (body == nullptr) return;
  Engine::GameObject* cameraObject = _cameraManager != nullptr ? _cameraManager->cameraController() : nullptr;
  const auto* camera = cameraObject != nullptr ? cameraObject->GetComponent<ICameraController>() : nullptr;
  if (camera != nullptr) {
    const Engine::Vector3 c = camera->position();
    // The bounce edges lie at 0.85 of the screen size on either side of the camera centre: for a
    // camera at x 0 and a width value of 10 they are -8.5 and 8.5. They are recomputed each step
    // because the camera may move.
    _screenSize = camera->screenSize() * 0.85f;
    if (_bounceTimerX > 0) _bounceTimerX -= dt;
    if (_bounceTimerY > 0) _bounceTimerY -= dt;
    const Engine::Vector2 p = body->Position();
    if (p.x < c.x - _screenSize.x && _bounceTimerX <= 0) {
      // The absolute value turns the shot inward whatever its sign was: past the left edge, -0.7
      // becomes something between 0.6 and 0.8. The random part keeps it from repeating the same
      // path.
      _direction.x = std::fabs(_direction.x) + Engine::Random::Range(-0.1f, 0.1f);
      // For the next 0.1 seconds this axis can't bounce again, so a shot still outside the edge
      // isn't given a new direction on every step. Each axis has its own timer, so a corner can
      // turn both at once.
      _bounceTimerX = 0.1f;
    } else if (p.x > c.x + _screenSize.x && _bounceTimerX <= 0) {
      _direction.x = Engine::Random::Range(-0.1f, 0.1f) - std::fabs(_direction.x);
      _bounceTimerX = 0.1f;
    }
    if (p.y < c.y - _screenSize.y && _bounceTimerY <= 0) {
      _direction.y = std::fabs(_direction.y) + Engine::Random::Range(-0.1f, 0.1f);
      _bounceTimerY = 0.1f;
    } else if (p.y > c.y + _screenSize.y && _bounceTimerY <= 0) {
      _direction.y = Engine::Random::Range(-0.1f, 0.1f) - std::fabs(_direction.y);
      _bounceTimerY = 0.1f;
    }
    // The random change alters the length, and the step below multiplies by _direction, so without
    // this the speed would drift.
    _direction = UnitOrZero(_direction);
    if (auto* animator = GetComponent<Animation::Animator>())
      animator->SetFloat(Animation::Animator::StringToHash("AxisY"), _direction.y);
  }
  ChangeDirection();
  body->MovePosition(body->Position() + Engine::Vector2{_direction.x, _direction.y} * (_speed * dt));
  if (OwnerDead()) EndWithOwner();
}

void BoundProjectile::ChangeDirection() {
  if (_useBacksprite) {
    if (_facingSprite.size() < 2) return;
    // The first sprite is for moving down, the second for level or upward movement.
    SetSprite(_facingSprite[_direction.y < 0 ? 0 : 1]);
  }
  // Mirrors through a negative x scale when moving left; the y scale stays positive.
  if (_projectileFacingRight) GetTransform().SetLocalScale({_direction.x < 0 ? -_size : _size, _size, 1});
  if (_faceDirection) GetTransform().SetRotation(Math::LookAt2D({_direction.x, _direction.y}, 0));
}

void BoundProjectile::OnTriggerEnter2D(Physics::Collider2D& other) {
  const int32_t layer = other.GetGameObject().Layer();
  if (!Layers::LayerInLayerMask(layer, _boundLayer)) return;
  const Engine::Vector3 here = GetTransform().Position();
  const Engine::Vector3 centre = other.Bounds().center;
  // The normal points from the other collider's centre to this object, not from the real contact
  // point. If both centres coincide it is zero and only the jitter changes the direction.
  const Engine::Vector3 n = UnitOrZero({here.x - centre.x, here.y - centre.y, 0});
  const float dn = _direction.x * n.x + _direction.y * n.y;
  // Mirrors the direction about the normal. Moving (1, 0) against a normal of (-1, 0) gives dn =
  // -1 and x = 1 - 2 * (-1) * (-1) = -1, straight back.
  Engine::Vector3 d = UnitOrZero({_direction.x - 2 * dn * n.x, _direction.y - 2 * dn * n.y, 0});
  const Engine::Vector3 jitter = RandomInsideUnitCircle() * 0.1f;
  d = UnitOrZero({d.x + jitter.x, d.y + jitter.y, 0});
  _direction = d;
  ChangeDirection();
  _direction = UnitOrZero(_direction);
  // Layers in _justBoundLayer bounce the shot without reporting a hit. The count is passed on as
  // it stands; this method doesn't lower it.
  if (_destroyCount >= 1 && !Layers::LayerInLayerMask(layer, _justBoundLayer) && _hit)
    _hit(GetTransform().Position(), _destroyCount);
}

// Chaining

void ChainProjectile::ContactingTarget() {
  Character* owner = ownerCharacter();
  ITargetManager* targets = owner != nullptr ? owner->targetManager() : nullptr;
  if (targets == nullptr) return;
  std::vector<ITargetObject*>& nearest = _nearest;
  // The search is centred on the owner, not on the shot, so the order of the chain follows
  // distance from the shooter.
  targets->FindNearestTargets(nearest, owner->GetTransform().Position(), 0, false, _attackCount, true);
  // With no target left the shot keeps its direction, and this contact isn't counted.
  if (nearest.empty()) return;
  // The contact count serves as the index and is clamped to the list: with a count of 2 and only
  // two targets found, the last one, index 1, is taken.
  ITargetObject* next =
      nearest[std::min(static_cast<size_t>(std::max(_contatctCount, 0)), nearest.size() - 1)];
  if (_contatctCount < _attackCount) {
    ++_contatctCount;
  } else {
    // Moved out and cleared before the call, so a callback that leads back here can't run a second
    // time.
    DeactivateCallback callback = std::move(_deactivateCallback);
    _deactivateCallback = nullptr;
    if (callback) callback(GetTransform().Position());
    _contatctCount = 1;
    GetGameObject().SetActive(false);
  }
  const Engine::Vector3 d =
      UnitOrZero(next->targetObject().GetTransform().Position() - GetTransform().Position());
  // Passing its own facing flag makes the facing test in SetDirection equal, so a redirect turns
  // the shot but never flips it.
  SetDirection(d, Math::LookAt2D({d.x, d.y}, 0), _projectileFacingRight);
}

// Chasing

void ChasingProjectile::Movement(float dt) {
  Physics::Rigidbody2D* body = _rigidBody.Get();
  if (body == nullptr) return;
  // With no target, the shot heads for its owner; the owner then stays the target until another is
  // set.
  if (!_target)
    if (Character* owner = ownerCharacter()) _target = &owner->GetGameObject();
  if (Engine::GameObject* target = _target.Get()) {
    // Steers gradually: with direction (1, 0) and a target straight above, one step gives (1,
    // 0.3), a turn of about 17 degrees. The sum isn't normalised, so a shot that has long flown
    // one way turns more slowly.
    _direction += UnitOrZero(target->GetTransform().Position() - GetTransform().Position()) * 0.3f;
    Turn(Math::LookAt2D({_direction.x, _direction.y}, 0).AngleZ());
  }
  // Movement follows the rotation just set, so the length of _direction affects only the turning
  // and not the speed.
  const Engine::Vector3 right = GetTransform().Right();
  body->MovePosition(body->Position() + Engine::Vector2{right.x, right.y} * (_speed * dt));
  if (OwnerDead()) EndWithOwner();
}

// Arcs

Engine::Vector3 ArcProjectile::ArcPoint(float t) const {
  const float c = Engine::Mathf::Clamp01(t);
  const Engine::Vector3 line = _originPosition + (_dstPosition - _originPosition) * c;
  // The curve lifts the straight line between origin and destination. From (0, 0) to (10, 0) with
  // height 4, a curve value of 1 at t = 0.5 gives (5, 4).
  return {line.x, line.y + _height * Engine::Mathf::Clamp01(_curve.Evaluate(t)), 0};
}

bool ArcProjectile::StepArc(float dt, float& t) {
  // False means there is no arc to follow; t is then left as the caller set it.
  if (_duration <= 0 || !HasCurve()) return false;
  _elapsedTime += dt * _speed;
  t = _elapsedTime / _duration;
  const Engine::Vector3 here = ArcPoint(t);
  GetTransform().SetPosition(here);
  if (_rotate) {
    // Looks 0.1 ahead in elapsed time to find the heading. Near the end both points can meet, so
    // the length is tested before dividing by it.
    const Engine::Vector3 ahead = ArcPoint((_elapsedTime + 0.1f) / _duration);
    const Engine::Vector3 d = ahead - here;
    const bool close = d.Magnitude() < 0.00001f;
    const Engine::Vector3 u = close ? Engine::Vector3{} : d / d.Magnitude();
    GetTransform().SetRotation(Math::LookAt2D({u.x, u.y}, 0));
  }
  return true;
}

void ParabolaProjectile::Initialize() {
  Projectile::Initialize();
  // Must follow the base call, which switches the collider on; the shot passes over everything
  // until something enables it.
  SetEnableCollider(false);
}

void ParabolaProjectile::Land() {
  // The callback comes first, then the instance goes back to its pool.
  DeactivateCallback callback = std::move(_deactivateCallback);
  _deactivateCallback = nullptr;
  // Reports the planned destination, also when a trigger ends the flight before it gets there.
  if (callback) callback(_dstPosition);
  GetGameObject().SetActive(false);
}

void ParabolaProjectile::Movement(float dt) {
  float t = 0;
  if (StepArc(dt, t) && t >= 1) Land();
}

void ParabolaProjectile::OnTriggerEnter2D(Physics::Collider2D& other) {
  if (!Layers::LayerInLayerMask(other.GetGameObject().Layer(), _targetLayerMask)) return;
  SetEnableCollider(false);
  Land();
}

void ExplosionParabolaProjectile::Movement(float dt) {
  float t = 0;
  if (!StepArc(dt, t)) return;
  if (_limitDistance > 0 &&
      Engine::Vector3::Distance(_originPosition, GetTransform().Position()) > _limitDistance) {
    // A shot that passes its limit vanishes without exploding, so its callback is dropped.
    _deactivateCallback = nullptr;
    GetGameObject().SetActive(false);
    return;
  }
  if (_elapsedTime >= _duration) {
    DeactivateCallback callback = std::move(_deactivateCallback);
    _deactivateCallback = nullptr;
    // Here the instance is deactivated before the callback runs, the reverse of Land, so the
    // callback must not count on it being active. The local copy keeps the callback alive.
    GetGameObject().SetActive(false);
    if (callback) callback(_dstPosition);
    PlaySfx(EXPLOSION_SOUND);
  }
}

// Explosion

void ExplosionProjectile::ContactingTarget() {
  Character* owner = ownerCharacter();
  IPoolManager* pools = owner != nullptr ? owner->poolManager() : nullptr;
  // Without an owner's pools or the projectile part nothing happens at all: no effect, no damage,
  // no sound.
  if (pools == nullptr || _attackInfo == nullptr || !_attackInfo->projectileInfo) return;
  const AttackInfo::ProjectileInfo& p = *_attackInfo->projectileInfo;
  const float r = p.subEffectRange;
  const Engine::Vector3 here = GetTransform().Position();
  Engine::Vector3 at = here;
  if (Engine::GameObject* effect = pools->GetPooledGameObject(PoolObjectType::Effect, p.subEffectPath)) {
    effect->GetTransform().SetPosition(here);
    // The same range sets the effect's scale and the damage circle below, so the two grow
    // together.
    effect->GetTransform().SetLocalScale({r, r, 1});
    at = effect->GetTransform().Position();
  }
  // The fixed buffer caps one blast at 64 colliders, and only the n entries that were filled go on
  // to OnDamage.
  std::array<Physics::Collider2D*, MAX_AREA_TARGETS> found{};
  const int32_t n = Physics::Physics2D::OverlapCircleAll({here.x, here.y}, r, found,
                                                         static_cast<int32_t>(_targetLayerMask));
  OnDamage(std::span<Physics::Collider2D* const>(found.data(), static_cast<size_t>(n)), "", "");
  PlaySfx(EXPLOSION_SOUND);
  if (_deactivateCallback) _deactivateCallback(at);
}

// Laser

void LaserProjectile::StartAttack(float damageInterval) {
  // Switching off and on runs the full reset of an active instance. The new pulse has to start
  // after it, because OnDeactivate stops the running one.
  GetGameObject().SetActive(false);
  GetGameObject().SetActive(true);
  SetEnableCollider(false);
  _attackStartDelay = damageInterval;
  StopCoroutine(_pulse);
  _pulse = StartCoroutine(Pulse());
}

Engine::Routine LaserProjectile::Pulse() {
  SetEnableCollider(false);
  // With a start delay of 0.5 and a _damageInterval of 0.4, the collider is on from about 0.5 to
  // 0.6 seconds, then from 1.0 to 1.1, and so on until the coroutine is stopped.
  co_await Engine::Wait::Seconds(_attackStartDelay);
  for (;;) {
    SetEnableCollider(true);
    co_await Engine::Wait::Seconds(0.1f);
    SetEnableCollider(false);
    co_await Engine::Wait::Seconds(_damageInterval);
  }
}

void LaserProjectile::EndAttack() {
  if (auto* animator = GetComponent<Animation::Animator>())
    animator->SetTrigger(Animation::Animator::StringToHash(ANIM_END_NAME));
  SetEnableCollider(false);
}

void LaserProjectile::OnDeactivate() {
  Projectile::OnDeactivate();
  StopCoroutine(_pulse);
  SetEnableCollider(false);
}

// Snake

void SnakeMovingProjectile::Movement(float dt) {
  Physics::Rigidbody2D* body = _rigidBody.Get();
  if (body == nullptr) return;
  Character* owner = ownerCharacter();
  ITargetManager* targets = owner != nullptr ? owner->targetManager() : nullptr;
  const Engine::Vector3 here = GetTransform().Position();
  std::vector<ITargetObject*>& nearest = _nearest;
  // The list is a reused member: if there is no target manager to refill it, old pointers from an
  // earlier step would be read below.
  nearest.clear();
  if (targets != nullptr) targets->FindNearestTargets(nearest, here, 0, false, 3, false);
  const float now = Engine::Time::time();
  // The flight alternates: up to 0.75 seconds towards the nearest target, then 0.35 back towards
  // the owner, which gives the weaving path. With no target in reach it also heads for the owner,
  // or for the last known point if that is gone.
  if (nearest.empty() || _toOwner) {
    if (owner != nullptr) _targetPosition = owner->GetTransform().Position();
    if (now - _attackTime > 0.35f) {
      _attackTime = now;
      _toOwner = false;
    }
  } else {
    _targetPosition = nearest.front()->targetObject().GetTransform().Position();
    if (now - _attackTime > 0.75f) {
      _attackTime = now;
      _toOwner = true;
    }
  }
  if (!_stopChasing) {
    const Engine::Vector3 to = _targetPosition - here;
    const float want = AngleOf({to.x, to.y});
    const float have = GetTransform().RotationZ();
    // Takes the shorter way round: from -170 to 170 degrees the difference is 340, which becomes
    // -20. With a _rotateSpeed of 5 the shot then turns to -175. The limit applies per step and
    // isn't scaled by dt.
    float delta = std::remainder(want - have, 360.0f);
    delta = Engine::Mathf::Clamp(delta, -_rotateSpeed, _rotateSpeed);
    Turn(have + delta);
  }
  const Engine::Vector3 right = GetTransform().Right();
  body->MovePosition(body->Position() + Engine::Vector2{right.x, right.y} * (_speed * dt));
  if (OwnerDead()) EndWithOwner();
}

// Split

void SplitProjectile::ContactingTarget() {
  auto* shooter = dynamic_cast<ProjectileWeapon*>(weapon());
  // The split is described by the weapon's attack info, not by the info this shot carries.
  if (shooter == nullptr || shooter->attackInfo == nullptr || !shooter->attackInfo->projectileInfo) return;
  const AttackInfo::ProjectileInfo& p = *shooter->attackInfo->projectileInfo;
  if (p.destroyAttackCount <= 0) return;
  AttackInfo::ProjectileInfo child;
  child.Copy(p);
  child.collisionRadius = p.collisionRadius;
  child.path = p.subEffectPath;
  const float a = AngleOf({_direction.x, _direction.y});
  const Engine::Vector3 here = GetTransform().Position();
  // Two children leave at 22.5 degrees to either side: a shot flying at 90 sends them at 67.5 and
  // 112.5. They start where the parent is before it is switched off.
  for (const float turn : {-22.5f, 22.5f})
    shooter->SpawnProjectile(here, Math::DirectionFromAngle2D(a + turn, 0, false), child, nullptr);
  GetGameObject().SetActive(false);
}

}  // namespace Ostrelvane

// Saw blade

namespace Ostrelvane {

void ChainSawAttack::SetSize(float size) {
  // The argument is a factor on the initial length, with 0 standing for 1, but _size then holds
  // the resulting length. The object's own scale is left alone.
  _size = size == 0 ? INIT_SIZE_X : size * INIT_SIZE_X;
  for (const auto& sprite : _sawSprite)
    if (Render::SpriteRenderer* r = sprite.Get()) r->SetSize({_size, INIT_SIZE_Y});
  for (const auto& collider : _sawCollider) {
    if (Physics::CapsuleCollider2D* c = collider.Get()) {
      // Half the length as offset keeps the near end at the pivot: at length 4 the collider is
      // centred on 2, so the blade grows outward only.
      c->SetOffset({_size * 0.5f, 0});
      c->SetSize({_size + OFFSET_SIZE, INIT_SIZE_Y});
    }
  }
  if (Engine::GameObject* indicator = _indicator.Get()) {
    Engine::Transform& t = indicator->GetTransform();
    t.SetLocalPosition({_size + OFFSET_SIZE, t.LocalPosition().y, 0});
  }
}

void ChainSawAttack::SetSawColliders(bool enable) {
  for (const auto& collider : _sawCollider)
    if (Physics::CapsuleCollider2D* c = collider.Get()) c->SetEnabled(enable);
}

void ChainSawAttack::AttackStart(float interval) {
  // Stopping the earlier pulse first keeps two from switching the same colliders against each
  // other.
  StopCoroutine(_pulse);
  _pulse = StartCoroutine(Pulse(interval));
}

Engine::Routine ChainSawAttack::Pulse(float interval) {
  for (;;) {
    // Begins with the colliders off, so an interval of 0.5 gives the first contact after half a
    // second and a full cycle of one second.
    SetSawColliders(false);
    co_await Engine::Wait::Seconds(interval);
    SetSawColliders(true);
    co_await Engine::Wait::Seconds(interval);
  }
}

void ChainSawAttack::OnDeactivate() {
  Projectile::OnDeactivate();
  StopCoroutine(_pulse);
}

// Chaos blade

void ChaosBladeProjectile::SetDamageRate(float damageRate) {
  Projectile::SetDamageRate(damageRate);
  // Kept as well as passed on, because TailRoutine gives each tail piece the same rate.
  _damageRate = damageRate;
}

void ChaosBladeProjectile::Shoot(const std::string& pathName) {
  CreateObjectPooler(pathName);
  StopCoroutine(_tailRoutine);
  StopCoroutine(_delayRoutine);
  _tailRoutine = StartCoroutine(TailRoutine());
  _delayRoutine = StartCoroutine(DelayRoutine());
}

void ChaosBladeProjectile::CreateObjectPooler(const std::string& pathName) {
  // The pooler is made once and kept for later shots; a different path on a later call has no
  // effect.
  if (_objectPooler || pathName.empty()) return;
  Engine::GameObject* holder = Engine::GameObject::Create(fmt::format("{0}_Pooler", pathName));
  ObjectPooler* pooler = holder->AddComponent<ObjectPooler>();
  pooler->Initialize(5, true, pathName);
  _objectPooler = pooler;
}

Engine::Routine ChaosBladeProjectile::DelayRoutine() {
  // _stopChasing is set on deactivation, so a reused blade flies straight for this long before it
  // starts to steer.
  co_await Engine::Wait::Seconds(0.15f);
  _stopChasing = false;
}

Engine::Routine ChaosBladeProjectile::TailRoutine() {
  for (;;) {
    Engine::GameObject* tail = _objectPooler ? _objectPooler->GetPooledGameObject() : nullptr;
    if (tail != nullptr) {
      tail->GetTransform().SetPosition(GetTransform().Position());
      tail->GetTransform().SetRotationZ(GetTransform().RotationZ());
      if (auto* p = tail->GetComponent<Projectile>()) {
        // Speed 0 leaves the piece lying where the blade dropped it, until its own lifetime ends.
        p->SetSpeed(0);
        // Set before the damage rate, since SetOwner looks up the contact part if needed and
        // initialises it.
        if (Character* owner = ownerCharacter()) p->SetOwner(*owner);
        p->SetDamageRate(_damageRate);
        p->StartDeactivate(_tailLifeTime, false, nullptr);
      }
    }
    // Also reached when the pool gives nothing, so a missed piece is simply left out and the trail
    // goes on.
    co_await Engine::Wait::Seconds(_interval);
  }
}

void ChaosBladeProjectile::OnDeactivate() {
  SnakeMovingProjectile::OnDeactivate();
  StopCoroutine(_tailRoutine);
  StopCoroutine(_delayRoutine);
  _stopChasing = true;
}

}  // namespace Ostrelvane
