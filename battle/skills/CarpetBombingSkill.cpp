/*
 * Carries out a strike in one coroutine: UseSkill starts it, it shows the radio and waits for the
 * call's end, then launches missiles at the row's interval. Each landing comes back through OnHit,
 * which shows a burst and damages the colliders inside it. The radio and the coroutine meet only
 * in the counter _radioEnds, and the landings come by callback, so they may arrive after the
 * coroutine has finished. Initialize has to run before the first use, because it makes the radio
 * and the pools.
 */
#include "battle/skills/CarpetBombingSkill.h"

#include <array>
#include <span>

#include "battle/characters/AttackHelpers.h"
#include "battle/characters/Character.h"
#include "battle/characters/PartnerCharacter.h"
#include "battle/characters/Player.h"
#include "battle/skills/ObjectPooler.h"
#include "battle/skills/SkillObjects.h"
#include "core/SoundManager.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/Physics2D.h"
#include "tables/TableConstraints.h"

namespace Ostrelvane {

// Radio

void WalkieTalkie::Radio(Engine::Vector3 position, std::function<void()> end) {
  _end = std::move(end);
  Animation::Animator* a = _animator.Get();
  // The parameter is looked up once, on the first call that has an animator. A controller without
  // the trigger leaves the hash at -1, and later calls then skip both the trigger and its reset.
  if (a != nullptr && !_initialized) {
    _initialized = true;
    const int32_t hash = Animation::Animator::StringToHash(_radioAnimationParameterName);
    if (a->HasParameter(hash, Animation::AnimatorControllerParameterType::Trigger))
      _radioAnimatorParameter = hash;
  }
  if (a != nullptr && _radioAnimatorParameter != -1) {
    a->SetTrigger(_radioAnimatorParameter);
    StartCoroutine(ResetTrigger());
  }
  GetTransform().SetPosition(position + _offset);
}

// Clears the trigger a frame later, so one the controller did not consume cannot start the clip at
// some later moment. The animator is fetched again because it may be gone after the wait.
Engine::Routine WalkieTalkie::ResetTrigger() {
  co_await Engine::Wait::NextFrame();
  if (Animation::Animator* a = _animator.Get()) a->ResetTrigger(_radioAnimatorParameter);
}

void WalkieTalkie::OnEnd() {
  GetGameObject().SetActive(false);
  // Taken first: a callback that starts the next call stores a new one.
  std::function<void()> end = std::move(_end);
  // A moved-from std::function has an unspecified state; the null makes it surely empty, so a
  // second end event calls nothing.
  _end = nullptr;
  if (end) end();
}

void WalkieTalkie::ReceiveAnimationEvent(const Animation::AnimationEvent& e) {
  if (e.functionName == "OnEnd") OnEnd();
}

// Strike

CarpetBombingSkill::~CarpetBombingSkill() {
  // The coroutine uses this object after each wait, so it must not resume once the skill is gone.
  _useSkillHandle.Stop();
}

void CarpetBombingSkill::Initialize(const Data::Skill::ActiveSkillInfo* skillInfo) {
  ActiveSkill::Initialize(skillInfo);
  // Initialize can run again on a live skill, which then keeps its radio. An instance without a
  // WalkieTalkie component is destroyed at once instead of staying in the scene.
  if (_walkieTalkie.Get() == nullptr)
    if (Engine::GameObject* go = Core::ResourceManager::Instantiate(WALKIE_TALKIE_PATH_NAME, nullptr)) {
      go->SetActive(false);
      if (auto* radio = go->GetComponent<WalkieTalkie>())
        _walkieTalkie = radio;
      else
        Engine::Destroy(go);
    }
  if (skillInfo == nullptr) return;
  CreatePooler(skillInfo->objectName, false, _missilePool, POOL_SIZE);
  CreatePooler(HUD_PATH_NAME, false, _attackTargetPool, POOL_SIZE);
  CreatePooler(skillInfo->subEffectName, false, _bombPool, POOL_SIZE);
}

void CarpetBombingSkill::UseSkill(ITargetObject* target) {
  ActiveSkill::UseSkill(target);
  if (!active) return;
  // A strike still running is stopped first, so two coroutines never fill _drops and _bursts
  // together.
  _useSkillHandle.Stop();
  _useSkillHandle = Engine::StartRoutine(StrikeRoutine());
}

Engine::Routine CarpetBombingSkill::StrikeRoutine() {
  WalkieTalkie* radio = _walkieTalkie.Get();
  if (radio != nullptr) radio->GetGameObject().SetActive(true);
  Player* p = player();
  PartnerCharacter* partner = p != nullptr ? p->GetPartner(type) : nullptr;
  if (partner == nullptr || radio == nullptr) {
    // Without a caller or a radio the use ends here, so the skill comes round again.
    if (radio != nullptr) radio->GetGameObject().SetActive(false);
    Stop();
    co_return;
  }
  // The call is over once the count moves: the radio keeps the latest call's end only, and a call
  // that ends after a reset stopped this routine counts through the token, not a flag it shares.
  // Both captures stay within std::function's own storage: a strike allocates nothing.
  const int32_t ends = _radioEnds;
  radio->Radio(partner->GetTransform().Position(), [alive = _alive.Token(), this] {
    if (alive.Alive()) ++_radioEnds;
  });
  // Kept apart from the co_await: GCC 12 destroys a capturing temporary there twice.
  auto called = Engine::Wait::Until([this, ends] { return _radioEnds != ends; });
  co_await called;
  // The drops run in this routine, not a child one: a reset stops them with it.
  _objectCount = _activeSkillInfo != nullptr ? _activeSkillInfo->attackPerCount : 0;
  _drops.clear();
  _bursts.clear();
  // Grown once to the largest strike, not by the missiles' frames.
  _drops.reserve(static_cast<size_t>(_objectCount));
  _bursts.reserve(static_cast<size_t>(_objectCount));
  // The owner's position is read anew for each missile, so the strike follows a moving owner;
  // without an owner the turn launches nothing but still waits. The wait also follows the last
  // missile: 3 missiles at an interval of 0.5 start at 0, 0.5 and 1.0 seconds, and the loop ends
  // at 1.5.
  for (int32_t i = 0; i < _objectCount; ++i) {
    if (Character* self = owner()) CreateMissile(self->GetTransform().Position());
    co_await Engine::Wait::Seconds(_activeSkillInfo != nullptr ? _activeSkillInfo->attackPerInterval : 0);
  }
  Stop();
  active = false;
}

void CarpetBombingSkill::CreateMissile(Engine::Vector3 targetPosition) {
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  ObjectPooler* pool = _missilePool.Get();
  if (row == nullptr || pool == nullptr) return;
  const Engine::Vector3 at = GetRandomPosition(targetPosition, row->range);
  // Recorded before the pool is asked, so a drop is listed even when no missile could be had for
  // it.
  _drops.push_back({targetPosition, at});
  Engine::GameObject* go = pool->GetPooledGameObject();
  auto* missile = go != nullptr ? go->GetComponent<Missile>() : nullptr;
  if (missile == nullptr) return;
  go->SetActive(true);
  // The missile belongs to the pool and may land after the skill is destroyed; the token is
  // checked before `this` is touched.
  missile->Launch(at, 10, 0.5f, [alive = _alive.Token(), this](Engine::Vector3 position) {
    if (alive.Alive()) OnHit(position);
  });
}

void CarpetBombingSkill::OnHit(Engine::Vector3 position) {
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  if (row == nullptr) return;
  // The burst effect is optional: when the pool has no object to give, the sound and the damage
  // still follow.
  if (ObjectPooler* pool = _bombPool.Get())
    if (Engine::GameObject* go = pool->GetPooledGameObject())
      if (auto* bomb = go->GetComponent<Bomb>()) {
        go->SetActive(true);
        bomb->Detonate(position, true);
        bomb->StartDeactivate(false);
      }
  if (SoundManager* sound = SoundManager::Instance()) sound->Play(SoundType::Sfx, row->soundIndex);
  std::array<Physics::Collider2D*, 64> found{};
  const int32_t n = Physics::Physics2D::OverlapCircleAll({position.x, position.y}, row->subRange, found,
                                                         static_cast<int32_t>(_targetLayer));
  // A burst that finds nothing is still recorded, as 0, but makes no damage call.
  _bursts.push_back(n);
  if (n > 0) OnDamage(std::span<Physics::Collider2D* const>(found.data(), static_cast<size_t>(n)), 0, "", "");
}

void CarpetBombingSkill::Rebuild(Engine::Ref<ObjectPooler>& pool, const std::string& pathName) {
  if (ObjectPooler* old = pool.Get()) {
    old->Clear();
    Engine::Destroy(&old->GetGameObject());
  }
  CreatePooler(pathName, true, pool, POOL_SIZE);
}

void CarpetBombingSkill::LevelUpSkill(const Data::Skill::ActiveSkillInfo* skillInfo) {
  ActiveSkill::LevelUpSkill(skillInfo);
  const Data::Skill::ActiveSkillInfo* row = _activeSkillInfo;
  // Rows up to and including SKILL_MAX_LEVEL keep their pools; only a row above it brings new
  // missile and burst objects. With a limit of 5, level 5 returns here and level 6 rebuilds. The
  // HUD pool stays in both cases, since its path does not come from the row.
  if (row == nullptr || row->level <= Table::Constraints::SKILL_MAX_LEVEL) return;
  Rebuild(_bombPool, row->subEffectName);
  Rebuild(_missilePool, row->objectName);
}

void CarpetBombingSkill::Reset() {
  ActiveSkill::Reset();
  // The coroutine stops before the pools are cleared, so it cannot launch another missile from
  // them afterwards.
  _useSkillHandle.Stop();
  for (ObjectPooler* pool : {_bombPool.Get(), _missilePool.Get(), _attackTargetPool.Get()})
    if (pool != nullptr) pool->Clear();
}

}  // namespace Ostrelvane
