#include "battle/skills/ObjectPooler.h"

#include <algorithm>
#include <string_view>

#include <fmt/format.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace Ostrelvane {

namespace {

// The templates a battle held at the caps (1,000 enemies on screen, every active kind at level 4 on
// its cooldown cap) lends more of at once than their pools are made with. No rule bounds them: they
// follow the hits and the kills a second, and neither has a cap. Each is the peak measured over an
// 11-minute steady battle, plus half again for room, so that the pool is made that large when it
// is made (with the skill's row, with the enemy's spawn, else at its first loan) and the battle's
// frames lend and never build. A battle that needs more still grows the pool.
struct SteadySize {
  std::string_view name;
  int32_t size;
};
constexpr SteadySize STEADY_SIZES[] = {
    {"HitEffect_Lightning", 190},      // peak 128
    {"HitEffect_DevilSword", 120},     // peak 78
    {"HitEffect_Axe", 45},             // peak 29
    {"PoisonFloor", 125},              // a poisonous enemy's death: peak 82
    {"Skill_ElectricBall_Awake", 45},  // the awakened balls, which split at each bounce: peak 30
    {"Explosion_Small", 10},           // peak 6
    {"Skill_DevilSword_Awake", 10},    // peak 6
};

int32_t AtLeastSteady(const std::string& name, int32_t poolSize) {
  for (const SteadySize& s : STEADY_SIZES)
    if (s.name == name) return std::max(poolSize, s.size);
  return poolSize;
}

}  // namespace

void ObjectPooler::Awake() {
  FillObjectPool(_poolSize);
}

void ObjectPooler::OnDestroy() {
  if (Engine::GameObject* holder = _waitingPool.Get()) Engine::Destroy(holder);
}

void ObjectPooler::Initialize(int32_t poolSize, bool nestWaitingPool, const std::string& gameObjectToPool) {
  _gameObjectToPool = gameObjectToPool;
  _nestWaitingPool = nestWaitingPool;
  FillObjectPool(poolSize);
}

void ObjectPooler::Initialize(const std::string& gameObjectToPool) {
  _gameObjectToPool = gameObjectToPool;
  FillObjectPool(_poolSize);
}

void ObjectPooler::FillObjectPool(int32_t poolSize) {
  if (_gameObjectToPool.empty()) return;
  poolSize = AtLeastSteady(_gameObjectToPool, poolSize);
  if (_objectPool != nullptr && _objectPool->Count() > poolSize) return;
  if (!_waitingPool) {
    // Made beside the pooler (in its scene), under it when nested.
    Engine::Transform* parent = _nestWaitingPool ? &GetTransform() : nullptr;
    _waitingPool = Engine::GameObject::Create(fmt::format("[ObjectPooler] {}", _gameObjectToPool), parent);
  }
  // A pooler re-initialised with another template keeps its pool, as callers that replace the
  // template make a new pooler.
  if (_objectPool == nullptr) _objectPool = std::make_unique<ObjectPool>(_gameObjectToPool);
  _objectPool->CreateObjects(poolSize, &_waitingPool->GetTransform());
}

Engine::GameObject* ObjectPooler::GetPooledGameObject() {
  return _objectPool != nullptr ? _objectPool->GetObject() : nullptr;
}

Engine::GameObject* ObjectPooler::GetPooledGameObject(int32_t index) {
  return _objectPool != nullptr ? _objectPool->GetObject(index) : nullptr;
}

void ObjectPooler::Clear() {
  if (_objectPool != nullptr) _objectPool->Clear();
}

void ObjectPooler::Destroy() {
  if (_objectPool != nullptr) _objectPool->Destroy();
}

}  // namespace Ostrelvane
