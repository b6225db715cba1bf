/*
 * Fires volleys of missiles from a drone partner and turns each landing into area damage.
 * DroneSkill finds the DroneController on the partner and hands it the row's values and two
 * callbacks. The controller's Volley coroutine launches the missiles; a landing reaches the
 * controller's OnHit, which shows the explosion and passes the colliders it finds to the skill.
 * When the volley has run out, the second callback stops the skill's use. The callbacks hold alive
 * tokens, because a missile or the controller may call after its receiver is gone.
 */
#include "battle/skills/DroneSkill.h"

#include <algorithm>
#include <array>

#include "battle/characters/AttackHelpers.h"
#include "battle/characters/BattleClock.h"
#include "battle/characters/Character.h"
#include "battle/characters/PartnerCharacter.h"
#include "battle/skills/ObjectPooler.h"
#include "battle/skills/ScreenEffects.h"
#include "battle/skills/SkillObjects.h"
#include "core/SoundManager.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/Physics2D.h"
#include "tables/TableConstraints.h"

namespace Ostrelvane {

// Controller

DroneController::~DroneController() {
  _volley.Stop();
}

// The pools live on game objects of their own, created in Rebuild, so they have to be destroyed
// explicitly along with the controller.
void DroneController::OnDestroy() {
  _volley.Stop();
  for (ObjectPooler* pool : {_missilePool.Get(), _explosionPool.Get()})
    if (pool != nullptr) Engine::Destroy(&pool->GetGameObject());
}

// Replaces a pool outright, since a new Initialize may bring another path name. The old pool's
// object is destroyed before the reference is overwritten; afterwards nothing here could reach it.
void DroneController::Rebuild(Engine::Ref<ObjectPooler>& pool, const std::string& pathName, int32_t size) {
  if (ObjectPooler* old = pool.Get()) Engine::Destroy(&old->GetGameObject());
  pool = Engine::GameObject::Create(pathName + "_Pooler")->AddComponent<ObjectPooler>();
  pool->Initialize(size, true, pathName);
}

void DroneController::Initialize(Character* owner, uint32_t targetLayers, SkillType skillType,
                                 const std::string& missilePathName, const std::string& explosionPathName,
                                 HitCallback callback, std::function<void()> endCallback) {
  _owner = owner;
  // This reference tells whether the raw _owner pointer may still be used; Volley checks it before
  // each shot.
  _ownerObject = owner != nullptr ? &owner->GetGameObject() : nullptr;
  _targetLayer = targetLayers;
  _skillType = skillType;
  _angle = 0;
  Rebuild(_missilePool, missilePathName, MISSILE_POOL_SIZE);
  Rebuild(_explosionPool, explosionPathName, EXPLOSION_POOL_SIZE);
  _hit = std::move(callback);
  _endCallback = std::move(endCallback);
}

void DroneController::UseSkill(int32_t count, float moveSpeed, float size, float range, float interval,
                               bool /*awake*/) {
  UpdateInfo(count, moveSpeed, size, range, interval);
  _skillSound = _skillType == SkillType::SKILL_ACTIVE_FAIRY ? 117 : 118;
  // The running volley is stopped before the records are cleared, so it can't add a launch to the
  // new ones.
  _volley.Stop();
  // The records start again with each volley, so they stay the size of one (and the bursts of the
  // last volley's missiles still in flight) and never grow in a long battle's frames.
  _launches.clear();
  _bursts.clear();
  // A negative count is raised to 0 first, because cast to size_t it would become a huge number
  // and the reserve would fail.
  _launches.reserve(static_cast<size_t>(std::max(count, 0)));
  _bursts.reserve(2 * static_cast<size_t>(std::max(count, 0)));
  _volley = StartCoroutine(Volley());
}

// Also reaches a volley under way: the loop reads the count and the interval on each pass, and a
// burst reads _size on landing. Raising the count from 3 to 5 after the second shot makes the same
// volley fire 5.
void DroneController::UpdateInfo(int32_t count, float moveSpeed, float size, float range, float interval) {
  _objectCount = count;
  _shotSpeed = moveSpeed;
  _size = size;
  _range = range;
  _attackInterval = interval;
}

// Runs on every disable as well as on request. A volley stopped here never reaches its end
// callback.
void DroneController::Reset() {
  _volley.Stop();
  // The pools stay for the drone's next volley: a drone hidden a while still fires.
  for (ObjectPooler* pool : {_missilePool.Get(), _explosionPool.Get()})
    if (pool != nullptr) pool->Clear();
}

Engine::Routine DroneController::Volley() {
  const int32_t attack = Animation::Animator::StringToHash(ATTACK_ANIM_NAME);
  // The parameter is looked up first, so a drone whose animator lacks it still fires.
  const auto setAttack = [&](bool on) {
    if (Animation::Animator* a = _animator.Get();
        a != nullptr && a->HasParameter(attack, Animation::AnimatorControllerParameterType::Bool))
      a->SetBool(attack, on);
  };
  setAttack(true);
  for (int32_t i = 0; i < _objectCount; ++i) {
    if (SoundManager* sound = SoundManager::Instance()) sound->Play(SoundType::Sfx, _skillSound);
    Character* owner = _ownerObject.Get() != nullptr ? _owner : nullptr;
    if (owner != nullptr) {
      // The owner's own position is the aim when no target is found, so the shot is fired anyway
      // and the volley keeps its count.
      Engine::Vector3 aim = owner->colliderPosition();
      if (ITargetManager* targets = owner->targetManager()) {
        if (ITargetObject* nearest = targets->FindNearestOne(aim, 0, false, true))
          aim = nearest->colliderPosition();
      }
      CreateMissile(aim);
    }
    // The wait follows every shot, the last one included, so 4 shots at 0.5 seconds take 2
    // seconds. A pass without an owner waits too and keeps that length.
    co_await Engine::Wait::Seconds(_attackInterval);
  }
  setAttack(false);
  _reverse = !_reverse;
  if (_endCallback) _endCallback();
}

// Launches from the drone towards the target with a random offset scaled by 0.7, so repeated shots
// at one enemy don't all land on the same point. If the pool gives no missile, nothing is
// recorded.
void DroneController::CreateMissile(Engine::Vector3 targetPosition) {
  ObjectPooler* pool = _missilePool.Get();
  Engine::GameObject* go = pool != nullptr ? pool->GetPooledGameObject() : nullptr;
  auto* missile = go != nullptr ? go->GetComponent<ClusterMissile>() : nullptr;
  if (missile == nullptr) return;
  const Engine::Vector3 from = GetTransform().Position();
  const Engine::Vector3 to = targetPosition + RandomInsideUnitCircle() * 0.7f;
  _launches.push_back(BattleClock::Now());
  missile->StartLaunch({from.x, from.y}, {to.x, to.y}, _shotSpeed,
                       [alive = _alive.Token(), this](Engine::Vector3 position) {
                         if (alive.Alive()) OnHit(position);
                       });
}

// The burst is recorded and deals its damage even if the pool has no explosion effect to show.
void DroneController::OnHit(Engine::Vector3 position) {
  _bursts.push_back({position, BattleClock::Now()});
  if (ObjectPooler* pool = _explosionPool.Get())
    if (Engine::GameObject* go = pool->GetPooledGameObject())
      if (auto* effect = go->GetComponent<Effect>()) {
        go->SetActive(true);
        effect->ShowEffect(position, _size);
        effect->StartDeactivate(false);
      }
  // A fixed buffer on the stack, with room for 64 colliders per burst. The span passed to _hit
  // points into it, so the receiver must not keep it after the call.
  std::array<Physics::Collider2D*, 64> found{};
  const int32_t n = Physics::Physics2D::OverlapCircleAll({position.x, position.y}, _size, found,
                                                         static_cast<int32_t>(_targetLayer));
  if (n > 0 && _hit) _hit(std::span<Physics::Collider2D* const>(found.data(), static_cast<size_t>(n)));
}

// Skill

DroneSkill::~DroneSkill() {
  _useSkillHandle.Stop();
}

void DroneSkill::Initialize(Character* owner, const Data::Skill::ActiveSkillInfo* skillInfo) {
  SetOwner(owner);
  if (skillInfo == nullptr) {
    ActiveSkill::Initialize(skillInfo);
    return;
  }
  // One volley is the use: its length is the life time every reader of this battle's row sees.
  _row = *skillInfo;
  // Set before the base class receives the row: 4 missiles 0.5 seconds apart give a life time of 2
  // seconds. The shared table row stays unchanged because only the copy is written.
  _row.SetLifeTime(_row.attackInterval * static_cast<float>(_row.attackPerCount));
  ActiveSkill::Initialize(&_row);
  SetAbility();
  // Comes after the base call because InitializeController reads _activeSkillInfo and returns
  // without setting the callbacks if it is null.
  CreateDrone();
}

void DroneSkill::CreateDrone() {
  // A controller that is still alive is kept, together with its pools.
  if (_droneController.Get() != nullptr) return;
  PartnerCharacter* partner = partnerCharacter();
  auto* controller = partner != nullptr ? partner->GetComponent<DroneController>() : nullptr;
  if (controller == nullptr) return;
  _droneController = controller;
  InitializeController(*controller);
}

void DroneSkill::InitializeController(DroneController& controller) {
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  if (row == nullptr) return;
  const AliveToken alive = _alive.Token();
  controller.Initialize(
      owner(), _targetLayer, row->type, row->objectName, row->subEffectName,
      [alive, this](std::span<Physics::Collider2D* const> colliders) {
        if (alive.Alive()) OnHit(colliders);
      },
      [alive, this] {
        if (alive.Alive()) Stop();
      });
}

void DroneSkill::UseSkill(ITargetObject* target) {
  DroneController* controller = _droneController.Get();
  // Checked before the base call, so a skill without a drone never begins a use that no volley
  // would end.
  if (controller == nullptr || _activeSkillInfo == nullptr) return;
  ActiveSkill::UseSkill(target);
  if (!active) return;
  controller->UseSkill(_activeSkillInfo->attackPerCount, _moveSpeed, _size, _attackRange,
                       _activeSkillInfo->attackInterval,
                       _activeSkillInfo->level > Table::Constraints::SKILL_MAX_LEVEL);
}

void DroneSkill::OnHit(std::span<Physics::Collider2D* const> colliders) {
  OnDamage(colliders, 0, "", "");
}

void DroneSkill::LevelUpSkill(const Data::Skill::ActiveSkillInfo* skillInfo) {
  DroneController* controller = _droneController.Get();
  if (controller == nullptr) return;
  ActiveSkill::LevelUpSkill(skillInfo);
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  if (row == nullptr) return;
  if (row->level > Table::Constraints::SKILL_MAX_LEVEL) {
    if (PartnerCharacter* partner = partnerCharacter()) partner->SetSpriteLibrary(AWAKE_SPRITE_LIBRARY);
    // The awakened row may name other missile and explosion objects, so the controller is
    // initialized again and builds its pools from the new names.
    InitializeController(*controller);
  }
  controller->UpdateInfo(row->attackPerCount, _moveSpeed, _size, _attackRange, row->attackInterval);
}

void DroneSkill::Reset() {
  ActiveSkill::Reset();
  // The targeting reads the partner's transform: it ends before the partner goes.
  _targetingHandle.Stop();
  // Destroys the whole partner object, not just the controller on it. Clearing the reference lets
  // a later Initialize look up a controller afresh.
  if (DroneController* controller = _droneController.Get()) Engine::Destroy(&controller->GetGameObject());
  _droneController = nullptr;
}

}  // namespace Ostrelvane
