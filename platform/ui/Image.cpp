#include "platform/ui/Image.h"

namespace Gui {

std::string_view Image::SpriteName() const noexcept {
  return _sprite ? std::string_view(_sprite->name) : std::string_view{};
}

void Image::SetFillAmount(float f) noexcept {
  _fillAmount = Engine::Mathf::Clamp01(f);
}

void Image::Populate(DrawList& list, const Engine::Rect& rect, float alpha, float scale) {
  DrawCommand c;
  c.rect = rect;
  c.color = Final(alpha);
  if (c.color.a <= 0) return;
  c.fill = _filled ? _fillAmount : 1;
  c.fillMethod = _fillMethod;
  if (_sprite) {
    c.kind = DrawCommand::Kind::Sprite;
    c.name = _sprite->name;
    c.keepAspect = _preserveAspect;
  } else if (_filled && _fillMethod != FillMethod::Radial360 && c.fill < 1) {
    // A plain rectangle shows its fraction from the left or the bottom.
    c.kind = DrawCommand::Kind::Rect;
    if (_fillMethod == FillMethod::Horizontal) {
      c.rect.width *= c.fill;
    } else {
      c.rect.y += c.rect.height * (1 - c.fill);
      c.rect.height *= c.fill;
    }
    c.fill = 1;
  } else if (_cornerRadius > 0) {
    c.kind = DrawCommand::Kind::RoundedRect;
    c.radius = _cornerRadius * scale;
  } else {
    c.kind = DrawCommand::Kind::Rect;
  }
  list.Add(c);
}

}  // namespace Gui
