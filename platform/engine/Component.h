#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <type_traits>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace Physics {
class Collider2D;
struct Collision2D;
}  // namespace Physics

namespace Engine {

class GameObject;
class Transform;

// A behaviour attached to a scene object. The engine calls the lifecycle slots on the main thread:
//  - Awake once, when the component first exists on an object active in the hierarchy (for a
//    template, after every field of the whole tree is set).
//  - OnEnable each time it becomes enabled and active; OnDisable each time that ends (also before
//    OnDestroy). Routines owned by the component end when it is disabled or destroyed.
//  - Start once, before its first Update (or FixedUpdate), never inside the call that enabled it.
//  - Update, LateUpdate every frame; FixedUpdate every fixed step (none at time scale 0).
//  - OnDestroy once, at the end of the frame in which it or its object was destroyed.
//  - Trigger and collision enter/stay/exit after each physics step; OnBecameVisible/Invisible when
//    its renderers enter or leave a camera's view.
// Inside any slot it is safe to create, activate, deactivate and destroy objects (destruction is
// deferred to the end of the frame). A slot must not delete objects itself.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  [[nodiscard]] GameObject& GetGameObject() const noexcept { return *_gameObject; }
  [[nodiscard]] Transform& GetTransform() const noexcept;  // inline below

  [[nodiscard]] bool Enabled() const noexcept { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy (kept as both change, so reading is cheap).
  [[nodiscard]] bool IsActiveAndEnabled() const noexcept { return _activeAndEnabled; }

  template <typename T>
  [[nodiscard]] T* GetComponent() const;
  // A dense number of the component's own class (the most derived one), for look-ups by type.
  [[nodiscard]] uint32_t TypeIndex() const noexcept { return _typeIndex; }

  // Starts a routine owned by this component: its first step runs before this call returns; it
  // ends when the component is disabled or destroyed. On an inactive component it does not start.
  RoutineHandle StartCoroutine(Routine routine, RoutineSegment segment = RoutineSegment::Update);
  void StopCoroutine(RoutineHandle& handle);
  void StopAllCoroutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  virtual void OnTriggerEnter2D(Physics::Collider2D& /*other*/) {}
  virtual void OnTriggerStay2D(Physics::Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Physics::Collider2D& /*other*/) {}
  virtual void OnCollisionEnter2D(const Physics::Collision2D& /*collision*/) {}
  virtual void OnCollisionStay2D(const Physics::Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Physics::Collision2D& /*collision*/) {}

  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}

 protected:
  // For engine systems that keep a list of their live parts: called each time IsActiveAndEnabled()
  // turns true (also before Awake, from the object's activation).
  virtual void BecameActiveAndEnabled() noexcept {}

 public:
  // Whether the class overrides a trigger or collision callback, so that the physics world calls
  // only the components that listen. Known for the classes added by AddComponent<T> (and so by
  // templates); any other component counts as listening.
  [[nodiscard]] bool TakesContacts() const noexcept { return _takesContacts; }
  template <typename T>
  static constexpr bool CLASS_TAKES_CONTACTS = [] {
    // An override that is not public, or overloaded, cannot be looked at from here: it counts.
    if constexpr (requires {
                    &T::OnTriggerEnter2D;
                    &T::OnTriggerStay2D;
                    &T::OnTriggerExit2D;
                    &T::OnCollisionEnter2D;
                    &T::OnCollisionStay2D;
                    &T::OnCollisionExit2D;
                  }) {
      return !(std::is_same_v<decltype(&T::OnTriggerEnter2D), decltype(&Component::OnTriggerEnter2D)> &&
               std::is_same_v<decltype(&T::OnTriggerStay2D), decltype(&Component::OnTriggerStay2D)> &&
               std::is_same_v<decltype(&T::OnTriggerExit2D), decltype(&Component::OnTriggerExit2D)> &&
               std::is_same_v<decltype(&T::OnCollisionEnter2D), decltype(&Component::OnCollisionEnter2D)> &&
               std::is_same_v<decltype(&T::OnCollisionStay2D), decltype(&Component::OnCollisionStay2D)> &&
               std::is_same_v<decltype(&T::OnCollisionExit2D), decltype(&Component::OnCollisionExit2D)>);
    } else {
      return true;
    }
  }();

