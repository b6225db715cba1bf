#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/Drawable.h"

namespace Render {

// Draws a sprite by name (its PNG, else its placeholder; see SpriteList) centred on its object,
// Size() world units large before the object's scale and turned with the object's z rotation.
class SpriteRenderer final : public Drawable {
 public:
  // Room for any sprite name the game lists (the longest is 36): a pooled instance that shows a
  // longer name than its last then keeps its storage, and grows none in a battle's frame.
  static constexpr size_t NAME_ROOM = 63;

  SpriteRenderer() : Drawable(Shape::CENTRED) { _sprite.reserve(NAME_ROOM); }
  explicit SpriteRenderer(std::string_view sprite) : SpriteRenderer() { SetSprite(sprite); }

  [[nodiscard]] const std::string& Sprite() const noexcept { return _sprite; }
  // Assigned in place: a pooled sprite that changes its picture keeps its string's storage.
  void SetSprite(std::string_view name);
  [[nodiscard]] Engine::Color Color() const noexcept { return _color; }
  void SetColor(Engine::Color c) noexcept { _color = c; }
  [[nodiscard]] bool FlipX() const noexcept { return _flipX; }
  void SetFlipX(bool flip) noexcept { _flipX = flip; }
  [[nodiscard]] bool FlipY() const noexcept { return _flipY; }
  void SetFlipY(bool flip) noexcept { _flipY = flip; }
  // Additive: the colour's rgb is added to the sprite instead of multiplying it, so (0, 0, 0, 1)
  // shows the sprite as it is and white flashes it white (alpha multiplies either way).
  [[nodiscard]] bool Additive() const noexcept { return _additive; }
  void SetAdditive(bool additive) noexcept { _additive = additive; }
  // World units before scale; until set, the size the sprite list gives the sprite (else 1 x 1).
  [[nodiscard]] Engine::Vector2 Size() const noexcept { return _size.value_or(_listedSize); }
  void SetSize(Engine::Vector2 size) noexcept {
    _size = size;
    ContentChanged();
  }

  [[nodiscard]] Engine::Bounds WorldBounds() const override;
  [[nodiscard]] bool HasContent() const override { return !_sprite.empty(); }
  void Draw(Renderer& renderer, const Camera& camera) override;

 protected:
  [[nodiscard]] KeptBox MakeBox(float rotationZ, Engine::Vector3 scale) const override;

 private:
  std::string _sprite;
  Engine::Color _color = Engine::Color::White();
  bool _flipX = false;
  bool _flipY = false;
  bool _additive = false;
  std::optional<Engine::Vector2> _size;
  Engine::Vector2 _listedSize{1, 1};
};

}  // namespace Render
