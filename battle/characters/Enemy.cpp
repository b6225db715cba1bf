/*
 * Runs a pooled enemy's life from spawn until its object is deactivated. Spawn sets up a lent
 * object from a data row in a fixed order: Initialize stores the managers and base speed, SetHp
 * and SetInfo build on them, and RespawnAt starts the routines that depend on SetInfo's values.
 * During its life the enemy answers for its damage and speed, and OnHit reacts to hits. Destroy
 * switches the body off, starts Extinction and leaves the death effect; Extinction hands over to
 * DelayDestroy, which fades the sprite. Objects are reused, so each life has to replace or stop
 * what the last one left.
 */
#include "battle/characters/Enemy.h"

#include <cmath>
#include <string>

#include "base/ResourceManager.h"
#include "battle/characters/AIBrainKinds.h"
#include "battle/characters/AttackHelpers.h"
#include "battle/characters/CharacterController.h"
#include "battle/characters/CharacterDebuff.h"
#include "battle/characters/CharacterMovement.h"
#include "battle/characters/CharacterOrientation.h"
#include "battle/characters/CombatFaces.h"
#include "battle/characters/DamageOnTouch.h"
#include "battle/characters/EnemyExplosion.h"
#include "battle/characters/FloorEffect.h"
#include "battle/characters/Health.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace Ostrelvane {

namespace {
using MS = CharacterStates::MovementStates;
using Cond = CharacterStates::Conditions;

// An area index becomes its mask bit: index 3 gives 1 << 3 = 8. A negative index, for a name that
// isn't found, can't be shifted by and adds no bit.
int32_t AreaBit(const char* name) {
  const int32_t area = Navigation::NavMesh::GetAreaFromName(name);
  return area < 0 ? 0 : 1 << area;
}

// The navigation areas of the level, as bits of an agent's mask; read once.
struct AreaMasks {
  int32_t walkable = AreaBit("Walkable");
  int32_t jumpable = AreaBit("Jumpable");
  int32_t obstacle = AreaBit("Obstacle");
  int32_t notWalkable = AreaBit("Not Walkable");
};
const AreaMasks& Areas() {
  // Built at the first call and then kept, so the areas must be known by the time the first enemy
  // gets its move type.
  static const AreaMasks masks;
  return masks;
}

// Without a manager the value is 0, which callers take as no effect: they multiply only by values
// above 0.
float BattleEffect(const IBattleEffectManager* effects, BattleEffectType type) {
  return effects != nullptr ? effects->GetBattleEffectValue(type) : 0;
}

float SquaredDistance(Engine::Vector3 a, Engine::Vector3 b) {
  const Engine::Vector3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}

// Held at 0 from 1 onwards: 0.25 gives 0.75, and a last step that overshoots to 1.2 gives 0 rather
// than -0.2.
float SpriteAlphaFade(float elapsed) {
  return 1 - std::min(elapsed, 1.0f);
}

// SetInfo prepares this pool and PlaceDeathEffect borrows from it; both ask here, so the pool made
// ready is the one used.
PoolObjectType DeathEffectPool(const Data::Enemy::DeathEffectInfo& e) {
  return e.effectType == EnemyDeathEffect::Projectile ? PoolObjectType::Projectile : PoolObjectType::Effect;
}

}  // namespace

