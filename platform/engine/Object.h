#pragma once
#include <cassert>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace Engine {

namespace Detail {
struct SlotTable;
}

// Base of everything the engine hands out by handle (scene objects and components). Each live
// object holds a slot in its runtime's table (Runtime.h) with a generation count; deleting the
// object clears the generation, so every Ref to it reads as null from then on, and a reused slot
// (in this runtime or a later one) is never mistaken for the old object. Main thread only.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;  // identity is the slot; copies would alias it
  Object& operator=(const Object&) = delete;

  [[nodiscard]] uint32_t InstanceId() const noexcept { return _slot; }
  [[nodiscard]] uint32_t Generation() const noexcept { return _generation; }
  // True once Destroy was asked for; the object stays readable until the end of the frame.
  [[nodiscard]] bool IsDestroying() const noexcept { return _destroying; }

 protected:
  friend class Runtime;
  bool _destroying = false;

 private:
  Detail::SlotTable* _table;  // the table of the runtime it was made in
  uint32_t _slot;
  uint32_t _generation;
};

namespace Detail {
struct ObjectSlot {
  Object* object = nullptr;
  uint32_t generation = 0;  // 0 while free; a live object's is unique in the process
};
struct SlotTable {
  std::vector<ObjectSlot> slots;
  std::vector<uint32_t> free;
};
// The table of the current runtime (or of no runtime); Runtime keeps it in step.
extern SlotTable* g_currentSlots;
inline std::vector<ObjectSlot>& ObjectSlots() noexcept {
  return g_currentSlots->slots;
}
// Tells runtimes apart (and from no runtime), for caches of per-runtime services.
inline const void* CurrentWorld() noexcept {
  return g_currentSlots;
}

// Removes the first occurrence, keeping order; stops at the match (std::erase scans it all).
template <typename T>
void EraseFirst(std::vector<T>& list, const T& value) {
  for (auto it = list.begin(); it != list.end(); ++it)
    if (*it == value) {
      list.erase(it);
      return;
    }
}
}  // namespace Detail

// Weak, generation-checked handle to an engine object (or to an interface such an object
// implements). Reads as null once the object is deleted at the end of the frame that destroyed
// it. Keep Refs, never raw pointers, across frames. A Ref is read while its object's runtime is
// current. Dereferencing a null Ref is a fault of the caller (asserted in debug builds).
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}   // NOLINT: null converts implicitly
  Ref(T* p) { Reset(p); }  // NOLINT: pointers convert implicitly
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {  // NOLINT
    Reset(other.Get());
  }

  void Reset(T* p = nullptr) {
    _ptr = p;
    _slot = UINT32_MAX;
    _generation = 0;
    if (p == nullptr) return;
    const Object* o;
    if constexpr (std::is_base_of_v<Object, T>) {
      o = static_cast<const Object*>(p);
    } else {
      o = dynamic_cast<const Object*>(p);
    }
    if (o == nullptr) {
      _ptr = nullptr;
      return;
    }
    _slot = o->InstanceId();
    _generation = o->Generation();
  }

  [[nodiscard]] T* Get() const noexcept {
    if (_slot == UINT32_MAX) return nullptr;
    const auto& slots = Detail::ObjectSlots();
    if (_slot >= slots.size() || slots[_slot].generation != _generation) return nullptr;
    return _ptr;
  }
  T* operator->() const noexcept {
    T* p = Get();
    assert(p != nullptr && "dereferencing a null Ref");
    return p;
  }
  T& operator*() const noexcept {
    T* p = Get();
    assert(p != nullptr && "dereferencing a null Ref");
    return *p;
  }
  explicit operator bool() const noexcept { return Get() != nullptr; }
  // A hint for a loop that reads it a few turns on: fetches its slot and gives the pointer
  // unchecked, only to fetch more of the object through. Nothing is read: it may be gone by then.
  [[nodiscard]] const T* PrefetchSlot() const noexcept {
    if (_slot == UINT32_MAX) return nullptr;
    const auto& slots = Detail::ObjectSlots();
    if (_slot < slots.size()) __builtin_prefetch(&slots[_slot]);
    return _ptr;
  }
  template <typename U>
  bool operator==(const Ref<U>& o) const noexcept {
    return Get() == o.Get();
  }
  bool operator==(std::nullptr_t) const noexcept { return Get() == nullptr; }
  bool operator==(const T* p) const noexcept { return Get() == p; }

 private:
  T* _ptr = nullptr;
  uint32_t _slot = UINT32_MAX;
  uint32_t _generation = 0;
};

}  // namespace Engine
