/*
 * Lends out reusable scene objects by index and makes a new one when none is free. The object's
 * own active flag decides: an instance is free while that flag is off, so returning one just
 * switches it off. The bits and the unheard list in Shared are a quick index over those flags,
 * updated by the PooledObject mark on each instance, and FindFree checks a candidate against its
 * object before offering it. Handles carry a generation, so one from an earlier loan stops
 * matching. PoolRegistry keeps such pools by kind and name.
 */
#include "platform/engine/InstancePool.h"

#include <algorithm>
#include <bit>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace Engine {

// One bit per instance, 64 to a word: index 70 is bit 6 of word 1. Setting a bit may lower
// firstFreeWord; clearing one leaves it, and FindFree moves it up later.
void InstancePool::Shared::SetFree(uint32_t index, bool free) {
  size_t word = index / 64;
  if (word >= freeBits.size()) freeBits.resize(word + 1, 0);
  uint64_t bit = uint64_t{1} << (index % 64);
  if (free) {
    freeBits[word] |= bit;
    firstFreeWord = std::min(firstFreeWord, word);
  } else {
    freeBits[word] &= ~bit;
  }
}

void InstancePool::Shared::SetUnheard(uint32_t index, bool on) {
  if (index >= isUnheard.size()) isUnheard.resize(index + 1, 0);
  // isUnheard mirrors membership of the list, so a repeated call neither adds a duplicate nor
  // searches.
  if ((isUnheard[index] != 0) == on) return;
  isUnheard[index] = on ? 1 : 0;
  if (on)
    unheard.push_back(index);
  else
    std::erase(unheard, index);  // a short list: only instances under a switched-off parent
}

// Rebuilds both records from the flags: own flag off is free, own flag on under an inactive parent
// is unheard, and an instance that is active in the hierarchy or being destroyed is neither.
void InstancePool::Shared::Classify(uint32_t index, const GameObject& g) {
  const bool free = !g.ActiveSelf() && !g.IsDestroying();
  SetFree(index, free);
  SetUnheard(index, !free && !g.ActiveInHierarchy() && !g.IsDestroying());
}

bool InstancePool::Shared::IsFree(uint32_t index) const {
  size_t word = index / 64;
  return word < freeBits.size() && (freeBits[word] >> (index % 64) & 1) != 0;
}

InstancePool::InstancePool(std::string name, Factory factory, Transform* holder)
    : _name(std::move(name)), _factory(std::move(factory)), _shared(std::make_shared<Shared>()) {
  if (holder != nullptr) _holder = &holder->GetGameObject();
}

InstancePool::~InstancePool() {
  // The instances stay in their scene; their marks stop reporting to a pool that is gone.
  for (auto& ref : _shared->objects)
    if (GameObject* g = ref.Get())
      if (auto* mark = g->GetComponent<PooledObject>()) mark->Detach();
}

Transform* InstancePool::Holder() const {
  GameObject* g = _holder.Get();
  return g != nullptr ? &g->GetTransform() : nullptr;
}

GameObject* InstancePool::NewInstance(bool active) {
  if (!_factory) return nullptr;
  GameObject* obj = _factory(Holder());
  if (obj == nullptr) {
    Log::Warning("Pool", "pool '{}' could not make an instance", _name);
    return nullptr;
  }
  // The index is the position in both lists, so they grow together, and before the mark is added,
  // because its callbacks use the index.
  auto index = static_cast<uint32_t>(_shared->objects.size());
  _shared->objects.emplace_back(obj);
  _shared->generations.push_back(1);
  obj->AddComponent<PooledObject>(_shared, index);
  if (obj->ActiveSelf() != active) obj->SetActive(active);
  // Under an inactive holder the mark gets no callbacks, so the records are set from the flags
  // here.
  _shared->Classify(index, *obj);
  return obj;
}

void InstancePool::Fill(int32_t count) {
  if (Count() >= count) return;
  std::vector<GameObject*> made;
  made.reserve(static_cast<size_t>(count - Count()));
  // Makes only what is missing: with 3 instances and count 10, seven more, all inactive. The first
  // failure ends the loop, which would otherwise not finish.
  while (Count() < count) {
    GameObject* g = NewInstance(false);
    if (g == nullptr) break;
    made.push_back(g);
  }
  // A pool is filled to the number it may have out at once.
  if (Runtime* runtime = Runtime::Current()) runtime->ReserveBehaviours(made);
}

