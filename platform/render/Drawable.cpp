#include "platform/render/Drawable.h"

#include <algorithm>

#include "platform/engine/FlagWatch.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefetch.h"
#include "platform/engine/RuntimeService.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace Render {

// What the pass reads of a watched drawable, side by side so that it streams through them and
// reaches into the drawable itself only on a change (its flags are mirrored here as they change),
// and otherwise only into its placement for the position.
struct Drawable::Watch {
  Drawable* drawable;
  const Engine::Transform* transform;
  // The placement's parent as of the last pass, only to fetch it ahead: a stale one costs a
  // wasted fetch, never a wrong result.
  const Engine::Transform* parentHint;
  KeptBox box;
  // What the box was made for.
  union {
    struct {
      float rotationZ;
      Engine::Vector2 scale;
    } turn;                   // CENTRED: the world rotation and scale
    uint64_t fontGeneration;  // ANCHORED: the font
  } madeFor;
  Shape shape;
  bool stale;  // the box and content flag are to be made again
  bool hasContent;
  bool visible;           // as the drawable's own flag
  bool activeAndEnabled;  // as the drawable's, kept by the hooks that tell their changes
  bool destroying;        // likewise

  static void FlagsLeft(Engine::Component& c) noexcept;
};

namespace {

constexpr size_t PREFETCH_AHEAD = 12;

struct Change {
  Engine::Ref<Drawable> drawable;
  bool visible;
  int32_t order;  // place in the registry, the order in which changes are told
};

}  // namespace

// The drawables of one runtime, the pass's list of them, and the pass's scratch lists. The
// creation count is the world's own, so that ties of the draw order do not hang on other worlds.
struct Drawable::World {
  static_assert(sizeof(void*) != 8 || sizeof(Watch) <= 64, "a watched entry fits one cache line");
  std::vector<Drawable*> all;
  std::vector<Watch> watched;
  uint64_t nextCreation = 1;
  std::vector<Engine::Rect> views;
  std::vector<Change> changes;
  std::vector<Engine::Ref<Engine::Component>> targets;
};

Drawable::Drawable() : Drawable(Shape::DERIVED) {}
Drawable::Drawable(Shape shape)
    : _world(&Engine::RuntimeService<World>::GetOrDetached()),
      _creation(_world->nextCreation++),
      _shape(shape) {}

Drawable::~Drawable() {
  if (_watchIndex >= 0) {
    auto& watched = _world->watched;
    auto i = static_cast<size_t>(_watchIndex);
    watched[i] = watched.back();
    watched[i].drawable->_watchIndex = _watchIndex;
    watched.pop_back();
  }
  if (_registryIndex < 0) return;
  auto& all = _world->all;
  auto i = static_cast<size_t>(_registryIndex);
  all[i] = all.back();
  all[i]->_registryIndex = _registryIndex;
  all.pop_back();
}

void Drawable::Awake() {
  if (_registryIndex >= 0) return;
  _registryIndex = static_cast<int32_t>(_world->all.size());
  _world->all.push_back(this);
  if (IsActiveAndEnabled()) BecameActiveAndEnabled();
}

void Drawable::BecameActiveAndEnabled() noexcept {
  if (_registryIndex < 0) return;  // not woken yet: Awake adds it
  if (_watchIndex >= 0) {
    Watch& w = _world->watched[static_cast<size_t>(_watchIndex)];
    w.activeAndEnabled = true;
    w.destroying = IsDestroying();
    return;
  }
  Engine::Detail::g_flagsLeft = &Watch::FlagsLeft;
  _watchIndex = static_cast<int32_t>(_world->watched.size());
  Watch w{};
  w.drawable = this;
  w.transform = &GetTransform();
  w.parentHint = w.transform->Parent();
  w.shape = _shape;
  w.stale = true;
  w.visible = _visible;
  w.activeAndEnabled = true;
  w.destroying = IsDestroying();
  _world->watched.push_back(w);
}

void Drawable::Watch::FlagsLeft(Engine::Component& c) noexcept {
  const Drawable* d = Engine::Detail::ComponentAs<Drawable>(&c);
  if (d == nullptr || d->_watchIndex < 0) return;
  Watch& w = d->_world->watched[static_cast<size_t>(d->_watchIndex)];
  w.activeAndEnabled = d->IsActiveAndEnabled();
  w.destroying = d->IsDestroying();
}

void Drawable::ContentChanged() noexcept {
  if (_watchIndex >= 0) _world->watched[static_cast<size_t>(_watchIndex)].stale = true;
}

