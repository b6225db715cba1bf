/*
 * Carries a shot from its setup to its return to the pool. A shooter fills the instance through
 * Launch or the separate setters, some of which pass their values on to the DamageOnTouch on the
 * same object. FixedUpdate then shows the clip's current sprite and hands the step to Movement,
 * which subclasses can replace. Activation resets elapsed time, scale and collider, while
 * deactivation clears the trail and lets go of the attack info, so a reused instance needs its
 * info set again. Position and direction must be set before the limit distance, because the
 * destination is computed from both.
 */
#include "battle/skills/Projectile.h"

#include <algorithm>
#include <cmath>

#include "base/Math.h"
#include "battle/characters/AttackHelpers.h"
#include "battle/characters/Character.h"
#include "battle/characters/CharacterController.h"
#include "battle/characters/DamageOnTouch.h"
#include "battle/skills/Weapon.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"

namespace Ostrelvane {

namespace {
constexpr const char* LOG_TAG = "PROJECTILE";
}  // namespace

const AttackInfo* Projectile::weaponAttackInfo() const {
  const Weapon* w = weapon();
  return w != nullptr ? w->attackInfo.get() : nullptr;
}

Weapon* Projectile::weapon() const {
  // The reference is held as a plain Component, so the cast gives null both for an empty reference
  // and for a component of another type; callers must check.
  return dynamic_cast<Weapon*>(_weapon.Get());
}

Character* Projectile::ownerCharacter() const {
  return dynamic_cast<Character*>(_ownerChracter.Get());
}

void Projectile::Launch(Engine::GameObject& owner, Engine::Vector3 position, Engine::Vector3 direction,
                        float speed, Engine::GameObject* target, float lifeTime, float limitDistance) {
  SetOwner(&owner);
  SetDirection(direction, Math::LookAt2D({direction.x, direction.y}, 0), false);
  SetSpeed(speed);
  SetPosition(position);
  SetTarget(target != nullptr ? &target->GetTransform() : nullptr);
  // The lifetime starts here; Movement can end the shot earlier, by its limit distance or by the
  // end of its path.
  StartDeactivate(lifeTime, true, nullptr);
  // Stays after SetDirection and SetPosition: from origin (2, 0) with direction (1, 0) and
  // distance 10 the destination becomes (12, 0). An earlier call would use the previous shot's
  // origin.
  SetLimitDistance(limitDistance);
}

void Projectile::SetOwner(Engine::GameObject* newOwner) {
  _owner = newOwner;
  Character* character = newOwner != nullptr ? newOwner->GetComponent<Character>() : nullptr;
  _ownerChracter = character;
  // OnCreate normally caches this; the lookup covers an owner set before it ran.
  if (_damageOnTouch == nullptr) _damageOnTouch = GetComponent<DamageOnTouch>();
  if (_damageOnTouch == nullptr) return;
  // A pooled instance may be lent to another shooter: the damager follows the owner.
  _damageOnTouch->SetDamager(newOwner != nullptr ? FindFace<IDamager>(*newOwner) : nullptr);
  _damageOnTouch->Initialize();
  // Emptied before the new owner is added, so the previous shooter is no longer ignored and the
  // current one is.
  _damageOnTouch->ClearIgnoreList();
  if (newOwner != nullptr) _damageOnTouch->AddIgnoreObject(*newOwner);
}

void Projectile::SetOwner(Character& owner) {
  SetOwner(&owner.GetGameObject());
}

void Projectile::SetWeapon(Weapon* newWeapon) {
  _weapon = newWeapon;
}

void Projectile::SetInfo(std::shared_ptr<AttackInfo> info) {
  _attackInfo = std::move(info);
  // Null info leaves the earlier skill type and deactivate callback in place; so does a record
  // that lacks the matching part.
  if (_attackInfo == nullptr) return;
  if (_attackInfo->skillIInfo) _skllType = _attackInfo->skillIInfo->type;
  if (_attackInfo->projectileInfo) _deactivateCallback = _attackInfo->projectileInfo->deactivateCallback;
}

void Projectile::SetDirection(Engine::Vector3 newDirection, Engine::Quaternion newRotation,
                              bool spawnerIsFacingRight) {
  _direction = newDirection;
  if (spawnerIsFacingRight != _projectileFacingRight) Flip();
  // With _faceDirection off the heading changes but the rotation stays as it was.
  if (_faceDirection) Turn(newRotation.AngleZ());
}

void Projectile::SetTarget(Engine::Transform* target) {
  _target = target != nullptr ? &target->GetGameObject() : nullptr;
}

void Projectile::SetPosition(Engine::Vector3 position) {
  _originPosition = position;
  GetTransform().SetPosition(position);
  // Transform and body are written together, because Movement measures from the body's position
  // and would otherwise start from the old place.
  if (Physics::Rigidbody2D* body = _rigidBody.Get()) body->SetPosition({position.x, position.y});
}

void Projectile::SetLimitDistance(float distance) {
  if (distance <= 0) return;
  _limitDistance = distance;
  // Only a direction of length 1 puts the destination exactly at the limit distance; the vector is
  // used as given.
  _dstPosition = _originPosition + _direction * distance;
}

void Projectile::SetSize(float size) {
  if (size == 0) size = 1;
  _size = size;
  // Also becomes the base scale, so Flip, Initialize and OnDeactivate keep this size instead of
  // returning to the template's.
  _initScale = {size, size, 1};
  GetTransform().SetLocalScale(_initScale);
}

void Projectile::SetDamageRate(float damageRate) {
  if (_damageOnTouch != nullptr) _damageOnTouch->SetDamageRate(damageRate);
}

void Projectile::SetDebuff(DebuffType type, float value, float time, float interval, float rate) {
  if (_damageOnTouch != nullptr) _damageOnTouch->SetDebuff(type, value, time, interval, rate);
}

void Projectile::SetSprite(const std::string& sprite) {
  if (Render::SpriteRenderer* model = _model.Get()) model->SetSprite(sprite);
}

void Projectile::SetAnimationClip(std::shared_ptr<const Animation::AnimationClip> clip) {
  // A null clip ends the animation but leaves the last sprite showing, since there is nothing to
  // replace it with.
  _clip = std::move(clip);
  _clipTime = 0;
  if (const std::string* sprite = _clip != nullptr ? _clip->SpriteAt(0) : nullptr) SetSprite(*sprite);
}

void Projectile::SetEnableCollider(bool enable) {
  if (Physics::Collider2D* c = _collider.Get()) c->SetEnabled(enable);
}

void Projectile::SetCollisionRadius(float size) {
  if (auto* circle = dynamic_cast<Physics::CircleCollider2D*>(_collider.Get())) {
    circle->SetRadius(size);
    return;
  }
  if (!_radiusWarned)
    Engine::Log::Warning(LOG_TAG, "'{}' has no circle collider; its collision radius stays",
                         GetGameObject().Name());
  _radiusWarned = true;
}

void Projectile::Turn(float degrees) {
  GetTransform().SetRotationZ(degrees);
  if (Physics::Rigidbody2D* body = _rigidBody.Get()) body->SetRotation(degrees);
}

void Projectile::StopAt() {
  SetEnableCollider(false);
}

void Projectile::Flip() {
  // Works from _initScale, not from the current scale, so a second call gives the same mirrored
  // result instead of turning it back.
  GetTransform().SetLocalScale(
      {_initScale.x * _flipValue.x, _initScale.y * _flipValue.y, _initScale.z * _flipValue.z});
}

void Projectile::OnCreate() {
  if (_autoGetRigidBody && !_rigidBody) _rigidBody = GetComponent<Physics::Rigidbody2D>();
  if (!_model) _model = GetGameObject().GetComponentInChildren<Render::SpriteRenderer>(true);
  _damageOnTouch = GetComponent<DamageOnTouch>();
  if (!_collider) _collider = GetComponent<Physics::Collider2D>();
  if (Render::SpriteRenderer* model = _model.Get()) _initialFlipX = model->FlipX();
}

void Projectile::OnActivate() {
  PoolableObject::OnActivate();
  Initialize();
}

void Projectile::Initialize() {
  if (Render::SpriteRenderer* model = _model.Get()) model->SetFlipX(_initialFlipX);
  if (Render::TrailRenderer* trail = _trail.Get()) trail->GetGameObject().SetActive(true);
  const Engine::Vector3 s = _initScale;
  // A base scale of practically zero counts as not yet set and is taken from the transform; once
  // set, it survives later activations.
  if (s.x * s.x + s.y * s.y + s.z * s.z < 1e-10f) _initScale = GetTransform().LocalScale();
  GetTransform().SetLocalScale(_initScale);
  _elapsedTime = 0;
  if (!_collider) _collider = GetComponent<Physics::Collider2D>();
  SetEnableCollider(true);
}

void Projectile::OnDeactivate() {
  PoolableObject::OnDeactivate();
  GetTransform().SetLocalScale(_initScale);
  if (Render::TrailRenderer* trail = _trail.Get()) {
    trail->Clear();
    // A trail on this same object must not be switched off here, as that would deactivate the
    // projectile itself; only a separate trail object is.
    if (&trail->GetGameObject() != &GetGameObject()) trail->GetGameObject().SetActive(false);
  }
  // Lets the record go back to its skill's world while this waits in its pool.
  _attackInfo = nullptr;
}

void Projectile::FixedUpdate() {
  const float dt = Engine::Time::deltaTime();
  if (_clip != nullptr && _clip->Length() > 0) {
    _clipTime += dt;
    // With a length of 0.5 and a clip time of 1.2, a looping clip shows its sprite at 0.2 and any
    // other holds the one at 0.5. The length check above keeps fmod from dividing by zero.
    const float t =
        _clip->IsLooping() ? std::fmod(_clipTime, _clip->Length()) : std::min(_clipTime, _clip->Length());
    if (const std::string* sprite = _clip->SpriteAt(t)) SetSprite(*sprite);
  }
  Movement(dt);
}

bool Projectile::OwnerDead() const {
  const Character* owner = ownerCharacter();
  return owner != nullptr && owner->isDestroy();
}

Engine::Vector2 Projectile::BodyPosition() const {
  if (const Physics::Rigidbody2D* body = _rigidBody.Get()) return body->Position();
  const Engine::Vector3 p = GetTransform().Position();
  return {p.x, p.y};
}

void Projectile::Movement(float dt) {
  Physics::Rigidbody2D* body = _rigidBody.Get();
  if (body == nullptr) return;
  const Engine::Vector2 position = body->Position();
  const Engine::Vector2 origin{_originPosition.x, _originPosition.y};
  // Squared lengths are compared, which saves a square root. A limit of 0 means no limit.
  if (_limitDistance > 0 && (position - origin).SqrMagnitude() > _limitDistance * _limitDistance) {
    // Runs before the deactivation, because OnDeactivate releases the attack info that an override
    // may still read.
    ContactingTarget();
    GetGameObject().SetActive(false);
    return;
  }
  // Path mode: progress grows with speed, so a duration of 2 at speed 4 takes half a second. The
  // position is always computed from the origin, so step errors don't add up.
  if (_duration > 0 && HasCurve()) {
    _elapsedTime += _speed * dt;
    // Clamped, so a curve that overshoots can't carry the shot behind its origin or past its
    // destination.
    const float c = Engine::Mathf::Clamp01(_curve.Evaluate(_elapsedTime / _duration));
    const Engine::Vector2 destination{_dstPosition.x, _dstPosition.y};
    body->MovePosition(origin + (destination - origin) * c);
    if (OwnerDead()) {
      EndWithOwner();
      return;
    }
    if (_elapsedTime >= _duration) GetGameObject().SetActive(false);
    return;
  }
  float speed = _speed;
  // Speed mode with a curve: the curve is read at the seconds flown and scales the speed. At speed
  // 10, a curve value of 0.5 and a step of 0.02, the shot moves 0.1 along a unit direction.
  if (HasCurve() && _duration <= 0) {
    _elapsedTime += dt;
    speed = _speed * _curve.Evaluate(_elapsedTime);
  }
  body->MovePosition(position + Engine::Vector2{_direction.x, _direction.y} * (speed * dt));
}

bool Projectile::OnDamage(Physics::Collider2D& collider, const std::string& primaryHitEffectName,
                          const std::string& /*secondaryHitEffectName*/) {
  Character* owner = ownerCharacter();
  // All three are needed to build the hit: the owner as its source, the skill part for its damage
  // rate and the attack info for its knockback.
  if (owner == nullptr || _attackInfo == nullptr || !_attackInfo->skillIInfo) {
    Engine::Log::Warning(LOG_TAG, "'{}' deals area damage without an owner or a skill part",
                         GetGameObject().Name());
    return false;
  }
  return DealAreaHit(collider.GetGameObject(),
                     {_owner.Get(), owner, GetTransform().Position(), _attackInfo->skillIInfo->damageRate,
                      _attackInfo->knockbackForce, primaryHitEffectName});
}

void Projectile::OnDamage(std::span<Physics::Collider2D* const> colliders,
                          const std::string& primaryHitEffectName,
                          const std::string& secondaryHitEffectName) {
  // Null entries are skipped, so a partly filled buffer can be passed.
  for (Physics::Collider2D* c : colliders)
    if (c != nullptr) OnDamage(*c, primaryHitEffectName, secondaryHitEffectName);
}

void Projectile::ApplyKnockback(Engine::GameObject* target, Engine::Vector3 direction, float knockbackForce) {
  if (target == nullptr) return;
  if (auto* controller = target->GetComponent<CharacterController>())
    controller->Impact({direction.x, direction.y, 0}, knockbackForce);
}

}  // namespace Ostrelvane