Enemy* Enemy::Spawn(Engine::GameObject& lent, const EnemySpawn& spawn) {
  auto* enemy = lent.GetComponent<Enemy>();
  if (enemy == nullptr || spawn.info == nullptr) {
    Engine::Log::Error("Enemy", "cannot spawn '{}': {}", lent.Name(),
                       enemy == nullptr ? "no enemy component" : "no enemy row");
    return nullptr;
  }
  // Frames for its death's routines, made with the object at its first spawn: else the dying
  // enemies of a pool grown for a bigger crowd meet the frame pool's growth in a frame.
  if (!enemy->_deathFramesReserved) {
    Engine::Routine::ReserveFrames(1, [&] { return enemy->Extinction(); });
    Engine::Routine::ReserveFrames(1, [&] { return enemy->DelayDestroy(); });
    enemy->_deathFramesReserved = true;
  }
  const Data::Enemy::EnemyInfo& info = *spawn.info;
  lent.GetTransform().SetLocalScale({info.size, info.size, 1});
  // Goes before Initialize, which equips the row's skills on the same holder.
  enemy->SetSpawner(spawn.spawner);
  enemy->Initialize(&info, spawn.targetManager, spawn.cameraManager, spawn.poolManager,
                    spawn.battleEffectManager, spawn.death);
  // Reads the stat info and effect manager passed to Initialize, so it can't move above it.
  enemy->SetHp();
  enemy->SetWaveInfo(spawn.waveGroup, spawn.wave);
  enemy->SetInfo(info);
  // Must follow SetInfo: _lifeTime and _changeMoveSpeedInterval decide which routines start, and
  // would still be the former life's values before it.
  enemy->RespawnAt(spawn.position, FacingDirection::East);
  enemy->SetImmediatelyKillable(spawn.immediatelyKillable);
  enemy->SetDamageRateContext(spawn.rateContext);
  // This only stores the debuff. OnHit puts it on the enemy later, at a critical hit.
  if (spawn.criticalBlood) enemy->AddDebuff(*spawn.criticalBlood);
  enemy->SetActiveCriticalBlood(spawn.criticalBlood.has_value());
  if (AIAgent* brain = enemy->agent()) brain->target = spawn.target;
  // Given after SetInfo, which sets _damageMultiplier back to 0.
  if (info.grade() >= EnemyGrade::Elite) enemy->SetDamageRate(spawn.gradedDamageRate);
  return enemy;
}

void Enemy::Initialize(const ICharacterStatInfo* statInfo, ITargetManager* targetManager,
                       ICameraManager* cameraManager, IPoolManager* poolManager,
                       IBattleEffectManager* battleEffectManager, DeathCallback death) {
  if (!_animator) _animator = GetComponent<Animation::Animator>();
  Animation::Animator* animator = _animator.Get();
  if (animator == nullptr) {
    Engine::Log::Error("Enemy", "'{}' has no animator", GetGameObject().Name());
    return;
  }
  if (statInfo != nullptr) {
    const std::string& set = statInfo->GetAnimName();
    if (auto controller = Core::ResourceManager::LoadCached<Animation::AnimatorController>(set))
      animator->SetController(std::move(controller));
    else
      Engine::Log::Warning("Enemy", "no animation set '{}'; the template's stays", set);
  }
  Character::Initialize(statInfo, targetManager, cameraManager, poolManager, battleEffectManager,
                        std::move(death));
  SetSkill(statInfo);
  // The clock starts at spawn, so a fresh enemy waits one full melee interval before its first
  // contact damage.
  _meleeAttackDelayTime = Engine::Time::time();
  if (statInfo != nullptr) _moveSpeed = statInfo->GetMoveSpeed();
}

void Enemy::SetSpawner(ISpawner* spawner) {
  // Looked up here as well as in SetSkill, because Spawn calls this one first.
  if (_characterSkill == nullptr) _characterSkill = FindAbility<IEnemySkillHolder>();
  if (_characterSkill != nullptr) _characterSkill->SetSpawner(spawner);
}

void Enemy::SetSkill(const ICharacterStatInfo* statInfo) {
  if (_characterSkill == nullptr) _characterSkill = FindAbility<IEnemySkillHolder>();
  if (_characterSkill == nullptr) return;
  // The former row's skills are reset and cleared before the new ones go in. A row that carries no
  // skills, or a null one, equips a null list.
  _characterSkill->ResetSkills();
  _characterSkill->ClearSkills();
  const auto* skills = dynamic_cast<const Data::ICharacterSkillStatInfo*>(statInfo);
  _characterSkill->EquipSkills(skills != nullptr ? skills->skillInfos() : nullptr);
}

