/*
 * Carries out the attack patterns: basic, spread, laser, melee and parabola shots, plus an effect
 * that hurts everything in a circle. A pattern gets its owner through Initialize, and each Shoot
 * keeps the attack record in the object, where the spawning code and the routines read it back.
 * Projectiles are borrowed from the owner's pool manager and set up from that record. Routines
 * outlive the call that starts them, so Retire stops them before it clears the shared fields, and
 * the pattern needs Initialize again before its next use.
 */
#include "battle/skills/BaseAttack.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/Layers.h"
#include "base/Math.h"
#include "battle/characters/AttackHelpers.h"
#include "battle/characters/Character.h"
#include "battle/characters/CharacterDebuff.h"
#include "battle/characters/Health.h"
#include "battle/skills/ObjectPooler.h"
#include "battle/skills/ProjectileKinds.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

namespace Ostrelvane {

namespace {
// Colliders one area hit considers; more in range are dropped.
constexpr size_t MAX_AREA_TARGETS = 64;

Engine::GameObject* LendProjectile(Character& owner, const std::string& path) {
  IPoolManager* pools = owner.poolManager();
  return pools != nullptr ? pools->GetPooledGameObject(PoolObjectType::Projectile, path) : nullptr;
}

// Collects the colliders into a fixed local array first and calls back afterwards, so nothing is
// allocated per hit. The z of the centre is ignored.
template <typename Fn>
void ForEachInCircle(Engine::Vector3 center, float radius, uint32_t mask, Fn&& fn) {
  std::array<Physics::Collider2D*, MAX_AREA_TARGETS> found{};
  const int32_t n =
      Physics::Physics2D::OverlapCircleAll({center.x, center.y}, radius, found, static_cast<int32_t>(mask));
  for (int32_t i = 0; i < n; ++i) fn(*found[static_cast<size_t>(i)]);
}
}  // namespace

// Room for the routines a use runs at once (its marker, its shots): a pattern first used deep into
// a battle grows nothing in that frame.
constexpr size_t ROUTINES_ROOM = 4;

BaseAttack::BaseAttack() {
  _routines.reserve(ROUTINES_ROOM);
}

// The routines read this object's fields after each wait, so none may run on once it is gone.
BaseAttack::~BaseAttack() {
  for (Engine::RoutineHandle& h : _routines) h.Stop();
}

void BaseAttack::Initialize(Character* owner) {
  _owner = owner;
}

// The routines stop first, because ShootRoutine and Fan read the attack record after their waits
// and would find it null. Renewing the token makes landing callbacks handed out earlier do
// nothing.
void BaseAttack::Retire() {
  for (Engine::RoutineHandle& h : _routines) h.Stop();
  _routines.clear();
  _owner = nullptr;
  _attackInfo = nullptr;
  _spawnPosition = {};
  _direction = {};
  _alive.Renew();
}

// Null when the owner is gone or is not a Character. Shots spread over time ask again for each
// projectile, since the shooter may die between two of them.
Character* BaseAttack::owner() const {
  return dynamic_cast<Character*>(_owner.Get());
}

// Returns false for a null record, though the position and direction are overwritten by then. The
// test reads the field because the parameter has been moved from.
bool BaseAttack::Store(Engine::Vector3 spawnPosition, Engine::Vector3 direction,
                       std::shared_ptr<AttackInfo> attackInfo) {
  _spawnPosition = spawnPosition;
  _direction = direction;
  _attackInfo = std::move(attackInfo);
  return _attackInfo != nullptr;
}

// Finished routines are dropped before the new one is added, so the list does not grow with each
// shot. The new handle is last, which ShowHud relies on.
void BaseAttack::Run(Engine::Routine routine) {
  std::erase_if(_routines, [](const Engine::RoutineHandle& h) { return !h.IsRunning(); });
  _routines.push_back(Engine::StartRoutine(std::move(routine)));
}

// Needs a stored attack record, and leaves the projectile untouched if that has no projectile
// part. A limit distance or radius of 0 and an empty sprite name mean not given, and are not
// passed on.
void BaseAttack::SetProjectileInfo(Projectile& projectile) const {
  const AttackInfo& info = *_attackInfo;
  if (!info.projectileInfo) return;
  const AttackInfo::ProjectileInfo& p = *info.projectileInfo;
  // Only a weapon's own spawn gives a projectile its weapon; a reused instance forgets it.
  projectile.SetWeapon(nullptr);
  projectile.SetSpeed(p.speed);
  projectile.SetKnockback(info.knockbackForce, info.knockbackForce > 0);
  projectile.SetAttackCount(info.attackCount);
  projectile.SetSize(p.scale);
  projectile.StartDeactivate(p.lifeTime, p.useScaleEffect, p.deactivateCallback);
  if (p.limitDistance > 0) projectile.SetLimitDistance(p.limitDistance);
  if (!p.sprite.empty()) projectile.SetSprite(p.sprite);
  if (p.collisionRadius > 0) projectile.SetCollisionRadius(p.collisionRadius);
}

// The parameter is unused: the stored record and direction decide the shot, so a caller such as
// Fan changes the aim by writing the direction field. Returns null when there is no owner, no
// projectile part, or no pooled object with a Projectile on it.
Projectile* BaseAttack::SpawnProjectile(const std::shared_ptr<AttackInfo>& /*attackInfo*/) {
  Character* shooter = owner();
  if (shooter == nullptr || _attackInfo == nullptr || !_attackInfo->projectileInfo) return nullptr;
  Engine::GameObject* go = LendProjectile(*shooter, _attackInfo->projectileInfo->path);
  auto* projectile = go != nullptr ? go->GetComponent<Projectile>() : nullptr;
  if (projectile == nullptr) return nullptr;
  projectile->SetOwner(&shooter->GetGameObject());
  SetProjectileInfo(*projectile);
  projectile->SetDirection(_direction, Math::LookAt2D({_direction.x, _direction.y}, 0),
                           FacingRight(*shooter));
  Engine::GameObject* target = BrainTarget(*shooter);
  projectile->SetTarget(target != nullptr ? &target->GetTransform() : nullptr);
  projectile->SetPosition(ProjectileSpawnPosition(*shooter));
  projectile->SetInfo(_attackInfo);
  if (_attackInfo->projectileInfo->limitDistance <= 0) projectile->SetTarget(_direction);
  return projectile;
}

// Gives an empty handle when there is no marker to show. Otherwise the handle belongs to the
// routine that hides the marker after its life time; stopping it early leaves the marker visible.
Engine::RoutineHandle BaseAttack::ShowHud(Engine::Vector3 targetPosition) {
  Character* shooter = owner();
  IPoolManager* pools = shooter != nullptr ? shooter->poolManager() : nullptr;
  if (pools == nullptr || _attackInfo == nullptr || _attackInfo->hudName.empty()) return {};
  Engine::GameObject* marker = pools->GetPooledGameObject(PoolObjectType::Effect, _attackInfo->hudName);
  if (marker == nullptr) return {};
  marker->GetTransform().SetPosition(targetPosition);
  marker->SetActive(true);
  Run(Hud(marker, _attackInfo->hudlifetime));
  return _routines.back();
}

// The marker is held as a reference object and looked up again after the wait, as it may have been
// destroyed meanwhile.
Engine::Routine BaseAttack::Hud(Engine::Ref<Engine::GameObject> marker, float lifetime) {
  co_await Engine::Wait::Seconds(lifetime);
  if (Engine::GameObject* m = marker.Get()) m->SetActive(false);
}

// Points the caller's reference at the new pooler; a name of "Boom" gives an object called
// "Boom_Pooler".
ObjectPooler* BaseAttack::CreatePooler(const std::string& name, Engine::Ref<ObjectPooler>& pooler) {
  auto* go = Engine::GameObject::Create(name + "_Pooler");
  pooler = go->AddComponent<ObjectPooler>();
  pooler->Initialize(5, true, name);
  return pooler.Get();
}

// Scales a random point of the unit circle: with radius 2 around (3, 1), the point (0.5, -0.5)
// becomes (4, 0). The z is always 0.
Engine::Vector3 BaseAttack::GetRandomPosition(Engine::Vector3 center, float radius) {
  const Engine::Vector3 p = RandomInsideUnitCircle() * radius;
  return {center.x + p.x, center.y + p.y, 0};
}

// A count of 1 fires once and ends after a frame, without the interval. A count of 3 with interval
// 0.2 fires at about 0, 0.2 and 0.4 seconds and ends at 0.6, as the wait also follows the last
// shot. A count of 0 fires nothing.
Engine::Routine BaseAttack::ShootRoutine() {
  const int32_t n = _attackInfo->attackPerCount;
  const float w = _attackInfo->attackPerInterval;
  if (n == 1) {
    SpawnProjectile(_attackInfo);
    co_await Engine::Wait::NextFrame();
    co_return;
  }
  for (int32_t i = 0; i < n; ++i) {
    SpawnProjectile(_attackInfo);
    co_await Engine::Wait::Seconds(w);
  }
}

void BasicShoot::Shoot(Engine::Vector3 spawnPosition, Engine::Vector3 direction,
                       std::shared_ptr<AttackInfo> attackInfo) {
  if (Store(spawnPosition, direction, std::move(attackInfo))) Run(ShootRoutine());
}

void SpreadShoot::Shoot(Engine::Vector3 spawnPosition, Engine::Vector3 direction,
                        std::shared_ptr<AttackInfo> attackInfo) {
  if (Store(spawnPosition, direction, std::move(attackInfo))) Run(Fan());
}

Engine::Routine SpreadShoot::Fan() {
  const int32_t n = _attackInfo->attackPerCount;
  // The gaps number one less than the shots, so a single shot is kept out of the division and
  // flies straight along the aim. An angle of 60 with 3 shots gives 30 between them; aimed at 90
  // degrees, the base is 60 and the shots go at 60, 90 and 120.
  const float between = n >= 2 ? _attackInfo->attackAngle / static_cast<float>(n - 1) : 0;
  const float base = std::atan2(_direction.y, _direction.x) * Engine::Mathf::RAD2DEG -
                     between * static_cast<float>(n - 1) * 0.5f;
  for (int32_t i = 0; i < n; ++i) {
    // SpawnProjectile aims by this field, so it is rewritten for every shot. The base angle was
    // worked out before the loop and is not disturbed.
    _direction = Math::DirectionFromAngle2D(base + between * static_cast<float>(i), 0, false);
    SpawnProjectile(_attackInfo);
    // Without an interval the whole fan leaves in the same frame.
    if (_attackInfo->attackPerInterval > 0) co_await Engine::Wait::Seconds(_attackInfo->attackPerInterval);
  }
}

// Keeps one beam at a time: the previous one is switched off before the next is borrowed. With a
// count above 1 the record is stored but no beam is made. A failed spawn leaves the beam reference
// null.
void LaserShoot::Shoot(Engine::Vector3 spawnPosition, Engine::Vector3 direction,
                       std::shared_ptr<AttackInfo> attackInfo) {
  if (!Store(spawnPosition, direction, std::move(attackInfo)) || _attackInfo->attackPerCount > 1) return;
  if (Engine::GameObject* previous = _beam.Get()) previous->SetActive(false);
  Projectile* beam = SpawnProjectile(_attackInfo);
  _beam = beam != nullptr ? &beam->GetGameObject() : nullptr;
}

void MeleeAttack::Shoot(Engine::Vector3 spawnPosition, Engine::Vector3 direction,
                        std::shared_ptr<AttackInfo> attackInfo) {
  Character* shooter = owner();
  if (!Store(spawnPosition, direction, std::move(attackInfo)) || !_attackInfo->projectileInfo ||
      shooter == nullptr)
    return;
  // Only a single swing replaces the one before it; with a higher count the earlier swings stay
  // up.
  if (_attackInfo->attackPerCount <= 1)
    if (Engine::GameObject* previous = _swing.Get()) previous->SetActive(false);
  Engine::GameObject* go = LendProjectile(*shooter, _attackInfo->projectileInfo->path);
  auto* projectile = go != nullptr ? go->GetComponent<Projectile>() : nullptr;
  if (projectile == nullptr) return;
  projectile->SetOwner(&shooter->GetGameObject());
  SetProjectileInfo(*projectile);
  projectile->SetPosition(ProjectileSpawnPosition(*shooter));
  projectile->SetInfo(_attackInfo);
  const float range = _attackInfo->attackRange;
  _lastAttackRange = range;
  _swing = go;
  _facingRight = FacingRight(*shooter);
  _quaternion = Math::LookAt2D({direction.x, direction.y}, 0);
  go->GetTransform().SetRotation(_quaternion);
  // Facing left turns the y scale negative, which mirrors the rotated swing: a range of 2 gives
  // (2, -2, 1).
  go->GetTransform().SetLocalScale({range, _facingRight ? range : -range, 1});
  Place();
  // The old routine may still be running, and two of them would both move the one current swing.
  _follow.Stop();
  _follow = Engine::StartRoutine(Follow());
}

// Sets the swing beside the shooter's present position. The facing and rotation are those stored
// by Shoot, so a shooter who turns mid-swing carries the swing along without flipping it.
void MeleeAttack::Place() {
  Character* shooter = owner();
  Engine::GameObject* swing = _swing.Get();
  if (shooter == nullptr || swing == nullptr) return;
  const Engine::Vector3 centre = shooter->position();
  Engine::Vector3 p =
      _facingRight ? centre + _quaternion * _spawnOffset : centre - _quaternion * _flipSpawnOffset;
  p.z = 0;
  swing->GetTransform().SetPosition(p);
}

// The beam is only forgotten here, not switched off.
void LaserShoot::Retire() {
  BaseAttack::Retire();
  _beam = nullptr;
}

// The follow routine has its own handle outside the base's list, so the base call does not stop
// it.
void MeleeAttack::Retire() {
  BaseAttack::Retire();
  _follow.Stop();
  _follow = {};
  _facingRight = true;
  _swing = nullptr;
  _lastAttackRange = -1;
  _quaternion = {};
}

// Ends by itself once the swing is switched off or destroyed; until then the swing moves with the
// shooter every frame.
Engine::Routine MeleeAttack::Follow() {
  while (_swing.Get() != nullptr && _swing->ActiveInHierarchy()) {
    Place();
    co_await Engine::Wait::NextFrame();
  }
}

// Position and direction are unused, since the shot goes from the shooter to its target. The layer
// mask is set on each call because Retire zeroes it. The pooler for the landing effect is made on
// the first shot that names one and kept until Retire.
void ParabolaShoot::Shoot(Engine::Vector3 /*spawnPosition*/, Engine::Vector3 /*direction*/,
                          std::shared_ptr<AttackInfo> attackInfo) {
  _targetLayer = Layers::NamesToMask({"Enemy", "Boss", "DestructibleObject", "EnemyEffect", "AirEnemy"});
  _attackInfo = std::move(attackInfo);
  if (_attackInfo == nullptr || !_attackInfo->projectileInfo) return;
  if (!_effect && !_attackInfo->projectileInfo->subEffectPath.empty())
    CreatePooler(_attackInfo->projectileInfo->subEffectPath, _effect);
  Run(ShootRoutine());
}

Projectile* ParabolaShoot::SpawnProjectile(const std::shared_ptr<AttackInfo>& /*attackInfo*/) {
  Character* shooter = owner();
  if (shooter == nullptr || _attackInfo == nullptr || !_attackInfo->projectileInfo) return nullptr;
  Engine::GameObject* go = LendProjectile(*shooter, _attackInfo->projectileInfo->path);
  auto* projectile = go != nullptr ? go->GetComponent<ParabolaProjectile>() : nullptr;
  if (projectile == nullptr) return nullptr;
  SetProjectileInfo(*projectile);
  // The callback lives in the shared attack record, which can outlast this pattern or its current
  // owner. The token is checked before the raw pointer is used.
  const AliveToken alive = _alive.Token();
  _attackInfo->projectileInfo->deactivateCallback = [this, alive](Engine::Vector3 at) {
    if (alive.Alive()) OnHit(at);
  };
  projectile->SetInfo(_attackInfo);
  Engine::GameObject* target = BrainTarget(*shooter);
  // The target is a fixed point taken at launch, so the shot does not follow a target that moves.
  // Without one it comes down at the shooter's own position.
  projectile->SetTarget(target != nullptr ? target->GetTransform().Position() : shooter->position());
  projectile->SetPosition(shooter->position());
  return projectile;
}

void ParabolaShoot::Retire() {
  BaseAttack::Retire();
  _effect = nullptr;
  _targetLayer = 0;
}

// One radius serves both as the scale of the effect and as the reach of the damage, so changing it
// alters the two together. The damage is dealt even when there is no effect to show.
void ParabolaShoot::OnHit(Engine::Vector3 position) {
  const float r = _attackInfo->projectileInfo->subEffectRange;
  if (ObjectPooler* pooler = _effect.Get())
    if (Engine::GameObject* effect = pooler->GetPooledGameObject()) {
      effect->GetTransform().SetPosition(position);
      effect->GetTransform().SetLocalScale({r, r, 1});
    }
  const float rate = _attackInfo->skillIInfo ? _attackInfo->skillIInfo->damageRate : 0;
  ForEachInCircle(position, r, _targetLayer, [&](Physics::Collider2D& c) { OnDamage(c, rate, "", ""); });
}

// Returns false without dealing anything if the shooter has gone by the time the shot lands.
// Otherwise any debuff is added before the damage.
bool ParabolaShoot::OnDamage(Physics::Collider2D& collider, float damageMultiply,
                             const std::string& primaryHitEffectName, const std::string& /*secondary*/) {
  Character* shooter = owner();
  if (shooter == nullptr) return false;
  Engine::GameObject& target = collider.GetGameObject();
  const AttackInfo& info = *_attackInfo;
  // The debuff value is taken as it stands: this path does not apply the percentage flag.
  if (info.debuffInfo && info.debuffInfo->type != DebuffType::None)
    if (auto* debuff = target.GetComponent<CharacterDebuff>()) {
      const AttackInfo::DebuffInfo& d = *info.debuffInfo;
      debuff->AddDebuff(DebuffContext(d.type, d.effectValue, d.effectInterval, d.debuffTime, d.effectChance));
    }
  // A multiplier of 0 stands for the skill's own rate, so a caller cannot ask for a hit of no
  // damage this way.
  if (damageMultiply == 0 && info.skillIInfo) damageMultiply = info.skillIInfo->damageRate;
  return DealAreaHit(target, {&shooter->GetGameObject(), shooter, shooter->position(), damageMultiply,
                              info.knockbackForce, primaryHitEffectName});
}

// The fields are stored before the search because OnDamage reads the owner, rate and knockback
// from them for each collider. The circle is centred on this object, not on the owner.
void AttackEffect::Attack(Engine::GameObject* owner, float damageRate, float knockbackForce, float range,
                          const std::string& primaryHitEffectName,
                          const std::string& secondaryHitEffectName) {
  _owner = owner;
  _damageRate = damageRate;
  _knockbackForce = knockbackForce;
  _primaryHitEffectName = primaryHitEffectName;
  _secondaryHitEffectName = secondaryHitEffectName;
  ForEachInCircle(GetTransform().Position(), range, _targetLayerMask,
                  [&](Physics::Collider2D& c) { OnDamage(c, primaryHitEffectName, secondaryHitEffectName); });
}

// The damager is the first of the owner's components that implements the interface. If the owner
// has gone, both are passed on as null and the hit is still attempted, measured from this object's
// position.
bool AttackEffect::OnDamage(Physics::Collider2D& collider, const std::string& primaryHitEffectName,
                            const std::string& /*secondaryHitEffectName*/) {
  Engine::GameObject* owner = _owner.Get();
  IDamager* damager = nullptr;
  if (owner != nullptr)
    for (const auto& c : owner->Components())
      if ((damager = dynamic_cast<IDamager*>(c.get())) != nullptr) break;
  return DealAreaHit(collider.GetGameObject(), {owner, damager, GetTransform().Position(), _damageRate,
                                                _knockbackForce, primaryHitEffectName});
}

}  // namespace Ostrelvane
