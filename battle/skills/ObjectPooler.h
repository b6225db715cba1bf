#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "battle/skills/ObjectPool.h"
#include "platform/engine/Component.h"

namespace Ostrelvane {

// Owns one pool of a template and the holder object ("[ObjectPooler] name") its instances live
// under. Destroying the pooler destroys the holder and with it every instance.
class ObjectPooler : public Engine::Component {
 public:
  // Stores template and nesting (not the size) and fills to poolSize.
  void Initialize(int32_t poolSize, bool nestWaitingPool, const std::string& gameObjectToPool);
  void Initialize(const std::string& gameObjectToPool);
  void FillObjectPool() { FillObjectPool(_poolSize); }
  void FillObjectPool(int32_t poolSize);
  // Null while there is no pool.
  Engine::GameObject* GetPooledGameObject();
  Engine::GameObject* GetPooledGameObject(int32_t index);
  void Clear();
  // Destroys the instances; the pooler and its holder stay.
  void Destroy();

  [[nodiscard]] ObjectPool* objectPool() const noexcept { return _objectPool.get(); }
  [[nodiscard]] Engine::GameObject* waitingPool() const { return _waitingPool.Get(); }

  // Template fields.
  std::string _gameObjectToPool;
  int32_t _poolSize = 20;
  bool _nestWaitingPool = false;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Engine::Ref<Engine::GameObject> _waitingPool;
  std::unique_ptr<ObjectPool> _objectPool;
};

}  // namespace Ostrelvane
