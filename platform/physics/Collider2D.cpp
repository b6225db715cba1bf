/*
 * Ties a collider to the physics world and answers geometry questions about it. The lifecycle
 * hooks and setters report to PhysicsWorld, and do nothing more when there is none. Bounds, point
 * tests and outlines don't ask the world: each runs BuildWorldShapes with a sink of its own, which
 * makes a frame from the current transform and lets the derived class emit its shapes into that
 * sink. Their answers therefore follow the transform at the moment of the call, whether or not the
 * collider is registered.
 */
#include "platform/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/PhysicsWorld.h"

namespace Physics {
namespace {

using Engine::Vector2;

// Collects world-space shapes into an axis-aligned box. Polygons count by their corners, not by
// Box2D's contact skin, so a box collider's bounds are exactly its size.
class BoundsSink final : public ShapeSink {
 public:
  void Add(const b2Shape& shape) override {
    switch (shape.GetType()) {
      case b2Shape::e_circle: {
        const auto& c = static_cast<const b2CircleShape&>(shape);
        Grow(c.m_p.x - c.m_radius, c.m_p.y - c.m_radius);
        Grow(c.m_p.x + c.m_radius, c.m_p.y + c.m_radius);
        break;
      }
      case b2Shape::e_polygon: {
        const auto& p = static_cast<const b2PolygonShape&>(shape);
        for (int32 i = 0; i < p.m_count; ++i) Grow(p.m_vertices[i].x, p.m_vertices[i].y);
        break;
      }
      case b2Shape::e_edge: {
        const auto& e = static_cast<const b2EdgeShape&>(shape);
        Grow(e.m_vertex1.x, e.m_vertex1.y);
        Grow(e.m_vertex2.x, e.m_vertex2.y);
        break;
      }
      default:
        break;
    }
  }
  [[nodiscard]] bool Empty() const noexcept { return _empty; }
  Vector2 min, max;

 private:
  // The first point sets both corners, so the box holds only points it was given and no starting
  // value stretches it.
  void Grow(float x, float y) {
    if (_empty) {
      min = max = {x, y};
      _empty = false;
      return;
    }
    min = {std::min(min.x, x), std::min(min.y, y)};
    max = {std::max(max.x, x), std::max(max.y, y)};
  }
  bool _empty = true;
};

// Tells whether a point lies in at least one of the shapes added. The shapes arrive in world
// space, hence the identity transform; edges have no inside, so Box2D never reports a hit for
// them.
class PointSink final : public ShapeSink {
 public:
  explicit PointSink(Vector2 p) : _p(p.x, p.y) {}
  void Add(const b2Shape& shape) override {
    b2Transform identity;
    identity.SetIdentity();
    hit = hit || shape.TestPoint(identity, _p);
  }
  bool hit = false;

 private:
  b2Vec2 _p;
};

// Turns each shape into a list of world points. It copies them, because the colliders build their
// shapes as locals that are gone once BuildShapes returns. Fewer than 3 segments are raised to 3,
// the least that encloses an area.
class OutlineSink final : public ShapeSink {
 public:
  OutlineSink(std::vector<WorldShape>& out, int32_t segments) : _out(out), _segments(std::max(segments, 3)) {}
  void Add(const b2Shape& shape) override {
    WorldShape w;
    switch (shape.GetType()) {
      case b2Shape::e_circle: {
        const auto& c = static_cast<const b2CircleShape&>(shape);
        for (int32_t i = 0; i < _segments; ++i) {
          // Four segments give 0, 90, 180 and 270 degrees; the first point isn't repeated at the
          // end. The points lie on the circle, so the outline's sides run slightly inside it.
          float a = 2 * Engine::Mathf::PI * static_cast<float>(i) / static_cast<float>(_segments);
          w.points.push_back({c.m_p.x + c.m_radius * std::cos(a), c.m_p.y + c.m_radius * std::sin(a)});
        }
        break;
      }
      case b2Shape::e_polygon: {
        const auto& p = static_cast<const b2PolygonShape&>(shape);
        for (int32 i = 0; i < p.m_count; ++i) w.points.push_back({p.m_vertices[i].x, p.m_vertices[i].y});
        break;
      }
      case b2Shape::e_edge: {
        const auto& e = static_cast<const b2EdgeShape&>(shape);
        w.segment = true;
        w.points = {{e.m_vertex1.x, e.m_vertex1.y}, {e.m_vertex2.x, e.m_vertex2.y}};
        break;
      }
      default:
        // Leaves without the push below, so an unhandled kind adds no empty outline.
        return;
    }
    _out.push_back(std::move(w));
  }

