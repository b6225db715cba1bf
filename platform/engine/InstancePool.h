#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace Engine {

class GameObject;
class Transform;

// One loan from an InstancePool. It reads as stale once the instance went back to the pool (by
// Return, by being deactivated, or by its lifetime), so a late Return cannot take back somebody
// else's later loan of the same instance.
struct PoolHandle {
  uint32_t index = UINT32_MAX;
  uint32_t generation = 0;
  [[nodiscard]] bool Valid() const noexcept { return index != UINT32_MAX; }
  bool operator==(const PoolHandle&) const = default;
};

// A pool of instances of one kind of scene object. An instance is free exactly while its own
// active flag is off: it goes back by being deactivated, whoever does it. Lending takes the free
// instance with the lowest index (so the order of the list decides, not the order of returns)
// and grows the pool by one when none is free. The pool tracks its instances through a small
// PooledObject component it adds to each; the instances belong to their scene (under the holder
// given at construction) and outlive the pool unless DestroyAll is called. Main thread only.
class InstancePool {
 public:
  // Makes one instance under parent (active or not); null when it cannot. The pool sets the
  // instance's active flag itself.
  using Factory = std::function<GameObject*(Transform* parent)>;

  InstancePool(std::string name, Factory factory, Transform* holder = nullptr);
  ~InstancePool();
  InstancePool(const InstancePool&) = delete;  // the instances point back at one pool
  InstancePool& operator=(const InstancePool&) = delete;

  [[nodiscard]] const std::string& Name() const noexcept { return _name; }
  [[nodiscard]] Transform* Holder() const;
  // Grows the pool to count instances, made inactive; a pool already that large is left alone.
  void Fill(int32_t count);

  // The lowest free instance, activated, or a new active one when all are lent; null when the
  // factory fails. With lifetime > 0 the instance goes back by itself after that many seconds of
  // game time (the countdown ends early when it is deactivated).
  GameObject* Lend(PoolHandle* handle = nullptr, float lifetime = 0);
  // The instance at index, activated (lent or not); a new active instance when index equals the
  // count; null beyond.
  GameObject* LendAt(int32_t index, PoolHandle* handle = nullptr);

  // The instance of a loan; null when the handle is stale.
  [[nodiscard]] GameObject* Get(PoolHandle handle) const;
  // Deactivates the instance of the loan; false (and nothing done) for a stale handle.
  bool Return(PoolHandle handle);
  // Deactivates obj when it belongs to this pool.
  bool Return(GameObject& obj);
  // Deactivates every instance that still exists.
  void ReturnAll();
  // Destroys every instance that still exists (deferred to the end of the frame) and empties the
  // pool.
  void DestroyAll();

  [[nodiscard]] int32_t Count() const noexcept { return static_cast<int32_t>(_shared->objects.size()); }
  [[nodiscard]] int32_t FreeCount() const noexcept;
  // Every instance ever made, in creation order; destroyed ones read null.
  [[nodiscard]] const std::vector<Ref<GameObject>>& Objects() const noexcept { return _shared->objects; }
  // The instances a search for a free one must look at by hand (see Shared::unheard).
  [[nodiscard]] int32_t UnheardCount() const noexcept {
    return static_cast<int32_t>(_shared->unheard.size());
  }

 private:
  friend class PooledObject;
  struct Shared {
    std::vector<Ref<GameObject>> objects;
    std::vector<uint32_t> generations;
    std::vector<uint64_t> freeBits;
    // No word below it has a bit set: a pool lent from its lowest instances skips the lent ones.
    size_t firstFreeWord = 0;
    // The instances whose own flag may change without the pool hearing it: those out of the
    // hierarchy's active part while their flag was on (a parent switched off, a holder that is
    // off). Only they can be switched off unheard; the search looks at them when no bit is set.
    std::vector<uint32_t> unheard;
    std::vector<uint8_t> isUnheard;
    void SetFree(uint32_t index, bool free);
    [[nodiscard]] bool IsFree(uint32_t index) const;
    void SetUnheard(uint32_t index, bool unheard);
    // After the instance's flags changed: free, lent, or lent where its flag goes unheard.
    void Classify(uint32_t index, const GameObject& g);
  };

  GameObject* NewInstance(bool active);
  GameObject* Activate(uint32_t index, PoolHandle* handle, float lifetime);
  int32_t FindFree();

  std::string _name;
  Factory _factory;
  Ref<GameObject> _holder;  // the holder's object; its transform is the parent of new instances
  std::shared_ptr<Shared> _shared;
};

// The pool's mark on each of its instances: reports activation, deactivation and destruction
// back to the pool, and runs the lifetime countdown of a loan. Added by the pool; not for use
// elsewhere.
class PooledObject final : public Component {
 public:
  PooledObject(std::weak_ptr<InstancePool::Shared> pool, uint32_t index)
      : _pool(std::move(pool)), _index(index) {}
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void StartLifetime(float seconds);
  void Detach() noexcept { _pool.reset(); }

 private:
  Routine Lifetime(float seconds);
  std::weak_ptr<InstancePool::Shared> _pool;
  uint32_t _index;
};

// Pools filed by a kind number and a name, as a battle keeps its effects, projectiles and
// characters. The registry owns the pools, not their instances.
class PoolRegistry {
 public:
  [[nodiscard]] InstancePool* Find(int32_t kind, std::string_view name) const;
  // The pool under (kind, name), made with factory and filled to size when it is new.
  InstancePool& GetOrCreate(int32_t kind, const std::string& name, const InstancePool::Factory& factory,
                            Transform* holder, int32_t size);
  // Lends from the pool under (kind, name); null when there is none.
  GameObject* Lend(int32_t kind, std::string_view name, PoolHandle* handle = nullptr, float lifetime = 0);
  void ReturnAll();
  // Destroys every instance of every pool and forgets the pools.
  void DestroyAll();

 private:
  using Key = std::pair<int32_t, std::string>;
  struct KeyLess {
    using is_transparent = void;
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      return a.first != b.first ? a.first < b.first : std::string_view(a.second) < std::string_view(b.second);
    }
  };
  std::map<Key, std::unique_ptr<InstancePool>, KeyLess> _pools;
};

}  // namespace Engine
