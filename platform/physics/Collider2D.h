#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <variant>
#include <vector>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace Physics {

class PhysicsWorld;
class Rigidbody2D;

// Where a collider's shapes go: the frame of the body that carries them, seen from the
// collider's own object (its placement relative to the body and its world scale).
struct ShapeFrame {
  Engine::Vector2 origin;       // the object's origin in body space
  float cosA = 1, sinA = 0;     // the object's rotation relative to the body
  Engine::Vector2 scale{1, 1};  // the object's world scale
  [[nodiscard]] Engine::Vector2 Map(Engine::Vector2 local) const noexcept {
    Engine::Vector2 s{local.x * scale.x, local.y * scale.y};
    return {origin.x + cosA * s.x - sinA * s.y, origin.y + sinA * s.x + cosA * s.y};
  }
  [[nodiscard]] float RadiusScale() const noexcept {
    return std::max(std::fabs(scale.x), std::fabs(scale.y));
  }
  bool operator==(const ShapeFrame&) const = default;
};

// Receives the Box2D shapes a collider is made of (one or several).
class ShapeSink {
 public:
  virtual void Add(const b2Shape& shape) = 0;

 protected:
  ~ShapeSink() = default;
};

// A collider's shape in world space, for tools that work on outlines (the navigation build): a
// convex polygon in counter-clockwise order, or a segment.
struct WorldShape {
  bool segment = false;
  std::vector<Engine::Vector2> points;
};

// Base of the 2D colliders. A collider takes part in the simulation while it is enabled on an
// object active in the hierarchy: it rides on the nearest enabled Rigidbody2D of its object or
// its ancestors, or on a static body of its own when there is none. Shapes follow the object's
// world scale and are frictionless. A trigger collider reports overlaps (OnTrigger*2D) and pushes
// nothing; a solid one collides and reports OnCollision*2D.
//
// Callbacks are delivered after the physics step to every component of the collider's object
// (and of the body's object when that is another one), outside the simulation, so they may
// create, destroy, activate and deactivate objects. An object that is inactive or being destroyed
// gets no more callbacks; a pair whose enter was not delivered yet when one side went away is not
// reported at all. Disabling a collider (or deactivating its object) reports the exits of its
// contacts at once (after the callback that did it returns, when it happens inside one). A
// collider enabled in an earlier frame and disabled again before any physics step ran (frames and
// fixed steps do not line up) reports the enter and exit of what it overlapped. Main thread only.
// The components of an object that take a collider's contacts, kept by the physics world until
// the object's components change, so that a contact does not read every component.
struct ContactListeners {
  static constexpr size_t KEPT = 3;
  Engine::GameObject* object = nullptr;
  const Engine::Component* body = nullptr;  // left out, with the collider
  uint64_t version = 0;
  // GameObject::ListenerChanges() when the object and these components were last seen able to
  // take contacts (those flagged in sendable): until it moves, they are called without a look.
  uint64_t trustedAt = 0;
  uint32_t count = 0;  // more than KEPT: the object's list is walked each time
  uint32_t sendable = 0;
  std::array<Engine::Component*, KEPT> components{};
};

// A shape kept by a trigger collider, of the kinds the colliders make.
using TriggerShape = std::variant<b2CircleShape, b2PolygonShape, b2EdgeShape>;

class Collider2D : public Engine::Component {
 public:
  ~Collider2D() override;

  [[nodiscard]] bool IsTrigger() const noexcept { return _isTrigger; }
  void SetIsTrigger(bool trigger);
  [[nodiscard]] Engine::Vector2 Offset() const noexcept { return _offset; }
  void SetOffset(Engine::Vector2 offset);

  // World-space box around the shape, from the object's current placement (also while disabled).
  [[nodiscard]] Engine::Bounds Bounds() const;
  // The body this collider rides on; null for a static collider or while it is not simulated.
  [[nodiscard]] Rigidbody2D* AttachedRigidbody() const noexcept { return _host; }
  [[nodiscard]] bool OverlapPoint(Engine::Vector2 point) const;
  [[nodiscard]] bool CompareTag(std::string_view tag) const noexcept;
  // The shape in world space; circles become polygons of circleSegments sides.
  void AppendWorldShapes(std::vector<WorldShape>& out, int32_t circleSegments = 16) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // The shapes of this collider placed through frame, offset included.
  virtual void BuildShapes(const ShapeFrame& frame, ShapeSink& sink) const = 0;
  // Call after any change of the geometry: rebuilds the fixtures of a simulated collider.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class Rigidbody2D;  // weighs the trigger shapes
  friend void RegisterComponents();
  void BuildWorldShapes(ShapeSink& sink) const;

  bool _isTrigger = false;
  Engine::Vector2 _offset;

  // Simulation state, owned by the physics world.
  bool _registered = false;
  int32_t _worldIndex = -1;
  int32_t _staticIndex = -1;
  int32_t _parkedIndex = -1;  // out of the broad phase (see PhysicsWorld::Park)
  int32_t _layer = 0;
  int32_t _movingLayer = -1;  // the layer it counts under among the colliders on moving bodies
  bool _movingSolid = false;  // counted there with fixtures in Box2D
  Rigidbody2D* _host = nullptr;
  // Beside the host, for a pair that begins: its body's object when not its own, and the list its
  // pairs' stays use, from the world while registered.
  Engine::GameObject* _hostObject = nullptr;
  ContactListeners* _stayListeners = nullptr;
  b2Body* _staticBody = nullptr;
  std::vector<b2Fixture*> _fixtures;
  // A trigger's shapes stay out of Box2D, which would pair them with every proxy near them only to
  // test overlap: the world tests them itself (see PhysicsWorld::UpdateTriggers), on _shapesBody.
  std::vector<TriggerShape> _triggerShapes;
  b2Body* _shapesBody = nullptr;
  int32_t _triggerIndex = -1;  // in the world's list of its layer's triggers
  // The record of its newest trigger pair (UINT32_MAX: none), whose links lead to the others: a
  // list threaded through the world's records, so that a pair begins without allocating.
  uint32_t _firstPair = UINT32_MAX;
  ShapeFrame _builtFrame;
  uint64_t _builtOrder = 0;  // when its shapes were made, of all colliders' (see ApplyMassData)
  uint64_t _addedStep = 0;   // the step count and frame when it joined the simulation
  int64_t _addedFrame = 0;
  uint32_t _queryStamp = 0;
  int32_t _suspended = 0;  // contact pairs kept across a rebuild that did not touch again yet
  bool _rebuilding = false;
  // The components that take its contacts on its object, and on its body's object when that is
  // another one.
  ContactListeners _ownListeners, _hostListeners;
};

}  // namespace Physics
