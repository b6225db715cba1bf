#pragma once
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

namespace Physics {

// A capsule of Size (width, height) centred on Offset: a rectangle with round ends on its long
// axis, the Direction. When the long side is the shorter one, it is a circle of the short side.
class CapsuleCollider2D : public Collider2D {
 public:
  [[nodiscard]] Engine::Vector2 Size() const noexcept { return _size; }
  void SetSize(Engine::Vector2 size);
  [[nodiscard]] CapsuleDirection2D Direction() const noexcept { return _direction; }
  void SetDirection(CapsuleDirection2D direction);

 protected:
  void BuildShapes(const ShapeFrame& frame, ShapeSink& sink) const override;

 private:
  friend void RegisterComponents();
  Engine::Vector2 _size{0.5f, 1};
  CapsuleDirection2D _direction = CapsuleDirection2D::Vertical;
};

// Adds the shapes of a capsule (two circles and the box between them) through frame.
void AddCapsuleShapes(const ShapeFrame& frame, Engine::Vector2 centre, Engine::Vector2 size,
                      CapsuleDirection2D direction, ShapeSink& sink);

}  // namespace Physics
