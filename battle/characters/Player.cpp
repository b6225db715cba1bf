/*
 * Runs the player's side of a battle: it hands picked skills to their holders, drives the
 * per-frame state, works out damage and takes the player through hits, vehicles, the special skill
 * and revival. Initialize comes first, as it connects the stats and the skill holders the other
 * methods rely on. Update then runs the abilities, reports health changes, reads the special skill
 * key and adjusts facing, indicator and partner ring. The flags for the special skill and the
 * vehicle are shared by several methods and decide who controls the animator. Equipment skills are
 * looked up by type, and one that is not held is skipped.
 */
#include "battle/characters/Player.h"

#include "battle/characters/BattleClock.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/ResourceManager.h"
#include "battle/characters/AttackHelpers.h"
#include "battle/characters/CharacterController.h"
#include "battle/characters/CharacterMovement.h"
#include "battle/characters/Health.h"
#include "battle/characters/Indicator.h"
#include "battle/characters/PartnerCharacter.h"
#include "core/InputManager.h"
#include "data/Character.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "tables/TableConstraints.h"

namespace Ostrelvane {

namespace {
using MS = CharacterStates::MovementStates;
using Cond = CharacterStates::Conditions;
using FacingModes = CharacterOrientation::FacingModes;

// The static inside the function is built on first use, so a factory can be registered during
// static initialization, whatever the order of the source files.
Player::EquipmentSkillManagerFactory& ManagerFactory() {
  static Player::EquipmentSkillManagerFactory factory;
  return factory;
}

bool Airborne(MS state) {
  return state == MS::Jumping || state == MS::DoubleJumping || state == MS::ForceJumping;
}
}  // namespace

// The skill holder, the equipment skill manager and the indicator are set up only while missing,
// so a second call keeps the ones in use. The factory has to be registered before this call;
// without one there is no manager, and equipment skills have no effect.
void Player::Initialize(const ICharacterStatInfo* statInfo, ITargetManager* targetManager,
                        ICameraManager* cameraManager, IPoolManager* poolManager,
                        IBattleEffectManager* battleEffectManager, DeathCallback death) {
  Character::Initialize(statInfo, targetManager, cameraManager, poolManager, battleEffectManager,
                        std::move(death));
  // Null when the stat source has no player stats; the critical rate and critical damage then read
  // as 0.
  _playerStatInfo = dynamic_cast<const IPlayerStatInfo*>(statInfo);
  if (Health* h = health(); h != nullptr && statInfo != nullptr) h->Initialize(statInfo->GetHp());
  if (_characterSkill == nullptr) _characterSkill = FindAbility<IPlayerSkillHolder>();
  if (_equipSkillManager == nullptr && ManagerFactory()) _equipSkillManager = ManagerFactory()(*this);
  if (CharacterMovement* m = characterMovement()) m->SetMoveType(MoveType::Controll);
  UpdateAbility(AbilityType::ACQUIRED_ITEM_RANGE,
                static_cast<float>(Table::Constraints::INIT_ITEM_ACQUIRED_RANGE), false);
  if (!_indicator) {
    _indicator = Indicator::CreateIndicator("DirectionIndicator");
    if (Indicator* i = _indicator.Get()) {
      i->GetTransform().SetParent(&GetTransform(), false);
      i->GetTransform().SetLocalPosition(INDICATOR_OFFSET);
    }
  }
}

Data::Character* Player::CharacterData() const {
  // The level hands the battle's own character data as the stat source; it is the object the
  // abilities are written to.
  return const_cast<Data::Character*>(dynamic_cast<const Data::Character*>(statInfo()));  // NOLINT
}

void Player::SetEquipmentSkillManagerFactory(EquipmentSkillManagerFactory factory) {
  ManagerFactory() = std::move(factory);
}

EquipmentSkill* Player::EquipSkill(SkillType type) const {
  return _equipSkillManager ? _equipSkillManager->GetSkill(type) : nullptr;
}

// Tells the equipment skills about health that differs from the last reported value. Update polls
// this each frame, and RecoveryHealth calls it at once so that healing does not wait for the next
// frame.
void Player::NotifyHealthChanged() {
  const Health* h = health();
  if (h == nullptr || !_equipSkillManager || h->currentHealth() == _lastHealth) return;
  // Stored before the loop: a skill that heals from OnHealthChanged comes back in here, and the
  // nested call must compare with the new value or it would report the same change again.
  _lastHealth = h->currentHealth();
  for (EquipmentSkill* skill : _equipSkillManager->distinctSkills()) skill->OnHealthChanged();
}

// Writes to the battle's character data, so the change lasts beyond this object. With another kind
// of stat source it does nothing.
void Player::UpdateAbility(AbilityType abilityType, float amount, bool overrideValue) {
  if (Data::Character* data = CharacterData())
    data->characterAbility().AddAbility(abilityType, amount, overrideValue);
}

void Player::EquipWeapon(const Data::Skill::SkillInfo* weaponInfo) {
  if (weaponInfo == nullptr) return;
  // The record is kept by pointer and Update reads its aim type each frame, so it must outlive its
  // use here.
  _skillInfo = weaponInfo;
  aimType = weaponInfo->aimType;
  _initFacingMode =
      weaponInfo->aimType == AimType::Auto ? FacingModes::WeaponDirection : FacingModes::MovementDirection;
  // An awakened weapon changes the aim and the facing but hands no active skill to the holder.
  if (!weaponInfo->awake) AcquiredActiveSkill(weaponInfo->skillInfo);
  const bool manual = weaponInfo->aimType == AimType::Manual;
  if (auto* handling = FindFace<IWeaponEquip>(GetGameObject())) handling->SetManualTargeting(manual);
  // By hand the weapon fires along the direction indicator's arrow, without turning to a target.
  if (manual)
    if (auto* shoot = GetGameObject().GetComponentInChildren<IManualAim>(true)) {
      Engine::Transform* arrow = _indicator ? _indicator->GetArrowTransform() : nullptr;
      shoot->SetAimTarget(false, arrow != nullptr ? &arrow->GetGameObject() : nullptr);
      shoot->SetFaceTarget(false);
    }
}

void Player::AcquiredPassiveSkill(AbilityType /*abilityType*/, float /*value*/, SkillType skillType,
                                  int32_t level) {
  // The ability value is in the character data already; the holder makes every skill read it.
  if (_characterSkill == nullptr) _characterSkill = FindAbility<IPlayerSkillHolder>();
  if (_characterSkill == nullptr) return;
  const size_t held = _characterSkill->passiveSkillCount();
  // A negative answer means the passive is not held yet. This and the count must be read before
  // the holder takes the pick, which may change both.
  const bool isNew = _characterSkill->GetPassiveSkill(skillType) < 0;
  _characterSkill->AcquiredPassiveSkills(skillType, level);
  // The first and the last passive are told by the count held before this pick.
  if (held == 0)
    if (EquipmentSkill* s = EquipSkill(SkillType::FIRST_PASSIVE_EFFECT_UP)) s->SetPassiveEffect(skillType);
  // With a limit of 6, the pick that counts as the last is a new passive while 5 are held.
  // Levelling up one of those 5 does not count, which is why isNew is needed as well.
  if (isNew && held + 1 == static_cast<size_t>(Table::Constraints::PASSIVE_SKILL_MAX_ACQUIRED_COUNT))
    if (EquipmentSkill* s = EquipSkill(SkillType::LAST_PASSIVE_EFFECT_UP)) s->SetPassiveEffect(skillType);
  if (EquipmentSkill* s = EquipSkill(SkillType::PASSIVE_EFFECT_UP)) s->SetPassiveEffect(skillType);
}

// The holder is looked up on demand here and in the methods that hand over skills, so they also
// work when it was not found during Initialize. If there is still none, the call has no effect.
void Player::SetSkillData(const Data::Skill* skillData) {
  if (_characterSkill == nullptr) _characterSkill = FindAbility<IPlayerSkillHolder>();
  if (_characterSkill != nullptr) _characterSkill->SetSkillData(skillData);
}

// Attack states are refused while the special skill runs; they would replace the movement state
// its animation events have set.
void Player::AttackReady() {
  if (!_isUsingSpecialSkill && movement != nullptr) movement->ChangeState(MS::AttackReady);
}

void Player::Attack() {
  if (!_isUsingSpecialSkill && movement != nullptr) movement->ChangeState(MS::Attack);
}

void Player::AcquiredActiveSkill(const Data::Skill::ActiveSkillInfo* skillInfos) {
  if (_characterSkill == nullptr) _characterSkill = FindAbility<IPlayerSkillHolder>();
  if (_characterSkill != nullptr) _characterSkill->AcquiredActiveSkills(skillInfos);
}

void Player::UpdateActiveSkill(const Data::Skill::ActiveSkillInfo* skillInfo) {
  if (_characterSkill == nullptr) _characterSkill = FindAbility<IPlayerSkillHolder>();
  if (_characterSkill != nullptr) _characterSkill->UpdateSkill(skillInfo);
}

void Player::AcquiredEquipSkill(const Data::Skill::EquipSkillInfo* skillInfo) {
  if (_equipSkillManager != nullptr) _equipSkillManager->AcquiredEquipmentSkill(skillInfo);
}

void Player::SetSpecialSkill(const Data::Skill::SpecialSkillInfo* skillInfo) {
  // The first holder found stays: once there is one, later calls are ignored and their skill
  // record is not passed on.
  if (_specialSKill != nullptr) return;
  _specialSKill = FindAbility<ISpecialSkillHolder>();
  if (_specialSKill != nullptr) _specialSKill->SetSpecialSkills(skillInfo);
}

void Player::ActiveHardSchedule(bool active, bool ignoreProjectile) {
  _activateHardSchedule = active;
  _ignoreProjectileAttack = ignoreProjectile;
}

void Player::EvaluateEnemyKillGrade(EnemyGrade grade) {
  if (!_equipSkillManager) return;
  auto activate = [this](SkillType type) {
    if (EquipmentSkill* skill = _equipSkillManager->GetSkill(type)) skill->Activate();
  };
  // Every credited kill counts for the kill triggers and the kill surge, whatever the grade.
  for (SkillType type :
       {SkillType::ENEMY_KILL_RECOVERY_HP, SkillType::ENEMY_KILL_COOLDOWN_REDUCE,
        SkillType::ENEMY_KILL_ADD_SHIELD, SkillType::ENEMY_IMMEDIATE_SKILL, SkillType::ENEMY_KILL_ADD_ATK_UP,
        SkillType::ENEMY_KILL_ADD_HARD_SCHEDULE, SkillType::ATK_UP_AFTER_KILL_ENEMY})
    activate(type);
  // A boss or mid-boss kill activates the seven common triggers and the four morale skills;
  // another kill activates the seven and the pulse. Types the player does not hold are passed over
  // by the lambda.
  if (grade == EnemyGrade::MidBoss || grade == EnemyGrade::Boss) {
    for (SkillType type : {SkillType::MORALE_HEAL_OVERTIME, SkillType::MORALE_ATK_UP,
                           SkillType::MORALE_MOVESPD_UP, SkillType::MORALE_COOLDOWN_REDUCE})
      activate(type);
  } else {
    activate(SkillType::PULSE_ON_ENEMY_KILL);
  }
}

// Makes the empty object a partner chases, one for each skill type. It gets its place in the ring
// later, from EndAppearPartner. As a child of the partner centre, where there is one, it is
// carried round when Update turns the centre.
Engine::Transform* Player::SetPartnerPosition(SkillType skillType) {
  const auto known = [skillType](const auto& e) { return e.first == skillType; };
  if (std::any_of(_targetPosition.begin(), _targetPosition.end(), known)) {
    Engine::Log::Error("Player", "a partner slot for skill type {} exists already; the second is refused",
                       static_cast<int32_t>(skillType));
    return nullptr;
  }
  Engine::Transform* parent = _partnerCenter ? &_partnerCenter->GetTransform() : &GetTransform();
  Engine::GameObject* slot = Engine::GameObject::Create("PartnerSlot", parent);
  _targetPosition.emplace_back(skillType, slot);
  return &slot->GetTransform();
}

void Player::SetPartners(SkillType skillType, std::shared_ptr<AttackInfo> weaponInfo,
                         PartnerCharacter* partnerCharacter) {
  for (auto& [type, partner] : _partners) {
    if (type != skillType) continue;
    // A known skill type updates the partner already registered, and the partnerCharacter argument
    // is not used. For a new type the attack record is not needed here, as the partner received it
    // in its own Initialize.
    if (PartnerCharacter* p = partner.Get()) p->Refresh(std::move(weaponInfo));
    return;
  }
  _partners.emplace_back(skillType, partnerCharacter);
}

PartnerCharacter* Player::GetPartner(SkillType skillType) const {
  for (const auto& [type, partner] : _partners)
    if (type == skillType) return partner.Get();
  return nullptr;
}

// Spreads the slots again whenever a partner has appeared, since the spacing depends on their
// number, then points each partner at the slot of its skill type. Slots of partners still
// appearing are counted too, because a slot is made as soon as its partner is initialized.
void Player::EndAppearPartner() {
  const auto n = static_cast<int32_t>(_targetPosition.size());
  // One place of the ring stays empty (n + 1 places), and the start angle keeps the partners
  // off the player's front.
  const float a0 = n == 2 ? 0.5f : n == 3 ? 0.0f : 1.5f;
  const float step = 2 * std::numbers::pi_v<float> / static_cast<float>(n + 1);
  const Engine::Vector3 at = GetTransform().Position();
  for (int32_t i = 0; i < n; ++i) {
    Engine::GameObject* slot = _targetPosition[static_cast<size_t>(i)].second.Get();
    if (slot == nullptr) continue;
    const float theta = a0 + static_cast<float>(i) * step;
    slot->GetTransform().SetPosition(
        at + Engine::Vector3{0.85f * std::cos(theta), 0.85f * std::sin(theta) + 0.5f, 0});
  }
  for (const auto& [type, partner] : _partners) {
    PartnerCharacter* p = partner.Get();
    if (p == nullptr) continue;
    for (const auto& [slotType, slot] : _targetPosition)
      if (slotType == type && slot) p->SetTarget(&slot->GetTransform());
  }
}

void Player::Update() {
  EarlyProcessAbilities();
  ProcessAbilities();
  // Hits land after the hit hook; the health-share kinds follow the health itself.
  NotifyHealthChanged();
  if (InputManager* input = inputManager(); input != nullptr && input->special > 0) StartSpecialSkill();
  if (movement == nullptr) return;
  const bool airborne = Airborne(movement->currentState);
  // In the air the blocking collider is off; it comes back in the first frame the state is no
  // longer a jump.
  if (Physics::Collider2D* block = colliderBlock()) block->SetEnabled(!airborne);
  if (airborne && !_partners.empty()) {
    // Partners hop with the player.
    const Engine::Transform* m = controller() != nullptr ? controller()->modelTransform() : nullptr;
    const float y = m != nullptr ? m->LocalPosition().y : 0;
    for (const auto& [type, partner] : _partners)
      if (PartnerCharacter* p = partner.Get()) p->Jump(y);
  }
  // In a vehicle the facing mode stays as SetTakeVehicle set it. On foot it is set again each
  // frame, so a jump faces along the movement and landing restores the weapon's mode.
  if (_takeVehicle) {
    if (Engine::GameObject* crash = _crashEffect.Get()) crash->SetActive(airborne);
  } else if (orientation() != nullptr) {
    orientation()->SetFacingMode(airborne ? FacingModes::MovementDirection : _initFacingMode);
  }
  Indicator* indicator = _indicator.Get();
  if (_skillInfo == nullptr || indicator == nullptr) return;
  indicator->GetGameObject().SetActive(_skillInfo->aimType == AimType::Auto &&
                                       movement->currentState == MS::Running);
  // Turned even while hidden, because the partner ring below copies this rotation.
  if (const CharacterController* c = controller()) indicator->SetRotation(c->currentDirection());
  // The ring turns with the movement direction.
  if (Engine::GameObject* center = _partnerCenter.Get())
    center->GetTransform().SetRotationZ(indicator->GetTransform().RotationZ());
}

void Player::ShowSpeechBubble(const std::string& text) {
  // The bubble is made once and then only shown and hidden. If it could not be made, the next call
  // tries again.
  if (!_speechBubble) {
    Engine::GameObject* go = Core::ResourceManager::Instantiate(SPEECH_BUBBLE, &GetTransform());
    if (go == nullptr) return;
    go->GetTransform().SetPosition(GetTransform().Position() + Engine::Vector3{0, 1, 0});
    _speechBubble = go;
  }
  Engine::GameObject* go = _speechBubble.Get();
  go->SetActive(true);
  if (ISpeechBubble* bubble = FindFace<ISpeechBubble>(*go)) bubble->SetText(text);
}

void Player::StopSpeechBubble() {
  if (Engine::GameObject* go = _speechBubble.Get()) go->SetActive(false);
}

void Player::StartSpecialSkill() {
  InputManager* input = inputManager();
  // The press is used up either way: without a special skill, while one runs or before the
  // interval the button keeps, the key does nothing (the player would otherwise stay untouchable
  // with nothing to end the skill).
  input->ResetSkill();
  const float now = BattleClock::Now();
  if (_isUsingSpecialSkill || _specialSKill == nullptr || !_specialSKill->HasSpecialSkill()) return;
  // The interval runs from the start of the last use, not from its end, and the first use is
  // exempt. With an interval of 5, a start at 10 refuses a press at 14 and accepts one at 15.
  if (_specialStarted && now - _lastSpecialStart < _specialSkillInterval) return;
  _specialStarted = true;
  _lastSpecialStart = now;
  StopSpeechBubble();
  _isUsingSpecialSkill = true;
  // From here the player takes no damage until the SpecialSkillEnd event, which also clears the
  // flag set above.
  if (Health* h = health()) h->SetDamagable(false);
  movement->ChangeState(MS::ReadySpecialSkill);
  if (Animation::Animator* a = animator()) a->Play("SpecialSkill_Start", 0, 0);
}

// Carries the special skill through its steps. The start clip played by StartSpecialSkill raises
// the ready and start events, and the start event fires the skill. EndSpecialSkill plays the end
// clip, whose event gives back control and damage. An animation set without that last event would
// leave the player untouchable and unable to attack.
void Player::OnAnimationEvent(AnimationEventType type) {
  switch (type) {
    case AnimationEventType::SpecialSkillReady:
      _isReadySpecialSkill = true;
      break;
    case AnimationEventType::SpecialSkillStart:
      _isReadySpecialSkill = false;
      if (movement != nullptr) movement->ChangeState(MS::UsingSpecialSkill);
      if (_specialSKill != nullptr) _specialSKill->UseSkill();
      break;
    case AnimationEventType::SpecialSkillEnd:
      _isUsingSpecialSkill = false;
      if (Health* h = health()) h->SetDamagable(true);
      if (movement != nullptr) movement->ChangeState(MS::Idle);
      break;
    default:
      break;
  }
}

void Player::EndSpecialSkill() {
  if (Animation::Animator* a = animator()) a->Play("SpecialSkill_End", 0, 0);
}

void Player::UpdateAnimator() {
  // The special skill, the vehicle and the getting-out scene play their own clips; a state change
  // during them must not start a walking or idle clip over these.
  if (_isUsingSpecialSkill || _takeVehicle || _gettingOutVehicle) return;
  Character::UpdateAnimator();
}

void Player::RespawnAt(Engine::Vector3 spawnPoint, FacingDirection facing) {
  Character::RespawnAt(spawnPoint, facing);
  // Starts again with full health and, unlike Revival, with no invincible time.
  if (Health* h = health(); h != nullptr && statInfo() != nullptr) h->Revive(statInfo()->GetHp(), 0);
}

float Player::GetDamage(float atkDownRate, float damageMultiply) {
  if (statInfo() == nullptr) return 0;
  float d = statInfo()->GetDamage(damageMultiply);
  // +10 % for every whole hundred souls.
  const auto k = static_cast<int32_t>(std::trunc(_soulCount * 0.01f));
  d *= 1 + 0.1f * static_cast<float>(k);
  return d - d * atkDownRate;
}

// Not a plain query: each call activates the invincibility skill, so ask once per hit. Without
// that skill the hit counts.
bool Player::IsHit(Engine::GameObject* /*instigator*/) {
  EquipmentSkill* invincibility = EquipSkill(SkillType::INVINCIBILITY);
  if (invincibility == nullptr) return true;
  invincibility->Activate();
  return invincibility->value <= 0;
}

float Player::GetAttackDownRate(AttackType attackType) const {
  if (attackType != AttackType::Range || !_equipSkillManager) return 0;
  EquipmentSkill* bulletproof = _equipSkillManager->GetSkill(SkillType::ARMOR_BULLETPROOF);
  if (bulletproof == nullptr) return 0;
  // Read before Activate, which may change the value, so this hit uses the rate the skill had when
  // it arrived. The sign does not matter: -0.2 and 0.2 both give 0.2.
  const float v = bulletproof->value;
  bulletproof->Activate();
  return std::abs(v);
}

float Player::GetCriticalRate() const {
  return _playerStatInfo != nullptr ? _playerStatInfo->GetCriticalRate() : 0;
}

float Player::GetCriticalDamage() const {
  return _playerStatInfo != nullptr ? _playerStatInfo->GetCriticalDamage() : 0;
}

void Player::RecoveryHealth(float amount) {
  // Fractions are dropped, so 12.7 heals 12 and anything below 1 heals nothing.
  if (Health* h = health()) h->RecoveryHealth(std::trunc(amount));
  if (EquipmentSkill* s = EquipSkill(SkillType::OVER_HP_ATTACK_UP_BUFF)) s->Activate();
  NotifyHealthChanged();
}

// Runs before the damage is taken off, so the shield read here is the one from before this hit.
// The health-share skills are therefore not told here but by the next Update.
void Player::OnHit(Engine::GameObject* instigator, bool critical) {
  Character::OnHit(instigator, critical);
  if (EquipmentSkill* s = EquipSkill(SkillType::PULSE_ONHIT)) s->OnHit();
  if (EquipmentSkill* s = EquipSkill(SkillType::DAMAGE_REDUCE_AFTER_DAMAGED)) s->Activate();
  if (EquipmentSkill* s = EquipSkill(SkillType::OVER_HP_ATTACK_UP_BUFF)) s->Deactivate();
  if (_equipSkillManager)
    if (EquipmentSkill* morale = _equipSkillManager->moralSkill()) morale->Deactivate();
  if (_takeVehicle)
    if (const Health* h = health()) OnHitShield(h->currentShield() <= 0);
  if (_hitCallback) _hitCallback();
}

void Player::OnHitShield(bool destroy) {
  // If each hit takes one point, a shield of 2 goes like this: the first hit sees 2 and changes
  // nothing, the second sees 1 and cracks the vehicle, the third sees 0 and throws the player out.
  if (destroy) {
    // An earlier take-off is stopped first, so that two routines never scale the player against
    // each other.
    StopCoroutine(_takeOffRoutine);
    _takeOffRoutine = StartCoroutine(VehicleTakeOffAnim());
    return;
  }
  const Health* h = health();
  if (h == nullptr || h->currentShield() != 1) return;
  // The hit that empties the shield cracks the vehicle.
  if (Animation::Animator* a = animator()) a->SetTrigger(Animation::Animator::StringToHash(BREAK_ANIM));
  ShowFlicker(0, 1);
}

// Puts the player into a vehicle, or back on foot for null. Facing, shield and model change
// together here, so use this rather than changing one of them alone.
void Player::SetTakeVehicle(const Data::Vehicle::VehicleInfo* vehicle) {
  _takeVehicle = vehicle != nullptr;
  Health* h = health();
  if (_takeVehicle) {
    if (orientation() != nullptr) orientation()->SetFacingMode(FacingModes::MovementDirection);
    if (h != nullptr) h->SetActiveShield(true, vehicle->shield);
    _destroyVehicleName = vehicle->destroyIcon;
    SwitchModel(vehicle->sprite, vehicle->animName);
  } else {
    if (orientation() != nullptr) orientation()->SetFacingMode(_initFacingMode);
    if (h != nullptr) h->SetActiveShield(false, 0);
    _destroyVehicleName.clear();
    SwitchModel(INITIAL_MODEL_NAME, INITIAL_ANIM_NAME);
  }
}

void Player::SwitchModel(const std::string& sprite, const std::string& animName) {
  if (Engine::Transform* m = model())
    if (auto* r = m->GetGameObject().GetComponent<Render::SpriteRenderer>()) r->SetSprite(sprite);
  Animation::Animator* a = animator();
  if (a == nullptr) return;
  if (auto controller = Core::ResourceManager::Load<Animation::AnimatorController>(animName))
    a->SetController(std::move(controller));
  else
    Engine::Log::Warning("Player", "no animation set '{}'; the current one stays", animName);
}

Engine::Routine Player::VehicleTakeOffAnim() {
  // Set before SetTakeVehicle clears _takeVehicle, so that UpdateAnimator stays blocked without a
  // gap until the scene ends.
  _gettingOutVehicle = true;
  if (IPoolManager* pools = poolManager())
    if (Engine::GameObject* wreck = pools->GetPooledGameObject(PoolObjectType::Object, "DestroyVehicle"))
      wreck->GetTransform().SetPosition(GetTransform().Position());
  // The shield ends here, so the hit that started this reaches the health.
  SetTakeVehicle(nullptr);
  UpdateAbility(AbilityType::VEHICLE_MOVE_SPEED_UP, 0, true);
  UpdateAbility(AbilityType::VEHICLE_KNOCKBACK_UP, 0, true);
  co_await Engine::Wait::NextFrame();
  if (Animation::Animator* a = animator()) a->Play(SURPRISE_ANIM, 0, 0);
  if (condition != nullptr) condition->ChangeState(Cond::Immovable);
  const Engine::Vector3 start{1.2f, 1.2f, 1}, peak{1.44f, 1.44f, 1};
  float elapsed = 0;
  while (elapsed < 1) {
    // The scale rises for half a second and falls for another: 1.32 at 0.25, 1.44 at 0.5, 1.32
    // again at 0.75.
    const Engine::Vector3 s = elapsed < 0.5f ? start + (peak - start) * (2 * elapsed)
                                             : peak + (start - peak) * (2 * (elapsed - 0.5f));
    GetTransform().SetLocalScale(s);
    co_await Engine::Wait::NextFrame();
    elapsed += Engine::Time::deltaTime();
  }
  _gettingOutVehicle = false;
  // The last frame of the loop rarely lands exactly on the start scale, so it is set outright.
  GetTransform().SetLocalScale(start);
  if (condition != nullptr) condition->ChangeState(Cond::Normal);
}

void Player::Revival(RevivalCostType type) {
  // With a maximum health of 200, a revival coin brings back 200 and the other cost types 100.
  Revival(type == RevivalCostType::RevivalCoin ? 1.0f : 0.5f);
}

void Player::Revival(float healthRate) {
  Health* h = health();
  if (h == nullptr) return;
  h->Revive(h->GetMaxHealth() * healthRate, static_cast<float>(Table::Constraints::REVIVAL_INVINCIBLE_TIME));
  // The base version is called on purpose: the player's own RespawnAt would revive again with full
  // health and no invincible time, undoing the line above.
  Character::RespawnAt(GetTransform().Position(),
                       FacingRight(*this) ? FacingDirection::East : FacingDirection::West);
}

// While the state is Dead, a call also activates the revival skill, so this is not a free query.
// The value is read first because Activate may change it, and a positive one means the player does
// not count as dead.
bool Player::IsDead() const {
  if (condition == nullptr || condition->currentState != Cond::Dead) return false;
  EquipmentSkill* revival = EquipSkill(SkillType::ARMOR_REVIVAL);
  if (revival == nullptr) return true;
  const float v = revival->value;
  revival->Activate();
  return v <= 0;
}

}  // namespace Ostrelvane
