#pragma once
#include <string>

#include "platform/render/Drawable.h"
#include "platform/render/Font.h"

namespace Render {

// Text in the world, in the game's one font. FontSize() is the em height in world units; the text
// box sits on the object's position by Alignment() (MiddleCenter: centred on it, UpperLeft: its top
// left corner there). With MaxWidth() > 0 lines wrap at that many world units. It follows the
// object's position only: scale and rotation leave it as it is.
class TextRenderer final : public Drawable {
 public:
  TextRenderer() : Drawable(Shape::ANCHORED) {}
  explicit TextRenderer(std::string text) : Drawable(Shape::ANCHORED), _text(std::move(text)) {}

  [[nodiscard]] const std::string& Text() const noexcept { return _text; }
  void SetText(std::string text);
  [[nodiscard]] float FontSize() const noexcept { return _fontSize; }
  void SetFontSize(float worldUnits);
  [[nodiscard]] Engine::Color Color() const noexcept { return _color; }
  void SetColor(Engine::Color c) noexcept { _color = c; }
  // A hint for a loop that fades many texts: the colour's line, fetched a few turns ahead.
  void PrefetchColor() const noexcept { __builtin_prefetch(&_color, 1); }
  [[nodiscard]] TextAlign Alignment() const noexcept { return _alignment; }
  void SetAlignment(TextAlign a) noexcept {
    _alignment = a;
    ContentChanged();
  }
  [[nodiscard]] float MaxWidth() const noexcept { return _maxWidth; }
  void SetMaxWidth(float worldUnits);

  // Its box in world units, measured with the render system's font (or the estimate without one).
  [[nodiscard]] Engine::Vector2 BoxSize() const;
  [[nodiscard]] Engine::Bounds WorldBounds() const override;
  [[nodiscard]] bool HasContent() const override { return !_text.empty(); }
  void Draw(Renderer& renderer, const Camera& camera) override;

 protected:
  [[nodiscard]] KeptBox MakeBox(float rotationZ, Engine::Vector3 scale) const override;

 private:
  std::string _text;
  float _fontSize = 0.5f;
  Engine::Color _color = Engine::Color::White();
  TextAlign _alignment = TextAlign::MiddleCenter;
  float _maxWidth = 0;
  mutable Engine::Vector2 _box;
  mutable bool _measured = false;
  mutable uint64_t _fontGeneration = 0;  // of the font _box was measured with
};

}  // namespace Render