Engine::Bounds Drawable::BoundsAt(Shape shape, const KeptBox& box, Engine::Vector3 position) noexcept {
  if (shape == Shape::ANCHORED)
    return {Engine::Vector3(Engine::Vector2(position) + box.offset + box.half), {box.half.x, box.half.y, 0}};
  return {position, {box.half.x, box.half.y, 0}};
}

const std::vector<Drawable*>& Drawable::All() noexcept {
  return Engine::RuntimeService<World>::GetOrDetached().all;
}

void Drawable::SetSortingLayerName(std::string_view name) {
  if (name == _sortingLayerName) return;
  _sortingLayerName.assign(name);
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
  World& world = Engine::RuntimeService<World>::GetOrDetached();
  auto& views = world.views;
  auto& changes = world.changes;
  views.clear();
  for (const Camera* cam : Camera::AllEnabled()) views.push_back(cam->ViewRect(screenSize));

  const uint64_t fontGeneration = Renderer::Get().GetFont().Generation();
  // A live drawable's world bounds, from its kept box where it has one; false when it has
  // nothing to draw.
  auto passBounds = [fontGeneration](Watch& w, Engine::Bounds& bounds) {
    const Drawable* d = w.drawable;
    if (w.shape == Shape::DERIVED) {
      if (!d->HasContent()) return false;
      bounds = d->WorldBounds();
      return true;
    }
    if (w.stale || (w.shape == Shape::ANCHORED && w.madeFor.fontGeneration != fontGeneration)) {
      w.hasContent = d->HasContent();
      if (w.hasContent && w.shape == Shape::ANCHORED) w.box = d->MakeBox(0, {});
      if (w.shape == Shape::ANCHORED) w.madeFor.fontGeneration = fontGeneration;
      w.stale = w.shape == Shape::CENTRED;  // its box follows the turn and scale, made below
    }
    if (!w.hasContent) return false;
    const Engine::Transform& t = *w.transform;
    if (w.shape == Shape::CENTRED) {
      const float rotation = t.RotationZ();
      const Engine::Vector3 scale = t.LossyScale();
      // Equal values make equal boxes (a signed zero turns and scales to the same box).
      auto& made = w.madeFor.turn;
      if (w.stale || rotation != made.rotationZ || scale.x != made.scale.x || scale.y != made.scale.y) {
        w.box = d->MakeBox(rotation, scale);
        made.rotationZ = rotation;
        made.scale = {scale.x, scale.y};
        w.stale = false;
      }
    }
    bounds = BoundsAt(w.shape, w.box, t.Position());
    return true;
  };
  auto& watched = world.watched;
  for (size_t i = 0; i < watched.size();) {
    // The placements lie all over the heap: each is fetched a few turns ahead with its parent
    // (as of the last pass). The drawable itself is read only when it is asked for its box or
    // content, or told of a change.
    if (i + PREFETCH_AHEAD < watched.size()) {
      const Watch& ahead = watched[i + PREFETCH_AHEAD];
      if (ahead.shape == Shape::DERIVED || ahead.stale) __builtin_prefetch(ahead.drawable);
      Engine::PrefetchWhole(ahead.transform);
      if (ahead.parentHint != nullptr) Engine::PrefetchWhole(ahead.parentHint);
    }
    Watch& w = watched[i];
    const bool live = w.activeAndEnabled;
    bool visible = false;
    Engine::Bounds b;
    if (live && !w.destroying && passBounds(w, b)) {
      Engine::Vector3 lo = b.Min();
      Engine::Rect box{lo.x, lo.y, b.extents.x * 2, b.extents.y * 2};
      for (const Engine::Rect& v : views)
        if (v.Overlaps(box)) {
          visible = true;
          break;
        }
    }
    // Written only when it differs, so that the list stays clean in the cache.
    if (const Engine::Transform* parent = w.transform->Parent(); parent != w.parentHint)
      w.parentHint = parent;
    if (visible != w.visible) {
      Drawable* d = w.drawable;
      w.visible = visible;
      d->_visible = visible;
      changes.push_back({Engine::Ref<Drawable>(d), visible, d->_registryIndex});
    }
    if (live) {
      ++i;
      continue;
    }
    // Neither live nor visible now: it rejoins when it turns active and enabled again.
    Drawable* d = w.drawable;
    watched[i] = watched.back();
    watched[i].drawable->_watchIndex = static_cast<int32_t>(i);
    watched.pop_back();
    d->_watchIndex = -1;
  }
  std::sort(changes.begin(), changes.end(),
            [](const Change& a, const Change& b) { return a.order < b.order; });

  // Delivered after the pass, so callbacks may add, move and destroy renderers freely.
  auto& targets = world.targets;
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
