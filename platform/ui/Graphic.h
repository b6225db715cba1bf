#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/ui/DrawList.h"

namespace Gui {

// Base of everything the UI draws (images, texts). It covers its object's rectangle and, with
// raycastTarget, takes pointer hits there: the topmost such graphic under the pointer receives the
// press, and what lies below gets nothing. A tint (from a selectable's state) multiplies the
// colour when drawn.
class Graphic : public Engine::Component {
 public:
  [[nodiscard]] Engine::Color GetColor() const noexcept { return _color; }
  void SetColor(Engine::Color c) noexcept { _color = c; }
  [[nodiscard]] bool RaycastTarget() const noexcept { return _raycastTarget; }
  void SetRaycastTarget(bool on) noexcept { _raycastTarget = on; }
  void SetTint(Engine::Color tint) noexcept { _tint = tint; }
  [[nodiscard]] Engine::Color Tint() const noexcept { return _tint; }
  // The rectangle on screen (pixels, origin bottom-left) as of the last layout pass.
  [[nodiscard]] Engine::Rect ScreenRect() const noexcept { return _screenRect; }
  void SetScreenRect(const Engine::Rect& r) noexcept { _screenRect = r; }
  // Whether a pointer at this screen point (origin bottom-left) inside its rectangle hits it.
  [[nodiscard]] virtual bool AcceptsHit(Engine::Vector2 screen) const noexcept {
    (void)screen;
    return true;
  }

  // Adds the drawing for this frame; rect is in draw-list space (top-left origin), alpha the
  // product of the canvas groups above, scale the screen pixels per canvas unit there.
  virtual void Populate(DrawList& list, const Engine::Rect& rect, float alpha, float scale) = 0;

  Engine::Color _color;
  bool _raycastTarget = false;

 protected:
  [[nodiscard]] Engine::Color Final(float alpha) const noexcept {
    return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a * alpha};
  }

 private:
  Engine::Color _tint{1, 1, 1, 1};
  Engine::Rect _screenRect;
};

}  // namespace Gui
