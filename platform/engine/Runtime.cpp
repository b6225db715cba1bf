/*
 * Runs a world frame by frame and tears it down. During a frame, Destroy and the scene load calls
 * leave requests in queues; Frame carries them out after the update passes, destroys first, then
 * loads. Enabled components stand in lists whose positions hold still during a pass: a removal
 * leaves a null, and compaction comes after the scene loads. Scene changes and the destructor send
 * their objects through the same destroy queue, so callbacks come in the same order there.
 * MakeCurrent picks the runtime that static accessors reach, and Scope brackets each frame and the
 * teardown with it.
 */
#include "platform/engine/Runtime.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/engine/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/FlagWatch.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/RawInput.h"
#include "platform/engine/RoutineScheduler.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace Engine {
namespace {
// What tells the runtimes apart, so one for the process.
Runtime* g_current = nullptr;
std::vector<Runtime*> g_alive;  // in the order of making
Detail::CoreServices g_detached;
constexpr double MAX_DELTA = 1.0 / 3.0;  // a long stall is not replayed as many fixed steps
constexpr int32_t MAX_FIXED_STEPS = 8;
// Positions of the per-slot lists: the bit of Component::FrameSlot each stands for.
constexpr size_t PREFETCH_AHEAD = 4;
constexpr size_t FIXED_SLOT = 0, UPDATE_SLOT = 1, LATE_SLOT = 2;
static_assert(Component::FIXED_UPDATE == 1u << FIXED_SLOT && Component::UPDATE == 1u << UPDATE_SLOT &&
              Component::LATE_UPDATE == 1u << LATE_SLOT);
}  // namespace

Detail::CoreServices* Detail::g_core = &g_detached;
Detail::SlotTable* Detail::g_currentSlots = &g_detached.slots;
Detail::WorldCounts* Detail::g_counts = &g_detached.counts;

Runtime* Runtime::Current() noexcept {
  return g_current;
}

// The slot and count pointers are shortcuts into the set g_core points to, so all three change
// together. If one stayed behind, objects of one runtime would be checked against the slots or
// counts of another.
void Runtime::MakeCurrent(Runtime* runtime) noexcept {
  g_current = runtime;
  Detail::g_core = runtime != nullptr ? &runtime->_core : &g_detached;
  Detail::g_currentSlots = &Detail::g_core->slots;
  Detail::g_counts = &Detail::g_core->counts;
}

Runtime::Scope::Scope(Runtime& runtime) noexcept : _previous(g_current) {
  MakeCurrent(&runtime);
}

// The saved runtime may have been destroyed inside the scope, so its address is looked up in
// g_alive before it is used.
Runtime::Scope::~Scope() {
  if (_previous == nullptr || std::find(g_alive.begin(), g_alive.end(), _previous) != g_alive.end())
    MakeCurrent(_previous);
  else
    MakeCurrent(g_alive.empty() ? nullptr : g_alive.back());
}

uint32_t Runtime::NextServiceIndex() noexcept {
  static uint32_t next = 0;  // a service class's index is the same in every runtime
  return next++;
}

// Indices are handed out across the process, so this runtime's list can have gaps: if its first
// service has index 5, the list grows to six entries and the first five keep a null instance,
// which FindService reports as not made.
void Runtime::Keep(uint32_t index, void* instance, void (*destroy)(void*)) {
  if (index >= _services.size()) _services.resize(index + 1);
  _services[index] = {instance, destroy};
  // Service calls Keep after the constructor has returned. A service made inside another's
  // constructor therefore comes earlier in this list and is destroyed later, so the outer one can
  // still use it in its destructor.
  _serviceOrder.push_back(index);
}

Runtime::Runtime() {
  _core.random = g_detached.random;
  g_alive.push_back(this);
  MakeCurrent(this);
  _persistent = &NewScene("DontDestroyOnLoad");
  _active = &NewScene("Untitled");
}

