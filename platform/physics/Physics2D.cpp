/*
 * Turns overlap questions into Box2D shapes and hands them, with a placement and a layer mask, to
 * the current PhysicsWorld, which searches and fills the caller's span. The calls that return one
 * collider take the same path with a buffer of one. Casts and settings are passed on to that world
 * as well. While there is no world, queries find nothing, setters do nothing and getters answer
 * with permissive defaults.
 */
#include "platform/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <array>

#include "platform/engine/LayerNames.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace Physics {
namespace {

using Engine::Vector2;

b2Transform Placement(Vector2 point, float angleDegrees) {
  return b2Transform(b2Vec2(point.x, point.y), b2Rot(angleDegrees * Engine::Mathf::DEG2RAD));
}

// Query boxes carry no contact skin, so that they reach exactly as far as asked.
b2PolygonShape QueryBox(Vector2 half, Vector2 centre = {}) {
  // A half extent of zero would leave a polygon without area, so each is raised to at least
  // b2_linearSlop: a size of (2, 0) becomes a strip with halves 1 and b2_linearSlop.
  b2PolygonShape box;
  box.SetAsBox(std::max(half.x, b2_linearSlop), std::max(half.y, b2_linearSlop), b2Vec2(centre.x, centre.y),
               0);
  box.m_radius = 0;
  return box;
}

int32_t OverlapShapes(std::span<const b2Shape* const> shapes, const b2Transform& xf, int32_t mask,
                      std::span<Collider2D*> results) {
  PhysicsWorld* world = PhysicsWorld::Get();
  return world != nullptr ? world->Overlap(shapes, xf, mask, results) : 0;
}

int32_t CircleAll(Vector2 point, float radius, std::span<Collider2D*> results, int32_t mask) {
  b2CircleShape circle;
  // A negative radius becomes zero, which makes the circle a point.
  circle.m_radius = std::max(radius, 0.0f);
  const b2Shape* shapes[] = {&circle};
  return OverlapShapes(shapes, Placement(point, 0), mask, results);
}

int32_t BoxAll(Vector2 point, Vector2 size, float angle, std::span<Collider2D*> results, int32_t mask) {
  // The sign of a size is dropped: (-2, 4) gives halves 1 and 2.
  b2PolygonShape box = QueryBox({std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f});
  const b2Shape* shapes[] = {&box};
  return OverlapShapes(shapes, Placement(point, angle), mask, results);
}

// Collects a capsule's shapes as local query shapes.
class QuerySink final : public ShapeSink {
 public:
  // Shapes are copied, so they outlast the call that passes them. There is room for two circles
  // and one polygon, as one capsule needs; a second polygon would replace the first.
  void Add(const b2Shape& shape) override {
    if (shape.GetType() == b2Shape::e_circle) {
      _circles[_circleCount++] = static_cast<const b2CircleShape&>(shape);
    } else if (shape.GetType() == b2Shape::e_polygon) {
      _box = static_cast<const b2PolygonShape&>(shape);
      _box.m_radius = 0;
      _hasBox = true;
    }
  }
  // The pointers lead into this sink, which must therefore live until the query is done.
  int32_t Collect(std::array<const b2Shape*, 3>& out) {
    int32_t n = 0;
    for (int32_t i = 0; i < _circleCount; ++i)
      out[static_cast<size_t>(n++)] = &_circles[static_cast<size_t>(i)];
    if (_hasBox) out[static_cast<size_t>(n++)] = &_box;
    return n;
  }

 private:
  std::array<b2CircleShape, 2> _circles;
  int32_t _circleCount = 0;
  b2PolygonShape _box;
  bool _hasBox = false;
};

int32_t CapsuleAll(Vector2 point, Vector2 size, CapsuleDirection2D direction, float angle,
                   std::span<Collider2D*> results, int32_t mask) {
  QuerySink sink;
  // Built in an identity frame: point and angle enter only through the placement below, so they
  // are not applied twice.
  AddCapsuleShapes(ShapeFrame{}, {}, size, direction, sink);
  std::array<const b2Shape*, 3> shapes{};
  int32_t n = sink.Collect(shapes);
  // Only the first n entries are passed, since the rest are null and the world reads each shape it
  // is given.
  return OverlapShapes(std::span<const b2Shape* const>(shapes.data(), static_cast<size_t>(n)),
                       Placement(point, angle), mask, results);
}

int32_t AreaAll(Vector2 a, Vector2 b, std::span<Collider2D*> results, int32_t mask) {
  // The corners may come in any order: (3, 1) and (1, 5) give lo (1, 1) and hi (3, 5), so halves
  // (1, 2) around (2, 3). The centre is part of the box, hence the identity placement.
  Vector2 lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x), std::max(a.y, b.y)};
  b2PolygonShape box = QueryBox((hi - lo) * 0.5f, (hi + lo) * 0.5f);
  const b2Shape* shapes[] = {&box};
  return OverlapShapes(shapes, Placement({}, 0), mask, results);
}

}  // namespace

int32_t LayerMask::GetMask(std::initializer_list<std::string_view> layerNames) {
  int32_t mask = 0;
  for (std::string_view name : layerNames) {
    int32_t layer = Engine::LayerNames::NameToLayer(name);
    // Shifted as unsigned, so that layer 31 reaches the top bit. Layers 0 and 3 give 1 | 8 = 9.
    if (layer >= 0) mask |= static_cast<int32_t>(1u << layer);
  }
  return mask;
}