void Enemy::SetHp() {
  Health* h = health();
  if (h == nullptr || statInfo() == nullptr) return;
  // Hit points are whole numbers, cut off at both steps: 100.7 becomes 100, and an effect value of
  // 1.25 makes that 125. The value is a factor, not a bonus to add.
  _hp = static_cast<int32_t>(std::trunc(statInfo()->GetHp()));
  if (const float v = BattleEffect(battleEffectManager(), BattleEffectType::POWER_UP_ENEMIES); v > 0)
    _hp = static_cast<int32_t>(std::trunc(v * static_cast<float>(_hp)));
  h->Initialize(static_cast<float>(_hp));
}

void Enemy::SetInfo(const Data::Enemy::EnemyInfo& info) {
  _idx = info.idx;
  // Set before ApplyMoveType and the priority and knockback choices below, which all go by the
  // grade.
  _grade = info.grade();
  _lifeTime = info.lifetime;
  _destroyDelay = info.destroyDelay;
  _deathEffect = info.deathEffect;
  // The pool its death lends from, made with the first of its kind rather than by a death's frame.
  if (IPoolManager* pools = poolManager();
      pools != nullptr && _deathEffect && _deathEffect->effectType != EnemyDeathEffect::None)
    pools->PreparePool(DeathEffectPool(*_deathEffect), _deathEffect->objectName);
  _changeMoveSpeed = info.changeMoveSpeed;
  _changeMoveSpeedInterval = info.changeMoveSpeedInterval;
  _attackType = info.attackType;
  _damageMultiplier = 0;
  if (CharacterController* c = controller())
    c->SetIgnoreKnockback(_grade >= EnemyGrade::Elite || info.ignoreKnockback);
  // Set both ways, so an object that was a flyer in its last life blocks again as a walker.
  if (Physics::Collider2D* block = colliderBlock()) block->SetEnabled(info.moveType != MoveType::Air);
  StartCoroutine(DelaySetCollider(info.contactBound));
  if (auto* agent = GetComponent<Navigation::NavMeshAgent>()) {
    agent->SetEnabled(true);
    SetActiveNavAgent(true);
    agent->SetSpeed(_moveSpeed);
    // Half the contact radius: a bound of 0.5 gives the agent 0.25, so agents can come closer to
    // each other than their contact circles would suggest.
    agent->SetRadius(info.contactBound * 0.5f);
    agent->SetAvoidancePriority(
        _attackType == AttackType::Charge || _grade >= EnemyGrade::Elite ? HEAVY_PRIORITY : NORMAL_PRIORITY);
    // Drops a path left from an earlier life, but only while the agent is active and on the mesh.
    if (agent->IsActiveAndEnabled() && agent->IsOnNavMesh()) agent->ResetPath();
  }
  // Both the grade and the move type decide the layer and mask, so they are set every time: a
  // pooled enemy must not keep its former life's.
  ApplyMoveType(info.moveType);
  if (CharacterController* c = controller()) c->ResetImpact();
  if (_attackType == AttackType::Charge && orientation() != nullptr)
    orientation()->SetFacingMode(CharacterOrientation::FacingModes::MovementDirection);
  if (auto* move = GetGameObject().GetComponentInChildren<AIActionMoveTowardsTarget>(true)) {
    move->Stop(true);
    move->SetFixedMove(_attackType == AttackType::Charge);
  }
  if (CharacterMovement* m = characterMovement()) m->SetMoveType(info.moveType);
  if (Engine::GameObject* line = _eliteLine.Get()) line->SetActive(_grade == EnemyGrade::Elite);
}

