#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"

namespace Gui {

// The rectangle of a UI object inside its parent's rectangle (Unity-style): anchors (fractions
// of the parent), a pivot (fraction of itself), an anchored position (pivot from the anchor
// reference point, canvas units) and a size delta (size beyond the anchors' span). The engine
// transform stays the source of the local position and scale: the layout pass moves the local
// position when the anchor reference point moves (the parent was resized, anchors changed), so a
// position written directly to the transform (an animation) is kept as an anchored offset.
// A UI object without a RectTransform stands for its parent's whole rectangle.
class RectTransform : public Engine::Component {
 public:
  [[nodiscard]] Engine::Vector2 AnchorMin() const noexcept { return _anchorMin; }
  [[nodiscard]] Engine::Vector2 AnchorMax() const noexcept { return _anchorMax; }
  [[nodiscard]] Engine::Vector2 Pivot() const noexcept { return _pivot; }
  [[nodiscard]] Engine::Vector2 SizeDelta() const noexcept { return _sizeDelta; }
  [[nodiscard]] Engine::Vector2 AnchoredPosition() const;
  void SetAnchorMin(Engine::Vector2 v);
  void SetAnchorMax(Engine::Vector2 v);
  void SetPivot(Engine::Vector2 v);
  void SetSizeDelta(Engine::Vector2 v);
  void SetAnchoredPosition(Engine::Vector2 v);
  // Edges relative to the anchors: lower-left and upper-right corner offsets.
  [[nodiscard]] Engine::Vector2 OffsetMin() const;
  [[nodiscard]] Engine::Vector2 OffsetMax() const;
  void SetOffsetMin(Engine::Vector2 v);
  void SetOffsetMax(Engine::Vector2 v);
  // Sets the size (canvas units) along the current anchors, keeping the pivot in place.
  void SetSize(Engine::Vector2 size);

  // As of the last layout pass (Layout::Refresh runs one): the local rectangle around the pivot
  // and the rectangle on screen (pixels, origin bottom-left).
  [[nodiscard]] Engine::Rect LocalRect() const noexcept { return _localRect; }
  [[nodiscard]] Engine::Vector2 Size() const noexcept { return {_localRect.width, _localRect.height}; }
  [[nodiscard]] Engine::Rect ScreenRect() const noexcept { return _screenRect; }

  // Used by the layout pass: places this rectangle inside the parent's local rectangle and
  // returns its own local rectangle.
  Engine::Rect Place(const Engine::Rect& parentLocal);
  void SetScreenRect(const Engine::Rect& r) noexcept { _screenRect = r; }

  // Template fields.
  Engine::Vector2 _anchorMin{0.5f, 0.5f};
  Engine::Vector2 _anchorMax{0.5f, 0.5f};
  Engine::Vector2 _pivot{0.5f, 0.5f};
  Engine::Vector2 _sizeDelta{100, 100};
  Engine::Vector2 _anchoredPosition;

 private:
  [[nodiscard]] Engine::Vector2 AnchorReference(const Engine::Rect& parentLocal) const;
  void Write(Engine::Vector2 anchored);
  void ReplaceNow();  // re-places against the last known parent rectangle
  void Reshape(Engine::Vector2& member, Engine::Vector2 v);

  Engine::Vector2 _appliedRef;
  Engine::Vector3 _written;
  bool _placed = false;
  Engine::Rect _parentLocal;
  Engine::Rect _localRect{-50, -50, 100, 100};
  Engine::Rect _screenRect;
};

}  // namespace Gui