Runtime::~Runtime() {
  {
    Scope scope(*this);
    // Set before any callback runs: from here RuntimeService::Get returns null for a service that
    // was never made, where it would otherwise make one during teardown.
    _quitting = true;
    _quittingEvent.Raise();
    for (Scene* s : LoadedScenes()) UnloadScene(*s);
    UnloadScene(*_persistent);
    ProcessDestroys();
    KillAllRoutines();
    // Scenes go while the scope still holds this runtime current; the members destroyed after the
    // destructor body no longer have that.
    _scenes.clear();
    // Services may still be reached while the world goes; then they go, last made first.
    for (auto it = _serviceOrder.rbegin(); it != _serviceOrder.rend(); ++it) {
      ServiceEntry& entry = _services[*it];
      // The entry is emptied before the service is destroyed, so a lookup from within its
      // destructor finds null and not a half-destroyed instance.
      void* instance = std::exchange(entry.instance, nullptr);
      entry.destroy(instance);
    }
    // Must come before the scope ends: if this runtime was current beforehand, the scope's
    // destructor has to miss it in g_alive and fall back to another one.
    std::erase(g_alive, this);
  }
  if (g_current == this) MakeCurrent(g_alive.empty() ? nullptr : g_alive.back());
}

Scene& Runtime::NewScene(const std::string& name) {
  _scenes.push_back(std::make_unique<Scene>(name, _nextSceneHandle++));
  return *_scenes.back();
}

// The persistent scene comes last, so Find and FindWithTag prefer a match in an ordinary scene.
// The result is a copy, which lets callers unload scenes while they walk it.
std::vector<Scene*> Runtime::LoadedScenes() {
  std::vector<Scene*> out;
  for (auto& s : _scenes)
    if (s.get() != _persistent && s->_loaded) out.push_back(s.get());
  out.push_back(_persistent);
  return out;
}

void Runtime::AdoptObject(std::unique_ptr<GameObject> object, Scene& scene) {
  GameObject* raw = object.get();
  scene.Own(std::move(object));
  scene._roots.push_back(raw);
}

int32_t Runtime::AddHook(FramePhase phase, int32_t order, std::function<void()> hook) {
  auto& list = _hooks[static_cast<int>(phase)];
  int32_t id = _nextHookId++;
  auto h = std::make_shared<Hook>(Hook{id, order, std::move(hook)});
  // The upper bound places a new hook behind those of equal order, so ties run in the order of
  // adding: a new 10 among 0, 10, 20 lands between 10 and 20.
  auto it = std::upper_bound(list.begin(), list.end(), order,
                             [](int32_t o, const std::shared_ptr<Hook>& x) { return o < x->order; });
  list.insert(it, std::move(h));
  return id;
}

// An id does not tell its phase, so every list is searched. The removed flag is for a pass already
// running on a snapshot, which still holds the hook after it has left the list. An unknown id
// changes nothing.
void Runtime::RemoveHook(int32_t id) {
  for (auto& list : _hooks)
    std::erase_if(list, [id](const std::shared_ptr<Hook>& h) {
      if (h->id != id) return false;
      h->removed = true;
      return true;
    });
}

void Runtime::RunHooks(FramePhase phase) {
  std::vector<std::shared_ptr<Hook>> pass;
  pass.swap(_hookPass);  // reuse the buffer; a nested pass would get its own
  pass.assign(_hooks[static_cast<int>(phase)].begin(), _hooks[static_cast<int>(phase)].end());
  for (const auto& h : pass)
    if (!h->removed) h->fn();
  // Clearing releases the hooks removed during the pass, with whatever their functions captured,
  // but keeps the capacity for the next pass.
  pass.clear();
  _hookPass.swap(pass);
}

void Runtime::BehaviourList::Add(Component& c, int32_t& index) {
  index = static_cast<int32_t>(items.size());
  items.push_back(&c);
}

// Does nothing for a component that is not in this list, because its index is then -1;
// ComponentDisabled relies on this when it tries all three slot lists. Nulling the entry, not
// erasing it, keeps every other stored index and any running pass valid.
void Runtime::BehaviourList::Remove(const Component& c, int32_t& index) {
  if (index >= 0 && static_cast<size_t>(index) < items.size() && items[index] == &c) {
    items[index] = nullptr;
    ++holes;
  }
  index = -1;
}

void Runtime::BehaviourList::Reserve(size_t more) {
  // Between compactions up to a quarter of the list is holes, so n live entries take 4n/3 places.
  if (more > 0) items.reserve(items.capacity() + more + more / 3);
}

template <typename IndexOf>
void Runtime::BehaviourList::Compact(IndexOf indexOf) {
  // With 100 entries, 24 holes are left alone (96 < 100) and 25 are squeezed out. Live entries
  // keep their order, and w never passes the reading position, so nothing unread is overwritten.
  if (holes == 0 || holes * 4 < items.size()) return;
  size_t w = 0;
  for (Component* c : items) {
    if (c == nullptr) continue;
    items[w] = c;
    indexOf(*c) = static_cast<int32_t>(w);
    ++w;
  }
  items.resize(w);
  holes = 0;
}

