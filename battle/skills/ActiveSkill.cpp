/*
 * Runs a player skill from its row. Initialize derives the numbers, creates the partner and starts
 * a routine that looks for targets and turns the partner every frame. A holder asks
 * IsExpiredCoolTime, then calls UseSkill, and UseSkillCoroutine or Stop ends the use. The cooldown
 * is a single start reading of the battle clock: overlapping skills set it in UseSkill once their
 * uses are spent, the others in Stop. The partner, the attack record and the aim are shared by
 * these steps, so Initialize has to come first.
 */
#include "battle/skills/ActiveSkill.h"

#include <algorithm>

#include "battle/characters/AttackHelpers.h"
#include "battle/characters/BattleClock.h"
#include "battle/characters/CharacterOrientation.h"
#include "battle/characters/PartnerCharacter.h"
#include "battle/characters/Player.h"
#include "battle/characters/SkillCooltimeView.h"
#include "battle/skills/BaseAttack.h"
#include "battle/skills/ObjectPooler.h"
#include "data/Skill.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Runtime.h"
#include "tables/TableConstraints.h"

namespace Ostrelvane {

using MS = CharacterStates::MovementStates;

ActiveSkill::ActiveSkill() = default;

// The routines run on this object's fields, so they are stopped before those fields go.
ActiveSkill::~ActiveSkill() {
  _targetingHandle.Stop();
  _useSkillHandle.Stop();
  _updateDirectionHandler.Stop();
}

// The raw pointer is handed out only while the base still has an owner, so callers must allow for
// null even after Initialize.
Player* ActiveSkill::player() const {
  return owner() != nullptr ? _player : nullptr;
}

PartnerCharacter* ActiveSkill::partnerCharacter() const {
  return _partnerCharacter.Get();
}

ObjectPooler* ActiveSkill::objectPooler() const {
  return _objectPooler.Get();
}

int32_t ActiveSkill::ObjectPoolSize() const {
  const ObjectPooler* pooler = _objectPooler.Get();
  return pooler != nullptr && pooler->objectPool() != nullptr ? pooler->objectPool()->Count() : 0;
}

ObjectPooler* ActiveSkill::effectPooler() const {
  return _effectPooler.Get();
}

void ActiveSkill::Initialize(Character* owner, const Data::Skill::ActiveSkillInfo* skillInfo) {
  SetOwner(owner);
  Initialize(skillInfo);
}

// The order matters: SetAbility reads the player and the row, and InstantiatePartner needs the
// partner row and passes on the attack record made just before it. A null row gives zero values
// rather than a failure.
void ActiveSkill::Initialize(const Data::Skill::ActiveSkillInfo* skillInfo) {
  _player = dynamic_cast<Player*>(owner());
  _targetLayer = PlayerSkillLayers();
  _activeSkillInfo = skillInfo;
  this->skillInfo = skillInfo;
  if (skillInfo != nullptr) {
    type = skillInfo->type;
    _useOverlap = skillInfo->useOverlap;
  }
  SetAbility();
  PrepareHitEffect();
  // A clock reading equal to the cooldown, not the time of day: the first use waits until the
  // battle clock has passed the cooldown twice (and the life time for skills that do not overlap).
  startCoolTime = coolTime;
  _attackCount = skillInfo != nullptr ? skillInfo->attackCount : 0;
  _partnerSkillInfo = _skillData != nullptr ? _skillData->GetSkillInfo(type, false) : nullptr;
  _attackInfo = NewAttackInfo();
  InstantiatePartner();
  if (_characterOrientation == nullptr)
    if (Player* p = player())
      if (PartnerCharacter* partner = p->GetPartner(type)) _characterOrientation = partner->orientation();
  // Initialising again must not leave two searches writing the same target list.
  _targetingHandle.Stop();
  _targetingHandle = Engine::StartRoutine(TargetingRoutine());
}

// Does nothing unless the owner is the player and the partner row names a prefab. The attack
// record goes to the partner as a shared pointer, so both sides see the same one.
void ActiveSkill::InstantiatePartner() {
  Player* p = player();
  // Initialised again (a skill update), the skill keeps the partner it has: a second one would
  // find its ring place taken.
  if (_partnerCharacter.Get() != nullptr) return;
  if (p == nullptr || _partnerSkillInfo == nullptr || _partnerSkillInfo->prefab.empty()) return;
  Engine::GameObject* go = Core::ResourceManager::Instantiate(_partnerSkillInfo->prefab, nullptr);
  if (go == nullptr) return;
  auto* partner = go->GetComponent<PartnerCharacter>();
  if (partner == nullptr) {
    // Not a partner: the skill goes without one, and leaves no stray object in the scene.
    Engine::Destroy(go);
    return;
  }
  _partnerCharacter = partner;
  partner->Initialize(p, type, _attackInfo);
  go->GetTransform().SetPosition(p->GetTransform().Position());
  p->SetPartners(type, _attackInfo, partner);
  // The aim point is whatever the player returns for this type after registration. The new partner
  // is moved there, away from the player's own position used a moment earlier.
  if (PartnerCharacter* registered = p->GetPartner(type)) {
    _transform = &registered->GetGameObject();
    partner->RespawnAt(_transform->GetTransform().Position(), Character::FacingDirection::East);
  }
}

// Loops until its handle is stopped, and skips the frames in which the owner, its target manager
// or the row is missing. The row's attack count caps how many targets are kept.
Engine::Routine ActiveSkill::TargetingRoutine() {
  while (true) {
    Character* self = owner();
    if (self != nullptr && self->targetManager() != nullptr && _activeSkillInfo != nullptr) {
      _maxCount = _activeSkillInfo->attackCount;
      self->targetManager()->FindNearestTargets(_targets, self->colliderPosition(), _attackRange, true,
                                                _maxCount, true);
      Targeting();
      FaceTarget();
    }
    co_await Engine::Wait::NextFrame();
  }
}

// With no target found, the last target and direction stay as they were. The aim runs from the
// partner's object, else from the owner, else from the world origin.
void ActiveSkill::Targeting() {
  if (_targets.empty()) return;
  ITargetObject* first = _targets.front();
  _target = SkillTarget(first);
  const Engine::GameObject* from = _transform.Get();
  Character* self = owner();
  const Engine::Vector3 origin = from != nullptr   ? from->GetTransform().Position()
                                 : self != nullptr ? self->GetTransform().Position()
                                                   : Engine::Vector3{};
  _targetDirection = UnitOrZero(first->colliderPosition() - origin);
}

// A target straight above or below gives x 0 and leaves the facing alone, so the partner does not
// flip.
void ActiveSkill::FaceTarget() {
  if (_targetDirection.x == 0 || _characterOrientation == nullptr) return;
  _characterOrientation->FaceDirectionX(_targetDirection.x < 0 ? -1 : 1);
}

// The minimum has to be set before GetCoolTime, which clamps to the stored field and would
// otherwise use the previous level's value.
void ActiveSkill::SetAbility() {
  lifeTime = GetLifeTime();
  _minimumCoolTime = GetMinimumCooltime();
  coolTime = GetCoolTime();
  _moveSpeed = GetMoveSpeed();
  _useOverlap = GetActiveOverlap();
  SetSize();
  SetAttackRange();
}

float ActiveSkill::GetLifeTime() const {
  if (_activeSkillInfo == nullptr) return 0;
  const float t = _activeSkillInfo->lifeTime;
  return t + Bonus(player(), &IPlayerStatInfo::IncreaseLifeTime, t);
}

float ActiveSkill::GetMinimumCooltime() const {
  return _activeSkillInfo != nullptr ? _activeSkillInfo->minimumCoolTime : 0;
}

// The reduction never takes the cooldown below the minimum: a row of 10 with a bonus of 4 gives 6,
// but a minimum of 7 makes it 7.
float ActiveSkill::GetCoolTime() const {
  if (_activeSkillInfo == nullptr) return 0;
  const float t = _activeSkillInfo->coolTime;
  return std::max(t - Bonus(player(), &IPlayerStatInfo::ReducedSkillCoolTime, t), _minimumCoolTime);
}

float ActiveSkill::GetMoveSpeed() const {
  if (_activeSkillInfo == nullptr) return 0;
  const float s = _activeSkillInfo->moveSpeed;
  return s + Bonus(player(), &IPlayerStatInfo::GetSkillMoveSpeed, s);
}

bool ActiveSkill::GetActiveOverlap() const {
  return _activeSkillInfo != nullptr && _activeSkillInfo->useOverlap;
}

void ActiveSkill::SetAttackRange() {
  SetAttackRangeFrom(_activeSkillInfo);
}

void ActiveSkill::SetSize() {
  SetSizeFrom(player(), _activeSkillInfo);
}

// A start of 0 or a cooldown of 0 means ready at once. Without overlap the life time is added:
// cooldown 5 and life time 3, started at 20, is refused at 27 (7 is under 8) and ready at 28. With
// overlap it is ready just after 25.
bool ActiveSkill::IsExpiredCoolTime() {
  if (PartnerCharacter* partner = partnerCharacter(); partner != nullptr && !partner->appear()) return false;
  if (Player* p = player();
      p != nullptr && p->movement != nullptr && p->movement->currentState == MS::UsingSpecialSkill)
    return false;
  if (startCoolTime == 0 || coolTime == 0) return true;
  const float elapsed = BattleClock::Now() - startCoolTime;
  if (!_useOverlap && lifeTime > 0 && elapsed < coolTime + lifeTime) return false;
  return elapsed > coolTime;
}

// The view hears only of cooldowns above 0.1, so near-instant skills do not reach it.
void ActiveSkill::SetStartCoolTime(float startCoolTime) {
  this->startCoolTime = startCoolTime;
  if (coolTime > 0.1f)
    if (ISkillCooltimeView* view = ISkillCooltimeView::Current()) view->OnSkillUsed(type);
}

void ActiveSkill::UseSkill(ITargetObject* target) {
  if (PartnerCharacter* partner = partnerCharacter(); partner != nullptr && !partner->appear()) return;
  _target = SkillTarget(target);
  active = true;
  if (IsShowIndicator()) {
    if (_indicatorTimer) _indicatorTimer->Play();
    SetIndicator(target, true);
  } else if (_useOverlap && _activeSkillInfo != nullptr && _activeSkillInfo->attackCount > 0) {
    // The cooldown starts only on the last use of a batch. With a count of 3, two uses leave 2 and
    // then 1 with the old start still in force, and the third reaches 0, starts the clock and
    // refills to 3.
    if (--_attackCount <= 0) {
      SetStartCoolTime(BattleClock::Now());
      _attackCount = _activeSkillInfo->attackCount;
    }
  }
  SetPartnerState(MS::AttackReady);
}

Engine::Routine ActiveSkill::UseSkillCoroutine() {
  co_await Engine::Wait::Seconds(lifeTime);
  SetPartnerState(MS::Idle);
  Stop();
}

// A skill without overlap counts its cooldown from here, the end of the use, not from UseSkill.
void ActiveSkill::Stop() {
  active = false;
  if (!_useOverlap) SetStartCoolTime(BattleClock::Now());
  SetPartnerState(MS::Idle);
  _updateDirectionHandler.Stop();
}

// Returns the pooled objects and cancels a pending end of use. The cooldown start and the target
// search are left as they are.
void ActiveSkill::Reset() {
  active = false;
  if (ObjectPooler* pool = _objectPooler.Get()) pool->Clear();
  if (ObjectPooler* pool = _effectPooler.Get()) pool->Clear();
  _useSkillHandle.Stop();
}

void ActiveSkill::LevelUpSkill(const Data::Skill::ActiveSkillInfo* skillInfo) {
  if (skillInfo != nullptr && skillInfo->level > Table::Constraints::SKILL_MAX_LEVEL &&
      _partnerSkillInfo != nullptr && !_partnerSkillInfo->awakeWeaponSprite.empty())
    if (PartnerCharacter* partner = partnerCharacter())
      partner->SetWeaponSprite(_partnerSkillInfo->awakeWeaponSprite);
  _activeSkillInfo = skillInfo;
  this->skillInfo = skillInfo;
  SetAbility();
  PrepareHitEffect();
  // A start of 0 is what IsExpiredCoolTime takes as ready, so a level-up cuts short a running
  // cooldown.
  startCoolTime = 0;
}

void ActiveSkill::PrepareHitEffect() {
  const Character* self = owner();
  IPoolManager* pools = self != nullptr ? self->poolManager() : nullptr;
  if (pools != nullptr && _activeSkillInfo != nullptr && !_activeSkillInfo->HitEffect().empty())
    pools->PreparePool(PoolObjectType::Effect, _activeSkillInfo->HitEffect());
}

void ActiveSkill::SetPartnerState(MS state) {
  PartnerCharacter* partner = partnerCharacter();
  if (partner == nullptr) return;
  if (partner->movement != nullptr) partner->movement->ChangeState(state);
  partner->UpdateAnimator();
}

void ActiveSkill::CreateObjectPooler(const std::string& pathName, bool change) {
  CreatePooler(pathName, change, _objectPooler);
}

void ActiveSkill::CreateEffectPooler(const std::string& pathName, bool change) {
  CreatePooler(pathName, change, _effectPooler);
}

// Never returns null: a type without its own case gets the basic shot. The result has no owner
// until its Initialize is called, and without one it spawns nothing.
std::unique_ptr<BaseAttack> ActiveSkill::CreateAttackController(SkillAttackType type) {
  switch (type) {
    case SkillAttackType::Laser:
      return std::make_unique<LaserShoot>();
    case SkillAttackType::Spread:
      return std::make_unique<SpreadShoot>();
    case SkillAttackType::Parabola:
      return std::make_unique<ParabolaShoot>();
    case SkillAttackType::Melee:
      return std::make_unique<MeleeAttack>();
    default:
      return std::make_unique<BasicShoot>();
  }
}

}  // namespace Ostrelvane
