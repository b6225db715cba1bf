#include "platform/render/Drawable.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"

namespace Render {
namespace {

std::vector<Drawable*>& Registry() {
  static std::vector<Drawable*> all;
  return all;
}

std::vector<Drawable*>& Watched() {
  static std::vector<Drawable*> watched;
  return watched;
}

uint64_t g_nextCreation = 1;
constexpr size_t PREFETCH_FAR = 8, PREFETCH_NEAR = 4;

struct Change {
  Engine::Ref<Drawable> drawable;
  bool visible;
  int32_t order;  // place in the registry, the order in which changes are told
};

}  // namespace

Drawable::Drawable() : _creation(g_nextCreation++) {}

Drawable::~Drawable() {
  if (_watchIndex >= 0) {
    auto& watched = Watched();
    auto i = static_cast<size_t>(_watchIndex);
    watched[i] = watched.back();
    watched[i]->_watchIndex = _watchIndex;
    watched.pop_back();
  }
  if (_registryIndex < 0) return;
  auto& all = Registry();
  auto i = static_cast<size_t>(_registryIndex);
  all[i] = all.back();
  all[i]->_registryIndex = _registryIndex;
  all.pop_back();
}

void Drawable::Awake() {
  if (_registryIndex >= 0) return;
  _registryIndex = static_cast<int32_t>(Registry().size());
  Registry().push_back(this);
  if (IsActiveAndEnabled()) BecameActiveAndEnabled();
}

void Drawable::BecameActiveAndEnabled() noexcept {
  if (_registryIndex < 0 || _watchIndex >= 0) return;  // not woken yet: Awake adds it
  _watchIndex = static_cast<int32_t>(Watched().size());
  Watched().push_back(this);
}

const std::vector<Drawable*>& Drawable::All() noexcept {
  return Registry();
}

void Drawable::SetSortingLayerName(std::string name) {
  _sortingLayerName = std::move(name);
  _layerVersion = 0;
}

int32_t Drawable::SortingLayerIndex() const {
  if (_layerVersion != SortingLayers::Version()) {
    _layerIndex = SortingLayers::IndexOf(_sortingLayerName);
    _layerVersion = SortingLayers::Version();
  }
  return _layerIndex;
}

SortKey Drawable::GetSortKey() const {
  return {SortingLayerIndex(), _sortingOrder, GetTransform().Position().y, _creation};
}

void Drawable::UpdateVisibility(Engine::Vector2 screenSize) {
  static std::vector<Engine::Rect> views;
  static std::vector<Change> changes;
  views.clear();
  for (const Camera* cam : Camera::AllEnabled()) views.push_back(cam->ViewRect(screenSize));

  auto& watched = Watched();
  for (size_t i = 0; i < watched.size();) {
    // The drawables lie all over the heap: each is fetched a few turns ahead, and its placement
    // (reached through it) a little later.
    if (i + PREFETCH_FAR < watched.size()) __builtin_prefetch(watched[i + PREFETCH_FAR]);
    if (i + PREFETCH_NEAR < watched.size()) {
      const auto* placement = reinterpret_cast<const char*>(&watched[i + PREFETCH_NEAR]->GetTransform());
      __builtin_prefetch(placement);
      __builtin_prefetch(placement + 64);
    }
    Drawable* d = watched[i];
    const bool live = d->IsActiveAndEnabled();
    bool visible = false;
    if (live && !d->IsDestroying() && d->HasContent()) {
      Engine::Bounds b = d->WorldBounds();
      Engine::Vector3 lo = b.Min();
      Engine::Rect box{lo.x, lo.y, b.extents.x * 2, b.extents.y * 2};
      for (const Engine::Rect& v : views)
        if (v.Overlaps(box)) {
          visible = true;
          break;
        }
    }
    if (visible != d->_visible) {
      d->_visible = visible;
      changes.push_back({Engine::Ref<Drawable>(d), visible, d->_registryIndex});
    }
    if (live) {
      ++i;
      continue;
    }
    // Neither live nor visible now: it rejoins when it turns active and enabled again.
    watched[i] = watched.back();
    watched[i]->_watchIndex = static_cast<int32_t>(i);
    watched.pop_back();
    d->_watchIndex = -1;
  }
  std::sort(changes.begin(), changes.end(),
            [](const Change& a, const Change& b) { return a.order < b.order; });

  // Delivered after the pass, so callbacks may add, move and destroy renderers freely.
  static std::vector<Engine::Ref<Engine::Component>> targets;
  for (size_t i = 0; i < changes.size(); ++i) {
    Drawable* d = changes[i].drawable.Get();
    if (d == nullptr || d->GetGameObject().IsDestroying()) continue;
    targets.clear();
    for (const auto& c : d->GetGameObject().Components()) targets.emplace_back(c.get());
    for (auto& ref : targets) {
      Engine::Component* c = ref.Get();
      if (c == nullptr || c->IsDestroying() || c->Faulted()) continue;
      if (changes[i].visible)
        c->SafeCall("OnBecameVisible", [c] { c->OnBecameVisible(); });
      else
        c->SafeCall("OnBecameInvisible", [c] { c->OnBecameInvisible(); });
    }
  }
  changes.clear();
}

}  // namespace Render
