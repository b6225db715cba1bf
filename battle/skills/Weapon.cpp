/*
 * Holds the attack record of a carried weapon and turns an attack request into timed shots.
 * Initialize stores the record, passes its figures to the aim and, for a projectile weapon, picks
 * the shot pattern. Attack checks the level and the delay, remembers the target and starts the
 * Shooting routine, which works out muzzle, aim point and direction and then calls the pattern.
 * SpawnProjectile takes a bullet from the owner's pool and sets it up. The pattern needs both a
 * record and an owner, which may arrive in either order.
 */
#include "battle/skills/Weapon.h"

#include "base/Math.h"
#include "battle/characters/AttackHelpers.h"
#include "battle/characters/Character.h"
#include "battle/characters/CharacterOrientation.h"
#include "battle/characters/CombatFaces.h"
#include "battle/skills/CharacterHandleWeapon.h"
#include "battle/skills/Projectile.h"
#include "battle/skills/WeaponAim.h"
#include "core/SoundManager.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/SpriteRenderer.h"

namespace Ostrelvane {

namespace {
constexpr const char* LOG_TAG = "WEAPON";
constexpr float MARKER_STEP = 0.05f;

// Gives -1 when the animator or the state is missing, which PlayState and Activate take as nothing
// to play.
int32_t LookUpState(Animation::Animator* animator, const char* name) {
  const int32_t hash = Animation::Animator::StringToHash(name);
  return animator != nullptr && animator->HasState(0, hash) ? hash : -1;
}

// Drops the depth so that it adds nothing to a direction's length or to a marker's place.
Engine::Vector3 Planar(Engine::Vector3 v) {
  return {v.x, v.y, 0};
}
}  // namespace

void MuzzleFlash::Initialize() {
  _fireAnimationParameter = LookUpState(_animator.Get(), "Fire");
}

void MuzzleFlash::Activate() {
  Animation::Animator* animator = _animator.Get();
  if (animator != nullptr && _fireAnimationParameter != -1) animator->Play(_fireAnimationParameter, 0, 0);
}

// Null when no owner is set or the component held isn't a Character, so callers test the result.
Character* Weapon::owner() const {
  return dynamic_cast<Character*>(_owner.Get());
}

WeaponAim* Weapon::weaponAim() const {
  return dynamic_cast<WeaponAim*>(_weaponAim.Get());
}

// The record is stored first because the steps below read it. The last call is virtual: a
// projectile weapon looks up its animator states through it.
void Weapon::Initialize(std::shared_ptr<AttackInfo> info) {
  attackInfo = std::move(info);
  _handleWeapon = GetComponent<CharacterHandleWeapon>();
  // The record is shared: every holder sees the default effect.
  if (attackInfo != nullptr && attackInfo->primaryHitEffectName.empty())
    attackInfo->primaryHitEffectName = _defaultHitEffectName;
  // An aim that is already set wins over one found on this object.
  if (!_weaponAim) _weaponAim = GetComponent<WeaponAim>();
  if (WeaponAim* aim = weaponAim(); aim != nullptr && attackInfo != nullptr) {
    aim->SetRotationSpeed(attackInfo->rotationSpeed);
    if (attackInfo->projectileInfo) aim->SetDuration(attackInfo->projectileInfo->lifeTime);
  }
  InitializeAnimatorParameters();
}

bool Weapon::Attack(Engine::Transform* /*target*/) {
  waitingAttack = false;
  return false;
}

void Weapon::SetOwner(Character* newOwner) {
  if (newOwner != nullptr) _owner = newOwner;
}

// The state fields of a projectile weapon start at 0, not -1, so HasState is what keeps a hash
// that was never looked up from being played.
void Weapon::PlayState(int32_t hash) {
  Animation::Animator* animator = _animator.Get();
  if (animator != nullptr && hash != -1 && animator->HasState(0, hash)) animator->Play(hash, 0, 0);
}

// With a sprite the picture alone is mirrored; without one the whole transform is scaled, by
// default to (-1, 1, 1) when facing left, which mirrors its children too. Without an orientation
// the weapon stays as it was.
void Weapon::FlipWeapon() {
  const Character* o = owner();
  const CharacterOrientation* orientation = o != nullptr ? o->orientation() : nullptr;
  if (orientation == nullptr) return;
  _flipped = !orientation->facingRight();
  if (Render::SpriteRenderer* sprite = _spriteRenderer.Get())
    sprite->SetFlipX(_flipped);
  else
    GetTransform().SetLocalScale(_flipped ? _leftFacingFlipValue : _rightFacingFlipValue);
}

void Weapon::SetLayer() {
  const Character* o = owner();
  const CharacterOrientation* orientation = o != nullptr ? o->orientation() : nullptr;
  if (orientation == nullptr) return;
  // Drawn behind a character that faces up.
  if (Render::SpriteRenderer* sprite = _spriteRenderer.Get())
    sprite->SetSortingOrder(orientation->directionY() < 1 ? 5 : -5);
}

void Weapon::SetSprite(const std::string& sprite) {
  if (Render::SpriteRenderer* r = _spriteRenderer.Get()) r->SetSprite(sprite);
}

void Weapon::ShowWeapon(bool show) {
  if (Render::SpriteRenderer* r = _spriteRenderer.Get()) r->SetEnabled(show);
}

// Null for a type without a pattern; Attack then refuses to shoot.
std::unique_ptr<BaseAttack> ProjectileWeapon::CreateShoot(SkillAttackType type) {
  switch (type) {
    case SkillAttackType::Basic:
      return std::make_unique<BasicShoot>();
    case SkillAttackType::Laser:
      return std::make_unique<LaserShoot>();
    case SkillAttackType::Spread:
      return std::make_unique<SpreadShoot>();
    default:
      return nullptr;
  }
}

void ProjectileWeapon::Initialize(std::shared_ptr<AttackInfo> info) {
  Weapon::Initialize(std::move(info));
  if (MuzzleFlash* flash = _muzzleFlash.Get()) flash->Initialize();
  // DetermineSpawnPosition subtracts this offset when facing left, so y is negated here to come
  // out with its own sign again.
  _flippedProjectileSpawnOffset = {_projectileSpawnOffset.x, -_projectileSpawnOffset.y,
                                   _projectileSpawnOffset.z};
  // The pattern comes from the skill part; one of another type is replaced.
  const SkillAttackType type = attackInfo != nullptr && attackInfo->skillIInfo
                                   ? attackInfo->skillIInfo->attackType
                                   : SkillAttackType::None;
  // A pattern of the same type is kept along with its state and only gets the new record below.
  if (type != _shootType || !_shootController) {
    _shootController = CreateShoot(type);
    _shootType = _shootController ? type : SkillAttackType::None;
    // A weapon that can shoot again may warn once more if it later loses its pattern.
    if (_shootController) _refusalLogged = false;
  }
  if (_shootController) _shootController->SetAttackInfo(attackInfo);
  // Without an owner this step is left to SetOwner.
  if (_shootController && owner() != nullptr) _shootController->Initialize(owner());
}

void ProjectileWeapon::SetOwner(Character* newOwner) {
  Weapon::SetOwner(newOwner);
  if (_shootController && newOwner != nullptr) _shootController->Initialize(newOwner);
}

// Answers whether a shot may start, without changing anything. With a delay of 0.5 and a last shot
// at 10.0, it is false at 10.3 and true at 10.5. A set waitingAttack blocks it until an accepted
// Attack clears the flag.
bool ProjectileWeapon::EvaluateAttack() {
  if (waitingAttack) return false;
  const float delay = attackInfo != nullptr ? attackInfo->GetAttackDelay() : 0;
  return !(delay > 0 && _timerRunning && Engine::Time::time() - _lastShotTime < delay);
}

// True means the shot was accepted and its routine started; the bullets may follow later. Without
// a record or a pattern it warns once and returns false.
bool ProjectileWeapon::Attack(Engine::Transform* target) {
  if (attackInfo == nullptr || !_shootController) {
    if (!_refusalLogged)
      Engine::Log::Warning(LOG_TAG, "'{}' has no attack pattern for its attack type; it does not shoot",
                           GetGameObject().Name());
    _refusalLogged = true;
    return false;
  }
  const AttackInfo::SkillInfo* skill = attackInfo->skillIInfo.get();
  // Without projectile data, or with a lifetime of 0 or less, the weapon counts as continuous.
  const bool continuous = !attackInfo->projectileInfo || attackInfo->projectileInfo->lifeTime <= 0;
  if (continuous) {
    // A continuous weapon fires once per skill level.
    if (skill != nullptr && skill->level == _lastLevel && _shooting) return false;
    _lastLevel = skill != nullptr ? skill->level : 0;
  } else if (skill != nullptr) {
    _lastLevel = skill->level;
  }
  _shooting = true;
  const float delay = attackInfo->GetAttackDelay();
  if (delay > 0) {
    const float now = Engine::Time::time();
    // The delay is tested here too, for callers that skip EvaluateAttack. _timerRunning marks that
    // a shot has been made: without it, a first shot at time 0.2 with a delay of 1 would be
    // measured from 0 and refused.
    if (_timerRunning && now - _lastShotTime < delay) return false;
    _timerRunning = true;
    _lastShotTime = now;
  }
  waitingAttack = false;
  PlayState(_shootAnimationParameter);
  // Set before the routine starts, since AimPoint reads it there. Null clears the target of the
  // shot before.
  _target = target != nullptr ? &target->GetGameObject() : nullptr;
  _shootRoutine = StartCoroutine(Shooting());
  return true;
}

// Plays the end state only; a Shooting routine under way runs on to its own end.
bool ProjectileWeapon::StopAttack() {
  PlayState(_shootEndAnimationParameter);
  return true;
}

void ProjectileWeapon::InitializeAnimatorParameters() {
  Animation::Animator* animator = _animator.Get();
  // The filled set marks the lookup as done. It holds at least one entry even if no state was
  // found, so later records don't repeat the search.
  if (animator == nullptr || !_animatorParameters.empty()) return;
  _shootAnimationParameter = LookUpState(animator, "Shoot");
  _shootEndAnimationParameter = LookUpState(animator, "EndShoot");
  if (_recoil) _recoilAnimationParameter = LookUpState(animator, "Recoil");
  _animatorParameters = {_shootAnimationParameter, _shootEndAnimationParameter, _recoilAnimationParameter};
}

// Places the muzzle, turned with the weapon. For an unrotated weapon at the origin with offset
// (0.5, 0.2), facing right gives (0.5, 0.2); facing left subtracts (0.5, -0.2) and gives (-0.5,
// 0.2), the mirror image.
void ProjectileWeapon::DetermineSpawnPosition() {
  const Character* o = owner();
  if (o != nullptr && o->orientation() != nullptr) _flipped = !o->orientation()->facingRight();
  const Engine::Quaternion rotation = GetTransform().Rotation();
  const Engine::Vector3 at = GetTransform().Position();
  _spawnPosition =
      _flipped ? at - rotation * _flippedProjectileSpawnOffset : at + rotation * _projectileSpawnOffset;
}

bool ProjectileWeapon::ManualTargeting() const {
  return _handleWeapon != nullptr && _handleWeapon->isManualTargeting();
}

// A target with a collider position always comes first. A plain target counts only under manual
// targeting or when the owner's brain has no target; otherwise the brain's target is used. The
// last fallback starts from _spawnPosition, so DetermineSpawnPosition must have run before.
Engine::Vector3 ProjectileWeapon::AimPoint() const {
  Engine::GameObject* target = _target.Get();
  if (target != nullptr)
    for (const auto& c : target->Components())
      if (auto* t = dynamic_cast<ITargetObject*>(c.get())) return t->colliderPosition();
  const Character* o = owner();
  Engine::GameObject* brainTarget = o != nullptr ? BrainTarget(*o) : nullptr;
  if (target != nullptr && (ManualTargeting() || brainTarget == nullptr))
    return target->GetTransform().Position();
  if (brainTarget != nullptr) return brainTarget->GetTransform().Position();
  // Nothing to aim at: along the weapon.
  return _spawnPosition + GetTransform().Right();
}

// Reads the current record, not the one the routine began with. The callback runs before the
// bullets are made, and a sound index of 0 means silence.
void ProjectileWeapon::Fire(Engine::Vector3 direction, bool playSound) {
  // The pattern may have been replaced (or dropped) by a new record while the shot waited.
  if (!_shootController) return;
  ShowBulletEffect();
  ShowRecoil();
  if (attackInfo->attackCallback) attackInfo->attackCallback();
  _shootController->Shoot(_spawnPosition, Planar(direction), attackInfo);
  if (playSound && attackInfo->skillIInfo && attackInfo->skillIInfo->soundIndex != 0)
    if (SoundManager* sound = SoundManager::Instance())
      sound->Play(SoundType::Sfx, attackInfo->skillIInfo->soundIndex);
}

Engine::Routine ProjectileWeapon::Shooting() {
  // The pattern and the record are kept for the routine: a swap of either waits for the next
  // shot.
  const std::shared_ptr<AttackInfo> info = attackInfo;
  if (_flipWeaponOnShoot)
    _flippedProjectileSpawnOffset = {_projectileSpawnOffset.x, -_projectileSpawnOffset.y,
                                     _projectileSpawnOffset.z};
  DetermineSpawnPosition();
  Engine::Vector3 p = AimPoint();
  Engine::Vector3 dir = UnitOrZero(Planar(p - _spawnPosition));
  const bool hud = !info->hudName.empty();
  const float limit = info->projectileInfo ? info->projectileInfo->limitDistance : 0;
  if (info->attackPerCount >= 1) {
    // With 3 per count and a count of 2, a focus attack marks 6 points and shoots at each.
    const int32_t shots = info->attackPerCount * info->attackCount;
    if (info->focusAttack) {
      _resultTargetPosition.clear();
      if (!hud) co_return;
      for (int32_t i = 0; i < shots; ++i)
        _resultTargetPosition.push_back(
            info->targetingDistance > 0 ? GetRandomPosition(p, info->targetingDistance) : p);
      // Markers appear from last to first, 0.05 seconds apart, so 6 of them take 0.3 seconds
      // before the first shot. The shots then go in list order. The pattern is tested again after
      // every wait because a new record may have dropped it.
      for (auto it = _resultTargetPosition.rbegin(); it != _resultTargetPosition.rend(); ++it) {
        if (!_shootController) co_return;
        _shootController->ShowHud(*it);
        co_await Engine::Wait::Seconds(MARKER_STEP);
      }
      // Called once for the whole volley, whereas Fire calls it for its single shot.
      if (info->attackCallback) info->attackCallback();
      for (size_t i = 0; i < _resultTargetPosition.size(); ++i) {
        if (!_shootController) co_return;
        ShowBulletEffect();
        ShowRecoil();
        _shootController->Shoot(_spawnPosition, _resultTargetPosition[i], info);
        co_await Engine::Wait::Seconds(info->attackPerInterval);
      }
      co_return;
    }
    const bool energyBall = info->skillIInfo && info->skillIInfo->type == SkillType::SKILL_WEAPON_ENERGY_BALL;
    const Engine::Vector3 offset = energyBall ? Engine::Vector3{-0.2f, 0, 0} : Engine::Vector3{};
    if (info->targetingDistance > 0) p = GetRandomPosition(p, info->targetingDistance);
    DetermineSpawnPosition();
    _spawnPosition = _spawnPosition + offset;
    // A zero direction is what the pattern gets when the weapon's own direction is to be used.
    dir = _useWeaponDirection ? Engine::Vector3{} : UnitOrZero(Planar(p - _spawnPosition));
  } else if (!ManualTargeting() && owner() != nullptr && BrainTarget(*owner()) != nullptr) {
    // Measured from the owner, not the muzzle, so a very close enemy doesn't reverse the shot:
    // with the owner at x 0, the muzzle at 1 and the target at 0.5, this points to +x, while the
    // muzzle would give -x.
    dir = _useWeaponDirection ? Engine::Vector3{} : UnitOrZero(Planar(p - owner()->position()));
  }
  if (hud) {
    // The marker stands at full reach: from (2, 0) along (1, 0) with a limit of 5 it is at (7, 0).
    const Engine::Vector3 marker = Planar(_spawnPosition + dir * limit);
    const Engine::RoutineHandle shown = _shootController->ShowHud(marker);
    auto gone = Engine::Wait::Until([shown] { return !shown.IsRunning(); });
    co_await gone;
    // From here on dir is a point in the world, not a unit direction. It was fixed before the
    // wait, so the shot goes where the marker stood even if the target has moved.
    dir = marker;
  }
  Fire(dir, true);
}

Engine::GameObject* ProjectileWeapon::SpawnProjectile(Engine::Vector3 spawnPosition,
                                                      Engine::Vector3 direction,
                                                      const AttackInfo::ProjectileInfo& projectileInfo,
                                                      PoolableObject::DeactivateCallback deactivateCallback) {
  Character* o = owner();
  IPoolManager* pools = o != nullptr ? o->poolManager() : nullptr;
  // Null without an owner, a pool manager or a free object, and then nothing is set up.
  Engine::GameObject* go = pools != nullptr
                               ? pools->GetPooledGameObject(PoolObjectType::Projectile, projectileInfo.path)
                               : nullptr;
  if (go == nullptr) return nullptr;
  if (auto* projectile = go->GetComponent<Projectile>()) {
    projectile->SetWeapon(this);
    projectile->SetOwner(&o->GetGameObject());
    projectile->SetDirection(_useWeaponDirection ? Engine::Vector3{} : direction,
                             Math::LookAt2D({direction.x, direction.y}, 0), FacingRight(*o));
    projectile->SetSpeed(projectileInfo.speed);
    projectile->SetPosition(spawnPosition);
    Engine::GameObject* target = _target.Get();
    projectile->SetTarget(target != nullptr ? &target->GetTransform() : nullptr);
    projectile->SetSize(projectileInfo.scale);
    const float force = attackInfo != nullptr ? attackInfo->knockbackForce : 0;
    // A force of 0 or less switches the knockback off.
    projectile->SetKnockback(force, force > 0);
    projectile->StartDeactivate(projectileInfo.lifeTime, projectileInfo.useScaleEffect,
                                std::move(deactivateCallback));
    if (projectileInfo.limitDistance > 0) projectile->SetLimitDistance(projectileInfo.limitDistance);
    // The sprite comes from the weapon's own record, while speed, size and lifetime come from the
    // projectileInfo passed in.
    if (attackInfo != nullptr && attackInfo->projectileInfo && !attackInfo->projectileInfo->sprite.empty())
      projectile->SetSprite(attackInfo->projectileInfo->sprite);
  }
  return &GetGameObject();
}

Engine::Vector3 ProjectileWeapon::GetRandomPosition(Engine::Vector3 center, float radius) {
  return BaseAttack::GetRandomPosition(center, radius);
}

void ProjectileWeapon::ShowBulletEffect() {
  if (Render::ParticleEmitter* shells = _bulletShellEffect.Get();
      shells != nullptr && _bulletShellEffectCount > 0)
    shells->Emit(_bulletShellEffectCount);
}

void ProjectileWeapon::ShowRecoil() {
  // The screen shake sits inside this test, so a weapon without an animator or with _recoil off
  // doesn't shake the camera. The flash below doesn't depend on it.
  if (_animator && _recoil) {
    Character* o = owner();
    ICameraManager* cameras = o != nullptr ? o->cameraManager() : nullptr;
    Engine::GameObject* camera = cameras != nullptr ? cameras->cameraController() : nullptr;
    if (_shakeScreen && camera != nullptr)
      if (auto* controller = camera->GetComponent<ICameraController>())
        controller->Shake(_amplitude, _frequency, _duration);
    PlayState(_recoilAnimationParameter);
  }
  // One flash waits at a time: at the default delay of 0.1, shots 0.05 apart keep putting it off
  // until 0.1 seconds after the last.
  StopCoroutine(_flashRoutine);
  _flashRoutine = StartCoroutine(Flash());
}

Engine::Routine ProjectileWeapon::Flash() {
  co_await Engine::Wait::Seconds(_muzzleFlashDelay);
  if (MuzzleFlash* flash = _muzzleFlash.Get()) flash->Activate();
}

}  // namespace Ostrelvane
