#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/InstancePool.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Ostrelvane {

// The instances of one template, lent by being activated and free again once inactive. Over the
// engine's pool: this adds the battle's rules (an empty pool lends nothing, the holder is set by
// CreateObjects, instances carry the template's name).
class ObjectPool {
 public:
  explicit ObjectPool(std::string templateKey);
  ~ObjectPool();
  ObjectPool(const ObjectPool&) = delete;  // the engine pool's factory points back here
  ObjectPool& operator=(const ObjectPool&) = delete;

  // Grows the pool to poolSize inactive instances under parent; a pool already larger than that
  // is left alone (its parent too).
  void CreateObjects(int32_t poolSize, Engine::Transform* parent);
  // The first inactive instance, activated, else a new active one; null for an empty pool. An
  // instance destroyed behind the pool's back is skipped.
  Engine::GameObject* GetObject();
  // The instance at index, activated; a new one when index equals the count; null when the pool
  // is empty or index is out of range.
  Engine::GameObject* GetObject(int32_t index);
  void ReturnObject(Engine::GameObject& obj);
  // Deactivates every instance that still exists.
  void Clear();
  // Destroys every instance that still exists and empties the list.
  void Destroy();
  // Forgets the template, then Destroy: the pool makes nothing afterwards.
  void Dispose();

  [[nodiscard]] const std::vector<Engine::Ref<Engine::GameObject>>& pooledObjects() const noexcept {
    return _pool.Objects();
  }
  [[nodiscard]] int32_t Count() const noexcept { return _pool.Count(); }
  [[nodiscard]] const std::string& templateKey() const noexcept { return _pooledObj; }

 private:
  Engine::GameObject* NewObject(Engine::Transform* parent);

  std::string _pooledObj;
  Engine::Ref<Engine::GameObject> _parent;
  Engine::InstancePool _pool;
};

}  // namespace Ostrelvane
