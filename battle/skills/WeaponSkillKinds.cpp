/*
 * Gives several player weapons their own attacks on top of the shared behaviour of WeaponSkill: a
 * blade held out at the character, a thrown blade with falling swords, slashes along the movement,
 * explosive shots with burning ground, and bursts at random targets. The overrides of Initialize,
 * SetSkill, SetSize and LevelUpSkill call WeaponSkill first and then adjust the record, pools and
 * objects it works with. A row above the top level awakens the chainsaw, the chaos blade and the
 * light saber. Timed work started here runs in routines whose handles the destructors stop, and
 * callbacks handed to projectiles check an alive token before they use the skill.
 */
#include "battle/skills/WeaponSkillKinds.h"

#include <array>
#include <cmath>

#include "base/Math.h"
#include "base/ResourceManager.h"
#include "battle/characters/AttackHelpers.h"
#include "battle/characters/CharacterController.h"
#include "battle/characters/FloorEffect.h"
#include "battle/characters/Player.h"
#include "battle/skills/BaseAttack.h"
#include "battle/skills/CharacterHandleWeapon.h"
#include "battle/skills/ObjectPooler.h"
#include "battle/skills/ProjectileKinds.h"
#include "battle/skills/SkillObjects.h"
#include "battle/skills/Weapon.h"
#include "battle/skills/WeaponAim.h"
#include "core/SoundManager.h"
#include "data/Character.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "tables/TableConstraints.h"

