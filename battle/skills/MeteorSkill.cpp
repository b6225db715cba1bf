/*
 * Plays a use as a chain of coroutines: UseSkillRoutine awaits the dragon's sweep, then the
 * missile rain, and clears `active` after both. Missiles come from one pool and report their
 * landing to OnHit, which takes the blast from a second pool and deals the damage. UseSkill stops
 * an earlier run before starting its own, and Reset also hides whatever that run left on screen.
 */
#include "battle/skills/MeteorSkill.h"

#include "base/ResourceManager.h"
#include "battle/characters/BattleClock.h"
#include "battle/characters/CombatFaces.h"
#include "battle/characters/Player.h"
#include "battle/skills/ObjectPooler.h"
#include "battle/skills/SkillObjects.h"
#include "core/SoundManager.h"
#include "platform/engine/Time.h"

namespace Ostrelvane {

MeteorSkill::~MeteorSkill() {
  _useSkillHandle.Stop();
}

void MeteorSkill::Initialize(const Data::Skill::SpecialSkillInfo* skillInfo) {
  SpecialSkill::Initialize(skillInfo);
  // The silhouette is made once and kept hidden between uses; a repeated Initialize makes another
  // only if it has been destroyed.
  if (_dragonShadow.Get() == nullptr) {
    _dragonShadow = Core::ResourceManager::Instantiate(DRAGON, nullptr);
    if (Engine::GameObject* dragon = _dragonShadow.Get()) dragon->SetActive(false);
  }
  if (skillInfo == nullptr) return;
  CreatePooler(skillInfo->objectName, false, _missilePool, POOL_SIZE);
  CreatePooler(skillInfo->subEffectName, false, _bombPool, POOL_SIZE);
}

void MeteorSkill::UseSkill(ITargetObject* target) {
  SpecialSkill::UseSkill(target);
  _useSkillHandle.Stop();
  _useSkillHandle = Engine::StartRoutine(UseSkillRoutine());
}

Engine::Routine MeteorSkill::UseSkillRoutine() {
  Character* self = owner();
  // The sweep keeps the position read here, even if the owner moves meanwhile.
  co_await MoveDragon(self != nullptr ? self->GetTransform().Position() : Engine::Vector3{});
  co_await DropMissile();
  active = false;
}

Engine::Routine MeteorSkill::MoveDragon(Engine::Vector3 position) {
  Engine::GameObject* dragon = _dragonShadow.Get();
  if (dragon == nullptr) {
    // Without a silhouette the routine still waits out the sweep, so the rain starts at its usual
    // time.
    co_await Engine::Wait::Seconds(SWEEP_SECONDS);
    co_return;
  }
  const float from = position.y - DRAGON_OFFSET, to = position.y + DRAGON_OFFSET;
  dragon->GetTransform().SetPosition({position.x, from, position.z});
  dragon->SetActive(true);
  float elapsed = 0;
  while (elapsed < SWEEP_SECONDS) {
    co_await Engine::Wait::NextFrame();
    elapsed += Engine::Time::deltaTime();
    // Fetched again after each wait because the object may have been destroyed; the sweep then
    // ends early and the rain follows at once.
    dragon = _dragonShadow.Get();
    if (dragon == nullptr) co_return;
    // Clamped so that a late last frame cannot overshoot: 1.52 s counts as 1. For a player at y =
    // 3 the path runs from -17 to 23.
    const float t = std::min(elapsed / SWEEP_SECONDS, 1.0f);
    dragon->GetTransform().SetPosition({position.x, from + (to - from) * t, position.z});
  }
  dragon->SetActive(false);
}

Engine::Routine MeteorSkill::DropMissile() {
  const Data::Skill::SpecialSkillInfo* row = _specialSkillInfo;
  _objectCount = row != nullptr ? row->attackPerCount : 0;
  const float interval = row != nullptr ? row->attackPerInterval : 0;
  // The drops keep to the clock: waits rounded to whole frames would add up over the rain.
  const float begin = BattleClock::Now();
  for (int32_t i = 0; i < _objectCount; ++i) {
    const float due = begin + static_cast<float>(i) * interval;
    auto dropped = Engine::Wait::Until([due] { return BattleClock::Now() >= due; });
    co_await dropped;
    // Each missile falls around where the player stands when it is dropped.
    if (Character* self = owner()) CreateMissile(self->GetTransform().Position());
  }
  // Ten missiles at 0.2 s give 2.5 s after `begin`; the last is due at 1.8 s, which leaves it 0.7
  // s. With no row or a count of 0, only END_DELAY passes.
  const float end = begin + static_cast<float>(_objectCount) * interval + END_DELAY;
  auto ended = Engine::Wait::Until([end] { return BattleClock::Now() >= end; });
  co_await ended;
  if (Player* p = player()) p->EndSpecialSkill();
}

// A drop without a row, pool or Missile is skipped, and the timing of the others stays the same.
// Launch gets the inverse of the speed, so 2 becomes 0.5.
void MeteorSkill::CreateMissile(Engine::Vector3 targetPosition) {
  const Data::Skill::SpecialSkillInfo* row = _specialSkillInfo;
  ObjectPooler* pool = _missilePool.Get();
  Engine::GameObject* go = pool != nullptr && row != nullptr ? pool->GetPooledGameObject() : nullptr;
  auto* missile = go != nullptr ? go->GetComponent<Missile>() : nullptr;
  if (missile == nullptr) return;
  const Engine::Vector3 landing = GetRandomPosition(targetPosition, row->range);
  go->GetTransform().SetLocalScale({_size, _size, _size});
  // Rows are checked for a move speed above 0 when the holder takes them.
  missile->Launch(landing, MISSILE_HEIGHT, 1 / _moveSpeed,
                  [alive = _alive.Token(), this](Engine::Vector3 at) {
                    if (alive.Alive()) OnHit(at);
                  });
}

void MeteorSkill::OnHit(Engine::Vector3 position) {
  const Data::Skill::SpecialSkillInfo* row = _specialSkillInfo;
  if (row == nullptr) return;
  Character* self = owner();
  ICameraManager* cameras = self != nullptr ? self->cameraManager() : nullptr;
  if (Engine::GameObject* camera = cameras != nullptr ? cameras->cameraController() : nullptr)
    if (auto* controller = camera->GetComponent<ICameraController>()) controller->Shake(1, 1, 0.2f);
  Bomb::BlastFrom(_bombPool.Get(), position);
  if (SoundManager* sound = SoundManager::Instance()) sound->Play(SoundType::Sfx, row->soundIndex);
  // `subRange` is the reach of the blast, while `range` only scatters the landing points.
  DamageInCircle(position, row->subRange, row->damageMultiply);
}

void MeteorSkill::Reset() {
  SpecialSkill::Reset();
  // Stopped before the pools are cleared, so that no further missile is dropped into them. A sweep
  // cut short never reaches its own hiding step, hence the SetActive below.
  _useSkillHandle.Stop();
  if (ObjectPooler* pool = _bombPool.Get()) pool->Clear();
  if (ObjectPooler* pool = _missilePool.Get()) pool->Clear();
  if (Engine::GameObject* dragon = _dragonShadow.Get()) dragon->SetActive(false);
}

}  // namespace Ostrelvane
