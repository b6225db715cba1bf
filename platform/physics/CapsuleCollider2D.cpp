/*
 * Builds a capsule from one or two circles and a box, placed through the frame; the setters report
 * a change only when the value differs.
 */
#include "platform/physics/CapsuleCollider2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/physics/BoxCollider2D.h"

namespace Physics {

void AddCapsuleShapes(const ShapeFrame& frame, Engine::Vector2 centre, Engine::Vector2 size,
                      CapsuleDirection2D direction, ShapeSink& sink) {
  bool vertical = direction == CapsuleDirection2D::Vertical;
  float across = std::fabs(vertical ? size.x : size.y);
  // With size (2, 1) upright, along is raised from 1 to 2, half becomes 0 and one circle of radius
  // 1 remains.
  float along = std::max(std::fabs(vertical ? size.y : size.x), across);
  float radius = across * 0.5f;
  float half = along * 0.5f - radius;  // from the centre to each cap's centre
  float crossScale = std::fabs(vertical ? frame.scale.x : frame.scale.y);
  // Written as a negation so that NaN is turned away as well as zero.
  if (!(radius * crossScale > 0)) return;
  Engine::Vector2 axis = vertical ? Engine::Vector2{0, 1} : Engine::Vector2{1, 0};
  int caps = half * std::fabs(vertical ? frame.scale.y : frame.scale.x) > b2_linearSlop ? 2 : 1;
  for (int i = 0; i < caps; ++i) {
    float side = caps == 1 ? 0.0f : (i == 0 ? 1.0f : -1.0f);
    Engine::Vector2 c = frame.Map(centre + axis * (half * side));
    b2CircleShape circle;
    circle.m_p.Set(c.x, c.y);
    // Scaled by the cross axis alone, so the ends stay round when the x and y scales differ.
    circle.m_radius = radius * crossScale;
    sink.Add(circle);
  }
  // The box joins the cap centres: unscaled size (0.5, 1) upright gives radius and half 0.25, so a
  // square of side 0.5 between caps 0.25 above and below the centre.
  if (caps == 2)
    AddBoxShape(frame, centre, vertical ? Engine::Vector2{radius, half} : Engine::Vector2{half, radius},
                sink);
}

void CapsuleCollider2D::SetSize(Engine::Vector2 size) {
  if (size == _size) return;
  _size = size;
  ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
  if (direction == _direction) return;
  _direction = direction;
  ShapeChanged();
}

void CapsuleCollider2D::BuildShapes(const ShapeFrame& frame, ShapeSink& sink) const {
  AddCapsuleShapes(frame, Offset(), _size, _direction, sink);
}

}  // namespace Physics