void Enemy::ApplyMoveType(MoveType moveType) {
  // Remembered at the first call, before SetLayer below overwrites it. JumpOver and Controll go
  // back to this layer, whatever the object was in its last life.
  if (_templateLayer < 0) _templateLayer = GetGameObject().Layer();
  _currentMoveType = moveType;
  const AreaMasks& a = Areas();
  int32_t mask = 0;
  int32_t layer = _templateLayer;
  switch (moveType) {
    case MoveType::Normal:
      // From MidBoss up, a normal mover may also cross obstacle areas and gets its own layer.
      mask = _grade >= EnemyGrade::MidBoss ? a.walkable | a.obstacle : a.walkable;
      layer = _grade >= EnemyGrade::MidBoss ? BOSS_LAYER : NORMAL_LAYER;
      break;
    case MoveType::JumpOver:
      mask = a.walkable | a.jumpable;
      break;
    case MoveType::Air:
      mask = a.walkable | a.notWalkable | a.obstacle | a.jumpable;
      layer = AIR_LAYER;
      break;
    case MoveType::Controll:
      // The mask stays 0, so the agent is given no area to walk on.
      break;
  }
  if (auto* agent = GetComponent<Navigation::NavMeshAgent>()) agent->SetAreaMask(mask);
  GetGameObject().SetLayer(layer);
}

void Enemy::RespawnAt(Engine::Vector3 spawnPoint, FacingDirection facing) {
  Character::RespawnAt(spawnPoint, facing);
  if (condition != nullptr) condition->ChangeState(Cond::Normal);
  SetAddKillCount(true);
  if (Health* h = health()) h->Revive();
  if (auto* touch = GetComponent<DamageOnTouch>()) touch->SetEnabled(true);
  // Both routines are stopped before a new start, so a respawn never leaves two of a kind running.
  // A life time or interval of 0 means that routine isn't started.
  StopCoroutine(_lifeTimeRoutine);
  if (_lifeTime > 0) _lifeTimeRoutine = StartCoroutine(CheckDistance());
  StopCoroutine(_paceRoutine);
  if (_changeMoveSpeedInterval > 0) _paceRoutine = StartCoroutine(ChangeMoveSpeed());
  if (auto* agent = GetComponent<Navigation::NavMeshAgent>(); agent != nullptr && agent->IsActiveAndEnabled())
    agent->Warp(spawnPoint);
}

bool Enemy::GetAddTargetCount() const {
  return statInfo() != nullptr && statInfo()->GetAddTargetCount();
}

float Enemy::GetMoveSpeed(bool /*hasInput*/) const {
  // An impact of 0 or less counts as none, so it can't halt the enemy: speed 4 stays 4 at 0 and
  // becomes 2 at 0.5.
  return speedImpactValue() > 0 ? _moveSpeed * speedImpactValue() : _moveSpeed;
}

// While ChangeMoveSpeed runs, a speed set here lasts only until its next switch.
void Enemy::SetMoveSpeed(float speed) {
  _moveSpeed = speed;
  if (const float v = BattleEffect(battleEffectManager(), BattleEffectType::FASTER_ENEMIES); v > 0)
    _moveSpeed *= v;
  if (auto* agent = GetComponent<Navigation::NavMeshAgent>()) agent->SetSpeed(_moveSpeed);
}

IFloatingText* Enemy::GetFloatingText() {
  // Made once: the name is longer than a short string, and a text is taken at every hit.
  static const std::string FLOATING_TEXT = "FloatingTextEnemy";
  IPoolManager* pools = poolManager();
  Engine::GameObject* go =
      pools != nullptr ? pools->GetPooledGameObject(PoolObjectType::FloatingText, FLOATING_TEXT) : nullptr;
  return go != nullptr ? FindFace<IFloatingText>(*go) : nullptr;
}

// Asking has a price: a true answer restarts the interval, so call it only when the damage will be
// dealt. With an interval of 2 and the last hit at 10.0, 11.99 is refused and 12.0 accepted.
bool Enemy::CanTakeDamage() {
  const float interval = statInfo() != nullptr ? statInfo()->GetMeleeInterval(2) : 2;
  const float now = Engine::Time::time();
  // A hair of slack: the interval and the frame clock are both floats.
  if (interval > now - _meleeAttackDelayTime + 1e-4f) return false;
  _meleeAttackDelayTime = now;
  return true;
}

