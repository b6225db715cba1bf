/*
 * Throws a ring of bottles around the owner and deals damage where they come down. UseSkill starts
 * a routine that launches them one after another from a pool, and each bottle reports its end to
 * OnHit. Up to the maximum level a burst damages a circle once; beyond it, a floor from a pool of
 * its own stays and strikes repeatedly in a separate routine. That pool is made in LevelUpSkill,
 * so awakening has to go through there. The routines work on this object, which is why Reset and
 * the destructor stop them.
 */
#include "battle/skills/FireBottleSkill.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "battle/characters/AttackHelpers.h"
#include "battle/characters/Character.h"
#include "battle/characters/FloorEffect.h"
#include "battle/characters/PartnerCharacter.h"
#include "battle/skills/ObjectPooler.h"
#include "battle/skills/ProjectileKinds.h"
#include "battle/skills/SkillDamager.h"
#include "core/SoundManager.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "tables/TableConstraints.h"

namespace Ostrelvane {

FireBottleSkill::~FireBottleSkill() {
  _useSkillHandle.Stop();
  for (Engine::RoutineHandle& h : _floorRoutines) h.Stop();
}

// Awakened means a level above the regular maximum; without a record it is false, so callers may
// use the record after a true answer.
bool FireBottleSkill::Awakened() const {
  return _activeSkillInfo != nullptr && _activeSkillInfo->level > Table::Constraints::SKILL_MAX_LEVEL;
}

void FireBottleSkill::Initialize(const Data::Skill::ActiveSkillInfo* skillInfo) {
  ActiveSkill::Initialize(skillInfo);
  _fireBottles.clear();
  if (skillInfo == nullptr) return;
  CreateObjectPooler(skillInfo->objectName, false);
  CreateEffectPooler(skillInfo->subEffectName, false);
}

void FireBottleSkill::UseSkill(ITargetObject* target) {
  ActiveSkill::UseSkill(target);
  // The base call decides whether the skill may run and sets the flag. A new use then replaces a
  // throw that is still under way.
  if (!active) return;
  _useSkillHandle.Stop();
  _useSkillHandle = Engine::StartRoutine(UseRoutine());
}

Engine::Routine FireBottleSkill::UseRoutine() {
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  const int32_t n = row != nullptr ? row->attackPerCount : 0;
  const float interval = row != nullptr ? row->attackPerInterval : 0;
  // Drawn once per use and shared by all bottles: the ring as a whole turns at random, while the
  // spacing within it stays even.
  _randomAngle = Engine::Random::Range(1, 361);
  for (int32_t i = 0; i < n; ++i) {
    CreateFireBottle(i, n, _randomAngle);
    co_await Engine::Wait::Seconds(interval);
  }
  // Reached after the wait that follows the last bottle, or at once when the count is 0.
  Stop();
}

// Spreads the bottles evenly over an ellipse around the owner's current position. With a count of
// 4 they lie a quarter turn apart, shifted by the shared angle. A count of 0 is treated as 1 to
// keep the division valid.
Engine::Vector3 FireBottleSkill::LandingPoint(int32_t index, int32_t count, int32_t randomAngle) const {
  Character* self = owner();
  const Engine::Vector3 at = self != nullptr ? self->GetTransform().Position() : Engine::Vector3{};
  const float theta =
      static_cast<float>(index) * 2 * Engine::Mathf::PI / static_cast<float>(std::max(count, 1)) +
      2.0f * static_cast<float>(randomAngle);
  return {at.x + std::cos(theta) * _attackRange * RADIUS_OFFSET.x + POSITION_OFFSET.x,
          at.y + std::sin(theta) * _attackRange * RADIUS_OFFSET.y + POSITION_OFFSET.y, at.z};
}

std::vector<ParabolaProjectile*> FireBottleSkill::fireBottles() const {
  return LiveObjects(_fireBottles);
}

void FireBottleSkill::CreateFireBottle(int32_t index, int32_t attackPerCount, int32_t randomAngle) {
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  Character* self = owner();
  ObjectPooler* pool = objectPooler();
  if (row == nullptr || self == nullptr || pool == nullptr) return;
  Engine::GameObject* go = pool->GetPooledGameObject();
  auto* bottle = go != nullptr ? go->GetComponent<ParabolaProjectile>() : nullptr;
  if (bottle == nullptr) return;
  _targetPosition = LandingPoint(index, attackPerCount, randomAngle);
  PartnerCharacter* partner = partnerCharacter();
  const Engine::Vector3 from =
      partner != nullptr ? partner->GetTransform().Position() : self->GetTransform().Position();
  bottle->SetOwner(*self);
  // A row without a speed flies the template's arc in the template's own time.
  bottle->SetSpeed(_moveSpeed > 0 ? _moveSpeed : 1);
  bottle->SetKnockback(row->knockbackForce, row->knockbackForce > 0);
  bottle->SetPosition(from);
  bottle->SetTarget(_targetPosition);
  bottle->SetSize(_size);
  go->SetActive(true);
  // Activation resets the flight; the arc starts from the partner.
  bottle->SetPosition(from);
  // The flight can end after this skill is gone, so the callback carries its own token and asks it
  // before touching the object.
  bottle->StartDeactivate(row->lifeTime, false, [alive = _alive.Token(), this](Engine::Vector3 p) {
    if (alive.Alive()) OnHit(p);
  });
  // The pool hands out the same bottles again, so one is listed only if it is not there yet.
  if (std::none_of(_fireBottles.begin(), _fireBottles.end(),
                   [&](const auto& b) { return b.Get() == bottle; }))
    _fireBottles.emplace_back(bottle);
}

void FireBottleSkill::OnHit(Engine::Vector3 position) {
  if (SoundManager* sound = SoundManager::Instance()) sound->Play(SoundType::Sfx, BURST_SOUND);
  ObjectPooler* effects = effectPooler();
  Engine::GameObject* effect = effects != nullptr ? effects->GetPooledGameObject() : nullptr;
  if (effect != nullptr) {
    effect->GetTransform().SetPosition(position);
    effect->SetActive(true);
  }
  if (Awakened()) {
    ObjectPooler* floors = _floorPooler.Get();
    Engine::GameObject* floor = floors != nullptr ? floors->GetPooledGameObject() : nullptr;
    if (floor == nullptr) return;
    floor->GetTransform().SetPosition(position);
    floor->SetActive(true);
    // Finished routines are dropped here, or the list would grow with every bottle that lands.
    std::erase_if(_floorRoutines, [](const Engine::RoutineHandle& h) { return !h.IsRunning(); });
    _damageCoroutine = Engine::StartRoutine(Damage(floor));
    _floorRoutines.push_back(_damageCoroutine);
    return;
  }
  if (effect != nullptr) {
    effect->GetTransform().SetLocalScale({_size, _size, 1});
    if (auto* pooled = effect->GetComponent<PoolableObject>()) pooled->StartDeactivate(false);
  }
  // Without a floor the burst strikes just once, in a circle of the attack range.
  DamageInCircle({position.x, position.y, 0}, _attackRange, 0);
}

// Runs one floor for its lifetime, with the record held from the start. The reference is tested
// each frame, as the floor may be destroyed while the routine sleeps.
Engine::Routine FireBottleSkill::Damage(Engine::Ref<Engine::GameObject> floor) {
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  if (row == nullptr) co_return;
  ++_liveFloors;
  const float attackInterval = row->damageInterval;
  const bool creeps = row->level == CREEP_LEVEL;
  // The width is the record's range and the height half of it: 3 gives 3 by 1.5.
  const Engine::Vector2 capsule{row->subRange, row->subRange * 0.5f};
  float elapse = 0, lastAttackTime = 0;
  std::array<Physics::Collider2D*, 64> found{};
  while (elapse < lifeTime && floor.Get() != nullptr) {
    const float dt = Engine::Time::deltaTime();
    elapse += dt;
    Engine::Transform& at = floor->GetTransform();
    // Moves toward the owner by speed times frame time. Standing right on the owner gives a zero
    // direction, so it rests there.
    if (creeps)
      if (Character* self = owner())
        at.SetPosition(at.Position() +
                       UnitOrZero(self->GetTransform().Position() - at.Position()) * (CREEP_SPEED * dt));
    const Engine::Vector3 p = at.Position();
    const int32_t n =
        Physics::Physics2D::OverlapCapsuleAll({p.x, p.y}, capsule, Physics::CapsuleDirection2D::Vertical, 0,
                                              found, static_cast<int32_t>(_targetLayer));
    const std::span<Physics::Collider2D* const> hit(found.data(), static_cast<size_t>(std::max(n, 0)));
    // The first strike comes after one full interval, and the next is counted from the frame that
    // struck: with 0.5, a strike at 0.52 makes the next due at 1.02.
    if (elapse >= lastAttackTime + attackInterval) {
      at.SetLocalScale({_size, _size, 1});
      if (!hit.empty()) OnDamage(hit, 0, "", "");
      lastAttackTime = elapse;
    }
    // The enemies' poison floors it touches go, whatever the hit timer.
    for (Physics::Collider2D* c : hit) {
      if (c == nullptr) continue;
      Engine::GameObject& other = c->GetGameObject();
      if (auto* fe = other.GetComponent<FloorEffect>();
          fe != nullptr && fe->floorEffectType() == FloorEffectType::Poison)
        other.SetActive(false);
    }
    co_await Engine::Wait::NextFrame();
  }
  --_liveFloors;
  if (Engine::GameObject* f = floor.Get()) f->SetActive(false);
}

void FireBottleSkill::LevelUpSkill(const Data::Skill::ActiveSkillInfo* skillInfo) {
  ActiveSkill::LevelUpSkill(skillInfo);
  // Regular levels need no more than the base call. From here on the pools are rebuilt for the
  // awakened record, after the running throw has been stopped.
  if (!Awakened()) return;
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  _useSkillHandle.Stop();
  CreateObjectPooler(row->objectName, true);
  CreateEffectPooler(row->subEffectName, true);
  _floorPooler =
      Engine::GameObject::Create(std::string(FLOOR_PATH_NAME) + "_Pooler")->AddComponent<ObjectPooler>();
  // Sized for one floor per bottle of a throw, and at least one.
  _floorPooler->Initialize(std::max(row->attackPerCount, 1), true, FLOOR_PATH_NAME);
}

void FireBottleSkill::Reset() {
  ActiveSkill::Reset();
  _useSkillHandle.Stop();
  for (Engine::RoutineHandle& h : _floorRoutines) h.Stop();
  _floorRoutines.clear();
  // A stopped routine never reaches its own decrement, so the count has to be cleared by hand.
  _liveFloors = 0;
  _fireBottles.clear();
}

}  // namespace Ostrelvane
