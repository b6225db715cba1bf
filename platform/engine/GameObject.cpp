/*
 * Creates scene objects and keeps their active state, components and callbacks in step. A change
 * of activity enters through Make or SetActive and runs down the tree in UpdateActiveInHierarchy,
 * which sets the cached flags, then calls the components, then visits the children. Callbacks may
 * switch, destroy or extend the object being walked, so the loops read its state again after them.
 * Changes that affect who takes callbacks also bump a shared counter, by which readers know that
 * what they kept is stale.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>
#include <array>
#include <span>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FlagWatch.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"

namespace Engine {

GameObject::GameObject(std::string name, bool active)
    : _name(std::move(name)), _activeSelf(active), _transform(*this) {}

GameObject::~GameObject() {
  // Components die with their object; their slots read null from here on.
  _components.clear();
}

namespace {
// One for the process: a class's number is the same in every world.
std::unordered_map<std::type_index, uint32_t>& TypeIndices() {
  static std::unordered_map<std::type_index, uint32_t> indices;
  return indices;
}
}  // namespace

uint32_t Detail::ComponentTypeIndex(const std::type_info& type) {
  auto& indices = TypeIndices();
  // The size is read before the insertion, so the first class gets 0, the next 1; try_emplace
  // leaves the number of a known class alone.
  return indices.try_emplace(type, static_cast<uint32_t>(indices.size())).first->second;
}

Event<GameObject&>& GameObject::LayerChanged() {
  return Detail::Core().layerChanged;
}

GameObject* GameObject::Make(std::string name, Transform* parent, bool active) {
  Runtime* runtime = Runtime::Current();
  if (runtime == nullptr) {
    Log::Error("Engine", "GameObject '{}' made with no runtime", name);
    return nullptr;
  }
  // A child goes into its parent's scene, which need not be the active one.
  Scene& scene = parent != nullptr ? *parent->GetGameObject().GetScene() : runtime->ActiveScene();
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), active));  // NOLINT
  GameObject* raw = owned.get();
  if (parent != nullptr) {
    scene.Own(std::move(owned));
    raw->_transform._parent = parent;
    parent->_children.push_back(&raw->_transform);
    raw->UpdateActiveInHierarchy(parent->GetGameObject().ActiveInHierarchy());
  } else {
    runtime->AdoptObject(std::move(owned), scene);
    raw->UpdateActiveInHierarchy(true);
  }
  return raw;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return Make(std::move(name), parent, true);
}
GameObject* GameObject::CreateInactive(std::string name, Transform* parent) {
  return Make(std::move(name), parent, false);
}

// The new layer is stored before the event, so handlers read it from the object; setting the same
// layer raises nothing.
void GameObject::SetLayer(int32_t layer) {
  if (layer == _layer) return;
  _layer = layer;
  LayerChanged().Raise(*this);
}

// Stores the object's own flag; the effective one also needs the parent's. Under an inactive
// parent, SetActive(true) therefore changes ActiveSelf() but runs no callback until the parent is
// activated.
void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  Transform* parent = _transform.Parent();
  UpdateActiveInHierarchy(parent == nullptr || parent->GetGameObject().ActiveInHierarchy());
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  bool now = parentActive && _activeSelf;
  // No change here means none for the subtree either, so the walk ends.
  if (now == _activeInHierarchy) return;
  // The flags of the object and all its components turn before the first callback, so callbacks
  // see the new state throughout.
  SetActiveInHierarchyFlag(now);
  Detail::ListenersChanged();
  if (now)
    Activate();
  else
    Deactivate();
  // A callback may have changed the state again or reparented children: follow what stands now,
  // over a copy (on the stack for the usual few children).
  const auto& live = _transform.Children();
  constexpr size_t FEW = 8;
  std::array<Transform*, FEW> few{};
  std::vector<Transform*> many;
  std::span<Transform* const> children;
  if (live.size() <= FEW) {
    std::copy(live.begin(), live.end(), few.begin());
    children = {few.data(), live.size()};
  } else {
    many = live;
    children = many;
  }
  for (Transform* child : children) {
    // A child that a callback moved away no longer takes its state from this object.
    if (child->Parent() != &_transform) continue;
    child->GetGameObject().UpdateActiveInHierarchy(_activeInHierarchy);
  }
}

void GameObject::SetActiveInHierarchyFlag(bool active) noexcept {
  _activeInHierarchy = active;
  for (const auto& c : _components) {
    const bool was = c->_activeAndEnabled;
    c->SetActiveAndEnabled(active && c->_enabled);
    if (was && !c->_activeAndEnabled) Detail::TellFlagsLeft(*c);
  }
}

void GameObject::Activate() {
  Runtime* runtime = Runtime::Current();
  // By index, with the size read each time, because a callback may add components. Those were
  // already woken by AddComponent, and _awoken and _live keep them from being called twice.
  for (size_t i = 0; i < _components.size(); ++i) {
    if (!_activeInHierarchy || _destroying) return;
    Component* c = _components[i].get();
    if (c->IsDestroying()) continue;
    if (!c->_awoken) {
      c->_awoken = true;
      c->SafeCall("Awake", [c] { c->Awake(); });
      // Awake may have switched off or destroyed its object or component; OnEnable must not follow
      // then.
      if (!_activeInHierarchy || _destroying || c->IsDestroying()) continue;
    }
    if (c->_enabled && !c->_live) {
      // Set before the call, so that an OnEnable that switches its own object off still gets the
      // matching OnDisable from Deactivate.
      c->_live = true;
      runtime->ComponentEnabled(*c);
      c->SafeCall("OnEnable", [c] { c->OnEnable(); });
    }
  }
}

void GameObject::Deactivate() {
  Runtime* runtime = Runtime::Current();
  for (size_t i = 0; i < _components.size(); ++i) {
    Component* c = _components[i].get();
    // Only a component that was enabled gets OnDisable. Clearing _live before the callback keeps a
    // nested deactivation from calling it again.
    if (!c->_live) continue;
    c->_live = false;
    runtime->ComponentDisabled(*c);
    c->StopAllCoroutines();
    c->SafeCall("OnDisable", [c] { c->OnDisable(); });
  }
}

void GameObject::ComponentsChanged() noexcept {
  _componentsVersion = ++Detail::g_counts->componentStamp;
  Detail::ListenersChanged();
}

void GameObject::MarkDestroying() {
  Detail::ListenersChanged();
  _destroying = true;
  // A component already marked on its own is skipped, so the watcher hears of each only once.
  for (auto& c : _components)
    if (!c->_destroying) {
      c->_destroying = true;
      Detail::TellFlagsLeft(*c);
    }
  for (Transform* child : _transform.Children()) child->GetGameObject().MarkDestroying();
}

// Built from the leaf up by prepending: "This", then "Child/This", then "Root/Child/This".
std::string GameObject::Path() const {
  std::string path = _name;
  for (const Transform* t = _transform.Parent(); t != nullptr; t = t->Parent())
    path.insert(0, t->GetGameObject().Name() + "/");
  return path;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->_gameObject = this;
  // The template overload has already set the number; UINT32_MAX marks a component handed in
  // through its base class, numbered here by its dynamic type.
  if (c->_typeIndex == UINT32_MAX) c->_typeIndex = Detail::ComponentTypeIndex(typeid(*c));
  c->SetActiveAndEnabled(c->_enabled && _activeInHierarchy);
  _components.push_back(std::move(component));
  ComponentsChanged();
  // On an inactive object Awake is left to Activate, when the object first becomes active.
  if (_activeInHierarchy && !_destroying) {
    c->_awoken = true;
    c->SafeCall("Awake", [c] { c->Awake(); });
    // An Awake that switched its object off and on again has already had OnEnable through
    // Activate, which _live shows.
    if (_activeInHierarchy && c->_enabled && !c->_live && !c->IsDestroying()) {
      c->_live = true;
      Runtime::Current()->ComponentEnabled(*c);
      c->SafeCall("OnEnable", [c] { c->OnEnable(); });
    }
  }
  return c;
}

}  // namespace Engine