float Enemy::GetDamage(float atkDownRate, float skillDamageRate) {
  if (statInfo() == nullptr) return 0;
  // Cut to whole numbers at each step: 40.6 becomes 40, an effect value of 1.5 makes it 60, and a
  // reduction rate of 0.25 takes off 15 and leaves 45.
  float a = std::trunc(statInfo()->GetDamage(skillDamageRate));
  if (const float v = BattleEffect(battleEffectManager(), BattleEffectType::POWER_UP_ENEMIES); v > 0)
    a = std::trunc(v * a);
  return a - std::trunc(a * atkDownRate);
}

float Enemy::GetDamageRate() const {
  if (_rateContext == nullptr) return _damageMultiplier;
  const Health* h = health();
  // Remaining health in percent, 30 of 120 giving 25. A missing or zero maximum gives 0 instead of
  // a division by zero. DamageOnTouch reads a target's rate as a percentage added to the damage it
  // takes.
  const float rate = h != nullptr && h->GetMaxHealth() > 0 ? h->currentHealth() / h->GetMaxHealth() * 100 : 0;
  return _damageMultiplier + _rateContext->DamagePerHp(rate);
}

void Enemy::OnHit(Engine::GameObject* instigator, bool critical) {
  Character::OnHit(instigator, critical);
  // The random draw stands last, so a number is used up only for enemies that can be killed this
  // way.
  if (_grade <= EnemyGrade::Elite && _isImmediatelyKillable && !isDestroy() &&
      Engine::Random::Value() <= 0.01f) {
    // Dead at once, without Destroy's death effect and fade; but nothing of it may still hit or
    // block: colliders, agent and contact damage go off as Destroy turns them off.
    condition->ChangeState(Cond::Dead);
    SwitchOffBody();
  }
  // Works only for a debuff cached under Bleeding; here it goes to the debuff ability and takes
  // effect.
  if (critical && _activeCriticalBlood && characterDebuff() != nullptr)
    if (auto it = _cacheDebuff.find(DebuffType::Bleeding); it != _cacheDebuff.end())
      characterDebuff()->AddDebuff(it->second);
}

void Enemy::SwitchOffBody() {
  if (Physics::Collider2D* block = colliderBlock()) block->SetEnabled(false);
  if (Physics::Collider2D* c = collider()) c->SetEnabled(false);
  if (auto* agent = GetComponent<Navigation::NavMeshAgent>()) agent->SetEnabled(false);
  if (auto* touch = GetComponent<DamageOnTouch>()) touch->SetEnabled(false);
  if (CharacterDebuff* debuff = characterDebuff()) debuff->ResetAbility();
}

void Enemy::AddDebuff(const DebuffContext& debuff) {
  // The first debuff of a type is kept; adding another of the same type changes nothing.
  _cacheDebuff.try_emplace(debuff.type, debuff);
}

void Enemy::Destroy() {
  // Taken before anything is torn down, since the death projectile is aimed at it at the very end.
  Engine::GameObject* target = agent() != nullptr ? agent()->target.Get() : nullptr;
  SwitchOffBody();
  if (CharacterController* c = controller()) c->Reset();
  Character::Destroy();
  // A second call restarts the fade-out instead of running two side by side.
  StopCoroutine(_extinctionRoutine);
  _extinctionRoutine = StartCoroutine(Extinction());
  PlaceDeathEffect(target);
}

