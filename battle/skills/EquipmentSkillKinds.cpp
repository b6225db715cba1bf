/*
 * Turns equipment skill records into effects on the player. Initialize copies the numbers of one
 * record into fields, and later calls such as Activate, OnHit or OnHealthChanged act on them
 * through abilities, healing or pooled objects, which are taken hidden, set up and then shown.
 * Timed effects run as routines that clear the ability or flag when their time is up, and a
 * repeated trigger stops the old routine before it starts the next. Some classes accept several
 * record types; Initialize then fills just the fields of that type, and a field left at 0 keeps
 * its branch switched off.
 */
#include "battle/skills/EquipmentSkillKinds.h"

#include <array>
#include <cmath>
#include <functional>
#include <numbers>

#include "base/Layers.h"
#include "base/ResourceManager.h"
#include "battle/characters/AttackHelpers.h"
#include "battle/characters/BattleClock.h"
#include "battle/characters/CharacterStates.h"
#include "battle/characters/DamageOnTouch.h"
#include "battle/characters/FloorEffect.h"
#include "battle/characters/Health.h"
#include "battle/characters/Player.h"
#include "battle/skills/ActiveSkill.h"
#include "battle/skills/CharacterSkill.h"
#include "battle/skills/Projectile.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "tables/BattleEnums.h"