// Counts components whether enabled or not, since each may be enabled later. A null object in the
// span is skipped.
void Runtime::ReserveBehaviours(std::span<GameObject* const> objects) {
  size_t all = 0;
  std::array<size_t, 3> perSlot{};
  struct Count {
    static void Run(const GameObject& g, size_t& all, std::array<size_t, 3>& perSlot) {
      for (const auto& c : g.Components()) {
        ++all;
        for (size_t slot = 0; slot < 3; ++slot)
          if ((c->_frameSlots & (1u << slot)) != 0) ++perSlot[slot];
      }
      for (const Transform* child : g.GetTransform().Children()) Run(child->GetGameObject(), all, perSlot);
    }
  };
  for (const GameObject* g : objects)
    if (g != nullptr) Count::Run(*g, all, perSlot);
  _behaviours.Reserve(all);
  for (size_t slot = 0; slot < 3; ++slot) _slotLists[slot].Reserve(perSlot[slot]);
}

void Runtime::ComponentEnabled(Component& c) {
  _behaviours.Add(c, c._behaviourIndex);
  for (size_t slot = 0; slot < 3; ++slot)
    if ((c._frameSlots & (1u << slot)) != 0) _slotLists[slot].Add(c, c._slotIndex[slot]);
  // A component switched off and on again before its Start is queued twice; RunPendingStarts skips
  // the second entry because _started is set by then.
  if (!c._started) _pendingStart.emplace_back(&c);
}

void Runtime::ComponentDisabled(Component& c) {
  _behaviours.Remove(c, c._behaviourIndex);
  for (size_t slot = 0; slot < 3; ++slot) _slotLists[slot].Remove(c, c._slotIndex[slot]);
}

void Runtime::CompactBehaviours() {
  _behaviours.Compact([](Component& c) -> int32_t& { return c._behaviourIndex; });
  for (size_t slot = 0; slot < 3; ++slot)
    _slotLists[slot].Compact([slot](Component& c) -> int32_t& { return c._slotIndex[slot]; });
}

template <typename Fn>
void Runtime::ForEachBehaviour(size_t slot, Fn&& fn) {
  // Components enabled during the pass join the next one; disabled ones leave a null slot.
  const std::vector<Component*>& list = _slotLists[slot].items;
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    // The components lie all over the heap: their lines are fetched a few calls ahead.
    if (i + PREFETCH_AHEAD < count) __builtin_prefetch(list[i + PREFETCH_AHEAD]);
    Component* c = list[i];
    // A component enabled during Update is already in the LateUpdate list, but is passed over
    // until RunPendingStarts has called its Start. One marked by Destroy stays listed until
    // ProcessDestroys, yet gets no more calls.
    if (c == nullptr || !c->_started || c->IsDestroying()) continue;
    fn(*c);
  }
}

void Runtime::VisitActiveComponents(const std::function<bool(Component&)>& visit) {
  // Goes by index and reads the size anew each time, so a visitor may enable components: the list
  // can reallocate, and the new ones are visited too.
  for (size_t i = 0; i < _behaviours.items.size(); ++i) {
    Component* c = _behaviours.items[i];
    if (c != nullptr && !c->IsDestroying() && !visit(*c)) return;
  }
}

void Runtime::RunPendingStarts() {
  // Starts may enable more components; those start in this same pass.
  for (size_t i = 0; i < _pendingStart.size(); ++i) {
    Component* c = _pendingStart[i].Get();
    // An entry that is no longer live is dropped here without harm, since ComponentEnabled queues
    // it again as long as it has not started.
    if (c == nullptr || c->_started || !c->_live || c->IsDestroying()) continue;
    // Set before the call, so that a Start which disables and enables its own component does not
    // queue it a second time.
    c->_started = true;
    c->SafeCall("Start", [c] { c->Start(); });
  }
  _pendingStart.clear();
}

