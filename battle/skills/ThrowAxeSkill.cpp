/*
 * Throws axes that strike again and again, or, once awakened, fires a ring of beam emitters that
 * follows the owner. Before awakening, UseSkill runs a routine that calls CreateThrowAxe once per
 * axe; the axe then flies under physics and calls back to OnHit, which deals area damage.
 * LevelUpSkill makes the change past the maximum level: it replaces the pool and builds the ring,
 * and from then on UseSkill fires the emitters, which deal contact damage through their own
 * colliders. Both an axe and an emitter use the enabled state of their collider to say whether
 * they can hurt.
 */
#include "battle/skills/ThrowAxeSkill.h"

#include <algorithm>
#include <cmath>

#include "base/Layers.h"
#include "base/Math.h"
#include "battle/characters/AttackHelpers.h"
#include "battle/characters/BattleClock.h"
#include "battle/characters/Character.h"
#include "battle/characters/DamageOnTouch.h"
#include "battle/skills/ObjectPooler.h"
#include "core/SoundManager.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "tables/TableConstraints.h"

namespace Ostrelvane {

// Axe

ThrowAxe::~ThrowAxe() {
  _reArm.Stop();
  _spin.Stop();
}

void ThrowAxe::OnCreate() {
  PoolableObject::OnCreate();
  _collider = GetComponent<Physics::Collider2D>();
}

// Launches a pooled axe afresh. The collider is switched on first because Touch leaves it off, and
// the hit count starts again at 0.
void ThrowAxe::Shoot(int32_t destroyAttackCount, float attackInterval, Engine::Transform* ownersTransform,
                     Engine::Vector3 targetPos, HitCallback hit) {
  if (Physics::Collider2D* c = _collider.Get()) c->SetEnabled(true);
  _ownersTransform = ownersTransform != nullptr ? &ownersTransform->GetGameObject() : nullptr;
  _attackInterval = attackInterval;
  _destroyAttackCount = destroyAttackCount;
  _hit = std::move(hit);
  _hits = 0;
  const Engine::Vector3 from =
      ownersTransform != nullptr ? ownersTransform->Position() : GetTransform().Position();
  // Only the sideways part of the unit vector is kept. For a target 3 right and 4 up, d is 0.6, so
  // an _addForce of (10, 8) gives a push of (6, 8): the upward part is the same for any target,
  // and one straight above gets no sideways push.
  const float d = UnitOrZero({targetPos.x - from.x, targetPos.y - from.y, 0}).x;
  _mirrored = d < 0;
  if (auto* sprite = GetComponent<Render::SpriteRenderer>()) sprite->SetFlipX(_mirrored);
  if (Physics::Rigidbody2D* body = _rigidBody.Get()) {
    // Clears what is left of the last flight, or the impulse would be added to it.
    body->SetVelocity({});
    body->AddForce({d * _addForce.x, _addForce.y}, Physics::ForceMode2D::Impulse);
  }
  // Restarted after _mirrored is set, since Spin reads the turning side once, at its start.
  StopCoroutine(_spin);
  _spin = StartCoroutine(Spin());
}

// Turns the body by 720 degrees a second, 14.4 in a frame of 0.02 s, with the sign following the
// side thrown to. The loop has no end of its own: OnDeactivate, the destructor or the next Shoot
// stops it.
Engine::Routine ThrowAxe::Spin() {
  const float spin = _mirrored ? 1.0f : -1.0f;
  Physics::Rigidbody2D* body = _rigidBody.Get();
  if (body != nullptr) body->SetRotation(0);
  while (true) {
    if (body != nullptr)
      body->SetRotation(body->Rotation() + Engine::Time::deltaTime() * spin * SPIN_DEGREES);
    co_await Engine::Wait::NextFrame();
  }
}

void ThrowAxe::OnTriggerEnter2D(Physics::Collider2D& other) {
  if (Layers::LayerInLayerMask(other.GetGameObject().Layer(), _boundLayer)) Touch();
}

// Counts one hit and disarms the axe until ReArm. A disabled collider means the axe is not armed,
// so a further touch during the interval returns at once.
void ThrowAxe::Touch() {
  Physics::Collider2D* own = _collider.Get();
  if (own == nullptr || !own->Enabled()) return;
  own->SetEnabled(false);
  ++_hits;

  const Engine::Vector2 at = _rigidBody.Get() != nullptr
                                 ? _rigidBody->Position()
                                 : Engine::Vector2{GetTransform().Position().x, GetTransform().Position().y};
  if (_hit) _hit({at.x, at.y, 0});
  // A limit of 3 runs 2, 1, 0 and the third hit destroys the axe. A limit of 0 fails the first
  // test and is never counted down, so the axe goes on until its life time ends.
  if (_destroyAttackCount > 0 && --_destroyAttackCount == 0) {
    Destroy();
    return;
  }
  StopCoroutine(_reArm);
  _reArm = StartCoroutine(ReArm());
}

Engine::Routine ThrowAxe::ReArm() {
  co_await Engine::Wait::Seconds(_attackInterval);
  Physics::Collider2D* c = _collider.Get();
  if (c == nullptr) co_return;
  c->SetEnabled(true);
  // Re-armed while still on a target, the axe hits it again: no new touch begins.
  const Engine::Bounds b = c->Bounds();
  // The circle takes the larger half extent as its radius: 0.5 for extents of 0.5 and 0.3. While
  // something on a bound layer stays inside, the axe hits once per interval.
  if (Physics::Physics2D::OverlapCircle({b.center.x, b.center.y}, std::max(b.extents.x, b.extents.y),
                                        static_cast<int32_t>(_boundLayer)) != nullptr)
    Touch();
}

void ThrowAxe::OnDeactivate() {
  PoolableObject::OnDeactivate();
  // Neither routine may run on in an instance waiting in the pool: a late ReArm could strike from
  // there.
  StopCoroutine(_reArm);
  StopCoroutine(_spin);
}

// Awakened emitter

ThrowAxeAwake::~ThrowAxeAwake() {
  _beam.Stop();
}

void ThrowAxeAwake::ReadyToAttack(Engine::Vector3 direction) {
  InitDamageOnTouch("");
  // Turns the beam to the given direction, which for the ring points outward from its centre.
  if (Engine::GameObject* laser = _laser.Get())
    laser->GetTransform().SetRotation(Math::LookAt2D({direction.x, direction.y}, 0));
}

void ThrowAxeAwake::Shoot(int32_t damage, float knockBackForce, float lifetime, float attackInterval,
                          float criticalRate, float criticalDamage, Engine::Transform* ownersTransform) {
  SetInfo(damage, knockBackForce, criticalRate, criticalDamage);
  _lifetime = lifetime;
  _attackInterval = attackInterval;
  _ownersTransfrom = ownersTransform != nullptr ? &ownersTransform->GetGameObject() : nullptr;
  // Contacts are credited to this emitter, whose numbers SetInfo has just stored.
  if (_damageOnTouch != nullptr) _damageOnTouch->SetDamager(this);
  StopCoroutine(_beam);
  if (Animation::Animator* a = _animator.Get())
    a->SetTrigger(Animation::Animator::StringToHash(ATTACK_START));
  _beam = StartCoroutine(Beam());
}

// Answers with the owner's place, not the emitter's, for as long as the owner's object exists.
Engine::Vector3 ThrowAxeAwake::GetPosition() const {
  const Engine::GameObject* o = _ownersTransfrom.Get();
  return o != nullptr ? o->GetTransform().Position() : GetTransform().Position();
}

void ThrowAxeAwake::SetCollider(bool enable) {
  if (auto* c = GetComponent<Physics::Collider2D>()) c->SetEnabled(enable);
}

Engine::Routine ThrowAxeAwake::Beam() {
  float elapse = 0;
  // Set one interval back so that the first frame already flashes: at clock 0 with an interval of
  // 0.5, 0 - (-0.5) reaches 0.5.
  float startTime = -_attackInterval;
  bool on = false;
  while (elapse < _lifetime) {
    // Ends the flash of the frame before, so the collider is on for one frame at a time.
    if (on) SetCollider(false);
    on = false;
    elapse += Engine::Time::deltaTime();
    const float now = BattleClock::Now();
    if (_attackInterval <= now - startTime) {
      // Counted from the actual flash, without catching up: one due at 12.5 that comes at 12.53
      // puts the next at 13.03 or later. The gap runs on the battle clock, the life time on frame
      // time.
      startTime = now;
      SetCollider(true);
      on = true;
      ++_flashes;
    }
    co_await Engine::Wait::NextFrame();
  }
  if (Animation::Animator* a = _animator.Get()) a->SetTrigger(Animation::Animator::StringToHash(ATTACK_END));
  // The last pass may have left the collider on.
  SetCollider(false);
}

void ThrowAxeAwake::OnDisable() {
  StopCoroutine(_beam);
}

// Skill

ThrowAxeSkill::~ThrowAxeSkill() {
  // Both routines run on the engine and use this skill's members, so they must stop before it
  // goes.
  _useSkillHandle.Stop();
  _follow.Stop();
}

// Awakened means a level above the maximum; a missing row counts as not awakened.
bool ThrowAxeSkill::Awakened() const {
  return _activeSkillInfo != nullptr && _activeSkillInfo->level > Table::Constraints::SKILL_MAX_LEVEL;
}

void ThrowAxeSkill::Initialize(const Data::Skill::ActiveSkillInfo* skillInfo) {
  ActiveSkill::Initialize(skillInfo);
  _throwAxes.clear();
  if (skillInfo == nullptr) return;
  _currentObjectCount = skillInfo->attackPerCount;
  CreateObjectPooler(skillInfo->objectName, false);
}

std::vector<ThrowAxe*> ThrowAxeSkill::throwAxes() const {
  return LiveObjects(_throwAxes);
}

std::vector<ThrowAxeAwake*> ThrowAxeSkill::awakeThrowAxes() const {
  return LiveObjects(_awakeThrowAxes);
}

void ThrowAxeSkill::UseSkill(ITargetObject* target) {
  ActiveSkill::UseSkill(target);
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  Character* self = owner();
  if (!active || row == nullptr || self == nullptr) return;
  _useSkillHandle.Stop();
  if (!Awakened()) {
    _useSkillHandle = Engine::StartRoutine(UseRoutine());
    return;
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->Play(SoundType::Sfx, AWAKE_SOUND);
  // Cut to a whole number, as 12.7 to 12; an owner without stats gives 0.
  const int32_t damage = self->statInfo() != nullptr
                             ? static_cast<int32_t>(self->statInfo()->GetDamage(row->damageMultiply))
                             : 0;
  for (ThrowAxeAwake* emitter : awakeThrowAxes())
    emitter->Shoot(damage, row->knockbackForce, lifeTime, row->attackInterval, self->GetCriticalRate(),
                   self->GetCriticalDamage(), &self->GetTransform());
  _useSkillHandle = Engine::StartRoutine(UseSkillCoroutine());
}

// Started only after UseSkill has checked the row, which is why it is read here without a test.
// The interval is also waited after the last axe: three axes 0.2 s apart with a life of 4 s keep
// the use going for 4.6 s.
Engine::Routine ThrowAxeSkill::UseRoutine() {
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  const int32_t n = row->attackPerCount;
  for (int32_t i = 0; i < n; ++i) {
    CreateThrowAxe(i, n);
    if (SoundManager* sound = SoundManager::Instance()) sound->Play(SoundType::Sfx, THROW_SOUND);
    co_await Engine::Wait::Seconds(row->attackPerInterval);
  }
  // The last axe's life ends the use, so that the skill comes round again.
  co_await Engine::Wait::Seconds(lifeTime);
  Stop();
}

void ThrowAxeSkill::CreateThrowAxe(int32_t index, int32_t attackPerCount) {
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  Character* self = owner();
  ObjectPooler* pool = objectPooler();
  if (row == nullptr || self == nullptr || pool == nullptr) return;
  Engine::GameObject* go = pool->GetPooledGameObject();
  auto* axe = go != nullptr ? go->GetComponent<ThrowAxe>() : nullptr;
  if (axe == nullptr) return;
  const Engine::Vector3 at = self->GetTransform().Position();
  if (ITargetManager* targets = self->targetManager()) {
    std::vector<ITargetObject*>& nearest = _nearest;
    targets->FindNearestTargets(nearest, at, _attackRange, false, attackPerCount, true);
    // Axe i takes the i-th nearest target of this moment. With three axes and two targets, the
    // third flies to a random point within the range. Without a target manager, or with a null
    // entry, the former _targetPosition stays.
    if (static_cast<size_t>(index) < nearest.size()) {
      if (nearest[static_cast<size_t>(index)] != nullptr)
        _targetPosition = nearest[static_cast<size_t>(index)]->transformPosition();
    } else {
      _targetPosition = at + RandomInsideUnitCircle() * _attackRange;
    }
  }
  go->GetTransform().SetPosition(at);
  // Placed before activation, so the axe doesn't appear where its last flight ended.
  if (Physics::Rigidbody2D* body = axe->_rigidBody.Get()) body->SetPosition({at.x, at.y});
  go->GetTransform().SetLocalScale({_size, _size, 1});
  go->SetActive(true);
  // The axe may strike after the skill is gone, so its callback checks the token before using
  // this.
  axe->Shoot(row->destroyAttackCount, row->attackInterval, &self->GetTransform(), _targetPosition,
             [alive = _alive.Token(), this](Engine::Vector3 p) {
               if (alive.Alive()) OnHit(p);
             });
  axe->StartDeactivate(lifeTime, false, nullptr);
  // A reused axe may be listed already; it keeps its single entry.
  if (std::none_of(_throwAxes.begin(), _throwAxes.end(), [&](const auto& a) { return a.Get() == axe; }))
    _throwAxes.emplace_back(axe);
}

void ThrowAxeSkill::CreateThrowAxeAwake() {
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  ObjectPooler* pool = objectPooler();
  if (row == nullptr || pool == nullptr) return;
  // The emitters are children of the root, so destroying it takes the old ring along.
  if (Engine::GameObject* old = _awakeThrowAxesRoot.Get()) Engine::Destroy(old);
  _awakeThrowAxes.clear();
  Engine::GameObject* root = Engine::GameObject::Create("ThrowAxeAwake_Root");
  _awakeThrowAxesRoot = root;
  const int32_t n = row->attackPerCount;
  for (int32_t i = 0; i < n; ++i) {
    Engine::GameObject* go = pool->GetPooledGameObject();
    if (go == nullptr) continue;
    go->GetTransform().SetParent(&root->GetTransform(), false);
    auto* emitter = go->GetComponent<ThrowAxeAwake>();
    if (emitter == nullptr) continue;
    // Spreads the emitters evenly: with four, number 0 sits at (1.2, 0) and number 1, at 90
    // degrees, at (0, 1.2). A count of 0 never enters the loop, so there is no division by zero. A
    // slot without an instance stays empty and the others keep their angles.
    const float a = 2 * Engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(n);
    const Engine::Vector3 offset{std::cos(a) * RING_RADIUS, std::sin(a) * RING_RADIUS, 0};
    go->GetTransform().SetLocalPosition(offset);
    go->SetActive(true);
    emitter->ReadyToAttack(UnitOrZero(offset));
    _awakeThrowAxes.emplace_back(emitter);
  }
  if (Character* self = owner())
    root->GetTransform().SetPosition(self->GetTransform().Position() + ROOT_POSITION_OFFSET);
  _follow.Stop();
  _follow = Engine::StartRoutine(FollowRoutine());
}

// Keeps the ring 0.3 above the owner each frame. It ends by itself once the root is gone; without
// an owner the ring stays where it is.
Engine::Routine ThrowAxeSkill::FollowRoutine() {
  while (Engine::GameObject* root = _awakeThrowAxesRoot.Get()) {
    if (Character* self = owner())
      root->GetTransform().SetPosition(self->GetTransform().Position() + ROOT_POSITION_OFFSET);
    co_await Engine::Wait::NextFrame();
  }
}

void ThrowAxeSkill::OnHit(Engine::Vector3 position) {
  DamageInCircle({position.x, position.y, 0}, _attackRange, 0);
}

void ThrowAxeSkill::LevelUpSkill(const Data::Skill::ActiveSkillInfo* skillInfo) {
  ActiveSkill::LevelUpSkill(skillInfo);
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  // Before the first axe has been thrown there is nothing to change; the new row is used by the
  // next throw.
  if (row == nullptr || _throwAxes.empty()) return;
  if (Awakened()) {
    _useSkillHandle.Stop();
    // The stopped routine no longer reaches its own Stop call, so active is cleared here.
    active = false;
    if (ObjectPooler* pool = _objectPooler.Get()) Engine::Destroy(&pool->GetGameObject());
    // The old pool is dropped before the new one is made, and the ring comes last because it draws
    // its emitters from the new pool.
    _objectPooler = nullptr;
    CreateObjectPooler(row->objectName, true);
    CreateThrowAxeAwake();
    return;
  }
  // Gives a running use one extra axe, since its routine keeps the count it began with. Going from
  // 2 to 4 throws one now and stores 4, so the same count can't add another; the next use throws
  // all four.
  if (active && _currentObjectCount < row->attackPerCount) {
    _currentObjectCount = row->attackPerCount;
    CreateThrowAxe(static_cast<int32_t>(throwAxes().size()), row->attackPerCount);
  }
}

void ThrowAxeSkill::SetSize() {
  ActiveSkill::SetSize();
  // Rescales the axes already thrown; later ones take _size when created.
  for (ThrowAxe* axe : throwAxes()) axe->GetTransform().SetLocalScale({_size, _size, 1});
}

void ThrowAxeSkill::Reset() {
  ActiveSkill::Reset();
  // Stopped before the root is destroyed, so the follower doesn't move a ring that is going away.
  _follow.Stop();
  if (Engine::GameObject* root = _awakeThrowAxesRoot.Get()) Engine::Destroy(root);
  _awakeThrowAxes.clear();
  _throwAxes.clear();
}

}  // namespace Ostrelvane
