/*
 * Runs the player's weapon skill as bursts of attacks. Initialize fills one attack record from the
 * equipment, the weapon and the skill row, and picks an attack controller; UseSkill then starts a
 * routine that makes the attacks one by one and ends in Stop, which starts the cooldown. With
 * automatic aim the targets come from the target manager; with manual aim the agent's target is
 * the indicator's arrow. A second routine turns the owner toward the agent's target each frame
 * until Reset or destruction.
 */
#include "battle/skills/WeaponSkill.h"

#include "battle/characters/AttackHelpers.h"
#include "battle/characters/BattleClock.h"
#include "battle/characters/CharacterController.h"
#include "battle/characters/CharacterOrientation.h"
#include "battle/characters/Indicator.h"
#include "battle/characters/Player.h"
#include "battle/skills/BaseAttack.h"
#include "data/Character.h"
#include "tables/TableConstraints.h"

namespace Ostrelvane {

using MS = CharacterStates::MovementStates;

WeaponSkill::WeaponSkill() = default;

// Facing never returns by itself and uses this object, so it has to be stopped before the object
// goes.
WeaponSkill::~WeaponSkill() {
  _facingHandle.Stop();
}

bool WeaponSkill::ManualAim() const {
  // A missing weapon info counts as automatic aim.
  return _skillWeaponInfo != nullptr && _skillWeaponInfo->aimType != AimType::Auto;
}

Engine::GameObject* WeaponSkill::AgentTarget() const {
  Character* self = owner();
  AIAgent* agent = self != nullptr ? self->agent() : nullptr;
  return agent != nullptr ? agent->target.Get() : nullptr;
}

void WeaponSkill::SetAgentTarget(Engine::GameObject* target) const {
  Character* self = owner();
  if (AIAgent* agent = self != nullptr ? self->agent() : nullptr) agent->SetTarget(target);
}

// Makes the arrow the agent's target, so that FaceTarget and Attack, which both give up without a
// target, work under manual aim.
void WeaponSkill::AimAtIndicator() const {
  Player* p = player();
  Indicator* indicator = p != nullptr ? p->indicator() : nullptr;
  if (Engine::Transform* arrow = indicator != nullptr ? indicator->GetArrowTransform() : nullptr)
    SetAgentTarget(&arrow->GetGameObject());
}

const Data::Skill::EquipSkillInfo* WeaponSkill::EquipSkill(SkillType type) const {
  return _character != nullptr ? _character->characterAbility().GetEquipSkillInfo(type) : nullptr;
}

void WeaponSkill::Initialize(const Data::Skill::ActiveSkillInfo* skillInfo) {
  _player = dynamic_cast<Player*>(owner());
  _targetLayer = PlayerSkillLayers();
  // The equipment skills are read before the record is filled, so that they act from the start.
  _character = _player != nullptr ? _player->CharacterData() : nullptr;
  _skillWeaponInfo = _character != nullptr ? _character->currentWeaponInfo() : nullptr;
  // The value is a percentage: 25 gives 25 * 0.01 + 1 = 1.25. Without this equipment skill nothing
  // is assigned here, and SetSkill treats 0 as no bonus.
  if (const Data::Skill::EquipSkillInfo* up = EquipSkill(SkillType::WEAPON_ATTACK_UP))
    _weaponAttackUp = up->skillValue01 * 0.01f + 1;
  ReadEquipmentSkills();
  _activeSkillInfo = skillInfo;
  this->skillInfo = skillInfo;
  if (skillInfo != nullptr) {
    type = skillInfo->type;
    _useOverlap = skillInfo->useOverlap;
  }
  _attackInfo = NewAttackInfo();
  _attackInfo->skillIInfo->type = type;
  SetAbility();
  startCoolTime = coolTime;
  Character* self = owner();
  if (_characterOrientation == nullptr && self != nullptr) _characterOrientation = self->orientation();
  if (_skillWeaponInfo != nullptr) _attackInfo->skillIInfo->attackType = _skillWeaponInfo->attackType;
  if (ManualAim()) AimAtIndicator();
  // These two run before SetSkill, which reads `_useSpecialProjectile` and copies `_debuffInfo`
  // into the record.
  SetSpecialProjectile();
  SetBleeding();
  SetSkill(skillInfo);
  _attackController = CreateAttackController(_attackInfo->skillIInfo->attackType);
  _attackController->Initialize(_player);
  StartFacing();
}

void WeaponSkill::SetSpecialProjectile() {
  if (const Data::Skill::EquipSkillInfo* e = EquipSkill(SkillType::USE_SPECIAL_PROJECTILE))
    _useSpecialProjectile = e->skillValue01 == 1;
}

void WeaponSkill::SetBleeding() {
  const Data::Skill::EquipSkillInfo* e = EquipSkill(SkillType::WEAPON_BLEEDING);
  if (e == nullptr) return;
  // Debuffs in the skill row take precedence; bleeding is added where the row has none.
  if (_activeSkillInfo != nullptr && _activeSkillInfo->debuffInfos && !_activeSkillInfo->debuffInfos->empty())
    return;
  _debuffInfo.emplace(DebuffType::Bleeding, e->skillValue01, e->skillValue02, e->skillValue03, 100, true);
}

void WeaponSkill::SetSkill(const Data::Skill::ActiveSkillInfo* skillInfo) {
  if (skillInfo == nullptr || _attackInfo == nullptr) return;
  const Data::Skill::ActiveSkillInfo& row = *skillInfo;
  AttackInfo& r = *_attackInfo;
  _objectCount = row.attackPerCount;
  _attackAngle = row.attackAngle;
  r.attackRange = _attackRange;
  r.knockbackForce = row.knockbackForce;
  r.knockbackAttackCount = row.knockbackAtkCount;
  r.primaryHitEffectName = row.HitEffect();
  r.attackAngle = static_cast<float>(_attackAngle);
  r.coolTime = coolTime;
  // With a row multiplier of 2 and an attack bonus of 1.25 the rate is 2.5.
  r.skillIInfo->damageRate = _weaponAttackUp != 0 ? row.damageMultiply * _weaponAttackUp : row.damageMultiply;
  r.skillIInfo->level = row.level;
  r.skillIInfo->type = row.type;
  r.skillIInfo->soundIndex = row.soundIndex;
  r.attackCount = row.attackCount;
  r.attackPerCount = _objectCount;
  r.attackInterval = row.attackInterval;
  r.attackPerInterval = row.attackPerInterval;
  AttackInfo::ProjectileInfo& p = *r.projectileInfo;
  p.scale = row.size;
  p.speed = row.moveSpeed;
  const bool special = _useSpecialProjectile && _skillWeaponInfo != nullptr;
  // A special projectile takes over the main path, and the row's own object moves to the
  // sub-effect in place of `subEffectName`.
  p.path = special ? _skillWeaponInfo->specialProjectile : row.objectName;
  p.subEffectPath = special ? row.objectName : row.subEffectName;
  p.subEffectRange = row.subRange;
  const bool melee = _skillWeaponInfo != nullptr && _skillWeaponInfo->attackType == SkillAttackType::Melee;
  p.limitDistance = melee ? 0 : _attackRange;
  p.lifeTime = lifeTime;
  // Copied, so that `_debuffInfo` is still there when LevelUpSkill calls SetSkill again.
  if (_debuffInfo) r.debuffInfo = std::make_unique<AttackInfo::DebuffInfo>(*_debuffInfo);
}

void WeaponSkill::SetSize() {
  ActiveSkill::SetSize();
  if (_attackInfo != nullptr) _attackInfo->attackRange = _attackRange;
}

void WeaponSkill::UseSkill(ITargetObject* target) {
  ActiveSkill::UseSkill(target);
  if (Character* self = owner()) self->AttackReady();
  // Ends a burst still under way, so that two do not overlap.
  _useSkillHandle.Stop();
  _useSkillHandle = Engine::StartRoutine(UseSkillCoroutine(target));
}

void WeaponSkill::FindBurstTargets(int32_t count) {
  _burstTargets.clear();
  Character* self = owner();
  if (self == nullptr || self->targetManager() == nullptr || count <= 0) return;
  self->targetManager()->FindNearestTargets(_found, self->colliderPosition(), _attackRange, true, count,
                                            true);
  // Held as references, because a target may be destroyed during the waits between attacks;
  // BurstTarget skips those that are gone.
  for (ITargetObject* t : _found)
    if (t != nullptr) _burstTargets.emplace_back(t);
}

ITargetObject* WeaponSkill::BurstTarget(size_t index) {
  const size_t n = _burstTargets.size();
  // Starts at the attack's own number and wraps round. With two targets, attack 2 begins at 2 % 2
  // = 0, the first target, and moves on to 1 if that one is gone. An empty list skips the loop, so
  // there is no division by zero.
  for (size_t k = 0; k < n; ++k)
    if (ITargetObject* t = _burstTargets[(index + k) % n].Get(); t != nullptr && !t->isDestroy()) return t;
  return nullptr;
}

Engine::Routine WeaponSkill::UseSkillCoroutine(ITargetObject* /*target*/) {
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  if (row == nullptr) co_return;
  if (row->coolTime > 0.1f) co_await Engine::Wait::Seconds(0.15f);
  // For 3 attacks at an interval of 0.2, with the opening wait, the routine takes about 0.15 + 3 *
  // 0.2 + 0.1 = 0.85 seconds: the interval is also waited after the last attack and after one that
  // is not made.
  const int32_t n = row->attackCount;
  const bool manual = ManualAim();
  if (!manual) FindBurstTargets(n);
  for (int32_t i = 0; i < n; ++i) {
    // Surplus attacks go to the targets found in turn; with none left, the attack is not made.
    ITargetObject* at = manual ? nullptr : BurstTarget(static_cast<size_t>(i));
    if (manual || at != nullptr) AttackAt(at);
    co_await Engine::Wait::Seconds(row->attackInterval);
  }
  co_await Engine::Wait::Seconds(0.1f);
  EndBurst();
}

void WeaponSkill::AttackAt(ITargetObject* target) {
  // Null under manual aim, which leaves the agent's target as it is.
  if (target != nullptr) {
    _target = SkillTarget(target);
    SetAgentTarget(&target->targetObject());
  }
  if (Character* self = owner()) self->Attack();
  Attack();
}

void WeaponSkill::IdleOwner() const {
  Character* self = owner();
  if (self == nullptr || self->movement == nullptr) return;
  // A burst that ends during the special skill leaves the player in it: idling would end the
  // special state that keeps every active skill waiting.
  if (const Player* p = player(); p != nullptr && p->isUsingSpecialSkill()) return;
  self->movement->ChangeState(MS::Idle);
}

void WeaponSkill::EndBurst() {
  IdleOwner();
  Stop();
}

void WeaponSkill::Attack() {
  Character* self = owner();
  Engine::GameObject* target = AgentTarget();
  if (self == nullptr || target == nullptr || _attackController == nullptr) return;
  Engine::Vector3 direction;
  // Manual aim needs a target to get past the check above, but its direction comes from the
  // controller, or from a zero vector without one.
  if (ManualAim()) {
    const CharacterController* controller = self->controller();
    direction = UnitOrZero(controller != nullptr ? controller->currentDirection() : Engine::Vector3{});
  } else {
    Engine::Vector3 aim = target->GetTransform().Position();
    // A character is aimed at by its collider position instead of its transform. The direction is
    // measured from the projectile's spawn position, while Shoot is given the owner's collider
    // position.
    if (const auto* character = target->GetComponent<Character>()) aim = character->colliderPosition();
    direction = UnitOrZero(aim - ProjectileSpawnPosition(*self));
  }
  _direction = {direction.x, direction.y};
  _attackController->Shoot(self->colliderPosition(), {direction.x, direction.y, 0}, _attackInfo);
}

void WeaponSkill::Stop() {
  ActiveSkill::Stop();
  // The cooldown counts from the end of the burst, not its start.
  SetStartCoolTime(BattleClock::Now());
  IdleOwner();
  if (Character* self = owner()) self->UpdateAnimator();
}

void WeaponSkill::Reset() {
  ActiveSkill::Reset();
  _facingHandle.Stop();
}

void WeaponSkill::LevelUpSkill(const Data::Skill::ActiveSkillInfo* skillInfo) {
  ActiveSkill::LevelUpSkill(skillInfo);
  if (skillInfo != nullptr && skillInfo->level > Table::Constraints::SKILL_MAX_LEVEL &&
      _character != nullptr) {
    // Above the maximum level the weapon info is fetched again before SetSkill, which takes the
    // special projectile's path and the melee check from it.
    _character->SetCurrentWeaponInfo(true);
    _skillWeaponInfo = _character->currentWeaponInfo();
    if (Player* p = player()) p->EquipWeapon(_skillWeaponInfo);
  }
  SetSkill(skillInfo);
}

void WeaponSkill::FaceTarget() {
  Character* self = owner();
  CharacterOrientation* orientation = self != nullptr ? self->orientation() : nullptr;
  Engine::GameObject* target = AgentTarget();
  if (orientation == nullptr || target == nullptr ||
      orientation->facingMode() == CharacterOrientation::FacingModes::MovementDirection)
    return;
  const Engine::Vector3 a = self->GetTransform().Position();
  const Engine::Vector3 t = target->GetTransform().Position();
  // Equal coordinates on an axis match neither test, so the facing on that axis is left alone.
  if (a.x > t.x) orientation->FaceDirectionX(-1);
  if (a.x < t.x) orientation->FaceDirectionX(1);
  if (a.y > t.y) orientation->FaceDirectionY(-1);
  if (a.y < t.y) orientation->FaceDirectionY(1);
}

void WeaponSkill::StartFacing() {
  // Stops the earlier routine first, so that repeated calls leave one facing loop.
  _facingHandle.Stop();
  _facingHandle = Engine::StartRoutine(Facing());
}

Engine::Routine WeaponSkill::Facing() {
  while (true) {
    FaceTarget();
    co_await Engine::Wait::NextFrame();
  }
}

}  // namespace Ostrelvane
