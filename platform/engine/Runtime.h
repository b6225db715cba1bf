#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Random.h"
#include "platform/engine/RawInput.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/WorldCounts.h"

namespace Engine {

class Component;
class GameObject;
class Scene;

// Where a platform system plugs into the frame. Hooks of one phase run by ascending order.
enum class FramePhase : int32_t {
  FrameStart = 0,  // after device input became current: input actions, UI pointer routing, backend delivery
  FixedStep,       // each fixed step, after FixedUpdate: the physics step and its contacts
  LateUpdate,      // after LateUpdate: camera follow, animation, visibility
  Render,          // last: drawing
  Count
};

namespace Detail {
// What every runtime holds from its start to its end: the object slot table, the clocks, the
// device input of the frame, the routines, the layer-change event, the random generator and the
// counts kept values are checked against. One more set serves code that runs with no runtime
// (tools, tests of plain data); no frame advances it, and a new runtime's generator starts as its
// generator stands.
struct CoreServices {
  SlotTable slots;
  TimeState time;
  RawInput input;
  RoutineScheduler routines;
  Event<GameObject&> layerChanged;
  Random::Generator random;
  Random::Generator* drawing = nullptr;  // set by a Random::Drawing: where the draws go instead
  WorldCounts counts;
};
extern CoreServices* g_core;
// The set of the current runtime, or the one of no runtime.
inline CoreServices& Core() noexcept {
  return *g_core;
}
}  // namespace Detail

// The game world: scenes and their objects, the behaviour lists, deferred destruction, platform
// hooks, the frame loop, and the services that hold the world's state (CoreServices above and
// the per-runtime services of RuntimeService.h: the UI system, the default table database, the
// template cache, localization, physics and the like). Main thread only.
//
// Several runtimes may exist side by side (a replay beside the game, a preview); they share no
// objects, time, routines, input or services. The static accessors of the engine and of those
// services (Time, RoutineScheduler::Get, GameObject::Create, Database::Default, ...) act on the
// current runtime, chosen thus:
//  - a new runtime becomes current;
//  - while a Runtime::Scope lives, its runtime is current; each Frame runs in such a scope, and so
//    does the teardown of a runtime;
//  - when the current runtime is destroyed, the most recently made one still alive becomes current
//    (none when it was the last).
// Objects, Refs and routine handles belong to the runtime they were made in: touch them only while
// it is current.
//
// Frame order: device input, FrameStart hooks, pending Starts, fixed steps (FixedUpdate, FixedStep
// hooks, fixed-step routines; none at time scale 0), Update, routines, LateUpdate, LateUpdate
// hooks, end-of-frame routines, timed and deferred destroys, scene loads, Render hooks.
class Runtime {
 public:
  Runtime();
  // Destroys every object (OnDisable, OnDestroy), ends every routine, then destroys the services
  // in the reverse order of their making.
  ~Runtime();
  Runtime(const Runtime&) = delete;  // a world has one owner
  Runtime& operator=(const Runtime&) = delete;

  // The runtime in use; null when none exists.
  [[nodiscard]] static Runtime* Current() noexcept;

  // Makes a runtime current until the scope ends, then restores the one before (or, if that one is
  // gone, the most recent one alive). Scopes nest.
  class Scope {
   public:
    explicit Scope(Runtime& runtime) noexcept;
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Runtime* _previous;
  };

  // The runtime's instance of a service: made on first use (from Runtime& when T takes one, where
  // it may add frame hooks), destroyed with the runtime after its world is torn down.
  template <typename T>
  T& Service() {
    const uint32_t index = ServiceIndex<T>();
    if (index < _services.size() && _services[index].instance != nullptr)
      return *static_cast<T*>(_services[index].instance);
    T* made;
    if constexpr (std::is_constructible_v<T, Runtime&>)
      made = new T(*this);
    else
      made = new T();
    Keep(index, made, [](void* p) { delete static_cast<T*>(p); });
    return *made;
  }
  // The instance if one was made, without making it.
  template <typename T>
  [[nodiscard]] T* FindService() const noexcept {
    const uint32_t index = ServiceIndex<T>();
    return index < _services.size() ? static_cast<T*>(_services[index].instance) : nullptr;
  }

  // Runs one frame that took realDelta seconds of real time.
  void Frame(double realDelta);

  int32_t AddHook(FramePhase phase, int32_t order, std::function<void()> hook);
  void RemoveHook(int32_t id);

  // Destruction, deferred to the end of the frame (or after the given game seconds).
  void Destroy(GameObject* object, float seconds = 0);
  void Destroy(Component* component, float seconds = 0);

  [[nodiscard]] Scene& ActiveScene() noexcept { return *_active; }
  [[nodiscard]] Scene& PersistentScene() noexcept { return *_persistent; }
  [[nodiscard]] std::vector<Scene*> LoadedScenes();
  // A root object of a loaded scene by path "Root/Child/...", active or not.
  [[nodiscard]] GameObject* Find(std::string_view path);
  // The first object with that tag, active in the hierarchy.
  [[nodiscard]] GameObject* FindWithTag(std::string_view tag);
  // The first enabled component on an active object (in enable order) that is a T. Each class is
  // cast once, then answered by its class number.
  template <typename T>
  [[nodiscard]] T* FindObjectOfType() {
    for (Component* c : _behaviours.items)
      if (c != nullptr && !c->IsDestroying())
        if (T* found = Detail::ComponentAs<T>(c)) return found;
    return nullptr;
  }
  // Visits enabled components on active objects, in enable order; stop by returning false.
  void VisitActiveComponents(const std::function<bool(Component&)>& visit);

