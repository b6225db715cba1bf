/*
 * Runs two lightning skills on pooled objects: a timed series of strikes, and a bouncing ball
 * ringed by drops. For the first, CreateLighting borrows strikes and starts UseRoutine, which
 * picks a point for each and calls Attack; the strike waits briefly, then reports to OnHit, which
 * deals the damage. For the second, UseSkill prepares a ball and its drops before launching them,
 * and the drops' reports become area damage in the skill. The callbacks test the skill's alive
 * token before they touch it. A routine's handle is stopped before it is started again, so an
 * older run cannot overlap the new one.
 */
#include "battle/skills/LightningSkill.h"

#include "battle/characters/AttackHelpers.h"
#include "battle/characters/Character.h"
#include "battle/characters/PartnerCharacter.h"
#include "battle/skills/ObjectPooler.h"
#include "battle/skills/SkillDamager.h"
#include "battle/skills/SkillObjects.h"
#include "core/SoundManager.h"
#include "platform/physics/Collider2D.h"
#include "tables/TableConstraints.h"

namespace Ostrelvane {

namespace {
using MS = CharacterStates::MovementStates;
}

Lightning::~Lightning() {
  _updateCoroutine.Stop();
}

void Lightning::Attack(Engine::Vector3 target, float size, HitCallback callback) {
  _hit = std::move(callback);
  GetTransform().SetPosition(target);
  GetTransform().SetLocalScale({size, size, 1});
  GetGameObject().SetActive(true);
  // A strike used again before its hit would otherwise report the old point through the new
  // callback.
  _updateCoroutine.Stop();
  _updateCoroutine = Engine::StartRoutine(Hit(target));
}

Engine::Routine Lightning::Hit(Engine::Vector3 targetPos) {
  co_await Engine::Wait::Seconds(_hitThreshold);
  if (_hit) _hit(targetPos);
}

void Lightning::OnDeactivate() {
  PoolableObject::OnDeactivate();
  // Hidden before its hit (its pool cleared), the strike hits nothing.
  _updateCoroutine.Stop();
}

LightningSkill::~LightningSkill() {
  _useSkillHandle.Stop();
}

void LightningSkill::Initialize(const Data::Skill::ActiveSkillInfo* skillInfo) {
  ActiveSkill::Initialize(skillInfo);
  // These refer to strikes of the earlier pool; CreateLighting borrows a new set at the next use.
  _lightnings.clear();
  if (skillInfo != nullptr) CreateObjectPooler(skillInfo->objectName, false);
}

void LightningSkill::UseSkill(ITargetObject* target) {
  ActiveSkill::UseSkill(target);
  if (!active) return;
  CreateLighting();
}

std::vector<Lightning*> LightningSkill::lightnings() const {
  return LiveObjects(_lightnings);
}

// Strikes are kept between uses and borrowed again only when too few are left. With 5 wanted and 3
// alive, the 3 are dropped from the list and 5 are requested. A loan activates its instance, so
// the next loan in the loop gets a different one.
void LightningSkill::CreateLighting() {
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  if (row == nullptr) return;
  // Strikes gone with a replaced pool are taken again.
  if (static_cast<int32_t>(LiveCount(_lightnings)) < row->attackPerCount) {
    _lightnings.clear();
    if (ObjectPooler* pool = objectPooler())
      for (int32_t i = 0; i < row->attackPerCount; ++i)
        if (Engine::GameObject* go = pool->GetPooledGameObject())
          if (auto* strike = go->GetComponent<Lightning>()) _lightnings.emplace_back(strike);
  }
  // A use that is still running is cut short here, and its remaining strikes do not fall.
  _useSkillHandle.Stop();
  _useSkillHandle = Engine::StartRoutine(UseRoutine());
}

Engine::Routine LightningSkill::UseRoutine() {
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  if (SoundManager* sound = SoundManager::Instance()) sound->Play(SoundType::Sfx, row->soundIndex);
  // Counted once, so the number of passes stays fixed even if strikes vanish during the waits; the
  // null check on NthLive covers an index with no strike behind it.
  const size_t strikes = LiveCount(_lightnings);
  _strikes.clear();
  for (size_t i = 0; i < strikes; ++i) {
    // Owner, target and partner are looked up again on each pass, because they can change or
    // disappear while the routine waits. With no target the strike falls on the partner, then on
    // the owner, then at the origin.
    Character* self = owner();
    ITargetObject* target = self != nullptr && self->targetManager() != nullptr
                                ? self->targetManager()->FindRandomTarget(true)
                                : nullptr;
    SetPartnerState(MS::Attack);
    PartnerCharacter* partner = partnerCharacter();
    Engine::Vector3 at = target != nullptr    ? target->colliderPosition()
                         : partner != nullptr ? partner->GetTransform().Position()
                         : self != nullptr    ? self->GetTransform().Position()
                                              : Engine::Vector3{};
    _strikes.push_back(at);
    if (Lightning* strike = NthLive(_lightnings, i))
      strike->Attack(at, _size, [alive = _alive.Token(), this](Engine::Vector3 p) {
        // The pooled strike may report after the skill is gone, so the token is tested before
        // `this` is used.
        if (alive.Alive()) OnHit(p);
      });
    // The wait follows the last strike too: 3 strikes at an interval of 0.2 fall at about 0, 0.2
    // and 0.4 s, and the partner goes idle at about 0.6 s.
    co_await Engine::Wait::Seconds(row->attackPerInterval);
  }
  SetPartnerState(MS::Idle);
  Stop();
}

void LightningSkill::OnHit(Engine::Vector3 position) {
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  if (row == nullptr) return;
  DamageInCircle({position.x, position.y, 0}, row->range, 0, row->HitEffect());
}

void LightningSkill::LevelUpSkill(const Data::Skill::ActiveSkillInfo* skillInfo) {
  ActiveSkill::LevelUpSkill(skillInfo);
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  if (row == nullptr) return;
  // The pool request comes before CreateLighting, so that strikes missing after it are borrowed
  // from the current pool.
  if (row->level > Table::Constraints::SKILL_MAX_LEVEL) CreateObjectPooler(row->objectName, true);
  if (active) CreateLighting();
}

// Rescales strikes already borrowed; later ones get _size from Attack. Above the maximum level
// their scale is left alone here.
void LightningSkill::SetSize() {
  ActiveSkill::SetSize();
  if (_activeSkillInfo == nullptr || _activeSkillInfo->level > Table::Constraints::SKILL_MAX_LEVEL) return;
  for (Lightning* l : lightnings()) l->GetTransform().SetLocalScale({_size, _size, 1});
}

void LightningSkill::Reset() {
  ActiveSkill::Reset();
  _useSkillHandle.Stop();
  // With the list empty, the next use borrows a full set.
  _lightnings.clear();
}

// Awakened ball

LightningAwake::~LightningAwake() {
  _attackCoroutine.Stop();
}

void LightningAwake::UseSkill(Engine::Transform* parent, float damageMultiply, float knockBackForce,
                              float moveSpeed, float rotateSpeed, Engine::Vector2 direction, float range,
                              float attackInterval, int32_t destroyCount) {
  const size_t live = LiveCount(_lightning);
  const auto n = static_cast<float>(live);
  // Spreads the drops evenly: 3 start at 60 degrees and stand at 60, 180 and 300, while 4 start at
  // 0 and stand at 0, 90, 180 and 270. With no live drops the odd test fails and the loop body
  // never runs, so nothing is divided by zero.
  float a = live % 2 == 1 ? Engine::Mathf::PI / n : 0;
  const Engine::Vector3 at = GetTransform().Position();
  ForEachLive(_lightning, [&](RotateDropAwake& drop) {
    drop.Activate(parent, at + Engine::Vector3{std::cos(a), std::sin(a), 0}, a * Engine::Mathf::RAD2DEG,
                  range, rotateSpeed);
    a += 2 * Engine::Mathf::PI / n;
  });
  Shoot(damageMultiply, knockBackForce, moveSpeed, direction, size(), destroyCount);
  _attackCoroutine.Stop();
  _attackCoroutine = StartCoroutine(Attack(attackInterval));
}

Engine::Routine LightningAwake::Attack(float attackInterval) {
  while (true) {
    SetEnableCollider(true);
    co_await Engine::Wait::Seconds(PULSE);
    SetEnableCollider(false);
    co_await Engine::Wait::Seconds(attackInterval);
  }
}

void LightningAwake::OnDeactivate() {
  BoundProjectile::OnDeactivate();
  StopCoroutine(_attackCoroutine);
}

// Awakened ball skill

LightningAwakeSkill::~LightningAwakeSkill() {
  _useSkillHandle.Stop();
}

void LightningAwakeSkill::Initialize(const Data::Skill::ActiveSkillInfo* skillInfo) {
  ActiveSkill::Initialize(skillInfo);
  if (skillInfo != nullptr) CreateObjectPooler(skillInfo->objectName, false);
}

void LightningAwakeSkill::UseSkill(ITargetObject* target) {
  ActiveSkill::UseSkill(target);
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  Character* self = owner();
  ObjectPooler* pool = objectPooler();
  if (!active || row == nullptr || self == nullptr || pool == nullptr) return;
  _useSkillHandle.Stop();
  // Started before the ball is borrowed, so the use runs its course even when the pool yields no
  // ball.
  _useSkillHandle = Engine::StartRoutine(UseSkillCoroutine());
  Engine::GameObject* go = pool->GetPooledGameObject();
  auto* ball = go != nullptr ? go->GetComponent<LightningAwake>() : nullptr;
  if (ball == nullptr) return;
  _ball = ball;
  const Engine::Vector3 at = self->GetTransform().Position();
  // The random point around the owner stands only if no nearest target is found.
  Engine::Vector3 aim = at + RandomInsideUnitCircle() * _attackRange;
  if (ITargetManager* targets = self->targetManager()) {
    if (ITargetObject* nearest = targets->FindNearestOne(at, 0, false, true))
      aim = nearest->transformPosition();
  }
  ball->Initialize(self->cameraManager(), &self->GetGameObject(), row->HitEffect(), row->HitTextEffect());
  // Has to come before ball->UseSkill, which reads the ball's position to place the drops.
  go->GetTransform().SetPosition(at);
  go->SetActive(true);
  ball->SetSize(_size);
  ForEachLive(ball->_lightning, [&](RotateDropAwake& drop) {
    drop.Initialize(lifeTime, row->attackInterval, row->rotateSpeed,
                    [alive = _alive.Token(), this](Engine::Vector3 p) {
                      if (!alive.Alive()) return;
                      ++_reports;
                      DamageInCircle({p.x, p.y, 0}, _activeSkillInfo->subRange, 0);
                    });
  });
  // The direction is not normalised: its length is the distance to the aim point. The drops get a
  // quarter of _attackRange, so 8 gives 2.
  ball->UseSkill(&go->GetTransform(), row->damageMultiply, row->knockbackForce, _moveSpeed, row->rotateSpeed,
                 {aim.x - at.x, aim.y - at.y}, _attackRange * 0.25f, row->attackInterval,
                 row->destroyAttackCount);
  ball->StartDeactivate(lifeTime, false, nullptr);
}

void LightningAwakeSkill::Reset() {
  ActiveSkill::Reset();
  _useSkillHandle.Stop();
}

}  // namespace Ostrelvane