void Runtime::Frame(double realDelta) {
  Scope scope(*this);
  auto& t = _core.time;
  if (realDelta < 0) realDelta = 0;
  // After a stall of 2 seconds, realtime advances by 2 but unscaledTime by only 1/3; at time scale
  // 0.5 the game time then moves by 1/6.
  double clamped = std::min(realDelta, MAX_DELTA);
  t.frameCount += 1;
  t.realtime += realDelta;
  t.unscaledDeltaTime = clamped;
  t.unscaledTime += clamped;
  t.deltaTime = clamped * t.timeScale;
  t.time += t.deltaTime;

  _core.input.BeginFrame();
  Assets::ProcessPending();
  RunHooks(FramePhase::FrameStart);
  RunPendingStarts();

  if (t.timeScale > 0) {
    _fixedAccumulator += t.deltaTime;
    int32_t steps = 0;
    // The small tolerance takes a step that is due but falls short through rounding in the sums.
    // The accumulator may then end slightly below zero, which the next frame's delta makes up.
    while (_fixedAccumulator + 1e-9 >= t.fixedDeltaTime && steps < MAX_FIXED_STEPS) {
      _fixedAccumulator -= t.fixedDeltaTime;
      ++steps;
      t.fixedTime += t.fixedDeltaTime;
      t.inFixedStep = true;
      ForEachBehaviour(FIXED_SLOT,
                       [](Component& c) { c.SafeCall("FixedUpdate", [&c] { c.FixedUpdate(); }); });
      RunHooks(FramePhase::FixedStep);
      _core.routines.RunFixedPass();
      t.inFixedStep = false;
      // Components enabled during this step get their Start now, so they can take part in the next
      // step of the same frame.
      RunPendingStarts();
    }
    // Time beyond the cap is dropped, not carried over. With a fixed step of 0.02 and a delta of
    // 1/3, eight steps use 0.16 and the remaining 0.173 is lost; kept, it would load the following
    // frames too.
    if (steps == MAX_FIXED_STEPS) _fixedAccumulator = 0;
  }

  ForEachBehaviour(UPDATE_SLOT, [](Component& c) { c.SafeCall("Update", [&c] { c.Update(); }); });
  _core.routines.RunUpdatePass();
  ForEachBehaviour(LATE_SLOT, [](Component& c) { c.SafeCall("LateUpdate", [&c] { c.LateUpdate(); }); });
  RunHooks(FramePhase::LateUpdate);
  _core.routines.RunEndOfFramePass();

  // Timed destroys whose time has come join this frame's deferred destroys.
  for (size_t i = 0; i < _timedDestroys.size();) {
    // Due times are in game time, so at time scale 0 these entries wait. Erasing moves the next
    // entry to position i, hence i advances only when nothing was erased.
    if (_timedDestroys[i].at <= t.time) {
      auto entry = _timedDestroys[i];
      _timedDestroys.erase(_timedDestroys.begin() + static_cast<std::ptrdiff_t>(i));
      if (Object* o = entry.target.Get()) {
        if (entry.isComponent)
          Destroy(static_cast<Component*>(o));
        else
          Destroy(static_cast<GameObject*>(o));
      }
    } else {
      ++i;
    }
  }
  ProcessDestroys();
  ProcessSceneLoads();
  // Follows the destroys and scene unloads, whose removals make most of a frame's work here, and
  // moves entries only after the update passes have finished indexing them.
  CompactBehaviours();
  RunHooks(FramePhase::Render);
}

void Runtime::Destroy(GameObject* object, float seconds) {
  if (object == nullptr) return;
  // A delayed destroy leaves the object unmarked, so it goes on as usual until its time comes and
  // Frame calls Destroy again without a delay. The target is held by Ref in case it goes earlier.
  if (seconds > 0) {
    _timedDestroys.push_back({_core.time.time + seconds, Ref<Object>(object), false});
    return;
  }
  if (object->IsDestroying()) return;
  object->MarkDestroying();
  _destroyQueue.emplace_back(object);
}

void Runtime::Destroy(Component* component, float seconds) {
  if (component == nullptr) return;
  if (seconds > 0) {
    _timedDestroys.push_back({_core.time.time + seconds, Ref<Object>(component), true});
    return;
  }
  if (component->IsDestroying()) return;
  component->_destroying = true;
  Detail::TellFlagsLeft(*component);
  Detail::ListenersChanged();
  _destroyQueue.emplace_back(component);
}

void Runtime::ProcessDestroys() {
  // Callbacks may destroy more: loop until nothing is left.
  while (!_destroyQueue.empty()) {
    // The batch is moved out because callbacks append to _destroyQueue, which would upset a loop
    // over it. A Ref is null when its target already went with an earlier entry, such as a
    // component whose object was deleted first.
    auto queue = std::move(_destroyQueue);
    _destroyQueue.clear();
    for (auto& ref : queue) {
      Object* o = ref.Get();
      if (o == nullptr) continue;
      if (auto* go = dynamic_cast<GameObject*>(o))
        DestroyNow(go);
      else if (auto* c = dynamic_cast<Component*>(o))
        DestroyNow(c);
    }
  }
}

