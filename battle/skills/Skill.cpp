/*
 * Gives skills their common ground: target and owner tracking, the aiming indicator, cooldown,
 * damage and stat helpers. A use stores its target, marks the skill active and starts the
 * indicator, whose timer OnUpdate then polls until it runs out. Damage by collider or by circle
 * ends in the OnDamage overload that takes a game object, where debuffs, hit, critical and
 * knockback are settled in that order. Owner and target are raw pointers paired with an object
 * reference, and are handed out only while that reference still answers.
 */
#include "battle/skills/Skill.h"

#include <array>

#include "base/Layers.h"
#include "battle/characters/AttackHelpers.h"
#include "battle/characters/BattleClock.h"
#include "battle/characters/Character.h"
#include "battle/characters/CharacterController.h"
#include "battle/characters/CharacterDebuff.h"
#include "battle/characters/CombatFaces.h"
#include "battle/characters/DamageOnTouch.h"
#include "battle/characters/Health.h"
#include "battle/characters/Indicator.h"
#include "battle/characters/Player.h"
#include "battle/skills/ObjectPooler.h"
#include "platform/engine/Random.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "tables/TableConstraints.h"

namespace Ostrelvane {
SkillTarget::SkillTarget(ITargetObject* target) : _target(target) {
  if (target != nullptr) _object = &target->targetObject();
}

// The raw interface pointer cannot tell whether its object still exists, so the object reference
// is asked first and _target is returned only while it is non-null.
ITargetObject* SkillTarget::Get() const {
  return _object.Get() != nullptr ? _target : nullptr;
}

Skill::~Skill() = default;

// Both members must change together, since owner() tests _ownerObject and returns _owner. A null
// owner clears both.
void Skill::SetOwner(Character* owner) {
  _owner = owner;
  _ownerObject = owner != nullptr ? &owner->GetGameObject() : nullptr;
}

Character* Skill::owner() const {
  return _ownerObject.Get() != nullptr ? _owner : nullptr;
}

Indicator* Skill::indicator() const {
  return _indicator.Get();
}

// The indicator type must be set before this call. A living marker is kept on repeated calls, and
// one that is gone is made again. If no marker can be made the timer still is, so OnStopIndicator
// still comes on time after a use.
void Skill::InitIndicator() {
  if (_indicatorType == SkillIndicatorType::None) return;
  if (_indicator.Get() == nullptr) {
    Indicator* made = nullptr;
    switch (_indicatorType) {
      case SkillIndicatorType::Circle:
        made = Indicator::CreateIndicator("SkillCircleIndicator");
        break;
      case SkillIndicatorType::Sector:
        made = Indicator::CreateIndicator(SkillSectorIndicator::PATH_NAME);
        break;
      case SkillIndicatorType::Line:
        made = SkillLineIndicator::CreateIndicator(SkillLineIndicator::PATH_NAME);
        break;
      default:
        break;
    }
    if (made != nullptr) {
      // Hidden until SetIndicator shows it for a use.
      made->GetGameObject().SetActive(false);
      _indicator = made;
    }
  }
  if (!_indicatorTimer) _indicatorTimer.emplace();
}

// Does nothing without a marker, a target or a living owner. With colliderPosition a Character is
// aimed at by its collider position instead of its transform.
void Skill::SetIndicator(ITargetObject* target, bool colliderPosition) {
  Indicator* marker = indicator();
  Character* self = owner();
  if (marker == nullptr || target == nullptr || self == nullptr) return;
  Engine::Vector3 aim = target->transformPosition();
  if (colliderPosition)
    if (auto* character = target->targetObject().GetComponent<Character>())
      aim = character->colliderPosition();
  const Engine::Vector3 from = self->GetTransform().Position();
  const Engine::Vector3 direction = UnitOrZero(aim - from);
  // Sector and line begin this far from the owner toward the aim: from (2, 0) toward (6, 0) with
  // an offset of 1 they start at (3, 0). The circle ignores it and sits on the aim itself.
  const Engine::Vector3 start = from + direction * _indicatorOffset.x;
  switch (_indicatorType) {
    case SkillIndicatorType::Circle:
      marker->ShowIndicator(aim, _indicatorSize, _indicatorTime, nullptr);
      break;
    case SkillIndicatorType::Sector:
      // Shown through the fill, which gives it its size; else it stays at none.
      marker->SetRotation(direction);
      marker->ShowIndicator(start, _indicatorSize, _indicatorTime, nullptr);
      break;
    case SkillIndicatorType::Line:
      if (auto* line = dynamic_cast<SkillLineIndicator*>(marker)) {
        // Active first: an inactive marker runs no fill and no follow.
        line->GetGameObject().SetActive(true);
        // The line gets the target's transform to follow and reports direction and position back
        // through SetTargetPosition, so the stored aim comes from the marker and not from this
        // call.
        line->ShowIndicator(start, _indicatorSize, &target->targetObject().GetTransform(), _indicatorTime,
                            true, [this](Engine::Vector3 d, Engine::Vector3 p) { SetTargetPosition(d, p); });
      }
      break;
    default:
      break;
  }
}

void Skill::UpdateIndicator() {
  if (!_indicatorTimer || !_indicatorTimer->proceeding()) return;
  if (_indicatorTimer->IsExpired(_indicatorTime)) {
    // Stopped before the callback, so OnStopIndicator runs once per Play and an override may start
    // the timer again.
    _indicatorTimer->Stop();
    OnStopIndicator();
  } else {
    OnUpdateIndicator();
  }
}

void Skill::OnStopIndicator() {
  if (Indicator* marker = _indicator.Get()) marker->GetGameObject().SetActive(false);
}

// Leaves active true on return; ending the use is up to other code. The timer exists only after
// InitIndicator, so without it a use shows no indicator and never reaches OnStopIndicator.
void Skill::UseSkill(ITargetObject* target) {
  _target = SkillTarget(target);
  active = true;
  if (_indicatorType == SkillIndicatorType::None) return;
  if (_indicatorTimer) _indicatorTimer->Play();
  SetIndicator(target, true);
}

bool Skill::OnUpdate() {
  UpdateIndicator();
  return true;
}

// A start of 0 means no cooldown has begun, and a cooldown of 0 or less is always over. With a
// cooldown of 5 started at 100, clock 104 compares 5 < 5 and still waits, while 105 compares 5 < 6
// and is ready.
bool Skill::IsExpiredCoolTime() {
  if (startCoolTime == 0 || coolTime <= 0) return true;
  return coolTime < BattleClock::Now() - startCoolTime + 1;
}

void Skill::SetTargetPosition(Engine::Vector3 direction, Engine::Vector3 position) {
  _targetDirection = direction;
  _targetPosition = position;
}

ITargetObject* Skill::FindTarget(int32_t index) const {
  Character* self = owner();
  if (self == nullptr || self->targetManager() == nullptr || index < 0) return nullptr;
  // The row's plain range, without the owner's bonus that SetAttackRangeFrom puts into
  // _attackRange; 0 when there is no row.
  const float range = skillInfo != nullptr ? skillInfo->range : 0;
  // One target is searched for: only the first index can answer.
  if (index > 0) return nullptr;
  return self->targetManager()->FindNearestOne(self->GetTransform().Position(), range, true, true);
}

// Results are dropped, so a collider that takes no damage does not keep the rest from being tried.
void Skill::OnDamage(std::span<Physics::Collider2D* const> colliders, float damageMultiply,
                     const std::string& primaryHitEffectName, const std::string& secondaryHitEffectName) {
  for (Physics::Collider2D* c : colliders)
    (void)OnDamage(c, damageMultiply, primaryHitEffectName, secondaryHitEffectName);
}

bool Skill::OnDamage(Physics::Collider2D* collider, float damageMultiply,
                     const std::string& primaryHitEffectName, const std::string& /*secondaryHitEffectName*/) {
  if (collider == nullptr) return false;
  return OnDamage(collider->GetGameObject(), damageMultiply, primaryHitEffectName);
}

// True means health damage was dealt out through Health, even when the roll was a miss. A target
// that is not damageable, has no Health, or is hit by a skill without an owner falls through to
// the destructible check and yields false.
bool Skill::OnDamage(Engine::GameObject& target, float damageMultiply,
                     const std::string& primaryHitEffectName) {
  Character* self = owner();
  if (auto* damageable = FindFace<IDamageable>(target)) {
    // Debuffs come before the hit is decided: a miss still applies them, and so does a fighter
    // without health.
    if (skillInfo != nullptr && skillInfo->debuffInfos)
      if (auto* debuff = target.GetComponent<CharacterDebuff>())
        for (const Data::Debuff::DebuffInfo* entry : *skillInfo->debuffInfos)
          if (entry != nullptr && entry->type != DebuffType::None)
            debuff->AddDebuff(
                DebuffContext(entry->type, entry->amount, entry->Interval, entry->duration, entry->chance));
    Health* health = target.GetComponent<Health>();
    if (health != nullptr && self != nullptr) {
      // A multiplier of 0 asks for the row's own: 0 with a row value of 1.5 gives 1.5, while 2
      // stays 2.
      const float rate =
          damageMultiply != 0 ? damageMultiply : (skillInfo != nullptr ? skillInfo->damageMultiply : 0);
      bool hit = false;
      float damage = DamageCalculator::GetDamage(&self->GetGameObject(), damageable, hit, rate);
      const Engine::Vector3 direction = UnitOrZero(damageable->GetPosition() - self->GetPosition());
      // Rolled whether or not the hit landed. A critical multiplies the damage: 40 with critical
      // damage 1.5 becomes 60.
      const bool critical = Engine::Random::Value() < self->GetCriticalRate();
      if (critical) damage *= self->GetCriticalDamage();
      health->Damage(damage, hit, critical, 0, primaryHitEffectName, 1, "", nullptr,
                     {direction.x, direction.y});
      // Read after the damage is applied, so a killing blow pushes with the default force and a
      // survivor with the row's.
      const float force = health->currentHealth() > 0 ? (skillInfo != nullptr ? skillInfo->knockbackForce : 0)
                                                      : Table::Constraints::DEFAULT_KNOCKBACK_FORCE;
      ApplyKnockback(target, direction, force);
      return true;
    }
  }
  if (auto* prop = FindFace<IDestructibleObject>(target)) {
    // Without an owner the start is the prop's own position, which makes the direction zero.
    const Engine::Vector3 from = self != nullptr ? self->GetPosition() : target.GetTransform().Position();
    const Engine::Vector3 d = UnitOrZero(target.GetTransform().Position() - from);
    prop->Hit({d.x, d.y});
  }
  return false;
}

void Skill::DamageInCircle(Engine::Vector3 center, float radius, float damageMultiply,
                           const std::string& primaryHitEffectName) {
  // The buffer limits one call to 64 colliders. Callers may pass a multiplier of 0 to use the
  // row's.
  std::array<Physics::Collider2D*, 64> found{};
  const int32_t n = Physics::Physics2D::OverlapCircleAll({center.x, center.y}, radius, found,
                                                         static_cast<int32_t>(_targetLayer));
  if (n > 0)
    OnDamage(std::span<Physics::Collider2D* const>(found.data(), static_cast<size_t>(n)), damageMultiply,
             primaryHitEffectName, "");
}

void Skill::ApplyKnockback(Engine::GameObject& target, Engine::Vector3 direction, float knockbackForce) {
  if (auto* controller = target.GetComponent<CharacterController>())
    controller->Impact(direction, knockbackForce);
}

// Calls the given stat method on the player's stats. A missing player or missing stats give 0,
// which leaves a value unchanged in percentage sums such as SetSizeFrom.
float Skill::Bonus(const Player* player, PlayerBonus bonus, float value) {
  const IPlayerStatInfo* stats = player != nullptr ? player->playerStatInfo() : nullptr;
  return stats != nullptr ? (stats->*bonus)(value) : 0;
}

uint32_t Skill::PlayerSkillLayers() {
  return Layers::NamesToMask(
      {Layers::ENEMIES, Layers::BOSS, Layers::DESTRUCTIBLE_OBJECT, Layers::ENEMY_EFFECT, Layers::AIRENEMY});
}

// The owner's attack range stat is a percentage on top of the row: range 4 with a stat of 50 gives
// 6. A null row keeps the old range.
void Skill::SetAttackRangeFrom(const Data::Skill::BaseSkillInfo* row) {
  if (row == nullptr) return;
  Character* self = owner();
  const ICharacterStatInfo* stats = self != nullptr ? self->statInfo() : nullptr;
  _attackRange = row->range + row->range * ((stats != nullptr ? stats->GetAttackRange() : 0) * 0.01f);
}

void Skill::SetSizeFrom(const Player* player, const Data::Skill::BaseSkillInfo* row) {
  if (row == nullptr) return;
  const float s = row->size;
  // The bonus is a percentage too: size 2 with a bonus of 25 gives 2.5.
  _size = s + s * (Bonus(player, &IPlayerStatInfo::GetSkillSize, s) * 0.01f);
}

std::shared_ptr<AttackInfo> Skill::NewAttackInfo() const {
  Character* self = owner();
  auto info = std::make_shared<AttackInfo>(0, self != nullptr ? self->statInfo() : nullptr);
  info->projectileInfo = std::make_unique<AttackInfo::ProjectileInfo>();
  info->skillIInfo = std::make_unique<AttackInfo::SkillInfo>();
  return info;
}

// Resets an attack info for reuse instead of allocating another. It refuses when anyone else still
// shares it, since they would see their values change; on false the caller needs NewAttackInfo.
// The reference parameter matters here, as a copy would itself raise the count above 1.
bool Skill::RenewAttackInfo(const std::shared_ptr<AttackInfo>& info) const {
  if (info == nullptr || info.use_count() > 1 || !info->projectileInfo || !info->skillIInfo) return false;
  // Both parts are taken out first because assigning a new AttackInfo to *info would otherwise
  // replace and free them.
  std::unique_ptr<AttackInfo::ProjectileInfo> projectile = std::move(info->projectileInfo);
  std::unique_ptr<AttackInfo::SkillInfo> skill = std::move(info->skillIInfo);
  Character* self = owner();
  // Moved from empty ones, the strings keep their buffers.
  *info = AttackInfo(0, self != nullptr ? self->statInfo() : nullptr);
  *projectile = AttackInfo::ProjectileInfo();
  *skill = AttackInfo::SkillInfo();
  info->projectileInfo = std::move(projectile);
  info->skillIInfo = std::move(skill);
  return true;
}

// Unless change is set, a living pool is kept even when pathName or poolSize differ from those it
// was made with.
void Skill::CreatePooler(const std::string& pathName, bool change, Engine::Ref<ObjectPooler>& pooler,
                         int32_t poolSize) {
  if (change) pooler = nullptr;
  if (pooler.Get() != nullptr) return;
  pooler = Engine::GameObject::Create(pathName + "_Pooler")->AddComponent<ObjectPooler>();
  pooler->Initialize(poolSize, true, pathName);
}

// Scales a point of the unit circle: (0.5, -0.5) around centre (3, 1) with radius 2 gives (4, 0).
// The centre's z is dropped.
Engine::Vector3 Skill::GetRandomPosition(Engine::Vector3 center, float radius) {
  const Engine::Vector3 p = RandomInsideUnitCircle();
  return {center.x + p.x * radius, center.y + p.y * radius, 0};
}

}  // namespace Ostrelvane
