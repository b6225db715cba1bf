#pragma once
#include <memory>
#include <string_view>

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace Gui {

// A sprite (or, without one, a plain or rounded rectangle of its colour) over its rectangle,
// optionally filled to a fraction.
class Image : public Graphic {
 public:
  [[nodiscard]] const std::shared_ptr<const Sprite>& GetSprite() const noexcept { return _sprite; }
  void SetSprite(std::shared_ptr<const Sprite> sprite) noexcept { _sprite = std::move(sprite); }
  [[nodiscard]] std::string_view SpriteName() const noexcept;
  [[nodiscard]] float FillAmount() const noexcept { return _fillAmount; }
  void SetFillAmount(float f) noexcept;

  void Populate(DrawList& list, const Engine::Rect& rect, float alpha, float scale) override;

  std::shared_ptr<const Sprite> _sprite;
  bool _filled = false;
  FillMethod _fillMethod = FillMethod::Horizontal;
  float _fillAmount = 1;
  float _cornerRadius = 0;
  // An icon in a box of another shape: fitted, not stretched.
  bool _preserveAspect = false;
};

}  // namespace Gui
