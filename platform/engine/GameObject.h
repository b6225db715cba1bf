#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace Engine {

class Component;
class Scene;

namespace Detail {
// The number of a component class, the same whichever way its components were added.
uint32_t ComponentTypeIndex(const std::type_info& type);
template <typename T>
uint32_t ComponentTypeIndexOf() {
  static const uint32_t index = ComponentTypeIndex(typeid(T));
  return index;
}
inline void ListenersChanged() noexcept {
  ++g_counts->listenerChanges;
}
}  // namespace Detail

// A scene object: name, tag, layer, an active flag, a transform and components. Objects are made
// through GameObject::Create or a template instantiation and owned by their scene; they are
// deleted only at the end of the frame in which Destroy was called for them or an ancestor.
class GameObject final : public Object {
 public:
  // A new active object at the scene root of the active scene, or under parent.
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  // A new object that stays inactive (its components get no Awake) until SetActive(true).
  static GameObject* CreateInactive(std::string name, Transform* parent = nullptr);
  ~GameObject() override;

  [[nodiscard]] const std::string& Name() const noexcept { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  [[nodiscard]] const std::string& Tag() const noexcept { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  [[nodiscard]] bool CompareTag(std::string_view tag) const noexcept { return _tag == tag; }
  [[nodiscard]] int32_t Layer() const noexcept { return _layer; }
  void SetLayer(int32_t layer);
  // Raised after any object's layer changes (physics re-filters its colliders); one event per
  // runtime, this one of the current runtime.
  static Event<GameObject&>& LayerChanged();

  [[nodiscard]] bool ActiveSelf() const noexcept { return _activeSelf; }
  [[nodiscard]] bool ActiveInHierarchy() const noexcept { return _activeInHierarchy; }
  void SetActive(bool active);

  [[nodiscard]] Transform& GetTransform() noexcept { return _transform; }
  [[nodiscard]] const Transform& GetTransform() const noexcept { return _transform; }
  [[nodiscard]] Scene* GetScene() const noexcept { return _scene; }
  // "Root/Child/This", for log lines.
  [[nodiscard]] std::string Path() const;

  // Adds a component; on an object active in the hierarchy its Awake and OnEnable run before
  // this returns.
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    raw->_takesContacts = T::template CLASS_TAKES_CONTACTS<T>;
    raw->_frameSlots = T::template CLASS_FRAME_SLOTS<T>;
    raw->_typeIndex = Detail::ComponentTypeIndexOf<T>();
    AddComponent(std::move(c));
    return raw;
  }
  Component* AddComponent(std::unique_ptr<Component> component);

  // The first component that is a T (its class or a base of it), skipping those being destroyed.
  // Defined in Component.h, where components are complete.
  template <typename T>
  [[nodiscard]] T* GetComponent() const;
  template <typename T>
  void GetComponents(std::vector<T*>& out) const;
  // This object, then its ancestors.
  template <typename T>
  [[nodiscard]] T* GetComponentInParent(bool includeInactive = false) const {
    for (const Transform* t = &_transform; t != nullptr; t = t->Parent()) {
      const GameObject& go = t->GetGameObject();
      if (!includeInactive && !go.ActiveInHierarchy()) continue;
      if (T* c = go.GetComponent<T>()) return c;
    }
    return nullptr;
  }
  // This object, then its descendants depth-first in sibling order.
  template <typename T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* c = GetComponent<T>()) return c;
    for (const Transform* child : _transform.Children())
      if (T* c = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
  }
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return;
    GetComponents(out);
    for (const Transform* child : _transform.Children())
      child->GetGameObject().GetComponentsInChildren(out, includeInactive);
  }
  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const noexcept {
    return _components;
  }
  // Changes whenever a component is added or removed, to a value no other object of its runtime has had, so
  // that what was read from the list can be kept until then.
  [[nodiscard]] uint64_t ComponentsVersion() const noexcept { return _componentsVersion; }
  // Grows with every change, on any object, to which components take callbacks: an object
  // activated, deactivated or destroyed, a component added, removed, enabled, disabled, destroyed
  // or faulted. What was read from objects and components holds while it stays the same, so the
  // physics world calls its kept listeners without reading their flags again.
  [[nodiscard]] static uint64_t ListenerChanges() noexcept { return Detail::g_counts->listenerChanges; }

 private:
  friend class Runtime;
  friend class Transform;
  friend class Component;
  friend class Scene;
  GameObject(std::string name, bool active);
  static GameObject* Make(std::string name, Transform* parent, bool active);

  void UpdateActiveInHierarchy(bool parentActive);
  void SetActiveInHierarchyFlag(bool active) noexcept;  // with its components' cached flags
  void Activate();                                      // components: Awake if needed, OnEnable
  void Deactivate();                                    // components: OnDisable
  void MarkDestroying();                                // this object, its components and its subtree

  std::string _name;
  std::string _tag = "Untagged";
  int32_t _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = false;
  uint64_t _componentsVersion = 0;  // beside the flags a contact reads with it
  Transform _transform;
  Scene* _scene = nullptr;
  size_t _ownedIndex = 0;  // position in the scene's owned list
  std::vector<std::unique_ptr<Component>> _components;
  void ComponentsChanged() noexcept;
};

}  // namespace Engine

// Components are complete wherever objects are used.
#include "platform/engine/Component.h"
