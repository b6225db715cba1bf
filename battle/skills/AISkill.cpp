/*
 * Carries an enemy skill through equip, use, stop and reuse by another enemy. Initialize binds it
 * to an owner and a record, UseSkill starts a use, and Stop gives back what the use held. Before a
 * skill is stored it must go through Clear and then Renew; Keep stores it and TakeKept hands it
 * out for the next Initialize. Skills of one runtime share the stored skills, the idle markers,
 * the spare attack records and the count of running uses. Markers are claimed at equip, borrowed
 * for a use and returned when it stops.
 */
#include "battle/skills/AISkill.h"

#include <algorithm>
#include <map>
#include <optional>

#include "base/Layers.h"
#include "battle/characters/AnimationEvents.h"
#include "battle/characters/BattleClock.h"
#include "battle/characters/Character.h"
#include "battle/characters/CharacterController.h"
#include "battle/characters/Indicator.h"
#include "platform/animation/Animator.h"
#include "platform/engine/LayerNames.h"
#include "platform/engine/RuntimeService.h"
#include "platform/physics/Physics2D.h"
#include "tables/EnemyProjectile.h"
#include "tables/EnemySkillInfo.h"

namespace Ostrelvane {
namespace {

// What the enemy skills of one world share; worlds side by side keep their own.
struct EnemySkillsShared {
  // Uses that now hold enemies and bosses apart; the layers' collision is switched when this
  // leaves 0 and when it comes back to it.
  int32_t runningUses = 0;
  // Markers lent to enemy skills, by type: a pooled enemy equips its skills anew at each spawn,
  // so each skill making its own marker would grow the scene by one marker per spawn.
  std::map<SkillIndicatorType, std::vector<Engine::Ref<Indicator>>> idleMarkers;
  // Markers ever made of each type. Destroying one does not lower the count, so BorrowMarker must
  // cope with an empty idle list.
  std::map<SkillIndicatorType, size_t> markersMade;
  // Equipped skills of each marker type: as many markers are made by their equips, outside the
  // frames, so that no use finds its type's idle list empty.
  std::map<SkillIndicatorType, size_t> markersClaimed;
  std::vector<std::unique_ptr<AISkill>> kept;
  // Skills ever made, used as the room to reserve in the kept list, so that storing them all at
  // once does not grow it.
  size_t skillsMade = 0;
  size_t keptMisses = 0;  // takes that found no kept skill of their type
  size_t allMarkersMade = 0;
  // Attack records set aside while projectiles of a former life still hold them.
  std::vector<std::shared_ptr<AttackInfo>> spareRecords;
  // Filled by the first call of LongestNames, which scans the tables once.
  std::optional<AISkill::NameRoom> longestNames;
};

// Room made when a skill or marker is made, for all of them at once: the lists fill as enemies go
// back to their pool, within a frame.
template <typename T>
void RoomFor(std::vector<T>& list, size_t count) {
  // Growing at least twofold keeps repeated calls cheap: a capacity of 4 asked to hold 5 becomes
  // 8, and the next three requests reserve nothing.
  if (list.capacity() < count) list.reserve(std::max(count, 2 * list.capacity()));
}

EnemySkillsShared& Shared() {
  return Engine::RuntimeService<EnemySkillsShared>::GetOrDetached();
}

std::map<SkillIndicatorType, std::vector<Engine::Ref<Indicator>>>& IdleMarkers() {
  return Shared().idleMarkers;
}

void SetEnemiesCollide(bool collide) {
  const int32_t enemy = Engine::LayerNames::NameToLayer(Layers::ENEMIES);
  const int32_t boss = Engine::LayerNames::NameToLayer(Layers::BOSS);
  if (enemy < 0 || boss < 0) return;
  Physics::Physics2D::IgnoreLayerCollision(enemy, boss, !collide);
}

}  // namespace

AISkill::AISkill() {
  _behaviourTokens.reserve(BEHAVIOUR_ROOM);
  // Makes room once for the longest effect name in the table, ahead of the equips that fill this
  // string.
  _hitEffect.reserve(LongestNames().hitEffect);
  EnemySkillsShared& shared = Shared();
  RoomFor(shared.kept, ++shared.skillsMade);
}

AISkill::~AISkill() {
  // A skill destroyed during a use would otherwise leave the shared count above 0, and enemies and
  // bosses would go on passing through each other.
  HoldEnemiesApart(false);
  UnsubscribeEvents();
  ReturnMarker();
  ClaimMarker(SkillIndicatorType::None);
}

int32_t AISkill::runningUses() {
  return Shared().runningUses;
}

size_t AISkill::idleMarkers(SkillIndicatorType type) {
  auto& idle = IdleMarkers()[type];
  // References to destroyed markers are dropped first, so the result counts live ones.
  std::erase_if(idle, [](const Engine::Ref<Indicator>& m) { return m.Get() == nullptr; });
  return idle.size();
}

void AISkill::Keep(std::unique_ptr<AISkill> skill) {
  if (skill != nullptr) Shared().kept.push_back(std::move(skill));
}

std::unique_ptr<AISkill> AISkill::TakeKept(AISkillType type) {
  auto& kept = Shared().kept;
  for (auto it = kept.rbegin(); it != kept.rend(); ++it)
    if ((*it)->type() == type) {
      std::unique_ptr<AISkill> skill = std::move(*it);
      // A reverse iterator's base lies one past its element, so the next one's base is the element
      // itself. The skill is moved out first, as the erase destroys what the slot still owns.
      kept.erase(std::next(it).base());
      return skill;
    }
  ++Shared().keptMisses;
  return nullptr;
}

// Stays level once the stores cover the demand: it rises when a take finds no kept skill or when a
// marker is made.
size_t AISkill::StoreGrowth() {
  const EnemySkillsShared& shared = Shared();
  return shared.keptMisses + shared.allMarkersMade;
}

const AISkill::NameRoom& AISkill::LongestNames() {
  std::optional<NameRoom>& room = Shared().longestNames;
  if (!room) {
    room.emplace();
    BGData::EnemyProjectile::ForEachEntity([&](BGData::EnemyProjectile& row) {
      room->path = std::max(room->path, row.object_name().size());
      room->anim = std::max(room->anim, row.anim_name().size());
    });
    BGData::EnemySkillInfo::ForEachEntity([&](BGData::EnemySkillInfo& row) {
      room->hitEffect = std::max(room->hitEffect, row.hit_effect().size());
    });
  }
  return *room;
}

size_t AISkill::FreeSpareRecords() {
  const auto& spares = Shared().spareRecords;
  return static_cast<size_t>(
      std::ranges::count_if(spares, [](const std::shared_ptr<AttackInfo>& r) { return r.use_count() == 1; }));
}

// Trades a record that may still be in use for a free one. The search comes before the held record
// is stored, so that record is never handed straight back. The result is null when no record is
// free or the renewal fails, and callers must handle that.
std::shared_ptr<AttackInfo> AISkill::SpareAttackInfo(std::shared_ptr<AttackInfo> held) const {
  auto& spares = Shared().spareRecords;
  std::shared_ptr<AttackInfo> taken;
  for (auto& spare : spares)
    if (spare.use_count() == 1) {
      taken = std::move(spare);
      // The last record fills the gap, so the order is not kept. The loop must end here, since the
      // removal invalidates its iterators.
      spare = std::move(spares.back());
      spares.pop_back();
      break;
    }
  if (held != nullptr) {
    RoomFor(spares, spares.size() + 1);
    spares.push_back(std::move(held));
  }
  if (taken != nullptr && !RenewAttackInfo(taken)) taken = nullptr;
  return taken;
}

// The character is a plain pointer that may dangle, so it is handed out only while the reference
// to its object still resolves.
Character* AISkill::targetCharacter() const {
  return _targetObject.Get() != nullptr ? _targetCharacter : nullptr;
}

void AISkill::OnEnableSkill() {
  Skill::OnEnableSkill();
  SubscribeEvents();
}

void AISkill::Initialize(Character* owner, const Data::EnemySkillInfo* skillInfo,
                         std::span<const std::string> targetLayers) {
  Initialize(owner, skillInfo, Layers::PLAYER);
  _targetLayer = Layers::NamesToMask(targetLayers);
}

void AISkill::Initialize(Character* owner, const Data::EnemySkillInfo* skillInfo,
                         std::string_view targetLayer) {
  _targetLayer = Layers::NamesToMask({targetLayer});
  SetOwner(owner);
  // Must come before the claim and the timer, which depend on the marker type set here.
  UpdateSkillInfo(skillInfo);
  // The marker is only seen while a use runs: it is borrowed then, from the ones the equips made.
  ReturnMarker();
  ClaimMarker(_indicatorType);
  if (_indicatorType != SkillIndicatorType::None && !_indicatorTimer) _indicatorTimer.emplace();
  if (_characterController == nullptr && owner != nullptr)
    _characterController = owner->GetComponent<CharacterController>();
  SubscribeEvents();
}

void AISkill::UpdateSkillInfo(const Data::EnemySkillInfo* info) {
  _enemySkillInfo = info;
  skillInfo = info;
  // A null record clears just the two record pointers; the other values stay as they were.
  if (info == nullptr) return;
  _type = info->skillType;
  coolTime = info->coolTime;
  startCoolTime = info->coolTime;
  lifeTime = info->lifeTime;
  // A projectile's own limit and size take the place of the record's.
  _attackRange = info->projectile ? info->projectile->distanceLimit : info->range;
  _size = info->projectile ? info->projectile->size : info->size;
  _attackRepeat = info->attackCount;
  _objectCount = info->attackPerCount;
  _objectSpawnInterval = info->attackPerInterval;
  _moveSpeed = info->moveSpeed;
  _attackInterval = info->attackInterval;
  _summon = info->summon;
  _hitEffect = info->HitEffect();
  _nextUseSkillDelay = info->nextSkillDelay;
  // A shot never shows a marker of its own; its projectiles may.
  if (info->effectInfo && info->skillType != AISkillType::SKILL_SHOOT) {
    _indicatorType = info->effectInfo->type;
    _indicatorTime = info->effectInfo->duration;
    _indicatorSize = info->effectInfo->size;
  } else {
    _indicatorType = SkillIndicatorType::None;
  }
}

bool AISkill::TryUseSkill() {
  // A start of 0 means that no cooldown is running. Otherwise more than the cooldown must have
  // passed: with a cooldown of 3, a use at 20 allows the next one after 23.
  if (startCoolTime == 0) return true;
  return coolTime < BattleClock::Now() - startCoolTime;
}

void AISkill::UseSkill(ITargetObject* target) {
  BorrowMarker();
  Skill::UseSkill(target);
  // The cooldown counts from the start of the use, not from its end.
  SetStartCoolTime(BattleClock::Now());
  // With no target, or one without a character, both fields end up null and the next OnUpdate here
  // stops the use.
  _targetCharacter = target != nullptr ? target->targetObject().GetComponent<Character>() : nullptr;
  _targetObject = _targetCharacter != nullptr ? &_targetCharacter->GetGameObject() : nullptr;
  HoldEnemiesApart(true);
}

bool AISkill::OnUpdate() {
  Character* aim = targetCharacter();
  if (aim == nullptr || (aim->condition && aim->condition->currentState == Character::Conditions::Dead)) {
    Stop();
    return false;
  }
  return Skill::OnUpdate();
}

void AISkill::Reset() {
  Skill::Reset();
  Stop();
}

// Also runs from Reset when no use is active; releasing the hold and returning the marker then do
// nothing. The marker goes back last, because returning it clears the reference that the indicator
// step may need.
void AISkill::Stop() {
  Skill::Stop();
  HoldEnemiesApart(false);
  if (Character* self = owner()) {
    if (self->movement) self->movement->ChangeState(Character::MovementStates::Idle);
  }
  UpdateAnimator();
  OnStopIndicator();
  ReturnMarker();
}

// Must run while the owner is still set, so before Renew: the animator's handlers are reached
// through the owner and would otherwise stay subscribed.
void AISkill::Clear() {
  UnsubscribeEvents();
  ReturnMarker();
  ClaimMarker(SkillIndicatorType::None);
}

// Wipes what the last owner and record left behind. The type and the reserved room are not reset.
void AISkill::Renew() {
  HoldEnemiesApart(false);
  SetOwner(nullptr);
  active = false;
  coolTime = 0;
  lifeTime = 0;
  startCoolTime = 0;
  skillInfo = nullptr;
  _target.Clear();
  _targetLayer = 0;
  _attackRange = 0;
  _moveSpeed = 0;
  _attackAngle = 0;
  _objectCount = 0;
  _objectSpawnInterval = 0;
  _size = 0;
  _indicatorTimer.reset();
  _indicatorType = SkillIndicatorType::None;
  _indicatorTime = 0;
  _indicatorSize = {};
  _indicatorOffset = {};
  _targetDirection = {};
  _targetPosition = {};
  _updateMode = UpdateModes::Update;
  _attackInterval = 0;
  _attackRepeat = 0;
  _summon = 0;
  _hitEffect.clear();
  _characterController = nullptr;
  _nextUseSkillDelay = 0;
  _enemySkillInfo = nullptr;
  _targetCharacter = nullptr;
  _targetObject = nullptr;
}

// Repeated calls with the same value change nothing, so each skill counts once. When two skills
// overlap, the first start turns the collision off at 1, the first stop leaves it off at 1, and
// the second turns it on at 0.
void AISkill::HoldEnemiesApart(bool apart) {
  if (apart == _holdsApart) return;
  _holdsApart = apart;
  int32_t& running = Shared().runningUses;
  running += apart ? 1 : -1;
  if (apart && running == 1) SetEnemiesCollide(false);
  if (!apart && running == 0) SetEnemiesCollide(true);
}

void AISkill::BorrowMarker() {
  if (_indicator.Get() != nullptr && _indicator->indicatorType() == _indicatorType) return;
  ReturnMarker();
  if (_indicatorType == SkillIndicatorType::None) return;
  auto& idle = IdleMarkers()[_indicatorType];
  // Idle references may point to destroyed markers; these are popped and dropped until a live one
  // turns up.
  while (!idle.empty() && _indicator.Get() == nullptr) {
    _indicator = idle.back();
    idle.pop_back();
  }
  // Only when a marker of the pool was destroyed: the equips made one for each use.
  if (_indicator.Get() == nullptr) MakeMarker();
  if (Indicator* marker = _indicator.Get()) marker->SetIndicatorType(_indicatorType);
  if (!_indicatorTimer) _indicatorTimer.emplace();
}

void AISkill::MakeMarker() {
  InitIndicator();
  if (_indicator.Get() == nullptr) return;
  EnemySkillsShared& shared = Shared();
  ++shared.allMarkersMade;
  // The idle list gets room for all markers made of this type, so returning them during a frame
  // does not grow it.
  RoomFor(IdleMarkers()[_indicatorType], ++shared.markersMade[_indicatorType]);
}

// Moves this skill's claim from its old type to the new one and makes a marker if claims exceed
// those made: a third claim with 2 made adds one. Dropped claims destroy nothing, so later claims
// can use the same markers.
void AISkill::ClaimMarker(SkillIndicatorType type) {
  if (type == _markerClaim) return;
  EnemySkillsShared& shared = Shared();
  if (_markerClaim != SkillIndicatorType::None) --shared.markersClaimed[_markerClaim];
  _markerClaim = type;
  if (type == SkillIndicatorType::None) return;
  const size_t claimed = ++shared.markersClaimed[type];
  if (shared.markersMade[type] >= claimed || _indicator.Get() != nullptr) return;
  MakeMarker();
  // The type must be set before the return, which files the marker under the type it reports.
  if (Indicator* marker = _indicator.Get()) marker->SetIndicatorType(type);
  ReturnMarker();
}

void AISkill::ReturnMarker() {
  Indicator* marker = _indicator.Get();
  // Cleared before the null check, so a reference to a destroyed marker is dropped as well.
  _indicator = nullptr;
  if (marker == nullptr) return;
  marker->GetGameObject().SetActive(false);
  // Filed by the marker's own type, since a new record may already have changed the skill's type
  // during an equip.
  IdleMarkers()[marker->indicatorType()].emplace_back(marker);
}

void AISkill::SubscribeEvents() {
  Character* self = owner();
  if (self == nullptr) return;
  // Both Initialize and OnEnableSkill come here, so the relay is subscribed just once, while the
  // behaviour handlers below are dropped and added anew.
  if (_relayObject.Get() == nullptr) {
    if (auto* relay = self->GetComponent<AnimationEventHandler>()) {
      _relayObject = &self->GetGameObject();
      _eventToken = relay->onEvent.Subscribe([this](AnimationEventType type) { OnAnimationEvent(type); });
    }
  }
  Animation::Animator* animator = self->animator();
  if (animator == nullptr) return;
  DropBehaviourHandlers();
  _animatorObject = &self->GetGameObject();
  // Remembered so that DropBehaviourHandlers can tell whether the stored behaviour pointers still
  // belong to the current bind.
  _behavioursBind = animator->BindCount();
  animator->ForEachBehaviour<AnimationBehaviour>([this](AnimationBehaviour& b) {
    const uint64_t entered = b.onStateEntered.Subscribe(
        [this](AnimationEventType type, Animation::Animator& a, const Animation::AnimatorStateInfo& s,
               int32_t layer) { OnAnimationStateEntered(type, a, s, layer); });
    const uint64_t exited = b.onStateExited.Subscribe(
        [this](AnimationEventType type, Animation::Animator& a, const Animation::AnimatorStateInfo& s,
               int32_t layer) { OnAnimationStateExited(type, a, s, layer); });
    _behaviourTokens.emplace_back(&b, std::pair{entered, exited});
  });
}

void AISkill::UnsubscribeEvents() {
  // The relay is reached through the object reference, so an owner already destroyed is skipped.
  if (Engine::GameObject* go = _relayObject.Get()) {
    if (auto* relay = go->GetComponent<AnimationEventHandler>()) relay->onEvent.Unsubscribe(_eventToken);
  }
  _relayObject = nullptr;
  DropBehaviourHandlers();
}

void AISkill::DropBehaviourHandlers() {
  // Each bind makes the animator's behaviours anew or remakes them: either way their subscriptions
  // are gone.
  Character* self = _animatorObject.Get() != nullptr ? owner() : nullptr;
  Animation::Animator* animator = self != nullptr ? self->animator() : nullptr;
  // After a rebind, say from 3 to 4, the stored pointers may be stale, so they are forgotten
  // without being touched.
  if (animator != nullptr && animator->BindCount() == _behavioursBind) {
    for (auto& [behaviour, tokens] : _behaviourTokens) {
      behaviour->onStateEntered.Unsubscribe(tokens.first);
      behaviour->onStateExited.Unsubscribe(tokens.second);
    }
  }
  _behaviourTokens.clear();
  _animatorObject = nullptr;
}

}  // namespace Ostrelvane
