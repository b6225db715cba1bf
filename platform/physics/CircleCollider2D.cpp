/*
 * Emits one circle at the mapped offset, with its radius scaled by the frame.
 */
#include "platform/physics/CircleCollider2D.h"

#include <box2d/box2d.h>

namespace Physics {

void CircleCollider2D::SetRadius(float radius) {
  if (radius == _radius) return;
  _radius = radius;
  ShapeChanged();
}

void CircleCollider2D::BuildShapes(const ShapeFrame& frame, ShapeSink& sink) const {
  float r = _radius * frame.RadiusScale();
  // Zero, negative and NaN radii all fail this test and add no shape.
  if (!(r > 0)) return;
  b2CircleShape shape;
  Engine::Vector2 c = frame.Map(Offset());
  shape.m_p.Set(c.x, c.y);
  shape.m_radius = r;
  sink.Add(shape);
}

}  // namespace Physics