void Physics2D::IgnoreLayerCollision(int32_t layer1, int32_t layer2, bool ignore) {
  if (layer1 < 0 || layer1 >= 32 || layer2 < 0 || layer2 >= 32) return;
  auto mask = static_cast<uint32_t>(GetLayerCollisionMask(layer1));
  // Changes one bit of layer1's row; the world mirrors it into the other row. Ignoring 2 and 5
  // clears bit 5 of row 2 here and bit 2 of row 5 there.
  mask = ignore ? mask & ~(1u << layer2) : mask | (1u << layer2);
  SetLayerCollisionMask(layer1, static_cast<int32_t>(mask));
}

bool Physics2D::GetIgnoreLayerCollision(int32_t layer1, int32_t layer2) {
  // A shift by 32 or more is undefined. A bad layer1 needs no check here: its mask reads as ALL,
  // so nothing is ignored.
  if (layer2 < 0 || layer2 >= 32) return false;
  return (static_cast<uint32_t>(GetLayerCollisionMask(layer1)) >> layer2 & 1u) == 0;
}

int32_t Physics2D::GetLayerCollisionMask(int32_t layer) {
  PhysicsWorld* world = PhysicsWorld::Get();
  if (world == nullptr || layer < 0 || layer >= 32) return LayerMask::ALL;
  return static_cast<int32_t>(world->LayerCollisionMask(layer));
}

// The world drops a layer out of range, keeps the matrix symmetric and filters the affected
// colliders again.
void Physics2D::SetLayerCollisionMask(int32_t layer, int32_t mask) {
  if (PhysicsWorld* world = PhysicsWorld::Get())
    world->SetLayerCollisionMask(layer, static_cast<uint32_t>(mask));
}

bool Physics2D::QueriesHitTriggers() {
  PhysicsWorld* world = PhysicsWorld::Get();
  return world == nullptr || world->queriesHitTriggers;
}

void Physics2D::SetQueriesHitTriggers(bool hit) {
  if (PhysicsWorld* world = PhysicsWorld::Get()) world->queriesHitTriggers = hit;
}

// Does nothing while Box2D is stepping. Colliders whose frame changed are rebuilt, and events this
// queues are delivered before the call returns, unless a delivery is already under way.
void Physics2D::SyncTransforms() {
  if (PhysicsWorld* world = PhysicsWorld::Get()) world->SyncTransforms();
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int32_t layerMask) {
  // With room for one, the search ends at its first hit, which need not be the nearest; solid
  // colliders are searched before triggers.
  std::array<Collider2D*, 1> one{};
  return CircleAll(point, radius, one, layerMask) > 0 ? one[0] : nullptr;
}

int32_t Physics2D::OverlapCircleAll(Vector2 point, float radius, std::span<Collider2D*> results,
                                    int32_t layerMask) {
  return CircleAll(point, radius, results, layerMask);
}

Collider2D* Physics2D::OverlapBox(Vector2 point, Vector2 size, float angle, int32_t layerMask) {
  std::array<Collider2D*, 1> one{};
  return BoxAll(point, size, angle, one, layerMask) > 0 ? one[0] : nullptr;
}

int32_t Physics2D::OverlapBoxAll(Vector2 point, Vector2 size, float angle, std::span<Collider2D*> results,
                                 int32_t layerMask) {
  return BoxAll(point, size, angle, results, layerMask);
}

Collider2D* Physics2D::OverlapCapsule(Vector2 point, Vector2 size, CapsuleDirection2D direction, float angle,
                                      int32_t layerMask) {
  std::array<Collider2D*, 1> one{};
  return CapsuleAll(point, size, direction, angle, one, layerMask) > 0 ? one[0] : nullptr;
}

int32_t Physics2D::OverlapCapsuleAll(Vector2 point, Vector2 size, CapsuleDirection2D direction, float angle,
                                     std::span<Collider2D*> results, int32_t layerMask) {
  return CapsuleAll(point, size, direction, angle, results, layerMask);
}

Collider2D* Physics2D::OverlapArea(Vector2 pointA, Vector2 pointB, int32_t layerMask) {
  std::array<Collider2D*, 1> one{};
  return AreaAll(pointA, pointB, one, layerMask) > 0 ? one[0] : nullptr;
}

int32_t Physics2D::OverlapAreaAll(Vector2 pointA, Vector2 pointB, std::span<Collider2D*> results,
                                  int32_t layerMask) {
  return AreaAll(pointA, pointB, results, layerMask);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int32_t layerMask) {
  // Even an edge collider, which has no area, can be hit, because its shape has a small radius of
  // its own in Box2D.
  return OverlapCircle(point, 0, layerMask);
}

RaycastHit2D Physics2D::CircleCast(Vector2 origin, float radius, Vector2 direction, float distance,
                                   int32_t layerMask) {
  // Unlike the overlaps, a full buffer does not end a cast: a nearer hit replaces a farther one.
  // Hits found at 5 and then 2 leave the one at 2.
  std::array<RaycastHit2D, 1> one{};
  return CircleCastAll(origin, radius, direction, distance, one, layerMask) > 0 ? one[0] : RaycastHit2D{};
}

int32_t Physics2D::CircleCastAll(Vector2 origin, float radius, Vector2 direction, float distance,
                                 std::span<RaycastHit2D> results, int32_t layerMask) {
  PhysicsWorld* world = PhysicsWorld::Get();
  // A zero direction or a negative distance makes the world test only the circle at origin.
  return world != nullptr ? world->CircleCast(origin, radius, direction, distance, layerMask, results) : 0;
}

}  // namespace Physics
