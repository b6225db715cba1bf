#pragma once
#include "platform/physics/Collider2D.h"

namespace Physics {

// A rectangle of Size centred on Offset, turned and scaled with its object.
class BoxCollider2D : public Collider2D {
 public:
  [[nodiscard]] Engine::Vector2 Size() const noexcept { return _size; }
  void SetSize(Engine::Vector2 size);

 protected:
  void BuildShapes(const ShapeFrame& frame, ShapeSink& sink) const override;

 private:
  friend void RegisterComponents();
  Engine::Vector2 _size{1, 1};
};

// Adds the box of the given half extents around centre (local space) through frame; nothing for
// a box too thin for Box2D.
void AddBoxShape(const ShapeFrame& frame, Engine::Vector2 centre, Engine::Vector2 half, ShapeSink& sink);

}  // namespace Physics