 private:
  std::vector<WorldShape>& _out;
  int32_t _segments;
};

}  // namespace

// The derived part is already destroyed here, so BuildShapes can no longer be called on this
// collider; the world may only drop it.
Collider2D::~Collider2D() {
  if (!_registered) return;
  if (auto* world = PhysicsWorld::Get()) world->ForgetCollider(*this);
}

void Collider2D::OnEnable() {
  if (auto* world = PhysicsWorld::Get()) world->AddCollider(*this);
}

void Collider2D::OnDisable() {
  if (auto* world = PhysicsWorld::Get()) world->RemoveCollider(*this);
}

void Collider2D::OnDestroy() {
  if (auto* world = PhysicsWorld::Get()) world->ForgetCollider(*this);
}

void Collider2D::SetIsTrigger(bool trigger) {
  if (_isTrigger == trigger) return;
  _isTrigger = trigger;
  // The kind of contact changes: the old contacts end and the new ones begin at the next step.
  if (_registered)
    if (auto* world = PhysicsWorld::Get()) world->RebuildCollider(*this, false);
}

void Collider2D::SetOffset(Engine::Vector2 offset) {
  if (_offset == offset) return;
  _offset = offset;
  ShapeChanged();
}

// Passes true because the geometry changed, where SetIsTrigger passes false. An unregistered
// collider just keeps its new values, which the queries below read on their next call.
void Collider2D::ShapeChanged() {
  if (_registered)
    if (auto* world = PhysicsWorld::Get()) world->RebuildCollider(*this, true);
}

// Only the turn about z enters the frame, converted from degrees to radians; the shapes are flat,
// so z position and z scale are left out.
void Collider2D::BuildWorldShapes(ShapeSink& sink) const {
  const Engine::Transform& t = GetTransform();
  Engine::Vector3 p = t.Position();
  Engine::Vector3 s = t.LossyScale();
  float a = t.RotationZ() * Engine::Mathf::DEG2RAD;
  ShapeFrame frame;
  frame.origin = {p.x, p.y};
  frame.cosA = std::cos(a);
  frame.sinA = std::sin(a);
  frame.scale = {s.x, s.y};
  BuildShapes(frame, sink);
}

Engine::Bounds Collider2D::Bounds() const {
  BoundsSink sink;
  BuildWorldShapes(sink);
  float z = GetTransform().Position().z;
  // Without shapes, as for a circle of radius 0, the bounds sit at the object's position, with the
  // offset left out.
  if (sink.Empty()) {
    Engine::Vector3 p = GetTransform().Position();
    return {p, {}};
  }
  // Corners (0, 0) and (4, 2) give centre (2, 1) and extents (2, 1), which are half the size.
  Vector2 c = (sink.min + sink.max) * 0.5f, e = (sink.max - sink.min) * 0.5f;
  return {{c.x, c.y, z}, {e.x, e.y, 0}};
}

bool Collider2D::OverlapPoint(Engine::Vector2 point) const {
  PointSink sink(point);
  BuildWorldShapes(sink);
  return sink.hit;
}

bool Collider2D::CompareTag(std::string_view tag) const noexcept {
  return GetGameObject().CompareTag(tag);
}

// Appends to out without clearing it. Each shape gets an outline of its own, so a long capsule
// adds overlapping circles and a box, not one merged contour.
void Collider2D::AppendWorldShapes(std::vector<WorldShape>& out, int32_t circleSegments) const {
  OutlineSink sink(out, circleSegments);
  BuildWorldShapes(sink);
}

}  // namespace Physics
