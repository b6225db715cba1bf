/*
 * Carries a partner's skill from its row data to its shots. The row is copied into a shared attack
 * record, a controller chosen by the partner's attack type fires with that record, and a coroutine
 * paces the volley. A use gathers its targets once, then picks one, aims and fires for each shot;
 * rows with a rotate speed ease the aim every frame in a second coroutine instead. The laser
 * variant follows the same path until its row is above the skill maximum, then spins a ring of
 * lasers under the owner. Initialize must run first, since it creates the controller.
 */
#include "battle/skills/PartnerCharacterSkill.h"

#include <algorithm>
#include <cmath>

#include "base/Math.h"
#include "battle/characters/AIBrain.h"
#include "battle/characters/AttackHelpers.h"
#include "battle/characters/CombatFaces.h"
#include "battle/characters/PartnerCharacter.h"
#include "battle/characters/Player.h"
#include "battle/skills/BaseAttack.h"
#include "battle/skills/ObjectPooler.h"
#include "battle/skills/ProjectileKinds.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "tables/TableConstraints.h"

namespace Ostrelvane {

namespace {
using MS = CharacterStates::MovementStates;

// Divides by the length, so (3, 4, 0) becomes (0.6, 0.8). A near-zero offset has no usable
// direction and returns the fallback, which also avoids dividing by almost nothing.
Engine::Vector2 UnitOr(Engine::Vector3 d, Engine::Vector2 fallback) {
  const float m = d.Magnitude();
  return m > 0.00001f ? Engine::Vector2{d.x / m, d.y / m} : fallback;
}

// The test is strict: a row exactly at SKILL_MAX_LEVEL still uses the ordinary attack, and a null
// row counts as not awakened.
bool Awakened(const Data::Skill::ActiveSkillInfo* row) {
  return row != nullptr && row->level > Table::Constraints::SKILL_MAX_LEVEL;
}

bool FacesRight(const Character& c) {
  return FacingRight(c);
}
}  // namespace

PartnerCharacterSkill::~PartnerCharacterSkill() = default;

void PartnerCharacterSkill::Initialize(const Data::Skill::ActiveSkillInfo* skillInfo) {
  // The base goes first because the next lines write through _attackInfo without a null check.
  ActiveSkill::Initialize(skillInfo);
  // New parts in the record the partner shares.
  _attackInfo->projectileInfo = std::make_unique<AttackInfo::ProjectileInfo>();
  _attackInfo->skillIInfo = std::make_unique<AttackInfo::SkillInfo>(type);
  SetSkill(skillInfo);
  const SkillAttackType pattern =
      _partnerSkillInfo != nullptr ? _partnerSkillInfo->attackType : SkillAttackType::None;
  _attackController = CreateAttackController(pattern);
  if (_attackController)
    if (PartnerCharacter* partner = partnerCharacter()) _attackController->Initialize(partner);
}

// Overwrites the record in place, so everyone sharing it sees the new row's values. A null row or
// a missing record leaves everything as it was.
void PartnerCharacterSkill::SetSkill(const Data::Skill::ActiveSkillInfo* row) {
  if (row == nullptr || !_attackInfo) return;
  // The life and cool times stay as SetAbility derived them (the player's reductions): the row's
  // raw values would drop them at every level-up.
  _useOverlap = row->useOverlap;
  _objectCount = row->attackPerCount;
  _attackAngle = row->attackAngle;
  AttackInfo& info = *_attackInfo;
  info.attackRange = _attackRange;
  info.knockbackForce = row->knockbackForce;
  info.primaryHitEffectName = row->HitEffect();
  info.rotationSpeed = row->rotateSpeed;
  info.attackAngle = static_cast<float>(_attackAngle);
  const SkillAttackType pattern =
      _partnerSkillInfo != nullptr ? _partnerSkillInfo->attackType : SkillAttackType::None;
  // Created only when missing, so the parts made in Initialize are kept and refilled.
  if (!info.skillIInfo) info.skillIInfo = std::make_unique<AttackInfo::SkillInfo>(type);
  info.skillIInfo->attackType = pattern;
  info.skillIInfo->damageRate = row->damageMultiply;
  info.skillIInfo->type = row->type;
  info.skillIInfo->level = row->level;
  if (!info.projectileInfo) info.projectileInfo = std::make_unique<AttackInfo::ProjectileInfo>();
  AttackInfo::ProjectileInfo& p = *info.projectileInfo;
  p.scale = row->size;
  info.attackCount = row->attackCount;
  info.attackPerCount = _objectCount;
  p.speed = row->moveSpeed;
  info.attackInterval = row->attackInterval;
  info.attackPerInterval = row->attackPerInterval;
  p.path = row->objectName;
  p.subEffectPath = row->objectName;
  p.subEffectRange = row->subRange;
  p.damageInterval = row->damageInterval;
  p.limitDistance = pattern == SkillAttackType::Melee ? 0 : _attackRange;
  p.lifeTime = lifeTime;
}

void PartnerCharacterSkill::SetSize() {
  // The record holds its own copy of the range, so it is written again after the base has applied
  // the size.
  ActiveSkill::SetSize();
  if (_attackInfo) _attackInfo->attackRange = _attackRange;
}

void PartnerCharacterSkill::UseSkill(ITargetObject* target) {
  PartnerCharacter* partner = partnerCharacter();
  if (partner != nullptr && !partner->appear()) return;  // the base waits for the appearance too
  ActiveSkill::UseSkill(target);
  // A new use replaces one still running; without the stop, two volleys would overlap.
  _useSkillHandle.Stop();
  _useSkillHandle = Engine::StartRoutine(UseSkillCoroutine(target));
  if (_activeSkillInfo != nullptr && _activeSkillInfo->rotateSpeed > 0) {
    _updateDirectionHandler.Stop();
    _updateDirectionHandler = Engine::StartRoutine(UpdateDirecting());
  }
}

// Ignores its argument and searches for its own targets. With no row the count is 0, so the loop
// is skipped and the use goes straight to Stop.
Engine::Routine PartnerCharacterSkill::UseSkillCoroutine(ITargetObject* /*target*/) {
  // The shots start with the partner's attack-ready clip.
  co_await Engine::Wait::Until([this] {
    PartnerCharacter* partner = partnerCharacter();
    const Animation::Animator* a = partner != nullptr ? partner->animator() : nullptr;
    return a == nullptr || a->GetCurrentAnimatorStateInfo(0).normalizedTime < 1;
  });
  const int32_t maxCount = _activeSkillInfo != nullptr ? _activeSkillInfo->attackCount : 0;
  // The list is a member that survives between uses, so leftovers from the previous use are
  // dropped before the search.
  _useTargets.clear();
  if (Character* self = owner(); self != nullptr && self->targetManager() != nullptr) {
    std::vector<ITargetObject*> found;
    self->targetManager()->FindNearestTargets(found, self->colliderPosition(), _attackRange, true, maxCount,
                                              true);
    for (ITargetObject* t : found) _useTargets.emplace_back(t);
  }
  for (int32_t i = 0; i < maxCount; ++i) {
    // Targets destroyed while waiting are passed over; more shots than targets go to them in
    // turn, and with none left the use ends without firing at nothing.
    std::erase_if(_useTargets,
                  [](const SkillTarget& t) { return t.Get() == nullptr || t.Get()->isDestroy(); });
    if (_useTargets.empty()) break;
    // The index runs over the list as it stands now. Two live targets and five shots give A, B, A,
    // B, A; if A of A, B, C is destroyed after the first shot, shot 1 takes index 1 of B, C and
    // hits C. The empty check above keeps the modulo from dividing by zero.
    ITargetObject* next = _useTargets[static_cast<size_t>(i) % _useTargets.size()].Get();
    _target = SkillTarget(next);
    if (Character* self = owner())
      if (AIAgent* brain = self->agent()) brain->SetTarget(&next->targetObject());
    // With a positive rotate speed UpdateDirecting owns the aim, and setting it here would snap
    // the eased direction.
    if (_activeSkillInfo->rotateSpeed == 0) UpdateDirection();
    Attack();
    // The wait also follows the last shot: three shots 0.2 s apart fire at about 0, 0.2 and 0.4 s,
    // and the use stops at about 0.6 s.
    co_await Engine::Wait::Seconds(_activeSkillInfo->attackInterval);
  }
  Stop();
}

// Without a muzzle point the shot leaves from the collider position, and without a partner the
// origin is returned.
Engine::Vector3 PartnerCharacterSkill::MuzzlePosition() const {
  PartnerCharacter* partner = partnerCharacter();
  if (partner == nullptr) return {};
  Character& c = *partner;
  const Engine::GameObject* muzzle = c._muzzlePoint.Get();
  return muzzle != nullptr ? muzzle->GetTransform().Position() : c.colliderPosition();
}

// The facing, (1, 0) or (-1, 0), is used only when there is no target. A target right on top of
// the starting point gives a zero vector instead.
Engine::Vector2 PartnerCharacterSkill::AimFrom(Engine::Vector3 from) const {
  PartnerCharacter* partner = partnerCharacter();
  const Engine::Vector2 ahead{partner == nullptr || FacesRight(*partner) ? 1.0f : -1.0f, 0};
  ITargetObject* t = target();
  return t != nullptr ? UnitOr(t->transformPosition() - from, Engine::Vector2{}) : ahead;
}

// Endless by design, so it has to be stopped from outside: the next turning use and Reset both do
// so.
Engine::Routine PartnerCharacterSkill::UpdateDirecting() {
  for (;;) {
    const Engine::Vector2 desired = AimFrom(MuzzlePosition());
    const float rate = _activeSkillInfo != nullptr ? _activeSkillInfo->rotateSpeed : 0;
    // Covers a share of the remaining gap each frame: at rate 5 and a 0.02 s frame, a tenth of it.
    // The clamp keeps a long frame from overshooting the desired aim.
    _direction =
        _direction + (desired - _direction) * std::clamp(Engine::Time::deltaTime() * rate, 0.0f, 1.0f);
    co_await Engine::Wait::NextFrame();
  }
}

void PartnerCharacterSkill::UpdateDirection() {
  PartnerCharacter* partner = partnerCharacter();
  if (partner == nullptr) return;
  _direction = AimFrom(partner->colliderPosition());
}

void PartnerCharacterSkill::Attack() {
  if (!_attackController || !_attackInfo) return;
  _attackController->Shoot(MuzzlePosition(), {_direction.x, _direction.y, 0}, _attackInfo);
}

void PartnerCharacterSkill::LevelUpSkill(const Data::Skill::ActiveSkillInfo* row) {
  // The look row first: the level-up shows the awakened weapon sprite that row names.
  if (_skillData != nullptr) _partnerSkillInfo = _skillData->GetSkillInfo(type, Awakened(row));
  ActiveSkill::LevelUpSkill(row);
  // Runs before the record is handed to the player below, so SetPartners receives one already
  // filled from the new row.
  SetSkill(row);
  if (Player* p = player()) p->SetPartners(type, _attackInfo, partnerCharacter());
}

void PartnerCharacterSkill::Reset() {
  ActiveSkill::Reset();
  _updateDirectionHandler.Stop();
}

// Laser

LaserPartnerCharacterSkill::~LaserPartnerCharacterSkill() {
  // The lasers hang under the owner's transform, not under this skill, so they would stay active
  // after it is gone. Each reference may already be empty and is checked first.
  for (const auto& laser : _awakeProjectile)
    if (LaserProjectile* l = laser.Get()) l->GetGameObject().SetActive(false);
}

void LaserPartnerCharacterSkill::UseSkill(ITargetObject* target) {
  PartnerCharacter* partner = partnerCharacter();
  // Repeated here because the base's own early return would not keep the code below from starting
  // an attack.
  if (partner != nullptr && !partner->appear()) return;
  PartnerCharacterSkill::UseSkill(target);
  // The base call has just started the aimed coroutine. It is stopped so that the level check
  // alone decides which attack runs.
  _useSkillHandle.Stop();
  if (!Awakened(_activeSkillInfo)) {
    _useSkillHandle = Engine::StartRoutine(UseSkillCoroutine(target));
    return;
  }
  // The ring is built on the first awakened use and reused later; it is built again only if its
  // parent reference is empty.
  if (!_awakeParent) MakeRing();
  _useSkillHandle = Engine::StartRoutine(AwakeAttack());
}

void LaserPartnerCharacterSkill::MakeRing() {
  Character* self = owner();
  if (self == nullptr || _activeSkillInfo == nullptr) return;
  _awakeProjectile.clear();
  CreateObjectPooler(_activeSkillInfo->objectName, false);
  Engine::GameObject* parent = Engine::GameObject::Create("LaserRing", &self->GetTransform());
  parent->GetTransform().SetLocalPosition({0, 0, 0});
  _awakeParent = parent;
  ObjectPooler* pool = objectPooler();
  const int32_t n = _activeSkillInfo->attackPerCount;
  for (int32_t i = 0; i < n && pool != nullptr; ++i) {
    Engine::GameObject* go = pool->GetPooledGameObject();
    if (go == nullptr) break;
    go->GetTransform().SetParent(&parent->GetTransform(), false);
    go->GetTransform().SetLocalPosition({0, 0, 0});
    auto* laser = go->GetComponent<LaserProjectile>();
    if (laser == nullptr) continue;  // left parented and idle
    if (Player* p = player()) laser->SetOwner(&p->GetGameObject());
    const AttackInfo& info = *_attackInfo;
    laser->SetSize(info.projectileInfo ? info.projectileInfo->scale : 1);
    laser->SetKnockback(info.knockbackForce, info.knockbackForce > 0);
    laser->SetSkillType(info.skillIInfo ? info.skillIInfo->type : type);
    // Spreads the lasers evenly: with four, the angles are 0, 90, 180 and 270 degrees. The loop
    // body needs n above 0, so the division is never by zero.
    const float angle = 360.0f / static_cast<float>(n) * static_cast<float>(i);
    // The point three units out only supplies a direction to rotate toward; the laser itself stays
    // at the ring's centre.
    const Engine::Vector3 at =
        parent->GetTransform().Position() + Math::DirectionFromAngle2D(angle, 0, false) * 3;
    _targetPosition = {at.x, at.y, 0};
    const Engine::Vector3 d = _targetPosition - parent->GetTransform().Position();
    go->GetTransform().SetRotation(Math::LookAt2D({d.x, d.y}, 0));
    _awakeProjectile.emplace_back(laser);
  }
}

Engine::Routine LaserPartnerCharacterSkill::AwakeAttack() {
  const float damageInterval =
      _attackInfo && _attackInfo->projectileInfo ? _attackInfo->projectileInfo->damageInterval : 0;
  for (const auto& laser : _awakeProjectile) {
    if (LaserProjectile* l = laser.Get()) {
      l->StartAttack(damageInterval);
      l->GetTransform().SetLocalPosition({0, 0, 0});
    }
  }
  PartnerCharacter* partner = partnerCharacter();
  // The facing is read once, so a partner that turns during the sweep does not reverse it.
  const float direction = partner == nullptr || FacesRight(*partner) ? -1.0f : 1.0f;
  const float rotateSpeed = _activeSkillInfo != nullptr ? _activeSkillInfo->rotateSpeed : 0;
  float elapse = 0;
  while (elapse < lifeTime) {
    elapse += Engine::Time::deltaTime();
    // Looked up every frame, as the ring may disappear while this coroutine waits; the timer still
    // runs out then.
    if (Engine::GameObject* parent = _awakeParent.Get()) {
      Engine::Transform& t = parent->GetTransform();
      // At a rotate speed of 90 and a 0.02 s frame the ring turns 1.8 degrees.
      t.SetLocalRotationZ(t.LocalRotationZ() + Engine::Time::deltaTime() * direction * rotateSpeed);
    }
    co_await Engine::Wait::NextFrame();
  }
  for (const auto& laser : _awakeProjectile)
    if (LaserProjectile* l = laser.Get()) l->EndAttack();
  // The attack ends first and the objects are switched off half a second later, so they remain
  // active in between.
  co_await Engine::Wait::Seconds(0.5f);
  Stop();
  for (const auto& laser : _awakeProjectile)
    if (LaserProjectile* l = laser.Get()) l->GetGameObject().SetActive(false);
}

}  // namespace Ostrelvane