void Enemy::PlaceDeathEffect(Engine::GameObject* target) {
  IPoolManager* pools = poolManager();
  if (!_deathEffect || pools == nullptr || _deathEffect->effectType == EnemyDeathEffect::None) return;
  const Data::Enemy::DeathEffectInfo& e = *_deathEffect;
  const Engine::Vector3 at = GetTransform().Position();
  Engine::GameObject* lent = pools->GetPooledGameObject(DeathEffectPool(e), e.objectName);
  // A row whose template is missing or lacks its component leaves nothing.
  auto skipped = [&](const char* what) {
    Engine::Log::Warning("Enemy", "death effect {} of enemy {}: {} '{}'; nothing is left", e.idx, _idx, what,
                         e.objectName);
    // The object was already lent, so it is switched off rather than left standing in the scene.
    if (lent != nullptr) lent->SetActive(false);
  };
  if (lent == nullptr) return skipped("no template");
  if (e.effectType == EnemyDeathEffect::Projectile) {
    IShot* launch = FindFace<IShot>(*lent);
    if (launch == nullptr) return skipped("no projectile on");
    Engine::Vector3 direction =
        target != nullptr ? UnitOrZero(target->GetTransform().Position() - at) : Engine::Vector3{};
    // With no target, or one on the very same spot, the direction is zero and the shot would have
    // no heading; it goes the way the enemy faces.
    if (direction == Engine::Vector3{}) direction = {FacingRight(*this) ? 1.0f : -1.0f, 0, 0};
    launch->Launch(GetGameObject(), at, direction, e.moveSpeed, target, e.lifeTime, e.range);
  } else if (e.effectType == EnemyDeathEffect::Poison) {
    auto* floor = lent->GetComponent<FloorEffect>();
    if (floor == nullptr) return skipped("no floor effect on");
    floor->SetFloor(at, 0.3f, e.lifeTime, e.damage, e.attackInterval);
  } else if (e.effectType == EnemyDeathEffect::Explosion) {
    auto* blast = lent->GetComponent<EnemyExplosion>();
    if (blast == nullptr) return skipped("no explosion on");
    blast->Explode(at, e.range, e.damage, e.lifeTime, e.attackInterval);
  }
}

void Enemy::OnModelVisible() {
  // A destroyed enemy can still come into view while its body fades, and must not become a target
  // again.
  if (targetManager() != nullptr && !isDestroy()) targetManager()->AddScreenTarget(this);
  if (_grade <= EnemyGrade::Elite)
    if (Animation::Animator* a = animator()) a->SetEnabled(true);
}

void Enemy::OnModelInvisible() {
  // Grades above Elite aren't taken off the list here: once seen, they remain screen targets when
  // they leave the view.
  if (_grade <= EnemyGrade::Elite && targetManager() != nullptr) targetManager()->RemoveScreenTarget(this);
}

void Enemy::OnDeath() {
  // The brain stops at death, so nothing else would use the revive; it goes first, while the
  // enemy still stands where it fell.
  if (_characterSkill != nullptr && _characterSkill->hasReviveSkill()) _characterSkill->UseReviveSkill();
  Character::OnDeath();
}

void Enemy::OnDisable() {
  // Extinction and DelayDestroy have separate handles because one starts the other; both are
  // stopped so that neither can deactivate the object in its next life.
  StopCoroutine(_extinctionRoutine);
  StopCoroutine(_destroyRoutine);
  StopCoroutine(_lifeTimeRoutine);
  StopCoroutine(_paceRoutine);
  Character::OnDisable();
  // Put away dead, it waits in the pool for any row: its skills serve the world meanwhile.
  if (isDestroy() && _characterSkill != nullptr) _characterSkill->ClearSkills();
}

Engine::Routine Enemy::DelaySetCollider(float contactBound) {
  while (movement != nullptr && movement->currentState == MS::Idle) co_await Engine::Wait::NextFrame();
  // The centre is raised by the radius, so the circle stands on the object's origin: a bound of
  // 0.5 covers heights 0 to 1. Colliders that aren't circles are left as they are.
  auto* circle = dynamic_cast<Physics::CircleCollider2D*>(collider());
  if (circle == nullptr) co_return;
  circle->SetRadius(contactBound);
  circle->SetOffset({0, contactBound});
  if (auto* block = dynamic_cast<Physics::CircleCollider2D*>(colliderBlock())) {
    block->SetRadius(contactBound);
    block->SetOffset(circle->Offset());
  }
}

