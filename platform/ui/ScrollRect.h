#pragma once
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/ui/PointerEvents.h"

namespace Gui {

class RectTransform;

// Drags its content (a direct child of the viewport) inside the viewport, clamped to the
// content's edges, with inertia after a release and, with snapping, settling on the nearest
// multiple of the snap size (a page or a cell) on real time. The scroll distance is how far the
// content has moved from its start: down for a vertical list, left for a horizontal one.
class ScrollRect : public Engine::Component, public IPointerTarget {
 public:
  [[nodiscard]] Engine::Vector2 ScrollDistance() const;
  [[nodiscard]] Engine::Vector2 MaxScrollDistance() const;
  void SetScrollDistance(Engine::Vector2 d);
  [[nodiscard]] bool IsDragging() const noexcept { return _dragging; }
  [[nodiscard]] bool IsSnapping() const noexcept { return _snapping; }
  // The cell index the snapped position stands at (per axis).
  [[nodiscard]] int32_t SnapIndex() const;
  void SnapTo(int32_t index, bool immediate = false);
  [[nodiscard]] RectTransform* Content() const { return _content.Get(); }
  [[nodiscard]] RectTransform* Viewport() const;
  void StopMovement() noexcept;

  // The scroll distance after each move.
  Engine::Event<Engine::Vector2>& OnValueChanged() noexcept { return _onValueChanged; }
  // The index a snap settled on.
  Engine::Event<int32_t>& OnSnapped() noexcept { return _onSnapped; }

  [[nodiscard]] uint32_t Handles() const noexcept override { return Drag; }
  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;
  void LateUpdate() override;

  Engine::Ref<RectTransform> _content;
  Engine::Ref<RectTransform> _viewport;
  bool _horizontal = false;
  bool _vertical = true;
  bool _inertia = true;
  float _decelerationRate = 0.135f;  // velocity kept after one second
  bool _snap = false;
  Engine::Vector2 _snapSize{0, 0};
  float _snapSpeed = 12;  // fraction of the remaining way per second, exponential

 private:
  [[nodiscard]] Engine::Rect ContentBounds() const;
  [[nodiscard]] float Step() const;  // snap size along the scrolling axis
  void Move(Engine::Vector2 canvasDelta);
  void Clamp();
  void BeginSnap();

  bool _dragging = false;
  bool _snapping = false;
  Engine::Vector2 _velocity;
  double _lastDragTime = 0;
  float _snapTarget = 0;
  Engine::Event<Engine::Vector2> _onValueChanged;
  Engine::Event<int32_t> _onSnapped;
};

}  // namespace Gui
