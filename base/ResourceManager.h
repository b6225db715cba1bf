#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/RuntimeService.h"
#include "platform/engine/Templates.h"

namespace Ostrelvane::Core {

// The one way the game loads authored assets and makes objects from templates. Load (blocking or
// with a callback) is never cached; LoadCached and LoadAsync share one cache by path until
// Release, and callers of LoadAsync that ask while a load runs share it. The cache is the current
// world's. Main thread only.
class ResourceManager {
 public:
  template <typename T>
  [[nodiscard]] static std::shared_ptr<T> Load(const std::string& path) {
    return Engine::Assets::Load<T>(path);
  }
  template <typename T>
  static void Load(const std::string& path, std::function<void(std::shared_ptr<T>)> callback) {
    Engine::Assets::LoadAsync<T>(path, std::move(callback));
  }
  // Blocking cached load: from the cache when there, else read now and kept. Null when the load
  // fails (not kept, so a later call tries again) or the path is cached as another type.
  template <typename T>
  [[nodiscard]] static std::shared_ptr<T> LoadCached(const std::string& path) {
    Cache& cache = C();
    if (auto it = cache.resources.find(path); it != cache.resources.end()) return As<T>(it->second);
    std::shared_ptr<T> asset = Engine::Assets::Load<T>(path);
    if (asset) cache.resources.insert_or_assign(path, Entry{std::type_index(typeid(T)), asset});
    return asset;
  }
  // Cached load: at once from the cache (before returning), else joins or starts the path's load.
  template <typename T>
  static void LoadAsync(const std::string& path, std::function<void(std::shared_ptr<T>)> callback) {
    auto as = [cb = std::move(callback)](const Entry& e) { cb(As<T>(e)); };
    Cache& cache = C();
    if (auto it = cache.resources.find(path); it != cache.resources.end()) {
      as(it->second);
      return;
    }
    auto& waiting = cache.handles[path];
    bool first = waiting.empty();
    waiting.push_back(std::move(as));
    if (!first) return;
    ++cache.handlesCount;
    // The load completes in a frame of the world that started it, whose cache it fills.
    Engine::Assets::LoadAsync<T>(path, [path](std::shared_ptr<T> asset) {
      Cache& done = C();
      Entry e{std::type_index(typeid(T)), asset};
      // A failed load is not cached, so a later call tries again.
      if (asset) done.resources.insert_or_assign(path, e);
      auto callbacks = std::move(done.handles[path]);
      done.handles.erase(path);
      --done.handlesCount;
      for (auto& cb : callbacks) cb(e);
    });
  }
  // Forgets a cached asset; a load still running is not cancelled.
  static void Release(const std::string& key) { C().resources.erase(key); }
  static void ReleaseAll() { C().resources.clear(); }

  template <typename T = Engine::GameObject>
  static T* Instantiate(const std::string& key, Engine::Transform* parent) {
    return As<T>(Engine::Templates::Instantiate(key, parent));
  }
  template <typename T = Engine::GameObject>
  static T* Instantiate(const std::string& key, Engine::Vector3 position, float rotationZ,
                        Engine::Transform* parent) {
    return As<T>(Engine::Templates::Instantiate(key, parent, position, rotationZ));
  }
  // Destroys the object after seconds of game time (0: at the end of this frame).
  static void Destroy(Engine::GameObject* go, float seconds);

  [[nodiscard]] static int32_t HandlesCount() { return C().handlesCount; }
  [[nodiscard]] static bool IsCached(const std::string& path) { return C().resources.count(path) != 0; }

 private:
  struct Entry {
    std::type_index type;
    std::shared_ptr<void> asset;
  };
  template <typename T>
  static std::shared_ptr<T> As(const Entry& e) {
    return e.type == std::type_index(typeid(T)) ? std::static_pointer_cast<T>(e.asset) : nullptr;
  }
  template <typename T>
  static T* As(Engine::GameObject* go) {
    if constexpr (std::is_same_v<T, Engine::GameObject>) {
      return go;
    } else {
      return go != nullptr ? go->GetComponent<T>() : nullptr;
    }
  }

  struct Cache {
    std::unordered_map<std::string, Entry> resources;
    std::unordered_map<std::string, std::vector<std::function<void(const Entry&)>>> handles;
    int32_t handlesCount = 0;
  };
  static Cache& C() { return Engine::RuntimeService<Cache>::GetOrDetached(); }
};

// Stopwatch on game time (follows the time scale).
class Timer {
 public:
  void Play();
  void Stop() { _proceeding = false; }
  // Strictly more than `time` game seconds since the last Play; ignores Stop.
  [[nodiscard]] bool IsExpired(float time) const;
  [[nodiscard]] bool proceeding() const noexcept { return _proceeding; }

 private:
  bool _proceeding = false;
  float _start = 0;
};

class AssetObject {
 public:
  // The first T on the object's ancestors (not the object itself); null when none has one.
  template <typename T>
  [[nodiscard]] static T* FindComponentInParent(const Engine::GameObject& go) {
    for (const Engine::Transform* t = go.GetTransform().Parent(); t != nullptr; t = t->Parent())
      if (T* c = t->GetGameObject().GetComponent<T>()) return c;
    return nullptr;
  }
};

}  // namespace Ostrelvane::Core