void Runtime::DestroyNow(Component* c) {
  // A callback may bring about the end of this very component, so the Ref is tested before c is
  // touched again.
  Ref<Component> alive(c);
  if (c->_live) {
    c->_live = false;
    ComponentDisabled(*c);
    c->StopAllCoroutines();
    c->SafeCall("OnDisable", [c] { c->OnDisable(); });
  }
  if (alive && c->_awoken) c->SafeCall("OnDestroy", [c] { c->OnDestroy(); });
  if (!alive) return;
  // Ends routines that OnDisable or OnDestroy may have started after the first stop.
  c->StopAllCoroutines();
  GameObject& go = c->GetGameObject();
  auto& list = go._components;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == c) {
      list.erase(it);
      go.ComponentsChanged();
      break;
    }
  }
}

void Runtime::DestroyNow(GameObject* root) {
  // Callbacks first, the whole subtree, parents before children; then the objects go.
  std::vector<Ref<GameObject>> order;
  struct Collect {
    static void Run(GameObject& g, std::vector<Ref<GameObject>>& out) {
      out.emplace_back(&g);
      for (Transform* c : g.GetTransform().Children()) Run(c->GetGameObject(), out);
    }
  };
  Collect::Run(*root, order);
  for (auto& ref : order) {
    GameObject* g = ref.Get();
    if (g == nullptr) continue;
    g->SetActiveInHierarchyFlag(false);
    Detail::ListenersChanged();
    for (size_t i = 0; i < g->_components.size(); ++i) {
      Component* c = g->_components[i].get();
      // A component already marked by its own Destroy call has had its flags reported there, so
      // they are reported once.
      if (!c->_destroying) {
        c->_destroying = true;
        Detail::TellFlagsLeft(*c);
      }
      if (c->_live) {
        c->_live = false;
        ComponentDisabled(*c);
        c->StopAllCoroutines();
        c->SafeCall("OnDisable", [c] { c->OnDisable(); });
      }
    }
  }
  for (auto& ref : order) {
    GameObject* g = ref.Get();
    if (g == nullptr) continue;
    for (size_t i = 0; i < g->_components.size(); ++i) {
      Component* c = g->_components[i].get();
      if (c->_awoken) {
        c->_awoken = false;
        c->SafeCall("OnDestroy", [c] { c->OnDestroy(); });
      }
      c->StopAllCoroutines();
    }
  }
  // Delete bottom-up so that no parent outlives the search of its children.
  struct Delete {
    static void Run(GameObject& g) {
      // A copy, since each deleted child erases itself from its parent's list while this loop
      // runs.
      auto children = g.GetTransform().Children();
      for (Transform* c : children) Run(c->GetGameObject());
      Scene* scene = g.GetScene();
      Transform& t = g.GetTransform();
      if (t.Parent() != nullptr) {
        Detail::EraseFirst(t.Parent()->_children, &t);
      } else if (scene != nullptr) {
        Detail::EraseFirst(scene->_roots, &g);
      }
      if (scene != nullptr) scene->Disown(g).reset();
    }
  };
  if (GameObject* g = order.front().Get()) Delete::Run(*g);
}

// ---- scenes ----

void Runtime::RegisterScene(const std::string& name, SceneManager::Builder builder, int32_t loadFrames) {
  // At least one frame, because ProcessSceneLoads divides by this number. Registering a name again
  // replaces its entry.
  _builders[name] = SceneEntry{std::move(builder), std::max(loadFrames, 1)};
}

bool Runtime::LoadScene(const std::string& name) {
  if (!HasScene(name)) {
    Log::Error("Engine", "scene '{}' is not registered", name);
    return false;
  }
  // Takes effect in ProcessSceneLoads; a second call before then replaces the first.
  _pendingLoad = name;
  return true;
}

std::shared_ptr<AsyncOperation> Runtime::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  op->_scene = name;
  if (!HasScene(name)) {
    Log::Error("Engine", "scene '{}' is not registered", name);
    // The caller gets a finished operation, not null, and Completed is not raised for it.
    op->_done = true;
    return op;
  }
  op->_framesLeft = _builders[name].loadFrames;
  _asyncLoads.push_back(op);
  return op;
}

