/*
 * Lends instances of one template through the engine's pool, which calls NewObject back for each
 * instance it makes; CreateObjects has to run first, as GetObject lends nothing while the pool is
 * empty.
 */
#include "battle/skills/ObjectPool.h"

#include "base/ResourceManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace Ostrelvane {

ObjectPool::ObjectPool(std::string templateKey)
    : _pooledObj(std::move(templateKey)),
      // The engine pool's holder stays unset: the parent is ours and may change with CreateObjects.
      _pool(_pooledObj,
            [this](Engine::Transform*) { return NewObject(_parent ? &_parent->GetTransform() : nullptr); }) {}

ObjectPool::~ObjectPool() = default;

Engine::GameObject* ObjectPool::NewObject(Engine::Transform* parent) {
  if (_pooledObj.empty()) return nullptr;
  Engine::GameObject* obj = Core::ResourceManager::Instantiate(_pooledObj, nullptr);
  if (obj == nullptr) {
    Engine::Log::Warning("POOL", "template '{}' made no instance", _pooledObj);
    return nullptr;
  }
  if (parent != nullptr) obj->GetTransform().SetParent(parent, true);
  obj->SetName(_pooledObj);
  return obj;
}

void ObjectPool::CreateObjects(int32_t poolSize, Engine::Transform* parent) {
  // A pool of 20 ignores a request for 10, but a request for 20 passes and still takes the new
  // parent, which then applies to instances made later.
  if (Count() > poolSize) return;
  _parent = parent != nullptr ? &parent->GetGameObject() : nullptr;
  _pool.Fill(poolSize);
}

Engine::GameObject* ObjectPool::GetObject() {
  if (Count() == 0) return nullptr;
  return _pool.Lend();
}

Engine::GameObject* ObjectPool::GetObject(int32_t index) {
  if (Count() == 0) return nullptr;
  return _pool.LendAt(index);
}

void ObjectPool::ReturnObject(Engine::GameObject& obj) {
  _pool.Return(obj);
}

void ObjectPool::Clear() {
  _pool.ReturnAll();
}

void ObjectPool::Destroy() {
  _pool.DestroyAll();
}

void ObjectPool::Dispose() {
  // The key is cleared first, so NewObject returns null from here on.
  _pooledObj.clear();
  Destroy();
}

}  // namespace Ostrelvane
