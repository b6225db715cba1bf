/*
 * Throws mines in one of two forms and turns their bursts into area damage. UseSkill starts a
 * routine that picks a point per mine, leaves it in _targetPosition and calls CreateMine, which
 * takes an instance from the pool and sets it going as a crawler or a lobbed mine, whichever
 * component it carries. A crawler steers itself frame by frame; both forms are given a callback to
 * OnHit, which shows the effect and deals the damage. Instances are reused, so a launch sets their
 * state again, and the skill's lists hold one entry per instance.
 */
#include "battle/skills/SpiderMineSkill.h"

#include <algorithm>

#include "battle/characters/AnimationEvents.h"
#include "battle/characters/AttackHelpers.h"
#include "battle/characters/Character.h"
#include "battle/characters/PartnerCharacter.h"
#include "battle/skills/ObjectPooler.h"
#include "battle/skills/ProjectileKinds.h"
#include "battle/skills/SkillDamager.h"
#include "core/SoundManager.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "tables/TableConstraints.h"

namespace Ostrelvane {

// Crawling mine

SpiderMine::~SpiderMine() {
  _updateCoroutine.Stop();
  if (AnimationEventHandler* relay = _animationEventHandler.Get(); relay != nullptr && _eventToken != 0)
    relay->onEvent.Unsubscribe(_eventToken);
}

void SpiderMine::OnCreate() {
  PoolableObject::OnCreate();
  // Grown here, with the instance, and not by its first hunts in a battle's frames.
  _nearestObjects.reserve(HUNTED_KEPT);
  // Subscribed once per instance: a second subscription would call OnEvent twice for one event.
  // The lambda holds a bare this, which is why the destructor unsubscribes.
  if (AnimationEventHandler* relay = _animationEventHandler.Get(); relay != nullptr && _eventToken == 0)
    _eventToken = relay->onEvent.Subscribe([this](AnimationEventType type) { OnEvent(type); });
}

// Overwrites what the last run left in a pooled mine. CreateMine calls SetSize before this,
// because the crawl started here mirrors the mine by _size.
void SpiderMine::Initialize(Character* owner, int32_t index, HitCallback hit, Engine::Vector3 startPosition,
                            Engine::Vector3 targetPosition, float damage, float knockBackForce,
                            float lifeTime, float moveSpeed, float criticalRate, float criticalDamage) {
  _owner = owner;
  _index = index;
  _hit = std::move(hit);
  _startPosition = startPosition;
  _targetPosition = targetPosition;
  _damage = damage;
  _knockBackForce = knockBackForce;
  _lifeTime = lifeTime;
  _moveSpeed = moveSpeed;
  _criticalRate = criticalRate;
  _criticalDamage = criticalDamage;
  GetTransform().SetPosition(startPosition);
  if (Physics::Rigidbody2D* body = _rigidbody.Get()) body->SetPosition({startPosition.x, startPosition.y});
  // Kept at full length; Crawl takes its unit vector.
  _direction = targetPosition - startPosition;
  GetGameObject().SetActive(true);
  if (Physics::Collider2D* c = GetComponent<Physics::Collider2D>()) c->SetEnabled(true);
  // A reused mine may still hold a crawl, and two at once would move it twice a frame.
  _updateCoroutine.Stop();
  _updateCoroutine = StartCoroutine(Crawl());
}

void SpiderMine::SetSize(float size) {
  _size = size;
  GetTransform().SetLocalScale({size, size, 1});
}

void SpiderMine::UpdateInfo(float damage, float knockBackForce) {
  _damage = damage;
  _knockBackForce = knockBackForce;
}

Engine::Vector3 SpiderMine::GetPosition() const {
  return GetTransform().Position();
}

// Mirrors by the sign of the x scale: with a size of 2, x becomes 2 facing right and -2 facing
// left, while y keeps its value.
void SpiderMine::Flip(bool facingRight) {
  const Engine::Vector3 s = GetTransform().LocalScale();
  GetTransform().SetLocalScale({facingRight ? _size : -_size, s.y, 1});
}

// Takes one step a frame until the goal is near or the life time is used up, then bursts. A life
// time of 0 or less skips the loop, so the mine bursts where it starts.
Engine::Routine SpiderMine::Crawl() {
  float elapse = 0;
  while (elapse < _lifeTime) {
    // Found anew each frame: last frame's hunted target may be gone.
    ITargetObject* hunted = nullptr;
    const float dt = Engine::Time::deltaTime();
    elapse += dt;
    const Engine::Vector3 here = GetTransform().Position();
    if (_owner != nullptr && _owner->targetManager() != nullptr) {
      // Asks for just enough targets to reach rank _index. If fewer come back, the rank drops for
      // the rest of the run: with _index 3 and two targets found it becomes 1, the second nearest,
      // and the next frame asks for only two. Once it is 0 the mine no longer hunts.
      _owner->targetManager()->FindNearestTargets(_nearestObjects, here, 0, false, _index + 1, false);
      if (!_nearestObjects.empty()) {
        if (_index >= static_cast<int32_t>(_nearestObjects.size()))
          _index = static_cast<int32_t>(_nearestObjects.size()) - 1;
        if (_index >= 1) hunted = _nearestObjects[static_cast<size_t>(_index)];
      }
    }
    const Engine::Vector3 goal = hunted != nullptr ? hunted->transformPosition() : _targetPosition;
    // Tested before the step, so a mine launched within 2 units of its goal bursts without moving.
    if (std::hypot(goal.x - here.x, goal.y - here.y) < BURST_DISTANCE) break;
    // With nothing to hunt, the heading is the launch direction, while the distance above is still
    // measured to _targetPosition.
    const Engine::Vector3 dir = hunted != nullptr ? UnitOrZero(goal - here) : UnitOrZero(_direction);
    Flip(dir.x > 0);
    // At speed 5 and a frame of 0.02 s the step is 0.1 units.
    const Engine::Vector3 next = here + dir * (dt * _moveSpeed);
    if (Physics::Rigidbody2D* body = _rigidbody.Get()) body->MovePosition({next.x, next.y});
    GetTransform().SetPosition(next);
    co_await Engine::Wait::NextFrame();
  }
  // From here on _targetPosition holds the burst point. OnEvent passes it to the hit, which may
  // come only later, with the animation.
  _targetPosition = GetTransform().Position();
  Burst();
}

// Plays the animation only when the animator, the relay and the state are all there; without the
// relay no Attack event would reach OnEvent and the hit would never come.
void SpiderMine::Burst() {
  Animation::Animator* animator = _animator.Get();
  if (animator != nullptr && _animationEventHandler.Get() != nullptr &&
      animator->HasState(0, Animation::Animator::StringToHash(BURST_STATE))) {
    animator->Play(BURST_STATE);
    return;
  }
  OnEvent(AnimationEventType::Attack);
}

void SpiderMine::OnEvent(AnimationEventType type) {
  // An event that reaches the mine after it was deactivated brings no hit.
  if (type != AnimationEventType::Attack || !GetGameObject().ActiveSelf()) return;
  if (SoundManager* sound = SoundManager::Instance()) sound->Play(SoundType::Sfx, BURST_SOUND);
  if (_hit) _hit(_targetPosition);
  Destroy();
}

void SpiderMine::OnDeactivate() {
  PoolableObject::OnDeactivate();
  // A mine deactivated in mid-crawl must not go on to burst.
  _updateCoroutine.Stop();
}

// Skill

SpiderMineSkill::~SpiderMineSkill() {
  // The routine is started on the engine and works on this skill's members, so it must not outlive
  // the skill.
  _useSkillHandle.Stop();
}

void SpiderMineSkill::Initialize(const Data::Skill::ActiveSkillInfo* skillInfo) {
  ActiveSkill::Initialize(skillInfo);
  _mines.clear();
  _crawlers.clear();
  if (skillInfo == nullptr) return;
  CreateObjectPooler(skillInfo->objectName, false);
  CreateEffectPooler(skillInfo->subEffectName, false);
  // One entry per instance of that pool at most: the lists never grow in a battle's frame.
  _mines.reserve(static_cast<size_t>(ObjectPoolSize()));
  _crawlers.reserve(static_cast<size_t>(ObjectPoolSize()));
}

void SpiderMineSkill::UseSkill(ITargetObject* target) {
  ActiveSkill::UseSkill(target);
  // The base call comes first; if active is unset after it, no mines are thrown.
  if (!active) return;
  _useSkillHandle.Stop();
  _useSkillHandle = Engine::StartRoutine(UseRoutine());
}

std::vector<ParabolaProjectile*> SpiderMineSkill::mines() const {
  return LiveObjects(_mines);
}

std::vector<SpiderMine*> SpiderMineSkill::crawlers() const {
  return LiveObjects(_crawlers);
}

// Throws one mine per attackPerInterval and calls Stop after the last. The loop reads row
// unchecked because a null row gives n = 0. The owner is fetched again after each wait, and a lost
// one ends the throwing early.
Engine::Routine SpiderMineSkill::UseRoutine() {
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  const int32_t n = row != nullptr ? row->attackPerCount : 0;
  // Held across the waits: a target that dies meanwhile reads null. The lists are the skill's, kept
  // from use to use (one use runs at a time), so a use allocates only when its row mines more.
  std::vector<SkillTarget>& targets = _targets;
  targets.clear();
  if (Character* self = owner(); self != nullptr && self->targetManager() != nullptr) {
    self->targetManager()->FindNearestTargets(_found, self->GetTransform().Position(), _attackRange, false, n,
                                              true);
    targets.reserve(static_cast<size_t>(std::max(n, 0)));
    for (ITargetObject* t : _found) targets.emplace_back(t);
  }
  for (int32_t i = 0; i < n; ++i) {
    Character* self = owner();
    if (self == nullptr) break;
    const Engine::Vector3 at = self->GetTransform().Position();
    // The random point is the fallback, replaced when target i exists and is still alive. With a
    // range of 2 it lies within 2 * 5 = 10 units of the owner; of three mines with two targets,
    // the third goes there.
    _targetPosition = at + RandomInsideUnitCircle() * (_attackRange * RANDOM_REACH);
    if (static_cast<size_t>(i) < targets.size())
      if (ITargetObject* t = targets[static_cast<size_t>(i)].Get()) _targetPosition = t->transformPosition();
    _targetPosition.z = 0;
    if (SoundManager* sound = SoundManager::Instance()) sound->Play(SoundType::Sfx, row->soundIndex);
    CreateMine(i);
    co_await Engine::Wait::Seconds(row->attackPerInterval);
  }
  Stop();
}

float SpiderMineSkill::StatDamage() const {
  Character* self = owner();
  if (self == nullptr || self->statInfo() == nullptr || _activeSkillInfo == nullptr) return 0;
  // The damage is cut to a whole number: 12.7 becomes 12.
  return static_cast<float>(
      static_cast<int32_t>(self->statInfo()->GetDamage(_activeSkillInfo->damageMultiply)));
}

// Reads its goal from _targetPosition, so that must be set beforehand. The index serves only a
// crawler, as its hunting rank.
void SpiderMineSkill::CreateMine(int32_t index) {
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  Character* self = owner();
  ObjectPooler* pool = objectPooler();
  if (row == nullptr || self == nullptr || pool == nullptr) return;
  Engine::GameObject* go = pool->GetPooledGameObject();
  if (go == nullptr) return;
  const Engine::Vector3 at = self->GetTransform().Position();
  // A mine can burst after the skill is gone, so the token is checked before this is used.
  auto hit = [alive = _alive.Token(), this](Engine::Vector3 p) {
    if (alive.Alive()) OnHit(p);
  };
  if (auto* crawler = go->GetComponent<SpiderMine>()) {
    crawler->SetSize(_size);
    crawler->Initialize(self, index, hit, at, _targetPosition, StatDamage(), row->knockbackForce, lifeTime,
                        _moveSpeed, self->GetCriticalRate(), self->GetCriticalDamage());
    // The pool may hand out an instance that is already listed; a second entry would count it
    // twice in LevelUpSkill.
    if (std::none_of(_crawlers.begin(), _crawlers.end(), [&](const auto& m) { return m.Get() == crawler; }))
      _crawlers.emplace_back(crawler);
    return;
  }
  auto* mine = go->GetComponent<ParabolaProjectile>();
  if (mine == nullptr) return;
  PartnerCharacter* partner = partnerCharacter();
  // A lobbed mine flies from the partner if there is one, while a crawler starts at the owner.
  const Engine::Vector3 from = partner != nullptr ? partner->GetTransform().Position() : at;
  mine->SetOwner(*self);
  // A row without a speed flies the template's arc in the template's own time.
  mine->SetSpeed(_moveSpeed > 0 ? _moveSpeed : 1);
  mine->SetKnockback(row->knockbackForce, row->knockbackForce > 0);
  mine->SetTarget(_targetPosition);
  mine->SetSize(_size);
  go->SetActive(true);
  mine->SetPosition(from);
  mine->StartDeactivate(row->lifeTime, false, hit);
  if (std::none_of(_mines.begin(), _mines.end(), [&](const auto& m) { return m.Get() == mine; }))
    _mines.emplace_back(mine);
}

// A missing effect pool or instance costs only the effect; the damage is dealt all the same.
void SpiderMineSkill::OnHit(Engine::Vector3 position) {
  if (ObjectPooler* effects = effectPooler())
    if (Engine::GameObject* effect = effects->GetPooledGameObject()) {
      effect->GetTransform().SetPosition(position);
      effect->GetTransform().SetLocalScale({_size, _size, 1});
      effect->SetActive(true);
      if (auto* pooled = effect->GetComponent<PoolableObject>()) pooled->StartDeactivate(false);
    }
  DamageInCircle({position.x, position.y, 0}, _attackRange, 0);
}

void SpiderMineSkill::LevelUpSkill(const Data::Skill::ActiveSkillInfo* skillInfo) {
  ActiveSkill::LevelUpSkill(skillInfo);
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  if (row == nullptr || (mines().empty() && crawlers().empty())) return;
  if (row->level > Table::Constraints::SKILL_MAX_LEVEL) {
    // Stopping the use keeps its remaining mines from being thrown after the swap. The lists are
    // emptied because their entries came from the old pool, so the count below starts at 0.
    _useSkillHandle.Stop();
    _mines.clear();
    _crawlers.clear();
    CreateObjectPooler(row->objectName, true);
    CreateEffectPooler(row->subEffectName, true);
  }
  if (!active) return;
  // One level-up adds at most one mine: with three out and a row of five, a single mine of index 3
  // follows, toward the last _targetPosition.
  if (static_cast<int32_t>(mines().size() + crawlers().size()) < row->attackPerCount)
    CreateMine(static_cast<int32_t>(mines().size() + crawlers().size()));
  for (ParabolaProjectile* m : mines()) {
    m->SetDamageRate(StatDamage());
    m->SetKnockback(row->knockbackForce, false);
  }
  // Reaches crawlers already under way; their speed and critical values stay as launched.
  for (SpiderMine* m : crawlers()) m->UpdateInfo(StatDamage(), row->knockbackForce);
}

void SpiderMineSkill::Reset() {
  ActiveSkill::Reset();
  _mines.clear();
  _crawlers.clear();
}

}  // namespace Ostrelvane
