#pragma once
#include <vector>

#include "platform/physics/Collider2D.h"

namespace Physics {

// An open chain of segments through Points (local space, Offset added), solid from both sides.
// Points closer than Box2D's slop to the previous one are skipped.
class EdgeCollider2D : public Collider2D {
 public:
  [[nodiscard]] const std::vector<Engine::Vector2>& Points() const noexcept { return _points; }
  [[nodiscard]] int32_t PointCount() const noexcept { return static_cast<int32_t>(_points.size()); }
  void SetPoints(std::vector<Engine::Vector2> points);

 protected:
  void BuildShapes(const ShapeFrame& frame, ShapeSink& sink) const override;

 private:
  friend void RegisterComponents();
  std::vector<Engine::Vector2> _points{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace Physics
