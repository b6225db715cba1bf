#pragma once
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"

namespace Gui {

// A screen-space canvas layer: its subtree is laid out over the whole screen and drawn after
// every canvas of a lower sorting order (equal orders draw in the order they were enabled).
// Canvas units follow the reference resolution, scaled to the screen with a blend between
// matching the width (0) and the height (1) in log space; without scaling one unit is a pixel.
class Canvas : public Engine::Component {
 public:
  [[nodiscard]] int32_t SortingOrder() const noexcept { return _sortingOrder; }
  void SetSortingOrder(int32_t order) noexcept { _sortingOrder = order; }
  // Screen pixels per canvas unit for the current screen.
  [[nodiscard]] float ScaleFactor() const noexcept;

  void OnEnable() override;
  void OnDisable() override;

  // Enabled canvases by sorting order (stable); the list is reused, not reallocated.
  [[nodiscard]] static const std::vector<Canvas*>& InDrawOrder();

  int32_t _sortingOrder = 0;
  bool _scaleWithScreen = true;
  Engine::Vector2 _referenceResolution{1280, 720};
  float _matchWidthOrHeight = 0.5f;
};

// Alpha, interactability and raycast blocking for a subtree; nested groups multiply and AND.
class CanvasGroup : public Engine::Component {
 public:
  [[nodiscard]] float Alpha() const noexcept { return _alpha; }
  void SetAlpha(float a) noexcept { _alpha = a; }
  [[nodiscard]] bool Interactable() const noexcept { return _interactable; }
  void SetInteractable(bool v) noexcept { _interactable = v; }
  [[nodiscard]] bool BlocksRaycasts() const noexcept { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool v) noexcept { _blocksRaycasts = v; }

  float _alpha = 1;
  bool _interactable = true;
  bool _blocksRaycasts = true;
};

// Clips the drawing and the pointer hits of its subtree to its own rectangle.
class Mask : public Engine::Component {};

}  // namespace Gui