namespace Ostrelvane {
namespace {

// Awakened means strictly above SKILL_MAX_LEVEL: a row exactly at that level is still an ordinary
// one. A null row gives false, so callers may read the row after a true result.
bool PastTopLevel(const Data::Skill::ActiveSkillInfo* row) {
  return row != nullptr && row->level > Table::Constraints::SKILL_MAX_LEVEL;
}

void PlaySfx(int32_t index) {
  if (SoundManager* sound = SoundManager::Instance()) sound->Play(SoundType::Sfx, index);
}

// Without a controller the result is the zero vector, so callers need no null check of their own.
Engine::Vector3 MovementDirection(const Character& c) {
  const CharacterController* controller = c.controller();
  return controller != nullptr ? controller->currentDirection() : Engine::Vector3{};
}

}  // namespace

// --- chainsaw ---

ChainSawWeapon::~ChainSawWeapon() {
  // Aiming() loops without an exit and uses this object, so it must be stopped before the members
  // go.
  _aimingHandle.Stop();
}

// Looks the component up anew through the engine reference at each call; null when there is no
// blade object or it carries no ChainSawAttack, so every caller checks the result.
ChainSawAttack* ChainSawWeapon::chainSaw() const {
  Engine::GameObject* go = _chainSaw.Get();
  return go != nullptr ? go->GetComponent<ChainSawAttack>() : nullptr;
}

void ChainSawWeapon::ReadEquipmentSkills() {
  if (const Data::Skill::EquipSkillInfo* e = EquipSkill(SkillType::WEAPON_CHAIN_SAW_SIZE_UP))
    _sizeUp = e->skillValue01;
}

void ChainSawWeapon::Initialize(const Data::Skill::ActiveSkillInfo* skillInfo) {
  WeaponSkill::Initialize(skillInfo);
  // Must be set before CreateChainSaw(), which takes the special blade's name from this weapon
  // row.
  if (_character != nullptr) _skillWeaponInfo = _character->currentWeaponInfo();
  if (ManualAim()) AimAtIndicator();
  CreateChainSaw();
  Character* self = owner();
  // The inventory gets a default AttackInfo and not this skill's record; the blade receives its
  // damage rate, knockback and hit effect directly in CreateChainSaw().
  if (auto* handling = self != nullptr ? self->FindAbility<CharacterHandleWeapon>() : nullptr)
    if (WeaponInventory* inventory = handling->inventory())
      inventory->SetWeaponInfo(std::make_shared<AttackInfo>());
  // CreateChainSaw() only builds and fills the blade. Its pulses begin with AttackStart, which
  // whoever creates a blade has to call afterwards, as LevelUpSkill() does too.
  if (ChainSawAttack* saw = chainSaw(); saw != nullptr && _activeSkillInfo != nullptr)
    saw->AttackStart(_activeSkillInfo->attackInterval);
}

void ChainSawWeapon::CreateChainSaw() {
  Character* self = owner();
  // At most one blade at a time: with one still referenced the call does nothing, so replacing it
  // means clearing _chainSaw first.
  if (chainSaw() != nullptr || self == nullptr || _activeSkillInfo == nullptr) return;
  const std::string& name = _useSpecialProjectile && _skillWeaponInfo != nullptr
                                ? _skillWeaponInfo->specialProjectile
                                : _activeSkillInfo->objectName;
  Engine::Transform* parent = self->model() != nullptr ? self->model() : &self->GetTransform();
  Engine::GameObject* go = Core::ResourceManager::Instantiate(name, parent);
  auto* saw = go != nullptr ? go->GetComponent<ChainSawAttack>() : nullptr;
  if (saw == nullptr) {
    // An object without the expected component is of no use here and is destroyed, or it would
    // stay attached to the character.
    if (go != nullptr) Engine::Destroy(go);
    return;
  }
  go->GetTransform().SetLocalPosition({0, 0.25f, 0});
  go->GetTransform().SetLocalScale({1, 1, 1});
  // Stored before SetSize() below, which reaches the blade through chainSaw() and would otherwise
  // find none and leave it unscaled.
  _chainSaw = go;
  saw->SetOwner(*self);
  saw->SetSkillType(_activeSkillInfo->type);
  saw->SetDamageRate(_activeSkillInfo->damageMultiply);
  saw->SetKnockback(_activeSkillInfo->knockbackForce, false);
  saw->SetHitEffectName(_activeSkillInfo->HitEffect());
  SetSize();
  if (const Data::Skill::EquipSkillInfo* slow = EquipSkill(SkillType::WEAPON_CHAIN_SAW_SLOW_DURATION))
    saw->SetDebuff(DebuffType::Slow, 0.5f, slow->skillValue01, 0, 100);
}

void ChainSawWeapon::SetSize() {
  WeaponSkill::SetSize();
  if (_attackInfo == nullptr || _activeSkillInfo == nullptr) return;
  // _sizeUp is a percentage: a row size of 2 with a value of 20 gives 2 * (1 + 20 / 100) = 2.4.
  if (ChainSawAttack* saw = chainSaw()) saw->SetSize(_activeSkillInfo->size * (1 + _sizeUp / 100));
}

void ChainSawWeapon::UseSkill(ITargetObject* /*target*/) {
  // Nothing in this class clears the flag, so a later use returns here. A second start would
  // overwrite the handle of the first routine, which could then no longer be stopped.
  if (_isActive) return;
  _isActive = true;
  _aimingHandle = Engine::StartRoutine(Aiming());
}

Engine::Routine ChainSawWeapon::Aiming() {
  Character* self = owner();
  auto* handling = self != nullptr ? self->FindAbility<CharacterHandleWeapon>() : nullptr;
  // The weapon is looked up once and held through an engine reference, because the loop outlives
  // many frames; it is resolved again on each pass, and a pass without it changes nothing.
  Engine::Ref<Engine::Component> weapon =
      handling != nullptr && handling->currentWeapon() != nullptr
          ? static_cast<Engine::Component*>(handling->currentWeapon()->GetComponent<ProjectileWeapon>())
          : nullptr;
  while (true) {
    self = owner();
    auto* projectileWeapon = static_cast<ProjectileWeapon*>(weapon.Get());
    WeaponAim* aim = projectileWeapon != nullptr ? projectileWeapon->weaponAim() : nullptr;
    if (self != nullptr && aim != nullptr) {
      const bool left = !FacingRight(*self);
      Engine::Vector3 d = MovementDirection(*self);
      // Facing left, the direction is negated and the same flag goes to AimRotation: moving along
      // (-1, 0) while facing left sets the aim to (1, 0).
      if (left) d = -d;
      aim->SetCurrentAim({d.x, d.y, 0}, true);
      if (Engine::GameObject* saw = _chainSaw.Get()) saw->GetTransform().SetRotation(aim->AimRotation(left));
    }
    co_await Engine::Wait::NextFrame();
  }
}

void ChainSawWeapon::LevelUpSkill(const Data::Skill::ActiveSkillInfo* skillInfo) {
  WeaponSkill::LevelUpSkill(skillInfo);
  if (!PastTopLevel(skillInfo)) return;
  if (ChainSawAttack* saw = chainSaw()) saw->Destroy();
  // The reference is dropped at once, whatever the moment at which the old object really goes, so
  // that the guard in CreateChainSaw() lets the awakened blade be built from the new row.
  _chainSaw = nullptr;
  CreateChainSaw();
  if (ChainSawAttack* saw = chainSaw()) saw->AttackStart(skillInfo->attackInterval);
}

// --- chaos blade ---

ChaosBladeWeaponSkill::~ChaosBladeWeaponSkill() {
  _animationHandle.Stop();
  _dropHandle.Stop();
}

void ChaosBladeWeaponSkill::Initialize(const Data::Skill::ActiveSkillInfo* skillInfo) {
  WeaponSkill::Initialize(skillInfo);
  if (skillInfo == nullptr) return;
  // The tail's name is derived from the blade's, so an objectName of "X" gives "XTail".
  // LevelUpSkill() derives it again, since the awakened row may name another blade.
  _tailObjectName = skillInfo->objectName + "Tail";
  CreateObjectPooler(skillInfo->objectName, false);
}

void ChaosBladeWeaponSkill::Attack() {
  Character* self = owner();
  if (self == nullptr || _activeSkillInfo == nullptr) return;
  Engine::GameObject* target = AgentTarget();
  ObjectPooler* pool = objectPooler();
  // A blade is taken from the pool only when there is a target to throw it at. Without one the
  // character still plays its attack and the sword roll below still happens.
  Engine::GameObject* go = target != nullptr && pool != nullptr ? pool->GetPooledGameObject() : nullptr;
  if (go != nullptr) {
    const Engine::Vector3 at = self->GetTransform().Position();
    const Engine::Vector3 d = target->GetTransform().Position() - at;
    go->GetTransform().SetPosition(at);
    // The blade starts at the owner and is turned towards where the target stands at this moment.
    go->GetTransform().SetRotation(Math::LookAt2D({d.x, d.y}, 0));
    if (auto* blade = go->GetComponent<ChaosBladeProjectile>()) {
      blade->SetDamageRate(_activeSkillInfo->damageMultiply);
      blade->SetOwner(*self);
      blade->SetSpeed(_moveSpeed);
      blade->SetKnockback(_activeSkillInfo->knockbackForce, _activeSkillInfo->knockbackForce > 0);
      blade->SetPosition(at);
      blade->SetRotateSpeed(_activeSkillInfo->rotateSpeed);
      blade->SetSize(_size);
      blade->StartDeactivate(lifeTime, false, nullptr);
      blade->Shoot(_tailObjectName);
    }
  }
  self->Attack();
  // Stopping the previous timer keeps an older attack from ending the newer one's animation time
  // early; the full ANIM_DURATION counts from the latest attack.
  _animationHandle.Stop();
  _animationHandle = Engine::StartRoutine(EndAnimation());
  // About half the awakened attacks pass the roll. The flag stays set until DropSwords() has
  // finished, so drops do not overlap and _dropHandle always belongs to the one in progress.
  if (PastTopLevel(_activeSkillInfo) && !_droppingSwords && Engine::Random::Value() > 0.5f) {
    _droppingSwords = true;
    _dropHandle = Engine::StartRoutine(DropSwords());
  }
}

Engine::Routine ChaosBladeWeaponSkill::DropSwords() {
  // The upper bound is exclusive for integers, so one to three swords fall, 0.1 seconds apart. The
  // owner's position is read for each sword, so the drop follows a moving character.
  const int32_t n = Engine::Random::Range(1, 4);
  for (int32_t i = 0; i < n; ++i) {
    if (Character* self = owner()) CreateSword(self->GetTransform().Position());
    co_await Engine::Wait::Seconds(0.1f);
  }
  _droppingSwords = false;
}

void ChaosBladeWeaponSkill::CreateSword(Engine::Vector3 targetPosition) {
  ObjectPooler* pool = _swordPool.Get();
  Engine::GameObject* go =
      pool != nullptr && _activeSkillInfo != nullptr ? pool->GetPooledGameObject() : nullptr;
  auto* sword = go != nullptr ? go->GetComponent<Missile>() : nullptr;
  // The pool is asked only when there is a row, so a sword in hand also means that
  // _activeSkillInfo can be read below.
  if (sword == nullptr) return;
  sword->Launch(GetRandomPosition(targetPosition, _activeSkillInfo->range), 10, 0.5f,
                [alive = _alive.Token(), this](Engine::Vector3 at) {
                  // The sword may land after the skill is gone. The token is tested before `this`
                  // is touched.
                  if (alive.Alive()) OnHit(at);
                });
}

void ChaosBladeWeaponSkill::OnHit(Engine::Vector3 position) {
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  if (row == nullptr) return;
  Bomb::BlastFrom(_explosionPool.Get(), position);
  PlaySfx(row->soundIndex);
  DamageInCircle(position, row->subRange, 0);
}

Engine::Routine ChaosBladeWeaponSkill::EndAnimation() {
  co_await Engine::Wait::Seconds(ANIM_DURATION);
  active = false;
}

// Turning is left out while `active` is set; EndAnimation() clears it one second after the latest
// attack.
void ChaosBladeWeaponSkill::FaceTarget() {
  if (!active) WeaponSkill::FaceTarget();
}

void ChaosBladeWeaponSkill::LevelUpSkill(const Data::Skill::ActiveSkillInfo* skillInfo) {
  WeaponSkill::LevelUpSkill(skillInfo);
  if (!PastTopLevel(skillInfo)) return;
  _tailObjectName = skillInfo->objectName + "Tail";
  CreateObjectPooler(skillInfo->objectName, true);
  // The sword and explosion pools are made only for an awakened row; without a sword pool
  // CreateSword() does nothing.
  CreatePooler(DROP_SWORD_PATH, false, _swordPool, SWORD_POOL_SIZE);
  CreatePooler(DROP_SWORD_EXPLOSION_PATH, false, _explosionPool, SWORD_POOL_SIZE);
}

// --- light saber ---

LightSaberWeaponSkill::~LightSaberWeaponSkill() {
  for (Engine::RoutineHandle& h : _routines) h.Stop();
}

void LightSaberWeaponSkill::Run(Engine::Routine routine) {
  // Finished handles are removed before the new one is added, so the list holds only what may
  // still run and does not grow with each attack.
  std::erase_if(_routines, [](const Engine::RoutineHandle& h) { return !h.IsRunning(); });
  _routines.push_back(Engine::StartRoutine(std::move(routine)));
}

bool LightSaberWeaponSkill::Awakened() const {
  return PastTopLevel(_activeSkillInfo);
}

void LightSaberWeaponSkill::ReadEquipmentSkills() {
  // The values are attack counts: the cutter comes every 5th attack and the dance every 10th,
  // while 0 turns the feature off in Attack().
  _spinningCutTargetValue = EquipSkill(SkillType::WEAPON_LIGHTSABER_SPINNING_CUTTER) != nullptr ? 5.f : 0.f;
  _swordranbuTargetValue = EquipSkill(SkillType::WEAPON_LIGHTSABER_SWORD_RANBU) != nullptr ? 10.f : 0.f;
}

void LightSaberWeaponSkill::Initialize(const Data::Skill::ActiveSkillInfo* skillInfo) {
  WeaponSkill::Initialize(skillInfo);
  if (_swordranbuTargetValue > 0)
    CreateEffectPooler(Awakened() ? SWORD_RANBU_AWAKE_EFFECT : SWORD_RANBU_EFFECT, false);
}

void LightSaberWeaponSkill::SetSkill(const Data::Skill::ActiveSkillInfo* skillInfo) {
  WeaponSkill::SetSkill(skillInfo);
  if (!PastTopLevel(skillInfo) || _attackInfo == nullptr) return;
  // The second strike has its own record, a copy of the normal one whose projectile path is
  // replaced by the sub-effect path. Below the awakened level it is not made here, and
  // DelayedStrike() tests for null.
  _awakenProjectileInfo = std::make_shared<AttackInfo>();
  _awakenProjectileInfo->Copy(*_attackInfo);
  if (_awakenProjectileInfo->projectileInfo != nullptr && _attackInfo->projectileInfo != nullptr)
    _awakenProjectileInfo->projectileInfo->path = _attackInfo->projectileInfo->subEffectPath;
  if (_swordranbuTargetValue > 0) CreateEffectPooler(SWORD_RANBU_AWAKE_EFFECT, true);
}

void LightSaberWeaponSkill::Attack() {
  Character* self = owner();
  if (self == nullptr || _attackController == nullptr) return;
  const Engine::Vector3 d = MovementDirection(*self);
  _attackController->Shoot(self->colliderPosition(), {d.x, d.y, 0}, _attackInfo);
  if (_spinningCutTargetValue > 0) {
    // With a target of 5 the count climbs 0, 1, 2, 3, 4 over four attacks; on the fifth, 4 > 4
    // fails, the cutter runs and the count returns to 0. The sword dance below counts the same way
    // up to 10.
    if (_spinningCutTargetValue - 1 > static_cast<float>(_spinningCutCount)) {
      ++_spinningCutCount;
    } else {
      Run(SpinningCutter());
      _spinningCutCount = 0;
    }
  }
  if (_swordranbuTargetValue > 0) {
    if (_swordranbuTargetValue - 1 > static_cast<float>(_swordranbuCount)) {
      ++_swordranbuCount;
    } else {
      Run(SwordDance());
      _swordranbuCount = 0;
    }
  }
  if (Awakened()) Run(DelayedStrike({d.x, d.y, 0}));
  self->Attack();
}

// The direction is fixed when the attack is made, but the owner's position is read after the wait,
// so the second strike leaves from wherever the character has moved to.
Engine::Routine LightSaberWeaponSkill::DelayedStrike(Engine::Vector3 direction) {
  co_await Engine::Wait::Seconds(0.2f);
  Character* self = owner();
  if (self != nullptr && _attackController != nullptr && _awakenProjectileInfo != nullptr)
    _attackController->Shoot(self->colliderPosition(), direction, _awakenProjectileInfo);
}

Engine::Routine LightSaberWeaponSkill::SpinningCutter() {
  for (const float angle : {45.f, 135.f, 225.f, 315.f}) {
    const Engine::Vector2 d = Math::DegreeToVector2(angle);
    if (Character* self = owner(); self != nullptr && _attackController != nullptr)
      _attackController->Shoot(self->colliderPosition(), {d.x, d.y, 0}, _attackInfo);
    co_await Engine::Wait::Seconds(0.075f);
    // This comes after the 0.075 second pause, so the second strike along each diagonal follows
    // its first by about 0.275 seconds.
    if (Awakened()) Run(DelayedStrike({d.x, d.y, 0}));
  }
}

Engine::Routine LightSaberWeaponSkill::SwordDance() {
  Character* self = owner();
  ObjectPooler* pool = effectPooler();
  if (self == nullptr) co_return;
  // The centre is taken once: the effect and all the hits stay where the dance began, even if the
  // character walks on.
  const Engine::Vector3 at = self->GetTransform().Position();
  Engine::Ref<Engine::GameObject> effect = pool != nullptr ? pool->GetPooledGameObject() : nullptr;
  if (Engine::GameObject* e = effect.Get()) e->GetTransform().SetPosition(at);
  float elapsed = 0;
  std::optional<float> lastHit;
  while (elapsed < 1) {
    elapsed += Engine::Time::deltaTime();
    // An empty lastHit makes the first frame strike at once. Later hits need 0.2 seconds since the
    // previous one, counted in whole frames, so a slow frame rate gives fewer hits within the
    // second.
    if (!lastHit || elapsed >= *lastHit + 0.2f) {
      lastHit = elapsed;
      DamageInCircle(at, 5, 0);
    }
    co_await Engine::Wait::NextFrame();
  }
  if (Engine::GameObject* e = effect.Get()) e->SetActive(false);
}

// --- launcher ---

LauncherWeaponSkill::~LauncherWeaponSkill() {
  for (Engine::RoutineHandle& h : _burning) h.Stop();
}

void LauncherWeaponSkill::ReadEquipmentSkills() {
  if (const Data::Skill::EquipSkillInfo* e = EquipSkill(SkillType::WEAPON_LAUNCHER_EXPLOSION_RANGE))
    _explosionRange = e->skillValue01;
  if (const Data::Skill::EquipSkillInfo* e = EquipSkill(SkillType::WEAPON_RANGE_UP))
    _addAttackRange = e->skillValue01;
  _fireFloor = EquipSkill(SkillType::WEAPON_LAUNCHER_FIRE_FLOOR);
}

void LauncherWeaponSkill::Initialize(const Data::Skill::ActiveSkillInfo* skillInfo) {
  WeaponSkill::Initialize(skillInfo);
  if (_fireFloor != nullptr) CreateEffectPooler(FIRE_FLOOR, false);
  // The check on the reference keeps a repeated Initialize from adding a second indicator.
  if (Player* p = player(); p != nullptr && _rangeIndicator.Get() == nullptr) {
    _rangeIndicator = Core::ResourceManager::Instantiate(RANGE_INDICATOR, &p->GetTransform());
    if (Engine::GameObject* r = _rangeIndicator.Get()) r->GetTransform().SetLocalPosition({0, 0, 0});
  }
  // Scaling requests made before the indicator exists have no effect, so it is scaled once more
  // here.
  ScaleRangeIndicator();
}

void LauncherWeaponSkill::ScaleRangeIndicator() {
  if (Engine::GameObject* r = _rangeIndicator.Get())
    r->GetTransform().SetLocalScale({_attackRange * 0.25f, _attackRange * 0.25f, 1});
}

void LauncherWeaponSkill::SetAttackRange() {
  if (_activeSkillInfo == nullptr) return;
  Character* self = owner();
  const ICharacterStatInfo* stats = self != nullptr ? self->statInfo() : nullptr;
  // The character's stat and the equipment value are percentages that add up before they are
  // applied: 10 and 15 on a row range of 8 give 8 * 1.25 = 10, and the indicator is then scaled to
  // 2.5.
  const float bonus = (stats != nullptr ? stats->GetAttackRange() : 0) + _addAttackRange;
  _attackRange = _activeSkillInfo->range * (1 + bonus / 100);
}

void LauncherWeaponSkill::SetSize() {
  WeaponSkill::SetSize();
  ScaleRangeIndicator();
}

void LauncherWeaponSkill::SetSkill(const Data::Skill::ActiveSkillInfo* skillInfo) {
  WeaponSkill::SetSkill(skillInfo);
  if (skillInfo == nullptr || _attackInfo == nullptr) return;
  AttackInfo::ProjectileInfo& p = *_attackInfo->projectileInfo;
  // Also a percentage: 30 on a subRange of 2 gives 2.6. Burning() reads the same field, so the
  // fire floors grow along with the explosions.
  if (_explosionRange > 0) p.subEffectRange = (1 + _explosionRange / 100) * skillInfo->subRange;
  // Only with the fire floor skill does the end of a projectile call back into OnHit(). The
  // projectile can outlive the skill, hence the token.
  if (_fireFloor != nullptr)
    p.deactivateCallback = [alive = _alive.Token(), this](Engine::Vector3 at) {
      if (alive.Alive()) OnHit(at);
    };
}

void LauncherWeaponSkill::LevelUpSkill(const Data::Skill::ActiveSkillInfo* skillInfo) {
  WeaponSkill::LevelUpSkill(skillInfo);
  ScaleRangeIndicator();
  if (_attackInfo == nullptr || _skillWeaponInfo == nullptr) return;
  // The controller is built for one attack type, so it is replaced only when the weapon's type
  // differs from the record's. The new one has to be given the owner before it is used.
  if (_attackInfo->skillIInfo->attackType != _skillWeaponInfo->attackType) {
    _attackInfo->skillIInfo->attackType = _skillWeaponInfo->attackType;
    _attackController = CreateAttackController(_skillWeaponInfo->attackType);
    _attackController->Initialize(owner());
  }
}

void LauncherWeaponSkill::UseSkill(ITargetObject* target) {
  if (Character* self = owner(); self != nullptr && self->targetManager() != nullptr) {
    self->targetManager()->FindNearestTargets(_found, self->colliderPosition(), _attackRange, true, 1, true);
    // When nothing is in range, _target and the agent's target keep their earlier values. The base
    // call below receives the caller's target, not the one found here.
    if (!_found.empty() && _found.front() != nullptr) {
      _target = SkillTarget(_found.front());
      SetAgentTarget(&_found.front()->targetObject());
    }
  }
  WeaponSkill::UseSkill(target);
}

float LauncherWeaponSkill::FireFloorMultiplier() const {
  if (_fireFloor == nullptr || _activeSkillInfo == nullptr) return 0;
  const std::array<float, 6> values{_fireFloor->skillValue01, _fireFloor->skillValue02,
                                    _fireFloor->skillValue03, _fireFloor->skillValue04,
                                    _fireFloor->skillValue05, _fireFloor->skillValue06};
  const int32_t level = _activeSkillInfo->level;
  // Level 1 reads skillValue01 and level 6 skillValue06; outside that span the rate is 0, which
  // also keeps the index within the array.
  return level >= 1 && level <= 6 ? values[static_cast<size_t>(level - 1)] : 0;
}

void LauncherWeaponSkill::OnHit(Engine::Vector3 position) {
  PlaySfx(110);
  ObjectPooler* pool = effectPooler();
  Engine::GameObject* floor = pool != nullptr ? pool->GetPooledGameObject() : nullptr;
  if (floor == nullptr) return;
  floor->GetTransform().SetPosition(position);
  std::erase_if(_burning, [](const Engine::RoutineHandle& h) { return !h.IsRunning(); });
  _burning.push_back(Engine::StartRoutine(Burning(floor)));
}

// Lives for two seconds on a pooled floor, which is handed back by deactivating it. The floor is
// resolved again each frame, and the routine ends early if it has gone.
Engine::Routine LauncherWeaponSkill::Burning(Engine::Ref<Engine::GameObject> floor) {
  float elapsed = 0, lastDamage = 0;
  bool damaged = false;
  std::array<Physics::Collider2D*, 64> found{};
  while (elapsed < 2) {
    Engine::GameObject* f = floor.Get();
    if (f == nullptr) co_return;
    const float s = _attackInfo != nullptr ? _attackInfo->projectileInfo->subEffectRange : 0;
    const Engine::Vector3 at = f->GetTransform().Position();
    // The area is s wide and s / 2 high, and at most 64 colliders are taken in per frame.
    const int32_t n =
        Physics::Physics2D::OverlapCapsuleAll({at.x, at.y}, {s, s / 2}, Physics::CapsuleDirection2D::Vertical,
                                              0, found, static_cast<int32_t>(_targetLayer));
    const std::span<Physics::Collider2D* const> hit(found.data(), static_cast<size_t>(std::max(n, 0)));
    // The first pass deals damage at once, later ones after at least 0.2 seconds. The timer
    // restarts even when nothing was hit, so an enemy stepping in may wait for the next pulse.
    if (!damaged || elapsed >= lastDamage + 0.2f) {
      if (!hit.empty()) OnDamage(hit, FireFloorMultiplier(), "", "");
      lastDamage = elapsed;
      damaged = true;
    }
    // The fire puts out poison floors it covers.
    for (Physics::Collider2D* c : hit)
      if (auto* effect = c->GetGameObject().GetComponent<FloorEffect>();
          effect != nullptr && effect->floorEffectType() == FloorEffectType::Poison)
        c->GetGameObject().SetActive(false);
    co_await Engine::Wait::NextFrame();
    elapsed += Engine::Time::deltaTime();
  }
  if (Engine::GameObject* f = floor.Get()) f->SetActive(false);
}

// --- magic missile ---

void MagicMissileWeaponSkill::ReadEquipmentSkills() {
  if (const Data::Skill::EquipSkillInfo* e = EquipSkill(SkillType::WEAPON_KUNAI_BOUNCE))
    _moreRebound = static_cast<int32_t>(std::trunc(e->skillValue01));
}

void MagicMissileWeaponSkill::SetSkill(const Data::Skill::ActiveSkillInfo* skillInfo) {
  WeaponSkill::SetSkill(skillInfo);
  // Set anew from the row plus the bonus, not added to the old value, so repeated calls do not
  // pile up: a row count of 1 with a bonus of 2 gives 3 each time.
  if (skillInfo != nullptr && _attackInfo != nullptr)
    _attackInfo->destroyAttackCount = _moreRebound + skillInfo->destroyAttackCount;
}

Engine::Routine MagicMissileWeaponSkill::UseSkillCoroutine(ITargetObject* /*target*/) {
  // The row is held for the whole burst, so a level-up in between changes neither its count nor
  // its interval.
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  if (row == nullptr) co_return;
  const int32_t n = row->attackCount;
  FindBurstTargets(n);
  for (int32_t i = 0; i < n; ++i) {
    // A random live one of the targets found; none left, no attack.
    ITargetObject* at = nullptr;
    // The random index is only a starting point for BurstTarget(), and one target may be picked
    // several times. An empty list is skipped because it has no index to draw.
    if (!_burstTargets.empty())
      at = BurstTarget(
          static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(_burstTargets.size()))));
    if (at != nullptr) AttackAt(at);
    // The wait is kept even when no attack was made, so the burst's length does not depend on
    // targets: 3 attacks at 0.2 seconds end after about 0.7, the closing 0.1 included.
    co_await Engine::Wait::Seconds(row->attackInterval);
  }
  co_await Engine::Wait::Seconds(0.1f);
  EndBurst();
}

// --- the unused chainsaw variant ---

void ChainSawWeaponSkill::Initialize(const Data::Skill::ActiveSkillInfo* skillInfo) {
  WeaponSkill::Initialize(skillInfo);
  if (_character != nullptr) _skillWeaponInfo = _character->currentWeaponInfo();
  // Aims at the indicator in every case, whereas ChainSawWeapon does so only with manual aim.
  AimAtIndicator();
  if (const Data::Skill::EquipSkillInfo* e = EquipSkill(SkillType::WEAPON_CHAIN_SAW_SIZE_UP))
    _useSpecialProjectile = e->skillValue01 == 1;
}

}  // namespace Ostrelvane