bool Runtime::DontDestroyOnLoad(GameObject& object) {
  if (object.GetTransform().Parent() != nullptr) {
    Log::Warning("Engine", "DontDestroyOnLoad works only for root objects ('{}')", object.Name());
    return false;
  }
  Scene* from = object.GetScene();
  if (from == _persistent) return true;
  Detail::EraseFirst(from->_roots, &object);
  struct Move {
    static void Run(GameObject& g, Scene& a, Scene& b) {
      // Ownership moves object by object, since a scene owns children as well as roots; the parent
      // links stay as they are.
      b.Own(a.Disown(g));
      for (Transform* c : g.GetTransform().Children()) Run(c->GetGameObject(), a, b);
    }
  };
  Move::Run(object, *from, *_persistent);
  _persistent->_roots.push_back(&object);
  return true;
}

void Runtime::UnloadScene(Scene& scene) {
  // Copied because deleting a root erases it from scene._roots.
  auto roots = scene._roots;
  // Last made, first gone: what a scene makes later may lean on what it made first (a battle's
  // fighters on the battle's managers), never the other way round.
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) Destroy(*it);
  ProcessDestroys();
  scene._loaded = false;
}

void Runtime::ActivateScene(const std::string& name) {
  Scene* old = _active;
  for (Scene* s : LoadedScenes())
    if (s != _persistent) UnloadScene(*s);
  Scene& next = NewScene(name);
  // Set before the cleanup, which spares the active scene, and before the builder runs, so
  // ActiveScene already returns the new scene there.
  _active = &next;
  // Drop unloaded scenes; nothing points at them any more.
  std::erase_if(_scenes, [&](const std::unique_ptr<Scene>& s) {
    return s.get() != _persistent && s.get() != _active && !s->_loaded && s.get() != nullptr;
  });
  (void)old;
  auto& builder = _builders[name].builder;
  if (builder) builder(next);
  _sceneLoaded.Raise(next);
}

void Runtime::ProcessSceneLoads() {
  for (size_t i = 0; i < _asyncLoads.size();) {
    auto op = _asyncLoads[i];
    if (op->_framesLeft > 0) {
      --op->_framesLeft;
      int32_t total = _builders[op->_scene].loadFrames;
      // With four load frames the progress goes 0.225, 0.45, 0.675, 0.9, then stays at 0.9 until
      // activation is allowed and sets it to 1.
      op->_progress = 0.9f * static_cast<float>(total - op->_framesLeft) / static_cast<float>(total);
    }
    // If an activation asks for another scene through LoadScene, the remaining async loads hold
    // back and that request is served at the end of this pass.
    if (op->_framesLeft == 0 && op->_allow && _pendingLoad.empty()) {
      _asyncLoads.erase(_asyncLoads.begin() + static_cast<std::ptrdiff_t>(i));
      ActivateScene(op->_scene);
      op->_progress = 1;
      op->_done = true;
      op->Completed.Raise(*op);
      continue;
    }
    ++i;
  }
  if (!_pendingLoad.empty()) {
    std::string name = std::move(_pendingLoad);
    // Emptied before activation, so a LoadScene call made by the builder is kept for the next
    // frame.
    _pendingLoad.clear();
    ActivateScene(name);
  }
}

GameObject* Runtime::Find(std::string_view path) {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  size_t slash = path.find('/');
  // "/A/B/C" gives the root name A and the rest "B/C". When a root named A lacks that child, the
  // search goes on to other roots of the same name.
  std::string_view rootName = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (Scene* s : LoadedScenes()) {
    for (GameObject* root : s->_roots) {
      if (root->Name() != rootName || root->IsDestroying()) continue;
      if (rest.empty()) return root;
      if (Transform* t = root->GetTransform().Find(rest)) return &t->GetGameObject();
    }
  }
  return nullptr;
}

GameObject* Runtime::FindWithTag(std::string_view tag) {
  GameObject* found = nullptr;
  struct Search {
    static GameObject* Run(GameObject& g, std::string_view tag) {
      // An inactive or dying object hides its whole subtree. The search is depth first, a parent
      // before its children.
      if (!g.ActiveInHierarchy() || g.IsDestroying()) return nullptr;
      if (g.CompareTag(tag)) return &g;
      for (Transform* c : g.GetTransform().Children())
        if (GameObject* r = Run(c->GetGameObject(), tag)) return r;
      return nullptr;
    }
  };
  for (Scene* s : LoadedScenes()) {
    for (GameObject* root : s->_roots)
      if ((found = Search::Run(*root, tag)) != nullptr) return found;
  }
  return nullptr;
}

}  // namespace Engine
