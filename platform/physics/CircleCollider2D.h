#pragma once
#include "platform/physics/Collider2D.h"

namespace Physics {

// A circle of Radius around Offset; the radius grows with the larger of the object's x and y scale.
class CircleCollider2D : public Collider2D {
 public:
  [[nodiscard]] float Radius() const noexcept { return _radius; }
  void SetRadius(float radius);

 protected:
  void BuildShapes(const ShapeFrame& frame, ShapeSink& sink) const override;

 private:
  friend void RegisterComponents();
  float _radius = 0.5f;
};

}  // namespace Physics
