/*
 * Throws pooled blades for a skill and flies each one until its lifetime runs out. UseSkill starts
 * a routine that calls CreateBoomerang for each blade; that takes one from the pool, picks a
 * target for a normal throw and passes it to the skill's Shoot, which loads its numbers and
 * launches it. From then on the blade moves itself in FixedUpdate and, unless awakened, switches
 * its collider in Update. The skill lists the blades it launched so that level-ups and size
 * changes reach them in flight. A blade needs its owner and UpdateInfo before its own Shoot, which
 * reads the muzzle and the range.
 */
#include "battle/skills/BoomerangSkill.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "battle/characters/AttackHelpers.h"
#include "battle/characters/Character.h"
#include "battle/characters/PartnerCharacter.h"
#include "battle/skills/ObjectPooler.h"
#include "core/SoundManager.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/TrailRenderer.h"
#include "tables/TableConstraints.h"

namespace Ostrelvane {

namespace {
using MS = CharacterStates::MovementStates;
constexpr float DEGREES = 180.0f / std::numbers::pi_v<float>;
}  // namespace

void Boomerang::SetOwner(Character* owner) {
  _thrower = owner != nullptr ? &owner->GetGameObject() : nullptr;
}

// Looks the thrower's Character up on each call, so the result follows it as it moves; without one
// it is a default vector.
Engine::Vector3 Boomerang::Muzzle() const {
  Engine::GameObject* go = _thrower.Get();
  const auto* thrower = go != nullptr ? go->GetComponent<Character>() : nullptr;
  return thrower != nullptr ? ProjectileSpawnPosition(*thrower) : Engine::Vector3{};
}

void Boomerang::UpdateInfo(int32_t damage, float knockBackForce, float lifeTime, float attackSpeed,
                           float moveSpeed, float range, float angle, float criticalRate,
                           float criticalDamage) {
  SetInfo(damage, knockBackForce, criticalRate, criticalDamage);
  _lifeTime = lifeTime;
  _attackSpeed = attackSpeed;
  _moveSpeed = moveSpeed;
  _range = range;
  _angle = angle;
}

void Boomerang::Shoot(Engine::Vector3 targetPos, bool maxLevel, const std::string& hitEffect) {
  InitDamageOnTouch(hitEffect);
  if (_collider == nullptr) _collider = GetComponent<Physics::Collider2D>();
  _maxLevel = maxLevel;
  _startPosition = Muzzle();
  const Engine::Vector3 d = UnitOrZero(targetPos - _startPosition);
  _direction = {d.x, d.y};
  // A target right on the muzzle gives no direction, so the blade keeps the rotation it had.
  if (d.x != 0 || d.y != 0) GetTransform().SetLocalRotationZ(std::atan2(d.y, d.x) * DEGREES);
  _endPosition = _startPosition + d * _range;
  // The blade is reused from a pool; without this the trail would stretch from its last flight to
  // the new start.
  if (Render::TrailRenderer* trail = _trail.Get()) trail->Clear();
  _time = 0;
  _speed = _rotateSpeed;
  _distance = 0;
  _pulseOn = false;
  _pulseWait = 0;
  // A thrown blade starts with its collider off, and as the wait is zero its first Update turns it
  // on.
  if (_collider != nullptr) _collider->SetEnabled(maxLevel);
  _flying = true;
}

void Boomerang::Update() {
  // An awakened blade keeps its collider on; a thrown one hits in pulses.
  if (!_flying || _maxLevel || _collider == nullptr) return;
  // The collider stays on from one Update to the next, then rests for _attackSpeed seconds. With
  // 0.25 and frames of 0.125 s, it comes back on at the second Update after the one that switched
  // it off.
  if (_pulseOn) {
    _collider->SetEnabled(false);
    _pulseOn = false;
    _pulseWait = _attackSpeed;
    return;
  }
  _pulseWait -= Engine::Time::deltaTime();
  if (_pulseWait > 0) return;
  _collider->SetEnabled(true);
  _pulseOn = true;
}

void Boomerang::FixedUpdate() {
  if (!_flying || Engine::Time::timeScale() <= 0) return;
  // Lifetime is what ends a flight, not distance or arrival. Deactivating the object comes last,
  // once the flight and its collider are off.
  if (_time >= _lifeTime) {
    _flying = false;
    if (_collider != nullptr) _collider->SetEnabled(false);
    GetGameObject().SetActive(false);
    return;
  }
  const float step = Engine::Time::fixedDeltaTime();
  _time += step;
  if (!_maxLevel) {
    const float t = _lifeTime > 0 ? _time / _lifeTime : 1;
    // The curve gives the share of the way from origin to end point, clamped so the blade can't
    // overshoot either. With the end at x = 8 and a share of 0.5, it is at x = 4 going out from 0,
    // and at x = 5 coming back to a thrower now at x = 2. The origin switches at half the
    // lifetime, so the curve has to be at 1 there for a moving thrower not to make the blade jump.
    const float s = std::clamp(_moveCurve.Evaluate(t), 0.0f, 1.0f);
    // On the way back it returns to wherever the thrower now stands.
    const Engine::Vector3 origin = t <= 0.5f ? _startPosition : Muzzle();
    GetTransform().SetPosition(origin + (_endPosition - origin) * s);
    return;
  }
  // The turn rate grows once per physics step, while angle and radius advance by the step's
  // length. The centre is the current muzzle, so the whole spiral moves with the thrower.
  _speed += _rotateAcceleration;
  _angle += step * (_clockwise ? _speed : -_speed);
  _distance += _moveSpeed * step;
  const float a = _angle / DEGREES;
  const Engine::Vector3 at = Muzzle() + Engine::Vector3{std::cos(a), std::sin(a), 0} * _distance;
  GetTransform().SetPosition({at.x, at.y, 0});
}

// The routine goes on using this skill after each wait, so it must not outlive it.
BoomerangSkill::~BoomerangSkill() {
  _useSkillHandle.Stop();
}

bool BoomerangSkill::Awakened() const {
  return _activeSkillInfo != nullptr && _activeSkillInfo->level > Table::Constraints::SKILL_MAX_LEVEL;
}

void BoomerangSkill::Initialize(const Data::Skill::ActiveSkillInfo* skillInfo) {
  ActiveSkill::Initialize(skillInfo);
  _boomerangs.clear();
  if (skillInfo != nullptr) CreateObjectPooler(skillInfo->objectName, false);
}

void BoomerangSkill::UseSkill(ITargetObject* target) {
  ActiveSkill::UseSkill(target);
  if (!active || _activeSkillInfo == nullptr) return;
  if (Awakened()) {
    // Spaces the blades evenly around the circle; the floor of 1 keeps the division valid. Three
    // blades step by 120 degrees from 60, giving 60, 180 and 300; four step by 90 from 0. Shoot
    // moves _radian on after each blade.
    const int32_t n = std::max(_activeSkillInfo->attackPerCount, 1);
    _radStep = 2 * std::numbers::pi_v<float> / static_cast<float>(n);
    _radian = n % 2 == 1 ? std::numbers::pi_v<float> / static_cast<float>(n) : 0;
  }
  // A use that comes while the last one is still throwing replaces it, so two routines never throw
  // side by side.
  _useSkillHandle.Stop();
  _useSkillHandle = Engine::StartRoutine(UseRoutine());
}

Engine::Routine BoomerangSkill::UseRoutine() {
  // Read once before the first wait, so a level-up halfway through changes neither the count nor
  // the kind of throw in progress.
  const bool awakened = Awakened();
  const int32_t n = _activeSkillInfo != nullptr ? _activeSkillInfo->attackPerCount : 0;
  const float interval = _activeSkillInfo != nullptr ? _activeSkillInfo->attackPerInterval : 0;
  if (awakened) {
    if (SoundManager* sound = SoundManager::Instance()) sound->Play(SoundType::Sfx, AWAKE_SOUND);
    SetPartnerState(MS::Attack);
  }
  // Awakened blades all leave in the same pass. Otherwise a wait follows each throw, the last
  // included: three blades 0.25 s apart leave at 0, 0.25 and 0.5, and Stop comes at 0.75.
  for (int32_t index = 0; index < n; ++index) {
    CreateBoomerang(index, awakened);
    if (awakened) continue;
    SetPartnerState(MS::Attack);
    co_await Engine::Wait::Seconds(interval);
  }
  Stop();
}

void BoomerangSkill::CreateBoomerang(int32_t index, bool maxLevel) {
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  Character* self = owner();
  ObjectPooler* pool = objectPooler();
  if (row == nullptr || self == nullptr || pool == nullptr) return;
  Engine::GameObject* go = pool->GetPooledGameObject();
  if (go == nullptr) return;
  if (!maxLevel) {
    if (SoundManager* sound = SoundManager::Instance()) sound->Play(SoundType::Sfx, THROW_SOUND);
    const Engine::Vector3 at = self->GetTransform().Position();
    std::vector<ITargetObject*> found;
    if (ITargetManager* targets = self->targetManager())
      targets->FindNearestTargets(found, at, 0, false, row->attackPerCount, true);
    // Each blade takes the target at its own index, from a search made anew for that throw. With
    // fewer targets than blades, the rest go to random points within _attackRange.
    if (index >= 0 && static_cast<size_t>(index) < found.size())
      _lastTarget = found[static_cast<size_t>(index)]->transformPosition();
    else
      _lastTarget = at + RandomInsideUnitCircle() * _attackRange;
    _lastTarget.z = 0;
  }
  auto* blade = go->GetComponent<Boomerang>();
  if (blade == nullptr) return;
  PartnerCharacter* partner = partnerCharacter();
  blade->SetOwner(partner != nullptr ? static_cast<Character*>(partner) : self);
  Shoot(*blade, _lastTarget, maxLevel);
  // The pool can lend a blade that is already listed, so it is added only once.
  if (std::none_of(_boomerangs.begin(), _boomerangs.end(),
                   [blade](const auto& b) { return b.Get() == blade; }))
    _boomerangs.emplace_back(blade);
}

int32_t BoomerangSkill::Damage() const {
  Character* self = owner();
  if (self == nullptr || self->statInfo() == nullptr || _activeSkillInfo == nullptr) return 0;
  return static_cast<int32_t>(self->statInfo()->GetDamage(_activeSkillInfo->damageMultiply));
}

// Expects a row and an owner, which CreateBoomerang has checked. The blade is placed and activated
// first, then given its numbers, then launched, as its Shoot works out the end point from the
// range.
void BoomerangSkill::Shoot(Boomerang& boomerang, Engine::Vector3 targetPosition, bool maxLevel) {
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  Character* self = owner();
  boomerang.GetTransform().SetLocalScale({_size, _size, 1});
  PartnerCharacter* partner = partnerCharacter();
  const Engine::Vector3 from = partner != nullptr ? partner->colliderPosition() : self->colliderPosition();
  boomerang.GetTransform().SetPosition(from);
  boomerang.GetGameObject().SetActive(true);
  boomerang.UpdateInfo(Damage(), row->knockbackForce, lifeTime, row->damageInterval, _moveSpeed, _attackRange,
                       _radian * DEGREES, self->GetCriticalRate(), self->GetCriticalDamage());
  boomerang.SetSkillType(type);
  boomerang.Shoot(targetPosition, maxLevel, row->HitEffect());
  _radian += _radStep;
}

std::vector<Boomerang*> BoomerangSkill::boomerangs() const {
  return LiveObjects(_boomerangs);
}

void BoomerangSkill::SetSize() {
  ActiveSkill::SetSize();
  for (Boomerang* b : boomerangs()) b->GetTransform().SetLocalScale({_size, _size, 1});
}

void BoomerangSkill::LevelUpSkill(const Data::Skill::ActiveSkillInfo* skillInfo) {
  const bool thrown = !_boomerangs.empty();
  ActiveSkill::LevelUpSkill(skillInfo);
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  Character* self = owner();
  if (!thrown || row == nullptr || self == nullptr) return;
  const bool awakened = Awakened();
  // Awakening changes the pool; the list is emptied so that the loop below leaves blades of the
  // earlier pool alone.
  if (awakened) {
    CreateObjectPooler(row->objectName, true);
    _boomerangs.clear();
  }
  // A count above the highest recorded by earlier level-ups launches a blade at once instead of
  // waiting for the next use.
  if (row->attackPerCount > _currentObjectCount) {
    _currentObjectCount = row->attackPerCount;
    CreateBoomerang(row->attackPerCount, awakened);
  }
  for (Boomerang* b : boomerangs()) {
    b->UpdateInfo(Damage(), row->knockbackForce, lifeTime, row->damageInterval, _moveSpeed, _attackRange,
                  static_cast<float>(_attackAngle), self->GetCriticalRate(), self->GetCriticalDamage());
    b->GetTransform().SetLocalScale({_size, _size, 1});
  }
}

// Only forgets the blades; one still flying ends itself when its lifetime runs out.
void BoomerangSkill::Reset() {
  ActiveSkill::Reset();
  _boomerangs.clear();
}

}  // namespace Ostrelvane