  // The per-frame slots a class overrides, so that each frame pass walks only the components
  // that take it. Known for the classes added by AddComponent<T>; any other takes all three.
  enum FrameSlot : uint8_t { FIXED_UPDATE = 1, UPDATE = 2, LATE_UPDATE = 4, ALL_FRAME_SLOTS = 7 };
  [[nodiscard]] uint8_t FrameSlots() const noexcept { return _frameSlots; }
  template <typename T>
  static constexpr uint8_t CLASS_FRAME_SLOTS = [] {
    // As for contacts: an override that cannot be looked at from here counts.
    uint8_t slots = 0;
    if constexpr (requires { &T::FixedUpdate; }) {
      if (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>)
        slots |= FIXED_UPDATE;
    } else {
      slots |= FIXED_UPDATE;
    }
    if constexpr (requires { &T::Update; }) {
      if (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>) slots |= UPDATE;
    } else {
      slots |= UPDATE;
    }
    if constexpr (requires { &T::LateUpdate; }) {
      if (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>) slots |= LATE_UPDATE;
    } else {
      slots |= LATE_UPDATE;
    }
    return slots;
  }();

  // Runs one of this component's callbacks (the name says which, for the log). An exception
  // ends only this component: it is logged once with the object's path and the component is
  // disabled; the frame goes on. False when the callback threw.
  // Threw from a callback and not enabled again since: it takes no more contact or visibility
  // callbacks (which also reach disabled components), so that the fault is logged once.
  [[nodiscard]] bool Faulted() const noexcept { return _faulted && !_enabled; }

  template <typename Fn>
  bool SafeCall(const char* callback, Fn&& fn) noexcept {
    try {
      fn();
      return true;
    } catch (const std::exception& e) {
      Failed(callback, e.what());
    } catch (...) {
      Failed(callback, "an unknown exception");
    }
    return false;
  }

 private:
  friend class GameObject;
  friend class Runtime;
  friend class RoutineScheduler;

  void Failed(const char* callback, const char* what) noexcept;
  void SetActiveAndEnabled(bool value) noexcept {
    const bool was = _activeAndEnabled;
    _activeAndEnabled = value;
    if (value && !was) BecameActiveAndEnabled();
  }

  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _activeAndEnabled = false;
  bool _awoken = false;
  bool _started = false;
  bool _live = false;  // OnEnable ran and OnDisable has not
  bool _takesContacts = true;
  bool _faulted = false;
  uint8_t _frameSlots = ALL_FRAME_SLOTS;
  uint32_t _typeIndex = UINT32_MAX;
  int32_t _behaviourIndex = -1;          // in the runtime's list of enabled components
  int32_t _slotIndex[3] = {-1, -1, -1};  // in its per-slot lists, by FrameSlot bit
  // The first of the routines it started, which the scheduler keeps in a ring in start order
  // (none: UINT32_MAX), so that a pooled instance starts its routines without allocating.
  uint32_t _firstRoutine = UINT32_MAX;
};

}  // namespace Engine

#include "platform/engine/GameObject.h"

namespace Engine {
namespace Detail {
// By class number: whether that class's components are a T (0 not yet known, 1 yes, 2 no). The
// answer holds for every component of the class, so the cast runs once per class and not per
// look-up. Static storage: the first look-up of a T, which may come in a battle's frame, makes
// nothing; a class numbered beyond it is cast at each look-up.
inline constexpr size_t KNOWN_CLASSES = 512;
template <typename T>
inline std::array<uint8_t, KNOWN_CLASSES> g_isA{};

template <typename T>
T* ComponentAs(Component* c) {
  if constexpr (std::is_same_v<T, Component>) {
    return c;
  } else {
    std::array<uint8_t, KNOWN_CLASSES>& known = g_isA<T>;
    const uint32_t type = c->TypeIndex();
    uint8_t verdict = type < KNOWN_CLASSES ? known[type] : 0;
    if (verdict == 0) {
      verdict = dynamic_cast<T*>(c) != nullptr ? 1 : 2;
      if (type < KNOWN_CLASSES) known[type] = verdict;
    }
    if (verdict == 2) return nullptr;
    // A component has one Component part (AddComponent converts to it), so a class derived from
    // Component without a virtual base is reached by a plain cast; interfaces need the cross-cast.
    if constexpr (requires(Component * p) { static_cast<T*>(p); })
      return static_cast<T*>(c);
    else
      return dynamic_cast<T*>(c);
  }
}
}  // namespace Detail

inline Transform& Component::GetTransform() const noexcept {
  return _gameObject->GetTransform();
}

template <typename T>
T* Component::GetComponent() const {
  return _gameObject->GetComponent<T>();
}

template <typename T>
T* GameObject::GetComponent() const {
  for (const auto& c : _components)
    if (c != nullptr && !c->IsDestroying())  // a slot reads null while its object dies
      if (T* t = Detail::ComponentAs<T>(c.get())) return t;
  return nullptr;
}

template <typename T>
void GameObject::GetComponents(std::vector<T*>& out) const {
  for (const auto& c : _components)
    if (c != nullptr && !c->IsDestroying())
      if (T* t = Detail::ComponentAs<T>(c.get())) out.push_back(t);
}
}  // namespace Engine
