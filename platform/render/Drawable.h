#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/render/SortingLayers.h"

namespace Render {

class Camera;
class Renderer;

// Base of the components that draw in the world (sprites, world text): their place in the draw
// order and whether a camera sees them.
//
// Visibility: once per frame, after LateUpdate (the render system's LateUpdate hook, with or
// without a window), every drawable of the runtime is checked against the view rectangle of every
// enabled camera of that runtime; each runtime keeps its own drawables. A drawable counts as visible while it
// is enabled, its object active, it has something to draw and its world bounds overlap a view. On each change
// every component of its object gets OnBecameVisible() or OnBecameInvisible() (disabled components too, as
// pooled objects rely on hearing that they left the screen), except on objects already being destroyed.
// Inside those callbacks anything the engine allows in a callback is allowed; changes made there are seen by
// the next frame's pass.
class Drawable : public Engine::Component {
 public:
  Drawable();
  ~Drawable() override;

  [[nodiscard]] const std::string& SortingLayerName() const noexcept { return _sortingLayerName; }
  void SetSortingLayerName(std::string_view name);
  [[nodiscard]] int32_t SortingOrder() const noexcept { return _sortingOrder; }
  void SetSortingOrder(int32_t order) noexcept { _sortingOrder = order; }
  // Its layer's index among the configured sorting layers.
  [[nodiscard]] int32_t SortingLayerIndex() const;
  [[nodiscard]] SortKey GetSortKey() const;
  // Made earlier means drawn behind, when layer, order and y are equal.
  [[nodiscard]] uint64_t CreationIndex() const noexcept { return _creation; }

  // The world-space box covering what it draws.
  [[nodiscard]] virtual Engine::Bounds WorldBounds() const = 0;
  // False while it has nothing to draw (no sprite name, no text); such a drawable is never visible.
  [[nodiscard]] virtual bool HasContent() const = 0;
  // As of the last visibility pass.
  [[nodiscard]] bool IsVisible() const noexcept { return _visible; }

  // Draws through the camera; called by the renderer with a window only, during the Render phase.
  virtual void Draw(Renderer& renderer, const Camera& camera) = 0;

  void Awake() override;

 protected:
  // How the visibility pass finds the bounds. DERIVED: WorldBounds() and HasContent() each pass.
  // The others keep a box and the content flag until ContentChanged(): CENTRED, a box of half
  // size `half` centred on the position, remade when the world rotation or scale differs from the
  // one it was made for; ANCHORED, a box of half size `half` whose centre is position + offset +
  // half, remade when the font is reopened.
  enum class Shape : uint8_t { DERIVED, CENTRED, ANCHORED };
  struct KeptBox {
    Engine::Vector2 offset;
    Engine::Vector2 half;
  };
  explicit Drawable(Shape shape);
  // For CENTRED and ANCHORED: the box for the given world rotation (degrees) and scale.
  [[nodiscard]] virtual KeptBox MakeBox(float /*rotationZ*/, Engine::Vector3 /*scale*/) const { return {}; }
  // For CENTRED and ANCHORED: call whenever what MakeBox or HasContent answers may have changed
  // for reasons other than the rotation, scale or font.
  void ContentChanged() noexcept;
  // The world bounds from a kept box, as the pass makes them.
  [[nodiscard]] static Engine::Bounds BoundsAt(Shape shape, const KeptBox& box,
                                               Engine::Vector3 position) noexcept;

  void BecameActiveAndEnabled() noexcept override;

 private:
  struct Watch;
  struct World;

 public:
  // Every drawable of the current runtime that has woken and is not yet deleted, in no set order.
  [[nodiscard]] static const std::vector<Drawable*>& All() noexcept;
  // The visibility pass (see above) of the current runtime for a screen of the given size in
  // pixels.
  static void UpdateVisibility(Engine::Vector2 screenSize);

 private:
  std::string _sortingLayerName = "Default";
  int32_t _sortingOrder = 0;
  mutable int32_t _layerIndex = 0;
  mutable uint32_t _layerVersion = 0;  // SortingLayers::Version() when _layerIndex was resolved
  World* _world;                       // the drawables of the runtime it was made in
  uint64_t _creation;
  int32_t _registryIndex = -1;
  // In the pass's list: those that may be visible or may turn so (active and enabled, or visible
  // as of the last pass). A drawable joins it when it turns active and enabled and leaves it in
  // the first pass that finds it neither, so that the pass skips the many parked in pools.
  int32_t _watchIndex = -1;
  bool _visible = false;
  Shape _shape = Shape::DERIVED;
};

}  // namespace Render
