/*
 * Runs the skills that throw projectiles or swing a blade. Pooled throws share one path: a use
 * picks an aim, Throw takes an instance from the pool, places, activates and shoots it, and notes
 * it in _projectiles, through which later level-ups and size changes reach it. A routine held in a
 * handle ends the use, and the handle is stopped before a new routine takes its place. A level
 * above the maximum counts as awakened, where the thrown skills that support it change their pool
 * or behaviour. The bat stands apart, keeping one instantiated blade that it swings again and
 * again.
 */
#include "battle/skills/ThrowSkills.h"

#include <algorithm>

#include "base/Math.h"
#include "base/ResourceManager.h"
#include "battle/characters/AttackHelpers.h"
#include "battle/characters/BattleClock.h"
#include "battle/characters/Character.h"
#include "battle/characters/CharacterController.h"
#include "battle/characters/Player.h"
#include "battle/skills/ObjectPooler.h"
#include "battle/skills/ProjectileKinds.h"
#include "battle/skills/SkillDamager.h"
#include "core/SoundManager.h"
#include "tables/TableConstraints.h"

namespace Ostrelvane {

void BoundThrowSkill::Initialize(const Data::Skill::ActiveSkillInfo* skillInfo) {
  ActiveSkill::Initialize(skillInfo);
  _projectiles.clear();
  if (skillInfo != nullptr) CreateObjectPooler(skillInfo->objectName, false);
}

// The comparison is strict: a skill exactly at SKILL_MAX_LEVEL is not awakened yet, one level more
// is. Without a row the answer is false.
bool BoundThrowSkill::Awakened() const {
  return _activeSkillInfo != nullptr && _activeSkillInfo->level > Table::Constraints::SKILL_MAX_LEVEL;
}

// Builds a new vector at each call, so a caller may Throw, which can append to _projectiles, and
// then ask again to include the newcomer. The pointers are bare and meant for use at once, not for
// keeping.
std::vector<BoundProjectile*> BoundThrowSkill::projectiles() const {
  return LiveObjects(_projectiles);
}

// The base goes first, so that the projectiles are given the _size it leaves behind.
void BoundThrowSkill::SetSize() {
  ActiveSkill::SetSize();
  for (BoundProjectile* p : projectiles()) p->SetSize(_size);
}

BoundProjectile* BoundThrowSkill::Throw(Engine::Vector3 start, Engine::Vector3 aim, int32_t destroyCount,
                                        float life) {
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  Character* self = owner();
  ObjectPooler* pool = objectPooler();
  if (row == nullptr || self == nullptr || pool == nullptr) return nullptr;
  Engine::GameObject* go = pool->GetPooledGameObject();
  auto* projectile = go != nullptr ? go->GetComponent<BoundProjectile>() : nullptr;
  if (projectile == nullptr) return nullptr;
  // Each instance of the pool joins the list once: room for them all at once.
  if (const ObjectPool* made = pool->objectPool()) _projectiles.reserve(static_cast<size_t>(made->Count()));
  projectile->Initialize(self->cameraManager(), &self->GetGameObject(), row->HitEffect(),
                         row->HitTextEffect());
  // Placed before it is activated: a reused instance would otherwise show up for a moment where
  // its last flight ended.
  go->GetTransform().SetPosition(start);
  go->SetActive(true);
  // Only x and y make the direction. From (1, 2) toward (4, 6) it is (3, 4), with length 5, so the
  // speed has to come from _moveSpeed and not from this vector.
  projectile->Shoot(row->damageMultiply, row->knockbackForce, _moveSpeed, {aim.x - start.x, aim.y - start.y},
                    _size, destroyCount);
  projectile->StartDeactivate(life, false, nullptr);
  // The pool hands the same instance out again after a flight, and its entry is still in the list
  // then. A second entry would count it twice against attackPerCount and update it twice on a
  // level-up.
  if (std::none_of(_projectiles.begin(), _projectiles.end(),
                   [&](const auto& p) { return p.Get() == projectile; }))
    _projectiles.emplace_back(projectile);
  return projectile;
}

Engine::Vector3 BoundThrowSkill::NearestOrRandomAim() const {
  Character* self = owner();
  if (self == nullptr) return {};
  const Engine::Vector3 at = self->GetTransform().Position();
  if (ITargetManager* targets = self->targetManager()) {
    if (ITargetObject* nearest = targets->FindNearestOne(at, 0, false, true))
      return nearest->transformPosition();
  }
  // With no target the aim is a point in the disc round the owner: at (2, 0) with a range of 4 it
  // lies no further than 4 from (2, 0).
  return at + RandomInsideUnitCircle() * _attackRange;
}

// Stopping the running routine first restarts the wait, so a second use is not cut short by the
// timer of the one before.
void BoundThrowSkill::EndAfterLife() {
  _useSkillHandle.Stop();
  _useSkillHandle = Engine::StartRoutine(UseSkillCoroutine());
}

void BoundThrowSkill::Reset() {
  ActiveSkill::Reset();
  // Clearing the list does not touch the projectiles themselves, but size changes and level-ups no
  // longer reach them until they are thrown again.
  _projectiles.clear();
}

// Both routines are members working on this object, so neither may go on once it is gone.
BuzzSawSkill::~BuzzSawSkill() {
  _useSkillHandle.Stop();
  _lifeHandle.Stop();
}

void BuzzSawSkill::UseSkill(ITargetObject* target) {
  ActiveSkill::UseSkill(target);
  if (!active) return;
  _useSkillHandle.Stop();
  _useSkillHandle = Engine::StartRoutine(ThrowRoutine());
}

Engine::Routine BuzzSawSkill::ThrowRoutine() {
  // Count and interval are read once, so a level-up in mid-series changes neither, while the sound
  // and the values used by Throw are read afresh for each saw. With 3 saws 0.2 apart they leave at
  // 0, 0.2 and 0.4.
  const int32_t n = _activeSkillInfo != nullptr ? _activeSkillInfo->attackPerCount : 0;
  const float interval = _activeSkillInfo != nullptr ? _activeSkillInfo->attackPerInterval : 0;
  for (int32_t i = 0; i < n; ++i) {
    if (_activeSkillInfo != nullptr)
      if (SoundManager* sound = SoundManager::Instance())
        sound->Play(SoundType::Sfx, _activeSkillInfo->soundIndex);
    ShootBuzzSaw();
    co_await Engine::Wait::Seconds(interval);
  }
  Stop();
}

void BuzzSawSkill::ShootBuzzSaw() {
  Character* self = owner();
  if (self == nullptr) return;
  const Engine::Vector3 at = self->GetTransform().Position();
  ITargetObject* aim = target();
  _targetPosition = aim != nullptr ? aim->transformPosition() : at + RandomInsideUnitCircle() * RANDOM_AIM;
  _targetPosition.z = 0;
  Throw(at, _targetPosition, 0, lifeTime);
  // Each saw brings its own stop after its life; the last one's is the one that counts.
  _lifeHandle.Stop();
  _lifeHandle = Engine::StartRoutine(UseSkillCoroutine());
}

void BuzzSawSkill::LevelUpSkill(const Data::Skill::ActiveSkillInfo* skillInfo) {
  ActiveSkill::LevelUpSkill(skillInfo);
  if (!Awakened() || _activeSkillInfo == nullptr) return;
  // The pool is replaced before the throw, so this saw already comes from the awakened template.
  // It flies at once, without waiting for the next use.
  CreateObjectPooler(_activeSkillInfo->objectName, true);
  ShootBuzzSaw();
}

void BuzzSawSkill::Reset() {
  BoundThrowSkill::Reset();
  // The base class does not know this handle. Left running, a saw's timer from before the reset
  // would fire into whatever use came after it.
  _lifeHandle.Stop();
}

// Bound

BoundSkill::~BoundSkill() {
  _useSkillHandle.Stop();
}

void BoundSkill::UseSkill(ITargetObject* target) {
  ActiveSkill::UseSkill(target);
  if (!active || owner() == nullptr) return;
  SetStartCoolTime(BattleClock::Now());
  Throw(owner()->GetTransform().Position(), NearestOrRandomAim(), 0, lifeTime);
  EndAfterLife();
}

void BoundSkill::LevelUpSkill(const Data::Skill::ActiveSkillInfo* skillInfo) {
  ActiveSkill::LevelUpSkill(skillInfo);
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  if (row == nullptr || projectiles().empty() || !active || owner() == nullptr) return;
  // With attackPerCount 3 and two in the list, a third is thrown; with three, none is. The loop
  // below asks for the list again, so it covers the new one too. The routine that ends the use is
  // not restarted.
  if (static_cast<int32_t>(projectiles().size()) < row->attackPerCount)
    Throw(owner()->GetTransform().Position(), NearestOrRandomAim(), 0, lifeTime);
  for (BoundProjectile* p : projectiles())
    p->UpdateInfo(row->damageMultiply, row->knockbackForce, _moveSpeed, _size);
}

// Drill

DrillSkill::~DrillSkill() {
  _useSkillHandle.Stop();
}

void DrillSkill::UseSkill(ITargetObject* target) {
  // The awakened drill snakes on by itself.
  if (Awakened()) return;
  ActiveSkill::UseSkill(target);
  if (!active || owner() == nullptr) return;
  SetStartCoolTime(BattleClock::Now());
  if (SoundManager* sound = SoundManager::Instance()) sound->Play(SoundType::Sfx, DRILL_SOUND);
  Throw(owner()->GetTransform().Position(), NearestOrRandomAim(), 0, lifeTime);
  EndAfterLife();
}

void DrillSkill::LevelUpSkill(const Data::Skill::ActiveSkillInfo* skillInfo) {
  ActiveSkill::LevelUpSkill(skillInfo);
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  Character* self = owner();
  if (row == nullptr || self == nullptr || projectiles().empty()) return;
  if (!Awakened()) {
    if (!active) return;
    if (static_cast<int32_t>(projectiles().size()) < row->attackPerCount)
      Throw(self->GetTransform().Position(), NearestOrRandomAim(), 0, lifeTime);
    for (BoundProjectile* p : projectiles())
      p->UpdateInfo(row->damageMultiply, row->knockbackForce, _moveSpeed, _size);
    return;
  }
  // The old use is taken apart in full: its timer must not fire any more, and the list must not
  // keep entries of a pool whose object is being destroyed.
  _useSkillHandle.Stop();
  if (ObjectPooler* pool = _objectPooler.Get()) Engine::Destroy(&pool->GetGameObject());
  _objectPooler = nullptr;
  _projectiles.clear();
  // The routine that would have ended the use was just stopped, so the flag has to be cleared by
  // hand.
  active = false;
  // One snaking drill is enough: a further level-up finds it and makes no second.
  if (_drillAwake.Get() != nullptr) return;
  const Engine::Vector3 at = self->GetTransform().Position();
  Engine::GameObject* go = Core::ResourceManager::Instantiate(row->objectName, nullptr);
  auto* drill = go != nullptr ? go->GetComponent<SnakeMovingProjectile>() : nullptr;
  if (drill == nullptr) {
    // An instance without the expected component is destroyed here, since nothing else holds it.
    if (go != nullptr) Engine::Destroy(go);
    return;
  }
  drill->SetOwner(*self);
  drill->SetSpeed(_moveSpeed);
  if (row->knockbackForce > 0) drill->SetKnockback(row->knockbackForce, true);
  drill->SetPosition(at);
  drill->SetRotateSpeed(row->rotateSpeed);
  drill->SetSize(_size);
  go->SetActive(true);
  _drillAwake = drill;
}

// Electric ball

ElectricBallSkill::~ElectricBallSkill() {
  _useSkillHandle.Stop();
}

void ElectricBallSkill::UseSkill(ITargetObject* target) {
  ActiveSkill::UseSkill(target);
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  if (!active || row == nullptr || owner() == nullptr) return;
  // One aim serves the whole volley; SpawnProjectile scatters each ball round it.
  _aim = NearestOrRandomAim();
  for (int32_t i = 0; i < row->attackPerCount; ++i) {
    if (SoundManager* sound = SoundManager::Instance()) sound->Play(SoundType::Sfx, row->soundIndex);
    SpawnProjectile(owner()->GetTransform().Position(), row->destroyAttackCount);
  }
  EndAfterLife();
}

// Reads _aim, so a caller with a new direction sets it first. The life shrinks with the count
// left: with a row count of 3 and a lifeTime of 6, count 3 lives 6 seconds, 2 lives 4 and 1 lives
// 2. A row count below 1 gives the full lifeTime and avoids dividing by zero.
BoundProjectile* ElectricBallSkill::SpawnProjectile(Engine::Vector3 position, int32_t destroyCount) {
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  if (row == nullptr) return nullptr;
  const float life = row->destroyAttackCount >= 1 ? lifeTime * static_cast<float>(destroyCount) /
                                                        static_cast<float>(row->destroyAttackCount)
                                                  : lifeTime;
  BoundProjectile* ball = Throw(position, _aim + RandomInsideUnitCircle() * AIM_SPREAD, destroyCount, life);
  if (ball != nullptr && Awakened())
    ball->SetHitCallback([alive = _alive.Token(), this](Engine::Vector3 at, int32_t count) {
      if (alive.Alive()) Hit(at, count);
    });
  return ball;
}

void ElectricBallSkill::Hit(Engine::Vector3 startPosition, int32_t destroyCount) {
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  // Each generation carries one less, which is what ends the chain. With attackPerCount 2, a hit
  // reporting 3 makes two balls of count 2, a hit reporting 2 makes two of count 1, and a hit
  // reporting 1 makes none.
  if (row == nullptr || destroyCount - 1 < 1 || row->attackPerCount < 1) return;
  const int32_t n = row->attackPerCount;
  for (int32_t i = 0; i < n; ++i) {
    // One turn shared out: twice round would put every other ball on its neighbour.
    const float a = 2 * Engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
    // The spread is added to this point as well. Up to 3 off a point 5 away can turn a ball by
    // about 37 degrees, so the split is even only on average.
    _aim = startPosition + Engine::Vector3{std::cos(a), std::sin(a), 0} * SPLIT_DISTANCE;
    SpawnProjectile(startPosition, destroyCount - 1);
  }
}

void ElectricBallSkill::LevelUpSkill(const Data::Skill::ActiveSkillInfo* skillInfo) {
  ActiveSkill::LevelUpSkill(skillInfo);
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  if (row == nullptr || projectiles().empty()) return;
  if (Awakened()) {
    // Balls in flight change only their look here; the split callback is given in SpawnProjectile,
    // to balls thrown from now on.
    if (active)
      if (auto clip = Core::ResourceManager::LoadCached<Animation::AnimationClip>(AWAKE_NAME))
        for (BoundProjectile* p : projectiles()) p->SetAnimationClip(clip);
    CreateObjectPooler(row->objectName, true);
    return;
  }
  if (!active || owner() == nullptr) return;
  if (static_cast<int32_t>(projectiles().size()) < row->attackPerCount)
    SpawnProjectile(owner()->GetTransform().Position(), 0);
  for (BoundProjectile* p : projectiles())
    p->UpdateInfo(row->damageMultiply, row->knockbackForce, _moveSpeed, _size);
}

// Bat

BatSkill::~BatSkill() {
  _useSkillHandle.Stop();
}

void BatSkill::Initialize(const Data::Skill::ActiveSkillInfo* skillInfo) {
  ActiveSkill::Initialize(skillInfo);
  Character* self = owner();
  if (_characterOrientation == nullptr && self != nullptr) _characterOrientation = self->orientation();
}

void BatSkill::UseSkill(ITargetObject* target) {
  ActiveSkill::UseSkill(target);
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  Character* self = owner();
  if (!active || row == nullptr || self == nullptr) return;
  SetStartCoolTime(BattleClock::Now());
  if (_projectile.Get() == nullptr) {
    Engine::GameObject* go = Core::ResourceManager::Instantiate(row->objectName, nullptr);
    auto* blade = go != nullptr ? go->GetComponent<Projectile>() : nullptr;
    if (blade == nullptr) {
      if (go != nullptr) Engine::Destroy(go);
      // The routine that ends a use is started further down, so a failed one must be ended here.
      Stop();
      return;
    }
    _projectile = blade;
    blade->SetOwner(*self);
    // Called again now because the override reaches the blade only through _projectile, which was
    // empty until the line above.
    SetSize();
  }
  Projectile* blade = _projectile.Get();
  _attackIndex = 1 - _attackIndex;
  const CharacterController* controller = self->controller();
  Engine::Vector3 dir =
      controller != nullptr ? UnitOrZero(controller->currentDirection()) : Engine::Vector3{};
  const bool right = FacingRight(*self);
  // A player standing still swings straight to the side he faces.
  if (dir.x == 0 && dir.y == 0) dir = {right ? 1.0f : -1.0f, 0, 0};
  blade->SetDirection(dir, Math::LookAt2D({dir.x, dir.y}, 0), right);
  if (Engine::GameObject* aim = BrainTarget(*self)) blade->SetTarget(&aim->GetTransform());
  blade->SetPosition(self->colliderPosition());
  blade->GetGameObject().SetActive(true);
  const Engine::Vector3 s = blade->GetTransform().LocalScale();
  // The sign of y mirrors the blade. Facing right, index 1 gives +_size and index 0 gives -_size;
  // facing left it is the reverse. The value is set outright rather than multiplied, so no flip
  // carries over from the last swing.
  blade->GetTransform().SetLocalScale({s.x, (_attackIndex == 1) == right ? _size : -_size, s.z});
  blade->StartDeactivate(lifeTime, false, nullptr);
  if (Player* p = player()) p->Attack();
  _useSkillHandle.Stop();
  _useSkillHandle = Engine::StartRoutine(UseSkillCoroutine());
}

void BatSkill::SetSize() {
  ActiveSkill::SetSize();
  if (Projectile* blade = _projectile.Get()) blade->SetSize(_size);
}

void BatSkill::Reset() {
  ActiveSkill::Reset();
  // The blade is hidden, not destroyed, so the next use finds it again. _attackIndex is kept, and
  // the swings go on alternating.
  if (Projectile* blade = _projectile.Get()) blade->GetGameObject().SetActive(false);
}

}  // namespace Ostrelvane