Engine::Routine Enemy::CheckDistance() {
  while (agent() == nullptr || agent()->target.Get() == nullptr) co_await Engine::Wait::NextFrame();
  // The target is held from here on, so a later change of the brain's target isn't followed. The
  // life time also starts counting only now, not at spawn.
  Engine::Ref<Engine::GameObject> target = agent()->target.Get();
  float elapsed = 0;
  while (!isDestroy()) {
    if (elapsed >= _lifeTime) {
      // Running out of time takes the same path as any other Destroy, death effect and fade
      // included.
      Destroy();
      co_return;
    }
    elapsed += Engine::Time::deltaTime();
    if (const Engine::GameObject* t = target.Get();
        t != nullptr &&
        SquaredDistance(GetTransform().Position(), t->GetTransform().Position()) >= REPOSITION_DISTANCE &&
        targetManager() != nullptr)
      targetManager()->RepositionTarget(this);
    co_await Engine::Wait::NextFrame();
  }
}

Engine::Routine Enemy::ChangeMoveSpeed() {
  // Swaps between two speeds until stopped from outside. With an interval of 3, a base speed of 2
  // and a changed speed of 5, the enemy moves at 2 for three seconds, at 5 for the next three,
  // then at 2 again. The interval must be above 0, which RespawnAt checks.
  while (true) {
    _moveSpeed = statInfo() != nullptr ? statInfo()->GetMoveSpeed() : _moveSpeed;
    if (auto* a = GetComponent<Navigation::NavMeshAgent>()) a->SetSpeed(_moveSpeed);
    co_await Engine::Wait::Seconds(_changeMoveSpeedInterval);
    _moveSpeed = _changeMoveSpeed;
    if (auto* a = GetComponent<Navigation::NavMeshAgent>()) a->SetSpeed(_moveSpeed);
    co_await Engine::Wait::Seconds(_changeMoveSpeedInterval);
  }
}

Engine::Routine Enemy::Extinction() {
  // Drawn at a lower order so that the body lies beneath sprites of order 0 and up.
  if (auto* r = GetGameObject().GetComponentInChildren<Render::SpriteRenderer>(true)) r->SetSortingOrder(-1);
  co_await Engine::Wait::Seconds(_extinctionDelay);
  SetActiveNavAgent(false);
  StopCoroutine(_destroyRoutine);
  _destroyRoutine = StartCoroutine(DelayDestroy());
}

Engine::Routine Enemy::DelayDestroy() {
  co_await Engine::Wait::Seconds(_destroyDelay);
  Render::SpriteRenderer* r = GetGameObject().GetComponentInChildren<Render::SpriteRenderer>(true);
  // The colour is read once before the fade, so the tint stays while only the alpha changes.
  const Engine::Color color = r != nullptr ? r->Color() : Engine::Color{};
  float elapsed = 0;
  while (elapsed < 1) {
    // Counts at double speed, so the fade takes half a second: frames of 0.1 seconds add 0.2 each
    // and end it after about five. With delays of 1 and 2 seconds, the object goes about 3.5
    // seconds after Destroy.
    elapsed += 2 * Engine::Time::deltaTime();
    if (r != nullptr) r->SetColor({color.r, color.g, color.b, SpriteAlphaFade(elapsed)});
    co_await Engine::Wait::NextFrame();
  }
  GetGameObject().SetActive(false);
}

void EnemyVisibility::OnBecameVisible() {
  // The search goes up through the parents, so this component can sit on the child that is drawn
  // while Enemy is on the root.
  if (auto* e = GetGameObject().GetComponentInParent<Enemy>(true)) e->OnModelVisible();
}

void EnemyVisibility::OnBecameInvisible() {
  if (auto* e = GetGameObject().GetComponentInParent<Enemy>(true)) e->OnModelInvisible();
}

}  // namespace Ostrelvane
