/*
 * Turns a rectangle into one Box2D polygon whose corners are already mapped through the frame; the
 * capsule collider calls AddBoxShape too, for its middle part.
 */
#include "platform/physics/BoxCollider2D.h"

#include <box2d/box2d.h>

#include <cmath>

namespace Physics {

void AddBoxShape(const ShapeFrame& frame, Engine::Vector2 centre, Engine::Vector2 half, ShapeSink& sink) {
  // Box2D welds points closer than its slop and falls back to a unit box for a degenerate hull.
  constexpr float MIN_HALF = 2 * b2_linearSlop;
  // Tested after scaling: a half extent of 1 under a scale of 0 counts as 0 and adds no shape.
  if (std::fabs(half.x * frame.scale.x) < MIN_HALF || std::fabs(half.y * frame.scale.y) < MIN_HALF) return;
  b2Vec2 corners[4];
  const Engine::Vector2 local[4] = {{centre.x - half.x, centre.y - half.y},
                                    {centre.x + half.x, centre.y - half.y},
                                    {centre.x + half.x, centre.y + half.y},
                                    {centre.x - half.x, centre.y + half.y}};
  for (int i = 0; i < 4; ++i) {
    Engine::Vector2 p = frame.Map(local[i]);
    corners[i].Set(p.x, p.y);
  }
  b2PolygonShape shape;
  // Set works out the hull itself, so the reversed corner order of a mirroring scale does no harm.
  shape.Set(corners, 4);
  sink.Add(shape);
}

void BoxCollider2D::SetSize(Engine::Vector2 size) {
  if (size == _size) return;
  _size = size;
  ShapeChanged();
}

void BoxCollider2D::BuildShapes(const ShapeFrame& frame, ShapeSink& sink) const {
  AddBoxShape(frame, Offset(), {std::fabs(_size.x) * 0.5f, std::fabs(_size.y) * 0.5f}, sink);
}

}  // namespace Physics
