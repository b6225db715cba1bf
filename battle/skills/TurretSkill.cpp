/*
 * Sets up turrets in a ring round the owner and lets them fire pooled bullets for a limited time.
 * The skill copies its row into one AttackInfo that it shares with the turrets, takes them from a
 * pool, initialises each and starts its deployment, then ends its own use at once. From there a
 * turret runs on its own coroutine, which looks for a target and attacks frame by frame and
 * finally turns the weapon off. Animation events switch the weapon on after the appear clip and
 * hide the turret after the disappear clip. The bullet pool is enlarged at the use, once the new
 * turrets are active.
 */
#include "battle/skills/TurretSkill.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "base/Math.h"
#include "battle/characters/AttackHelpers.h"
#include "battle/characters/AttackInfo.h"
#include "battle/characters/BattleClock.h"
#include "battle/characters/Character.h"
#include "battle/skills/ObjectPooler.h"
#include "battle/skills/Projectile.h"
#include "core/SoundManager.h"
#include "platform/animation/SpriteLibrary.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "tables/TableConstraints.h"

namespace Ostrelvane {

namespace {
using Animation::Animator;
using Animation::AnimatorControllerParameterType;

// Gives -1 when there is no animator or no such trigger; SetTrigger and TurnWeaponOff both test
// for that value.
int32_t TriggerIfExists(const Animator* animator, const char* name) {
  const int32_t hash = Animator::StringToHash(name);
  return animator != nullptr && animator->HasParameter(hash, AnimatorControllerParameterType::Trigger) ? hash
                                                                                                       : -1;
}
}  // namespace

// Turret

Turret::~Turret() {
  // The deployment routine works on this turret's members and must not outlive them.
  _deploy.Stop();
}

// An upper bound, used for reserving _shots and for sizing the bullet pool. A lifetime of 5 with
// an interval of 2 gives ceil(2.5) + 1 = 4. A shorter interval than SHOT_SPACING_MIN is raised to
// it before the division, and a negative lifetime counts as 0, which leaves 1.
int32_t Turret::MostShots(float lifetime, float interval) {
  const float spacing = std::max(interval, SHOT_SPACING_MIN);
  return static_cast<int32_t>(std::ceil(std::max(lifetime, 0.0f) / spacing)) + 1;
}

void Turret::Initialize(Character* owner, std::shared_ptr<AttackInfo> attackInfo, float lifetime,
                        ObjectPooler* objectPooler) {
  _owner = owner;
  // The bare _owner pointer cannot tell whether the owner still exists. This reference can, so
  // later code uses _owner only while the reference still yields an object.
  _ownerObject = owner != nullptr ? &owner->GetGameObject() : nullptr;
  _attackInfo = std::move(attackInfo);
  _projectilePooler = objectPooler;
  const float range = _attackInfo != nullptr ? _attackInfo->attackRange : 0;
  if (Engine::GameObject* ring = _rangeIndicator.Get())
    ring->GetTransform().SetLocalScale({range * 0.04f, range * 0.04f, 1});
  Animator* a = _animator.Get();
  // The clips' sprites, through the look's library, go to the turret's own renderer.
  if (Render::SpriteRenderer* r = GetComponent<Render::SpriteRenderer>(); a != nullptr && r != nullptr)
    a->SetSpriteSink([r](std::string_view sprite) { r->SetSprite(sprite); });
  // Played directly as a state by Deploy, not fired as a trigger, so it is not looked up among the
  // parameters like the two below.
  _appearAnimationParameter = Animator::StringToHash(APPEAR);
  _disappearAnimationParameter = TriggerIfExists(a, DISAPPEAR);
  _attackAnimationParameter = TriggerIfExists(a, ATTACK);
  _lifetime = lifetime;
  // Turrets come back from a pool, so the weapon state, target and shots of the last deployment
  // are wiped here.
  _attackStart = false;
  _target = nullptr;
  _shots.clear();
  // Grown with the deployment, not by its shots.
  if (_attackInfo != nullptr)
    _shots.reserve(static_cast<size_t>(MostShots(_lifetime, _attackInfo->attackInterval)));
}

void Turret::StartDeploy() {
  // A turret sent out again could otherwise have two loops running, both searching and firing.
  StopCoroutine(_deploy);
  _deploy = StartCoroutine(Deploy());
}

Engine::Routine Turret::Deploy() {
  if (Animator* a = _animator.Get()) a->Play(_appearAnimationParameter, 0, 0);
  co_await Engine::Wait::While([this] { return _attackStart; });
  float elapse = 0;
  while (elapse < _lifetime) {
    // The time is added before the work, so the frame that passes the end still acts: with a
    // lifetime of 1 and frames of 0.4 there are three passes, at 0.4, 0.8 and 1.2.
    elapse += Engine::Time::deltaTime();
    // Searching comes before attacking, so a target just found is shot at in the same frame.
    FindTarget();
    Attack();
    co_await Engine::Wait::NextFrame();
  }
  TurnWeaponOff();
}

void Turret::ChangeSprite(const std::string& sprite) {
  Animation::SpriteLibrary* library = _spriteLibrary.Get();
  if (library == nullptr) return;
  // Read once and kept: each use would otherwise parse the look's file again.
  auto asset = Core::ResourceManager::LoadCached<Animation::SpriteLibraryAsset>(sprite);
  // A look that could not be loaded leaves the present one in place, and the same look is not set
  // twice.
  if (asset != nullptr && asset != library->LibraryAsset()) library->SetLibraryAsset(std::move(asset));
}

// Called each frame, but it searches only when attackInterval has run out, which makes this the
// turret's rate of fire. Before the first TurnWeaponOn there is no timer and it does nothing.
void Turret::FindTarget() {
  if (!_targetTimer || !_targetTimer->proceeding() || _attackInfo == nullptr ||
      !_targetTimer->IsExpired(_attackInfo->attackInterval))
    return;
  Character* owner = _ownerObject.Get() != nullptr ? _owner : nullptr;
  if (owner != nullptr && owner->targetManager() != nullptr) {
    if (ITargetObject* found = owner->targetManager()->FindNearestOne(GetTransform().Position(),
                                                                      _attackInfo->attackRange, true, true))
      _target = &found->targetObject();
  }
  // Restarted whether or not a target was found: with nobody in range, the next look comes a full
  // interval later.
  _targetTimer->Play();
}

void Turret::Attack() {
  Engine::GameObject* target = _target.Get();
  Character* owner = _ownerObject.Get() != nullptr ? _owner : nullptr;
  if (target == nullptr || owner == nullptr || _attackInfo == nullptr) return;
  SetTrigger(_attackAnimationParameter);
  ObjectPooler* pool = _projectilePooler.Get();
  Engine::GameObject* go = pool != nullptr ? pool->GetPooledGameObject() : nullptr;
  const Engine::Vector3 from = GetTransform().Position();
  const Engine::Vector3 direction = UnitOrZero(target->GetTransform().Position() - from);
  const Engine::Quaternion rotation = Math::LookAt2D({direction.x, direction.y}, 0);
  if (auto* bullet = go != nullptr ? go->GetComponent<Projectile>() : nullptr) {
    const AttackInfo::ProjectileInfo* shot = _attackInfo->projectileInfo.get();
    bullet->SetOwner(*owner);
    bullet->SetDirection(direction, rotation, go->GetTransform().LocalScale().x > 0);
    bullet->SetKnockback(_attackInfo->knockbackForce, _attackInfo->knockbackForce > 0);
    bullet->SetSpeed(shot != nullptr ? shot->speed : 0);
    bullet->SetSize(shot != nullptr ? shot->scale : 1);
    bullet->SetPosition(from);
    go->SetActive(true);
    // The room was reserved in Initialize, so noting a shot need not allocate during the frame.
    _shots.push_back(BattleClock::Now());
  }
  // One target found is worth one attack. With this cleared, the following frames return early
  // until FindTarget sets it again, even when the pool had no bullet to give.
  _target = nullptr;
}

void Turret::SetTrigger(int32_t parameter) {
  if (Animator* a = _animator.Get(); a != nullptr && parameter != -1) a->SetTrigger(parameter);
}

void Turret::TurnWeaponOn() {
  _attackStart = true;
  if (!_targetTimer) _targetTimer.emplace();
  _targetTimer->Play();
}

// With a disappear trigger the object stays active while the clip plays, and OnAnimationEnd hides
// it; without one it is hidden right here.
void Turret::TurnWeaponOff() {
  _attackStart = false;
  if (_disappearAnimationParameter != -1)
    SetTrigger(_disappearAnimationParameter);
  else
    // Without the clip nothing would ever hide it.
    GetGameObject().SetActive(false);
}

void Turret::OnAnimationEnd(const std::string& name) {
  if (name == DISAPPEAR) GetGameObject().SetActive(false);
  if (name == APPEAR) TurnWeaponOn();
}

// The clips must send the function name "OnAnimationEnd" with the clip's name as the string; other
// events are ignored.
void Turret::ReceiveAnimationEvent(const Animation::AnimationEvent& e) {
  if (e.functionName == "OnAnimationEnd") OnAnimationEnd(e.stringParameter);
}

// Rotating turret

void RotatingTurret::Initialize(Character* owner, std::shared_ptr<AttackInfo> attackInfo, float lifetime,
                                ObjectPooler* objectPooler) {
  Turret::Initialize(owner, std::move(attackInfo), lifetime, objectPooler);
  // Read from the member after the base has stored it, because the parameter has been moved from
  // by now.
  _gunBarrelRotationSpeed = _attackInfo != nullptr ? _attackInfo->rotationSpeed : 1;
  // The barrel is an object of its own and stays hidden until the weapon is turned on.
  if (Engine::GameObject* barrel = _gunBarrel.Get()) barrel->SetActive(false);
}

void RotatingTurret::Attack() {
  // The angle is taken before the base attack, which clears _target. A target straight above gives
  // 90 degrees; one practically on the turret has no direction, so the last angle stays.
  if (Engine::GameObject* target = _target.Get()) {
    const Engine::Vector3 d = target->GetTransform().Position() - GetTransform().Position();
    if (std::hypot(d.x, d.y) > 1e-5f) _aimAngle = std::atan2(d.y, d.x) * Engine::Mathf::RAD2DEG;
  }
  Turret::Attack();
}

void RotatingTurret::TurnWeaponOn() {
  if (Engine::GameObject* barrel = _gunBarrel.Get()) barrel->SetActive(true);
  Turret::TurnWeaponOn();
}

void RotatingTurret::TurnWeaponOff() {
  Turret::TurnWeaponOff();
  if (Engine::GameObject* barrel = _gunBarrel.Get()) barrel->SetActive(false);
}

void RotatingTurret::OnAnimationEnd(const std::string& name) {
  if (name == DISAPPEAR) GetGameObject().SetActive(false);
  if (name == APPEAR) TurnWeaponOn();
}

void RotatingTurret::Update() {
  RotateGunBarrel();
}

void RotatingTurret::RotateGunBarrel() {
  Engine::GameObject* barrel = _gunBarrel.Get();
  if (barrel == nullptr || !_attackStart) return;
  // The shorter way round, a share of the gap each frame.
  const float gap = std::remainder(_aimAngle - _barrelAngle, 360.0f);
  _barrelAngle += gap * std::min(1.0f, _gunBarrelRotationSpeed * Engine::Time::deltaTime());
  barrel->GetTransform().SetRotation(Engine::Quaternion::AngleZ(_barrelAngle));
}

// Skill

void TurretSkill::Initialize(const Data::Skill::ActiveSkillInfo* skillInfo) {
  ActiveSkill::Initialize(skillInfo);
  SetShooInfo();
  // A bullet pool that is already there is kept when the skill is initialised again.
  if (_projectilePooler.Get() == nullptr) CreateProjectilePooler();
  CreateObjectPooler(TURRET_PATH_NAME, false);
}

void TurretSkill::CreateProjectilePooler() {
  if (_activeSkillInfo != nullptr)
    CreatePooler(_activeSkillInfo->subEffectName, true, _projectilePooler, BULLET_POOL_SIZE);
}

// The turrets hold this same object, so a level-up also reaches those already standing: their next
// search uses the new range and interval. Values they copied in Initialize, such as the barrel
// speed, stay as they were.
void TurretSkill::SetShooInfo() {
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  AttackInfo* info = _attackInfo.get();
  if (row == nullptr || info == nullptr) return;
  info->coolTime = row->attackInterval;
  info->attackRange = _attackRange;
  info->primaryHitEffectName = row->HitEffect();
  info->rotationSpeed = row->rotateSpeed;
  info->attackCount = row->attackCount;
  info->attackPerCount = row->attackPerCount;
  // Mind the crossed names: the turret's firing interval is the row's attackPerInterval, while the
  // row's attackInterval became coolTime above.
  info->attackInterval = row->attackPerInterval;
  info->knockbackForce = row->knockbackForce;
  if (info->skillIInfo != nullptr) info->skillIInfo->type = type;
  if (info->projectileInfo != nullptr) {
    info->projectileInfo->speed = row->moveSpeed;
    info->projectileInfo->path = row->subEffectName;
    info->projectileInfo->lifeTime = row->lifeTime;
  }
}

void TurretSkill::UseSkill(ITargetObject* target) {
  ActiveSkill::UseSkill(target);
  if (!active) return;
  if (_attackInfo != nullptr && _attackInfo->skillIInfo != nullptr && _activeSkillInfo != nullptr)
    _attackInfo->skillIInfo->damageRate = _activeSkillInfo->damageMultiply;
  CreateTurrets();
  if (SoundManager* sound = SoundManager::Instance()) sound->Play(SoundType::Sfx, 0);
  // The use is over as soon as the turrets are out; they time themselves.
  Stop();
}

void TurretSkill::CreateTurrets() {
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  Character* self = owner();
  ObjectPooler* pool = objectPooler();
  if (row == nullptr || self == nullptr || pool == nullptr || row->parentCount <= 0) return;
  const int32_t n = row->parentCount;
  const float step = 2 * std::numbers::pi_v<float> / static_cast<float>(n);
  // An odd count starts half a step on: 3 turrets stand at 60, 180 and 300 degrees, 4 at 0, 90,
  // 180 and 270, and a single one at 180, to the left. They are one unit from the owner.
  float a = n % 2 == 1 ? std::numbers::pi_v<float> / static_cast<float>(n) : 0;
  // Only the references are dropped; turrets of an earlier use stay up until their own time is
  // over.
  _turrets.clear();
  for (int32_t i = 0; i < n; ++i, a += step) {
    Engine::GameObject* go = pool->GetPooledGameObject();
    auto* turret = go != nullptr ? go->GetComponent<Turret>() : nullptr;
    // The angle still moves on, so a turret the pool cannot give leaves a gap and does not shift
    // the others.
    if (turret == nullptr) continue;
    const Engine::Vector3 centre = self->GetTransform().Position();
    const Engine::Vector3 at{centre.x + std::cos(a), centre.y + std::sin(a), 0};
    if (turret->deployMovement()) go->GetTransform().SetPosition(centre);
    // The look is changed before activation, so that a reused turret does not appear in its former
    // one.
    turret->ChangeSprite(row->objectName);
    go->SetActive(true);
    turret->Initialize(self, _attackInfo, lifeTime, _projectilePooler.Get());
    turret->SetDeployPosition(at);
    turret->StartDeploy();
    _turrets.emplace_back(turret);
  }
  // Has to follow the loop, because it counts the turrets that are already active.
  GrowBulletPool();
}

// Every turret up can have a life's worth of bullets in flight: the pool is grown to that at the
// use, so that the turrets' frames lend bullets and never make them.
void TurretSkill::GrowBulletPool() {
  ObjectPooler* bullets = _projectilePooler.Get();
  ObjectPooler* turrets = objectPooler();
  if (bullets == nullptr || bullets->objectPool() == nullptr || turrets == nullptr ||
      turrets->objectPool() == nullptr || _attackInfo == nullptr)
    return;
  int32_t up = 0;
  // Counts over the whole pool and not _turrets, so that turrets left from earlier uses have their
  // bullets provided for too.
  for (const Engine::Ref<Engine::GameObject>& t : turrets->objectPool()->pooledObjects())
    if (const Engine::GameObject* go = t.Get(); go != nullptr && go->ActiveSelf()) ++up;
  const Projectile* sample = nullptr;
  for (const Engine::Ref<Engine::GameObject>& b : bullets->objectPool()->pooledObjects())
    if (const Engine::GameObject* go = b.Get();
        go != nullptr && (sample = go->GetComponent<Projectile>()) != nullptr)
      break;
  if (sample == nullptr) return;
  // The time that counts here is the bullet's life, not the turret's. With 3 turrets up, bullets
  // living 2 seconds and shots 0.5 apart, assuming that is not under the minimum spacing, it asks
  // for 3 * 5 = 15.
  bullets->FillObjectPool(up * Turret::MostShots(sample->lifeTime(), _attackInfo->attackInterval));
}

void TurretSkill::LevelUpSkill(const Data::Skill::ActiveSkillInfo* skillInfo) {
  ActiveSkill::LevelUpSkill(skillInfo);
  // Follows the base call, so that the values copied are those of the new row.
  SetShooInfo();
  // The old pool's bullets in flight finish; the awakened ones come from the new pool.
  if (_activeSkillInfo != nullptr && _activeSkillInfo->level > Table::Constraints::SKILL_MAX_LEVEL)
    CreateProjectilePooler();
}

}  // namespace Ostrelvane
