#include "battle/skills/ObjectPooler.h"

#include <fmt/format.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace Ostrelvane {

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
