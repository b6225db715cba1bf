#pragma once
#include "platform/ui/Graphic.h"

namespace Gui {

// A plain colour over its rectangle with one rectangular hole left undrawn. Touches inside the
// hole are not taken, so they reach whatever lies below it; touches elsewhere are.
class MaskGraphic : public Graphic {
 public:
  // The hole in screen pixels (origin bottom-left), as Graphic::ScreenRect gives.
  void SetHole(const Engine::Rect& screenRect) noexcept {
    _hole = screenRect;
    _hasHole = screenRect.width > 0 && screenRect.height > 0;
  }
  void ClearHole() noexcept { _hasHole = false; }
  [[nodiscard]] bool HasHole() const noexcept { return _hasHole; }
  [[nodiscard]] Engine::Rect Hole() const noexcept { return _hole; }

  [[nodiscard]] bool AcceptsHit(Engine::Vector2 screen) const noexcept override;
  void Populate(DrawList& list, const Engine::Rect& rect, float alpha, float scale) override;

 private:
  Engine::Rect _hole;
  bool _hasHole = false;
};

}  // namespace Gui