// Gives the lowest free index found in the bits, then tries the unheard instances, and returns -1
// when neither has one.
int32_t InstancePool::FindFree() {
  auto& s = *_shared;
  for (size_t w = s.firstFreeWord; w < s.freeBits.size(); ++w) {
    uint64_t bits = s.freeBits[w];
    // Moves up only past leading empty words, so no set bit is left behind it.
    if (bits == 0 && w == s.firstFreeWord) ++s.firstFreeWord;
    // Works on a copy of the word, so the corrections below may change freeBits. Each turn takes
    // the lowest set bit and drops it: 0b10100 gives bit 2, then bit 4.
    while (bits != 0) {
      auto index = static_cast<uint32_t>(w * 64 + static_cast<size_t>(std::countr_zero(bits)));
      bits &= bits - 1;
      GameObject* g = index < s.objects.size() ? s.objects[index].Get() : nullptr;
      if (g != nullptr && !g->ActiveSelf() && !g->IsDestroying()) return static_cast<int32_t>(index);
      // Stale bit: destroyed, or switched on behind the pool's back under a parent that is off.
      if (g != nullptr)
        s.Classify(index, *g);
      else
        s.SetFree(index, false);
    }
  }
  // An instance switched off while its parent was off reports nothing: the lowest of those.
  int32_t found = -1;
  for (size_t i = 0; i < s.unheard.size();) {
    const uint32_t index = s.unheard[i];
    GameObject* g = index < s.objects.size() ? s.objects[index].Get() : nullptr;
    if (g == nullptr || g->IsDestroying() || g->ActiveInHierarchy()) {
      // This erases the entry at i and the next one slides into its place, so i must not advance.
      s.SetUnheard(index, false);
      continue;
    }
    if (!g->ActiveSelf() && (found < 0 || index < static_cast<uint32_t>(found)))
      found = static_cast<int32_t>(index);
    ++i;
  }
  return found;
}

GameObject* InstancePool::Activate(uint32_t index, PoolHandle* handle, float lifetime) {
  auto& s = *_shared;
  GameObject* g = s.objects[index].Get();
  if (g == nullptr) return nullptr;
  // Cleared before SetActive, whose callbacks may lend from this pool and must not be offered this
  // instance.
  s.SetFree(index, false);
  // Raised on lending as well as on return, because a switch-off under an inactive parent goes
  // unheard and the old handle must still stop matching.
  ++s.generations[index];
  g->SetActive(true);
  s.Classify(index, *g);  // under a holder that is off it stays out of the active hierarchy
  if (handle != nullptr) *handle = PoolHandle{index, s.generations[index]};
  if (lifetime > 0)
    if (auto* mark = g->GetComponent<PooledObject>()) mark->StartLifetime(lifetime);
  return g;
}

GameObject* InstancePool::Lend(PoolHandle* handle, float lifetime) {
  int32_t index = FindFree();
  if (index < 0) {
    if (NewInstance(true) == nullptr) return nullptr;
    // The new instance is the last one. It is already active, but Activate still raises its
    // generation, from 1 to 2, and fills the handle.
    index = Count() - 1;
  }
  return Activate(static_cast<uint32_t>(index), handle, lifetime);
}

GameObject* InstancePool::LendAt(int32_t index, PoolHandle* handle) {
  // The index may be at most one past the end: with 5 instances, 5 makes a new one and 6 gives
  // null. An instance already out is lent again, and the handle of its earlier loan stops
  // matching.
  if (index < 0 || index > Count()) return nullptr;
  if (index == Count() && NewInstance(true) == nullptr) return nullptr;
  return Activate(static_cast<uint32_t>(index), handle, 0);
}

GameObject* InstancePool::Get(PoolHandle handle) const {
  const auto& s = *_shared;
  if (handle.index >= s.objects.size() || s.generations[handle.index] != handle.generation) return nullptr;
  GameObject* g = s.objects[handle.index].Get();
  // The flag is checked besides the generation, which does not change when an instance is switched
  // off under an inactive parent.
  return g != nullptr && g->ActiveSelf() ? g : nullptr;
}

bool InstancePool::Return(PoolHandle handle) {
  GameObject* g = Get(handle);
  if (g == nullptr) return false;
  // The rest happens in the mark's OnDisable, which sets the free bit and raises the generation. A
  // second return with the same handle gives false.
  g->SetActive(false);
  return true;
}

