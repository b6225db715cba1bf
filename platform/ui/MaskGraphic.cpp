#include "platform/ui/MaskGraphic.h"

#include <algorithm>

namespace Gui {

bool MaskGraphic::AcceptsHit(Engine::Vector2 screen) const noexcept {
  return !_hasHole || !_hole.Contains(screen);
}

void MaskGraphic::Populate(DrawList& list, const Engine::Rect& rect, float alpha, float scale) {
  (void)scale;
  DrawCommand c;
  c.kind = DrawCommand::Kind::Rect;
  c.color = Final(alpha);
  if (c.color.a <= 0) return;
  if (!_hasHole) {
    c.rect = rect;
    list.Add(c);
    return;
  }
  // The hole in draw-list space (y down), clipped to the mask.
  const Engine::Rect own = ScreenRect();
  const float left = std::clamp(rect.x + (_hole.x - own.x), rect.x, rect.x + rect.width);
  const float right = std::clamp(left + _hole.width, rect.x, rect.x + rect.width);
  const float top =
      std::clamp(rect.y + ((own.y + own.height) - (_hole.y + _hole.height)), rect.y, rect.y + rect.height);
  const float bottom = std::clamp(top + _hole.height, rect.y, rect.y + rect.height);
  // Four bands around the hole: above, below, left and right of it.
  const Engine::Rect bands[4] = {
      {rect.x, rect.y, rect.width, top - rect.y},
      {rect.x, bottom, rect.width, rect.y + rect.height - bottom},
      {rect.x, top, left - rect.x, bottom - top},
      {right, top, rect.x + rect.width - right, bottom - top},
  };
  for (const auto& band : bands) {
    if (band.width <= 0 || band.height <= 0) continue;
    c.rect = band;
    list.Add(c);
  }
}

}  // namespace Gui