namespace Ostrelvane {
namespace {

using MS = CharacterStates::MovementStates;

// A player without a movement component counts as standing still, so it gets no running floors and
// no running heal.
bool Running(const Player& p) {
  return p.movement != nullptr && p.movement->currentState == MS::Running;
}

// Gives 0 when there is no Health or its maximum is not above 0, which also guards the division.
// Callers then see the player as being under any positive threshold.
float HealthShare(const Player& p) {
  const Health* h = p.health();
  return h != nullptr && h->GetMaxHealth() > 0 ? h->currentHealth() / h->GetMaxHealth() : 0;
}

// A pooled effect, inactive, at the player's collider; null when the pool has none.
Engine::GameObject* TakeEffect(Player& p, const char* name) {
  IPoolManager* pool = p.poolManager();
  Engine::GameObject* go =
      pool != nullptr ? pool->GetPooledGameObject(PoolObjectType::Effect, name) : nullptr;
  if (go != nullptr) {
    // Kept hidden so that the caller can set owner, size and damage first; a pooled object may
    // still carry the values of its last use. The caller has to activate it.
    go->SetActive(false);
    go->GetTransform().SetPosition(p.colliderPosition());
  }
  return go;
}

// The active skills take a changed cooldown reduction at once.
void RefreshActiveSkills(Player& p) {
  // The cast gives null when the player's skill holder is of another class, and then nothing is
  // refreshed. Entries of the map must not be null, as they are called unchecked.
  if (auto* holder = dynamic_cast<CharacterSkill*>(p.characterSkill()))
    for (const auto& entry : holder->activeSkills()) entry.second->SetAbility();
}

// Creates a new object as a child of the player, so it moves along with them; the offset is in the
// player's local space. Unlike TakeEffect it does not hide the object. Null when the instantiation
// fails.
Engine::GameObject* AttachedEffect(Player& p, const char* name, Engine::Vector3 local) {
  auto* go = Core::ResourceManager::Instantiate(name, &p.GetTransform());
  if (go != nullptr) go->GetTransform().SetLocalPosition(local);
  return go;
}

// Every `every` seconds of running (standing still pauses the count) a floor from that pool.
Engine::Routine LayRunningFloors(Player& p, const char* name, float every,
                                 std::function<void(FloorEffect&)> setFloor) {
  float elapsed = 0;
  for (;;) {
    // The wait stands first so that every `continue` below still gives up the frame. Without it a
    // standing player would spin this loop forever.
    co_await Engine::Wait::NextFrame();
    if (!Running(p)) continue;
    elapsed += Engine::Time::deltaTime();
    // The count restarts from 0 and drops the surplus. With `every` at 1 and frames of 0.4 s it
    // reads 0.4, 0.8, 1.2: the third frame lays a floor, and the next one again needs more than a
    // full second.
    if (elapsed <= every) continue;
    elapsed = 0;
    Engine::GameObject* floor = TakeEffect(p, name);
    // With no floor to be had the count has already been reset, so the next attempt comes after
    // another full interval and not on the next frame.
    if (floor == nullptr) continue;
    if (auto* f = floor->GetComponent<FloorEffect>()) setFloor(*f);
    floor->SetActive(true);
  }
}

}  // namespace

// The first two numbers are percentages turned into shares, the third is how often the value may
// start over, and the last two shape the shock wave. The inherited value is the running state that
// Activate moves on.
void ArmorBulletProofSkill::Initialize(Character& owner, const Data::Skill::EquipSkillInfo& info) {
  EquipmentSkillBase::Initialize(owner, info);
  _initValue = info.skillValue01 * 0.01f;
  _addValue = info.skillValue02 * 0.01f;
  _repeatCount = static_cast<int32_t>(info.skillValue03);
  _waveScale = info.skillValue04;
  _waveKnockback = info.skillValue05;
  value = _initValue;
}

void ArmorBulletProofSkill::Activate() {
  float a = value;
  // A value below 0 climbs by _addValue per activation; once it has reached 0, the next activation
  // spends one repeat and starts over. With -100, 50 and 1 in the record, value goes -1, -0.5, 0,
  // then the single repeat resets it to -1 and leaves -0.5. With no repeats left, value stays
  // where it is and no wave appears.
  if (a >= 0) {
    if (_repeatCount < 1) return;
    --_repeatCount;
    value = a = _initValue;
  }
  if (_waveScale > 0 && _player != nullptr)
    if (Engine::GameObject* wave = TakeEffect(*_player, SHOCKWAVE_PATH_NAME)) {
      // The settings go in before the wave is activated. Its damage rate is 0, so what sets it
      // apart is its size and knockback.
      if (auto* p = wave->GetComponent<Projectile>()) {
        p->SetOwner(*_player);
        p->SetDamageRate(0);
        p->SetSize(_waveScale);
        p->SetKnockback(_waveKnockback, false);
        p->SetSkillType(SkillType::ARMOR_BULLETPROOF);
      }
      wave->SetActive(true);
    }
  value = a + _addValue;
}

// Here value counts the revivals left, while the health to come back with is a percentage turned
// into a share: 50 becomes 0.5.
void ArmorRevivalSkill::Initialize(Character& owner, const Data::Skill::EquipSkillInfo& info) {
  EquipmentSkillBase::Initialize(owner, info);
  value = info.skillValue01;
  _healthRate = info.skillValue02 * 0.01f;
  _attackUpValue = info.skillValue03;
  _moveSpeedUpValue = info.skillValue04;
}

// Spends one revival per call and does nothing once value is 0 or less. The charge is taken before
// Revival runs, so a call that came back in here from there would already see the lower count.
void ArmorRevivalSkill::Activate() {
  if (value <= 0 || _player == nullptr) return;
  value -= 1;
  _player->Revival(_healthRate);
  _player->UpdateAbility(AbilityType::CHA_ATTACK_UP, _attackUpValue, false);
  _player->UpdateAbility(AbilityType::CHA_MOVE_SPEED_UP, _moveSpeedUpValue, false);
}

// Starts a spell of invincibility unless the wait since the last one is still on. The flag is the
// inherited value: 1 while it lasts, 0 after.
void EquipInvincibilitySkill::Activate() {
  const float now = BattleClock::Now();
  if (now < _lastInvincibilityTime || _player == nullptr) return;
  // Holds the moment from which the next start is allowed, counted from this start and not from
  // its end. With a duration of 2 and a wait of 10, a start at 5 asks for 2 seconds of cover and
  // refuses others until 15.
  _lastInvincibilityTime = now + _skillInfo->skillValue02;
  // The effect is created on first use, and tried just once: if that fails, the skill works on
  // without a visual.
  if (!_invincibilityEffect && !_effectTried) {
    _effectTried = true;
    _invincibilityEffect = AttachedEffect(*_player, EFFECT_PATH_NAME, {0, 0.25f, 0});
  }
  // A wait shorter than the duration lets a new start overlap the old one. The old routine must
  // go, or its end would set value to 0 in the middle of the new spell.
  Stop(_routine);
  // On at once: the hit that started it is refused too.
  value = 1;
  if (Engine::GameObject* e = _invincibilityEffect.Get()) e->SetActive(true);
  _routine = Start(Invincible());
}

Engine::Routine EquipInvincibilitySkill::Invincible() {
  co_await Engine::Wait::Seconds(_skillInfo->skillValue01);
  if (Engine::GameObject* e = _invincibilityEffect.Get()) e->SetActive(false);
  value = 0;
}

void EquipCombatSurgeSkill::Initialize(Character& owner, const Data::Skill::EquipSkillInfo& info) {
  EquipmentSkillBase::Initialize(owner, info);
  _duration = info.skillValue02;
  _amount = info.skillValue01;
}

void EquipCombatSurgeSkill::Activate() {
  if (_player == nullptr) return;
  // The record type picks which ability is raised. It is handed on to the routine, so the ability
  // cleared later is the same one that was raised here.
  const AbilityType ability = _skillInfo->type == SkillType::DAMAGE_REDUCE_AFTER_DAMAGED
                                  ? AbilityType::EQUIP_DEFUP_BUFF_DAMGED
                                  : AbilityType::EQUIP_ATTACK_UP_KILLENEMY;
  // Stopped first, since an earlier routine running out would clear the bonus before the new
  // duration is over.
  Stop(_routine);
  _player->UpdateAbility(ability, _amount, false);
  _routine = Start(Surge(ability, _amount));
}

Engine::Routine EquipCombatSurgeSkill::Surge(AbilityType ability, float /*amount*/) {
  co_await Engine::Wait::Seconds(_duration);
  _player->UpdateAbility(ability, 0, true);
}

// May be called once per morale record on the same object: each type writes its own fields and
// leaves the others alone, so their effects add up. The marker is created by the first call that
// succeeds and then kept, hidden until Activate.
void MoraleSkill::Initialize(Character& owner, const Data::Skill::EquipSkillInfo& info) {
  EquipmentSkillBase::Initialize(owner, info);
  if (!_marker && _player != nullptr) {
    _marker = AttachedEffect(*_player, MORALE_PATH_NAME, {0, 1.2f, 0});
    if (Engine::GameObject* m = _marker.Get()) m->SetActive(false);
  }
  switch (info.type) {
    case SkillType::MORALE_HEAL_OVERTIME:
      _healAmount = info.skillValue01;
      _healInterval = info.skillValue02;
      break;
    case SkillType::MORALE_ATK_UP:
      _attackAmount = info.skillValue01;
      break;
    case SkillType::MORALE_MOVESPD_UP:
      _moveSpeedAmount = info.skillValue01;
      break;
    case SkillType::MORALE_COOLDOWN_REDUCE:
      _cooldownReduceAmount = info.skillValue01;
      break;
    default:
      break;
  }
}

void MoraleSkill::Set(AbilityType ability, float amount) {
  _player->UpdateAbility(ability, amount, true);
}

// Switches on whatever the records have filled in; an amount of 0 means that no record asked for
// that effect. Deactivate tests the same fields, so the two must stay in step.
void MoraleSkill::Activate() {
  if (_player == nullptr) return;
  if (Engine::GameObject* m = _marker.Get()) m->SetActive(true);
  if (_healInterval > 0) {
    // A second activation without a Deactivate in between would otherwise leave two heal loops
    // running.
    Stop(_healRoutine);
    _healRoutine = Start(Heal());
  }
  if (_attackAmount > 0) Set(AbilityType::MORALE_ATTACK_UP, _attackAmount);
  if (_moveSpeedAmount > 0) Set(AbilityType::MORALE_MOVESPEED_UP, _moveSpeedAmount);
  if (_cooldownReduceAmount > 0) {
    Set(AbilityType::MORALE_COOLDOWN_REDUCE, _cooldownReduceAmount);
    // Must follow the Set above, because the active skills work out their cooldown anew from the
    // abilities.
    RefreshActiveSkills(*_player);
  }
}

// Takes back what Activate gave by setting each ability in use to 0. The amounts in the fields
// stay, so a later Activate can raise them again.
void MoraleSkill::Deactivate() {
  if (_player == nullptr) return;
  if (Engine::GameObject* m = _marker.Get()) m->SetActive(false);
  if (_healInterval > 0) Stop(_healRoutine);
  if (_attackAmount > 0) Set(AbilityType::MORALE_ATTACK_UP, 0);
  if (_moveSpeedAmount > 0) Set(AbilityType::MORALE_MOVESPEED_UP, 0);
  if (_cooldownReduceAmount > 0) {
    Set(AbilityType::MORALE_COOLDOWN_REDUCE, 0);
    RefreshActiveSkills(*_player);
  }
}

Engine::Routine MoraleSkill::Heal() {
  // Heals first and waits after, so a heal does not have to wait out the first interval. The loop
  // has no end of its own: Deactivate or a new Activate stops it. Both factors are cut to whole
  // numbers, so 5 % of 1230 gives 61, not 61.5.
  for (;;) {
    const float hp = _player->statInfo() != nullptr ? std::trunc(_player->statInfo()->GetHp()) : 0;
    // In percent, so that 5 % of 1000 is 50 and not 49.99.
    _player->RecoveryHealth(std::trunc(_healAmount * hp / 100));
    co_await Engine::Wait::Seconds(_healInterval);
  }
}

void EnemyKillTriggerSkill::Initialize(Character& owner, const Data::Skill::EquipSkillInfo& info) {
  EquipmentSkillBase::Initialize(owner, info);
  // The first record with a count other than 0 fixes how many kills are needed; later records on
  // this object add effects but share that count. A fraction is cut off.
  if (_targetCount == 0) _targetCount = static_cast<int32_t>(info.skillValue01);
  switch (info.type) {
    case SkillType::ENEMY_KILL_RECOVERY_HP:
      _recoveryHpAmount = info.skillValue02;
      break;  // percent
    case SkillType::ENEMY_KILL_COOLDOWN_REDUCE:
      _cooldownReduceAmount = info.skillValue02;
      _cooldownReduceLimit = info.skillValue03;
      break;
    case SkillType::ENEMY_KILL_ADD_ATK_UP:
      _attackUpAmount = info.skillValue02;
      _maxAttackUpAmount = info.skillValue03;
      break;
    case SkillType::ENEMY_KILL_ADD_HARD_SCHEDULE:
      _hardScheduleLifetime = info.skillValue02;
      _hsMoveSpeedAmount = info.skillValue03;
      break;
    default:
      break;  // the shield of 177 and the skill of 183 have nothing to act on
  }
}

// Each call counts as one kill. With a target of 10, nine calls return early, and the tenth resets
// the count and fires all effects that have been set up.
void EnemyKillTriggerSkill::Activate() {
  if (_player == nullptr) return;
  if (++_enemyKillCount < _targetCount) return;
  _enemyKillCount = 0;
  // The amount is a percentage of maximum health, not of what is left: 2 with a maximum of 500
  // heals 10.
  if (_recoveryHpAmount > 0)
    if (const Health* h = _player->health())
      _player->RecoveryHealth(_recoveryHpAmount * h->GetMaxHealth() / 100);
  // The total grows while it is below the limit: steps of 2 with a limit of 6 give 2, 4, 6 and
  // then no more. The ability receives the running total, not the step.
  if (_cooldownReduceAmount > 0 && _cooldownReduceLimit > _cooldownReduceValue) {
    _cooldownReduceValue += _cooldownReduceAmount;
    _player->UpdateAbility(AbilityType::EQUIP_COOLDOWN_REDUCE, _cooldownReduceValue, true);
    RefreshActiveSkills(*_player);
  }
  if (_hardScheduleLifetime > 0) {
    _player->ActiveHardSchedule(true, _hsIgnoreProjectileDamage);
    _player->UpdateAbility(AbilityType::HARD_SCHEDULE_DAMAGE_TAKEN_DOWN, _hsDamageTakenDowmAmount, true);
    _player->UpdateAbility(AbilityType::HARD_SCHEDULE_MOVE_SPEED_UP, _hsMoveSpeedAmount, true);
    // A new trigger restarts the schedule: an earlier one ending would cut the new one short.
    Stop(_hardScheduleRoutine);
    _hardScheduleRoutine = Start(HardSchedule());
  }
  if (_attackUpValue < _maxAttackUpAmount) {
    _attackUpValue += _attackUpAmount;
    _player->UpdateAbility(AbilityType::CHA_ATTACK_UP, _attackUpValue, false);
  }
}

// Ends what Activate switched on: the state itself and both of its abilities. An ability added to
// the start has to be cleared here too, or it would outlast the schedule.
Engine::Routine EnemyKillTriggerSkill::HardSchedule() {
  co_await Engine::Wait::Seconds(_hardScheduleLifetime);
  _player->ActiveHardSchedule(false, false);
  _player->UpdateAbility(AbilityType::HARD_SCHEDULE_DAMAGE_TAKEN_DOWN, 0, true);
  _player->UpdateAbility(AbilityType::HARD_SCHEDULE_MOVE_SPEED_UP, 0, true);
}

void EquipHpValueTriggerSkill::Initialize(Character& owner, const Data::Skill::EquipSkillInfo& info) {
  EquipmentSkillBase::Initialize(owner, info);
  // A percentage in the record, compared later with a 0 to 1 share: 30 becomes 0.3.
  _standardHp = info.skillValue01 * 0.01f;
  if (info.type == SkillType::EXCEED_HP_MOVESPD_BUFF)
    _moveSpeedAmount = info.skillValue02;
  else
    _takeDamageAmount = info.skillValue02;
}

// Checks the share anew on each health change and passes Hold whether its condition is met now.
// The type decides which side of the threshold counts.
void EquipHpValueTriggerSkill::OnHealthChanged() {
  if (_player == nullptr) return;
  const bool above = HealthShare(*_player) > _standardHp;
  if (_skillInfo->type == SkillType::EXCEED_HP_MOVESPD_BUFF)
    Hold(AbilityType::EQUIP_MOVESPEED_BUFF_OVER_HP, _moveSpeedAmount, above);
  else
    Hold(AbilityType::EQUIP_DAMAGE_REDUCE, _takeDamageAmount, !above && _standardHp > 0);
}

void EquipGloveCriticalSkill::Initialize(Character& owner, const Data::Skill::EquipSkillInfo& info) {
  EquipmentSkillBase::Initialize(owner, info);
  if (_player == nullptr) return;
  _player->UpdateAbility(AbilityType::CHA_CRI_RATE, info.skillValue01, false);
  _player->UpdateAbility(AbilityType::CHA_CRI_DAMAGE, info.skillValue01, false);
}

void EquipPassiveUpSkill::Initialize(Character& owner, const Data::Skill::EquipSkillInfo& info) {
  EquipmentSkillBase::Initialize(owner, info);
  value = info.skillValue01;
}

// Picks the ability that belongs to the given passive skill and raises it by value, so Initialize
// has to run first. A type without a case returns before the update, which keeps the default
// ability from being touched.
void EquipPassiveUpSkill::SetPassiveEffect(SkillType passiveSkillType) {
  if (_player == nullptr) return;
  AbilityType ability{};
  switch (passiveSkillType) {
    case SkillType::SKILL_PASSIVE_WARRIORS_GAUNTLET:
      ability = AbilityType::PASSIVE_CHA_ATTACK_UP;
      break;
    case SkillType::SKILL_PASSIVE_EXP_POTION:
      ability = AbilityType::STAGE_EXP_UP;
      break;
    case SkillType::SKILL_PASSIVE_WARRIORS_ARMOR:
      ability = AbilityType::CHA_DAMAGE_TAKEN_DOWN;
      break;
    case SkillType::SKILL_PASSIVE_RING_OF_WEALTH:
      ability = AbilityType::STAGE_GOLD_UP;
      break;
    case SkillType::SKILL_PASSIVE_HP_POTION:
      ability = AbilityType::CHA_HP_RESTORATION_PER;
      break;
    case SkillType::SKILL_PASSIVE_HOURGLASS:
      ability = AbilityType::SKILL_COOLTIME_REDUCE;
      break;
    case SkillType::SKILL_PASSIVE_WARRIORS_BOOTS:
      ability = AbilityType::CHA_MOVE_SPEED_UP;
      break;
    case SkillType::SKILL_PASSIVE_WARRIORS_SHIELD:
      ability = AbilityType::CHA_HP_UP_MORE;
      break;
    default:
      return;
  }
  _player->UpdateAbility(ability, value, false);
}

void EquipMoveRecoveryHpSkill::Initialize(Character& owner, const Data::Skill::EquipSkillInfo& info) {
  EquipmentSkillBase::Initialize(owner, info);
  if (_player == nullptr) return;
  // This type is a plain speed bonus given once; it shares the class but needs neither the fields
  // nor the routine below.
  if (info.type == SkillType::BOOTS_MOVESPD_UP) {
    _player->UpdateAbility(AbilityType::BOOTS_BUFF_MOVESPD_UP, info.skillValue01, false);
    return;
  }
  _recovryValue = info.skillValue01;
  _recoveryInterval = info.skillValue02;
  // An interval of 0 would heal every frame; the record then leaves the effect off.
  if (_recoveryInterval > 0) Start(Recover());
}

Engine::Routine EquipMoveRecoveryHpSkill::Recover() {
  for (;;) {
    // Running is looked at just at the tick. With an interval of 5, a player who ran for 4 seconds
    // and stands at the fifth gets nothing, and one who has just set off gets the full heal.
    if (Running(*_player)) _player->RecoveryHealth(_recovryValue);
    co_await Engine::Wait::Seconds(_recoveryInterval);
  }
}

// Needs no fields: the threshold and the bonus are read from the record each time. The strict
// comparison means that a share equal to the threshold gives no bonus.
void EquipOverHpAttackUpSkill::OnHealthChanged() {
  if (_player == nullptr) return;
  Hold(AbilityType::CHA_ATTACK_UP, _skillInfo->skillValue02,
       _skillInfo->skillValue01 < HealthShare(*_player));
}

void PulseSkill::Initialize(Character& owner, const Data::Skill::EquipSkillInfo& info) {
  EquipmentSkillBase::Initialize(owner, info);
  switch (info.type) {
    case SkillType::PULSE_ONHIT:
      // Multiplied and not assigned, here and in the cases below, so that records on one object
      // build on each other from the starting 1: 1.5 and then 2 make 3.
      _damageMultiplier *= info.skillValue01;
      _scale = info.skillValue02;
      _knockbackForce = info.skillValue03;
      break;
    case SkillType::PULSE_REAMAIN_AROUND:
      _targetLayer = Layers::NamesToMask(
          {Layers::ENEMIES, Layers::BOSS, Layers::DESTRUCTIBLE_OBJECT, Layers::ENEMY_EFFECT});
      _damageMultiplier *= info.skillValue01;
      if (_player == nullptr) break;
      if (Engine::GameObject* field = TakeEffect(*_player, RADIOACTIVITY_PATH_NAME)) {
        if (auto* aura = field->GetComponent<Shield>()) {
          // Range and reference are stored before the aura is initialized, because its tick calls
          // OnHit with a position, and that reads the range. The callback holds this object, hence
          // the destructor hides the field.
          _attackRange = info.skillValue02;
          _radioactivity = aura;
          field->SetActive(true);
          // The first tick lands at once, so the multiplier is set before.
          aura->Initialize(&_player->GetGameObject(), info.skillValue02, info.skillValue02, info.skillValue03,
                           [this](Engine::Vector3 at) { OnHit(at); });
        }
        field->SetActive(true);
      }
      break;
    case SkillType::PULSE_DAMAGED_RECOVERY_HP:
      // Expresses the periodic recovery as a share of the player's damage, so that it can be used
      // as a damage rate: a recovery of 20 with a damage of 100 gives 0.2. The test above 0 guards
      // the division.
      if (_player != nullptr && _player->playerStatInfo() != nullptr && _player->GetDamage(0, 1) > 0)
        _recoveryDamageRate = _player->playerStatInfo()->PeriodicRecoveryHealth() / _player->GetDamage(0, 1);
      _damageMultiplier *= info.skillValue01;
      break;
    case SkillType::PULSE_ON_ENEMY_KILL:
      _floorDamageRate = info.skillValue01;
      _damageMultiplier *= info.skillValue02;
      _floorAttackInterval = info.skillValue03;
      _floorDuration = info.skillValue04;
      break;
    case SkillType::PULSE_ON_MOVING_REMAIN:
      _moveEffectDamageRate = info.skillValue01;
      _moveEffectScale = info.skillValue02;
      _moveEffectDuration = info.skillValue04;
      _moveEffectInterval = info.skillValue05;
      Start(RunningFloors());
      break;
    case SkillType::PULSE_SKILL_ON_MOVING_UPGRADE:
      _moveEffectSpeedUpDuration = info.skillValue01;
      _moveEffectSpeedUpAmount = info.skillValue02;
      break;
    default:
      break;
  }
}

PulseSkill::~PulseSkill() {
  // Hidden, the field ticks no more into this skill.
  if (Shield* aura = _radioactivity.Get()) aura->GetGameObject().SetActive(false);
}

void PulseSkill::OnHit(Engine::Vector3 position) {
  // One tick works with a buffer of 64 colliders on the stack. The height of the position is
  // dropped, as the search runs in the plane.
  std::array<Physics::Collider2D*, 64> found{};
  const int32_t n = Physics::Physics2D::OverlapCircleAll({position.x, position.y}, _attackRange, found,
                                                         static_cast<int32_t>(_targetLayer));
  for (int32_t i = 0; i < n; ++i) OnDamage(*found[static_cast<size_t>(i)]);
}

// Needs a player, and the target may be one of two things: a fighter with both a damage interface
// and health, or a destructible prop, which is just struck in the direction away from the player.
bool PulseSkill::OnDamage(Physics::Collider2D& collider) {
  Engine::GameObject& target = collider.GetGameObject();
  auto* damageable = FindFace<IDamageable>(target);
  auto* health = target.GetComponent<Health>();
  const Engine::Vector3 d = UnitOrZero(target.GetTransform().Position() - _player->GetTransform().Position());
  if (damageable != nullptr && health != nullptr) {
    bool hit = false;
    float damage = DamageCalculator::GetDamage(&_player->GetGameObject(), damageable, hit, _damageMultiplier);
    // Rolled separately for each collider, so one tick can be critical for some targets and not
    // for others. A critical damage of 1.5 turns 100 into 150.
    const bool critical = Engine::Random::Value() < _player->GetCriticalRate();
    if (critical) damage *= _player->GetCriticalDamage();
    health->Damage(damage, hit, critical, 0, "", 1, "", nullptr, {d.x, d.y});
    return true;
  }
  if (auto* prop = FindFace<IDestructibleObject>(target)) prop->Hit({d.x, d.y});
  return false;
}

void PulseSkill::OnHit() {
  if (_player == nullptr) return;
  Engine::GameObject* wave = TakeEffect(*_player, PULSE_WAVE_PATH_NAME);
  Projectile* p = wave != nullptr ? wave->GetComponent<Projectile>() : nullptr;
  if (p != nullptr) p->SetOwner(*_player);
  if (_scale > 0) {
    const float now = BattleClock::Now();
    // Hits that come less than three seconds after the last pulse are passed over: after one at
    // 10, the next can follow from 13.
    if (now < _lastUseTime + DELAY_NEXT_PULSE) return;
    _lastUseTime = now;
    if (p != nullptr) {
      p->SetDamageRate(_damageMultiplier);
      p->SetSize(_scale);
      p->SetKnockback(_knockbackForce, false);
      p->SetSkillType(SkillType::PULSE_ONHIT);
    }
    if (wave != nullptr) wave->SetActive(true);
  }
  if (_recoveryDamageRate > 0 && p != nullptr) {
    p->SetDamageRate(_recoveryDamageRate * _damageMultiplier);
    p->SetSkillType(SkillType::PULSE_DAMAGED_RECOVERY_HP);
  }
}

void PulseSkill::Activate() {
  // Only the kill type lays a floor from here; the other types work from Initialize or OnHit.
  if (_player == nullptr || _skillInfo->type != SkillType::PULSE_ON_ENEMY_KILL) return;
  const float now = BattleClock::Now();
  // A new floor waits until the last one's duration has passed. The flag lets the first through,
  // as a last use time of 0 would otherwise block it early in the battle.
  if (_floorUsed && now < _floorLastUseTime + _floorDuration) return;
  auto* brain = FindFace<IBrainTarget>(_player->GetGameObject());
  Engine::GameObject* target = brain != nullptr ? brain->brainTarget() : nullptr;
  // Checked before the use time is noted, so a kill with no target around does not cost the wait.
  if (target == nullptr) return;
  _floorUsed = true;
  _floorLastUseTime = now;
  Engine::GameObject* floor = TakeEffect(*_player, PULSE_FLOOR_PATH_NAME);
  if (floor == nullptr) return;
  if (auto* f = floor->GetComponent<FloorEffect>()) {
    // A random point on a circle of radius 1.5 around the target: angle 0 puts the floor 1.5 to
    // the right of it.
    const float angle = Engine::Random::Range(0.0f, 2 * std::numbers::pi_v<float>);
    const Engine::Vector3 at = target->GetTransform().Position() +
                               Engine::Vector3{std::cos(angle) * 1.5f, std::sin(angle) * 1.5f, 0};
    f->SetFloor({at.x, at.y, 0}, _scale, _floorDuration,
                _player->GetDamage(0, _floorDamageRate * _damageMultiplier), _floorAttackInterval);
  }
  floor->SetActive(true);
}

Engine::Routine PulseSkill::RunningFloors() {
  // One number serves as both the spacing and the lifetime, so a floor is due only after running
  // for as long as the last one lasts. The damage is worked out per floor and follows the player's
  // current strength.
  return LayRunningFloors(*_player, PULSE_FLOOR_PATH_NAME, _moveEffectDuration, [this](FloorEffect& f) {
    _moveEffectDamageRate = _player->GetDamage(0, _damageMultiplier);
    f.SetFloor(_player->GetTransform().Position(), _moveEffectScale, _moveEffectDuration,
               _moveEffectDamageRate, _moveEffectInterval);
  });
}

void EquipFireWalkSkill::Initialize(Character& owner, const Data::Skill::EquipSkillInfo& info) {
  EquipmentSkillBase::Initialize(owner, info);
  // The floor type sets the basics, and any other type upgrades them. The floor record has to come
  // first: it assigns the rate, and an upgrade multiplies it, so 0.4 with an upgrade of 1.5
  // becomes 0.6.
  if (info.type == SkillType::FIRE_FLOOR_ON_MOVING) {
    _duration = info.skillValue01;
    _damageRate = info.skillValue02;
    _effectLifetime = info.skillValue03;
    _attackInterval = info.skillValue04;
  } else {
    _size = info.skillValue01;
    _damageRate *= info.skillValue02;
    _debuffDuration = info.skillValue03;
    _debuffValue = info.skillValue04;
  }
  // Restarted on every record, since the running routine keeps the damage and spacing it began
  // with. This also keeps two trails from being laid at once.
  Stop(_routine);
  _routine = Start(Walk());
}

Engine::Routine EquipFireWalkSkill::Walk() {
  // The damage is fixed from the player's damage as the routine starts.
  const float damage = _player->GetDamage(0, _damageRate);
  return LayRunningFloors(*_player, FIRE_WALK_EFFECT, _duration, [this, damage](FloorEffect& f) {
    // Size, lifetime and attack interval are read from the fields as a floor is laid, unlike the
    // damage, which is held in the capture.
    f.SetFloor(_player->GetTransform().Position(), _size, _effectLifetime, damage, _attackInterval);
  });
}

void EquipMagneticSkill::Initialize(Character& owner, const Data::Skill::EquipSkillInfo& info) {
  EquipmentSkillBase::Initialize(owner, info);
  _magneticForce = info.skillValue01;
  if (_player == nullptr) return;
  _aura = AttachedEffect(*_player, MAGNETIC_PATH_NAME, {0, 0, 0});
  // Both the effect and its touch component may be absent; the skill then has no effect on
  // enemies.
  if (Engine::GameObject* aura = _aura.Get())
    if (auto* touch = aura->GetComponentInChildren<DamageOnTouch>(true))
      touch->SetDebuff(DebuffType::Slow, _magneticForce, 0, 0, 100);
}

}  // namespace Ostrelvane