bool InstancePool::Return(GameObject& obj) {
  for (auto& ref : _shared->objects) {
    if (ref.Get() == &obj) {
      obj.SetActive(false);
      return true;
    }
  }
  return false;
}

void InstancePool::ReturnAll() {
  // Index loop: a deactivation callback may lend from this pool and grow the list.
  for (size_t i = 0; i < _shared->objects.size(); ++i)
    if (GameObject* g = _shared->objects[i].Get()) g->SetActive(false);
}

void InstancePool::DestroyAll() {
  // The list is moved out and the records reset before anything is destroyed. Each mark is
  // detached before Destroy, since its later callbacks would report an index that is gone or
  // belongs to a newer instance.
  auto objects = std::move(_shared->objects);
  _shared->objects.clear();
  _shared->generations.clear();
  _shared->freeBits.clear();
  _shared->firstFreeWord = 0;
  _shared->unheard.clear();
  _shared->isUnheard.clear();
  for (auto& ref : objects) {
    GameObject* g = ref.Get();
    if (g == nullptr) continue;
    if (auto* mark = g->GetComponent<PooledObject>()) mark->Detach();
    Destroy(g);
  }
}

// Counts from the objects, as the bits can be stale and miss unheard instances.
int32_t InstancePool::FreeCount() const noexcept {
  int32_t n = 0;
  for (const auto& ref : _shared->objects) {
    GameObject* g = ref.Get();
    n += g != nullptr && !g->ActiveSelf() && !g->IsDestroying();
  }
  return n;
}

// ---- PooledObject ----

void PooledObject::OnEnable() {
  // The lock fails once the pool is gone; the instance then lives on as a plain object.
  if (auto pool = _pool.lock()) {
    pool->SetFree(_index, false);
    pool->SetUnheard(_index, false);
  }
}

void PooledObject::OnDisable() {
  auto pool = _pool.lock();
  if (!pool) return;
  // Tells a return from a parent going off. In the second case the instance stays lent and keeps
  // its generation, so its handle works again as before.
  if (!GetGameObject().ActiveSelf()) {
    pool->SetFree(_index, true);
    pool->SetUnheard(_index, false);
    ++pool->generations[_index];
  } else {
    pool->SetUnheard(_index, true);  // its parent went off: its own flag now changes unheard
  }
}

void PooledObject::OnDestroy() {
  if (auto pool = _pool.lock()) {
    pool->SetFree(_index, false);
    pool->SetUnheard(_index, false);
  }
}

void PooledObject::StartLifetime(float seconds) {
  StartCoroutine(Lifetime(seconds));
}

Routine PooledObject::Lifetime(float seconds) {
  // An early return ends this wait, because GameObject::Deactivate stops a component's coroutines,
  // so an old timer does not cut short the next loan.
  co_await Wait::Seconds(seconds);
  GetGameObject().SetActive(false);
}

// ---- PoolRegistry ----

InstancePool* PoolRegistry::Find(int32_t kind, std::string_view name) const {
  auto it = _pools.find(std::pair<int32_t, std::string_view>(kind, name));
  return it != _pools.end() ? it->second.get() : nullptr;
}

InstancePool& PoolRegistry::GetOrCreate(int32_t kind, const std::string& name,
                                        const InstancePool::Factory& factory, Transform* holder,
                                        int32_t size) {
  // For a pool that exists, the factory, holder and size passed in are ignored.
  if (InstancePool* existing = Find(kind, name)) return *existing;
  auto pool = std::make_unique<InstancePool>(name, factory, holder);
  pool->Fill(size);
  InstancePool& ref = *pool;
  _pools.emplace(Key{kind, name}, std::move(pool));
  return ref;
}

GameObject* PoolRegistry::Lend(int32_t kind, std::string_view name, PoolHandle* handle, float lifetime) {
  InstancePool* pool = Find(kind, name);
  return pool != nullptr ? pool->Lend(handle, lifetime) : nullptr;
}

void PoolRegistry::ReturnAll() {
  for (auto& [key, pool] : _pools) pool->ReturnAll();
}

void PoolRegistry::DestroyAll() {
  // Needed before the clear, since destroying an InstancePool leaves its instances in their scene.
  for (auto& [key, pool] : _pools) pool->DestroyAll();
  _pools.clear();
}

}  // namespace Engine
