/*
 * Turns a collider's point list into two-sided Box2D edges and has the fixtures rebuilt when the
 * list is replaced.
 */
#include "platform/physics/EdgeCollider2D.h"

#include <box2d/box2d.h>

namespace Physics {

void EdgeCollider2D::SetPoints(std::vector<Engine::Vector2> points) {
  _points = std::move(points);
  ShapeChanged();
}

void EdgeCollider2D::BuildShapes(const ShapeFrame& frame, ShapeSink& sink) const {
  bool havePrevious = false;
  b2Vec2 previous;
  for (const Engine::Vector2& local : _points) {
    Engine::Vector2 p = frame.Map(local + Offset());
    b2Vec2 v(p.x, p.y);
    if (havePrevious) {
      // previous stays at the last kept point, so tiny steps add up until they make an edge.
      if (b2DistanceSquared(previous, v) <= b2_linearSlop * b2_linearSlop) continue;
      b2EdgeShape edge;
      edge.SetTwoSided(previous, v);
      sink.Add(edge);
    }
    previous = v;
    havePrevious = true;
  }
}

}  // namespace Physics