  [[nodiscard]] bool IsQuitting() const noexcept { return _quitting; }
  // The quit notice: raised once before the world is torn down.
  Event<>& Quitting() noexcept { return _quittingEvent; }
  void RequestQuit() noexcept { _quitRequested = true; }
  [[nodiscard]] bool QuitRequested() const noexcept { return _quitRequested; }

  // Scene registry and loading (SceneManager forwards here).
  void RegisterScene(const std::string& name, SceneManager::Builder builder, int32_t loadFrames);
  [[nodiscard]] bool HasScene(const std::string& name) const { return _builders.count(name) != 0; }
  bool LoadScene(const std::string& name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  bool DontDestroyOnLoad(GameObject& object);
  Event<Scene&>& SceneLoaded() noexcept { return _sceneLoaded; }

  // Makes room in the lists of enabled components for every component in these objects' subtrees,
  // so that enabling them later grows no list: a pool filled to its peak calls it, and its
  // instances then come and go through the frames without allocating.
  void ReserveBehaviours(std::span<GameObject* const> objects);

  // Called by GameObject and Component.
  void AdoptObject(std::unique_ptr<GameObject> object, Scene& scene);
  void ComponentEnabled(Component& c);
  void ComponentDisabled(Component& c);

 private:
  struct ServiceEntry {
    void* instance = nullptr;
    void (*destroy)(void*) = nullptr;
  };
  static uint32_t NextServiceIndex() noexcept;
  template <typename T>
  static uint32_t ServiceIndex() noexcept {
    static const uint32_t index = NextServiceIndex();
    return index;
  }
  void Keep(uint32_t index, void* instance, void (*destroy)(void*));
  static void MakeCurrent(Runtime* runtime) noexcept;

  struct Hook {
    int32_t id;
    int32_t order;
    std::function<void()> fn;
    bool removed = false;
  };
  struct TimedDestroy {
    double at;
    Ref<Object> target;
    bool isComponent;
  };
  struct SceneEntry {
    SceneManager::Builder builder;
    int32_t loadFrames;
  };

  // Components in enable order. A removal leaves a null slot; the list is compacted at a frame's
  // end once a quarter of it is holes, so that removals cost no pass each frame.
  struct BehaviourList {
    std::vector<Component*> items;
    size_t holes = 0;
    void Add(Component& c, int32_t& index);
    void Remove(const Component& c, int32_t& index);
    void Reserve(size_t more);
    // indexOf(c) is where c keeps its position in this list.
    template <typename IndexOf>
    void Compact(IndexOf indexOf);
  };

  void RunHooks(FramePhase phase);
  void RunPendingStarts();
  template <typename Fn>
  void ForEachBehaviour(size_t slot, Fn&& fn);
  void CompactBehaviours();
  void ProcessDestroys();
  void DestroyNow(GameObject* object);
  void DestroyNow(Component* component);
  void ProcessSceneLoads();
  void ActivateScene(const std::string& name);
  void UnloadScene(Scene& scene);
  Scene& NewScene(const std::string& name);

  Detail::CoreServices _core;  // first made, last gone: every object of the world holds a slot in it
  std::vector<std::unique_ptr<Scene>> _scenes;
  Scene* _persistent = nullptr;
  Scene* _active = nullptr;
  int32_t _nextSceneHandle = 0;
  std::unordered_map<std::string, SceneEntry> _builders;
  std::string _pendingLoad;
  std::vector<std::shared_ptr<AsyncOperation>> _asyncLoads;
  Event<Scene&> _sceneLoaded;

  BehaviourList _behaviours;    // enabled components on active objects
  BehaviourList _slotLists[3];  // those of them that take FixedUpdate, Update, LateUpdate
  std::vector<Ref<Component>> _pendingStart;
  std::vector<Ref<Object>> _destroyQueue;
  std::vector<TimedDestroy> _timedDestroys;

  // Shared so that a pass runs over a snapshot: hooks added or removed by a hook take effect for
  // the next pass, and a removed hook is not called again.
  std::vector<std::shared_ptr<Hook>> _hooks[static_cast<int>(FramePhase::Count)];
  std::vector<std::shared_ptr<Hook>> _hookPass;
  int32_t _nextHookId = 1;
  double _fixedAccumulator = 0;
  bool _quitting = false;
  bool _quitRequested = false;
  Event<> _quittingEvent;

  std::vector<ServiceEntry> _services;  // by service index
  std::vector<uint32_t> _serviceOrder;  // indices in the order of making
};

// Shorthands for the current runtime.
inline void Destroy(GameObject* object, float seconds = 0) {
  if (auto* r = Runtime::Current()) r->Destroy(object, seconds);
}
inline void Destroy(Component* component, float seconds = 0) {
  if (auto* r = Runtime::Current()) r->Destroy(component, seconds);
}

}  // namespace Engine
