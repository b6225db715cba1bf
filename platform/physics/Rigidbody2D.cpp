/*
 * Keeps a component's settings and its Box2D body in step. The setters for mass, drag and frozen
 * rotation store the value first and then pass it to the body if there is one. PhysicsWorld owns
 * the body: OnEnable asks for it, while OnDisable, OnDestroy and the destructor have it removed.
 * Moves and lasting forces are noted in the component, which then queues itself for the world's
 * next step. Angles are degrees here and radians in Box2D.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <functional>
#include <variant>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace Physics {
namespace {
b2Vec2 ToB2(Engine::Vector2 v) {
  return {v.x, v.y};
}
}  // namespace

// A component without a body has nothing to remove. The world may be absent, so its pointer is
// tested at each use in this class.
Rigidbody2D::~Rigidbody2D() {
  if (_body == nullptr) return;
  if (auto* world = PhysicsWorld::Get()) world->RemoveBody(*this);
}

void Rigidbody2D::OnEnable() {
  auto* world = PhysicsWorld::Get();
  if (world == nullptr) return;
  // The body is seen to before the colliders, which are then adopted for it.
  world->EnsureBody(*this);
  world->AdoptColliders(*this);
}

void Rigidbody2D::OnDisable() {
  if (auto* world = PhysicsWorld::Get()) world->RemoveBody(*this);
}

void Rigidbody2D::OnDestroy() {
  if (auto* world = PhysicsWorld::Get()) world->RemoveBody(*this);
}

// The shapes, taken at density 1, decide only the centre and the spread of the mass; its amount
// comes from _mass or the kinematic constant. It has to run again after any call that makes Box2D
// compute the mass afresh. A static body skips the weighing.
void Rigidbody2D::ApplyMassData() {
  if (_body == nullptr) return;
  if (_body->GetType() != b2_staticBody) {
    // Weighed as Box2D weighs a body's fixtures, step for step and in the order of its list (the
    // last made first), with the triggers' shapes (not in Box2D) among them as they were before.
    _weighing.assign(_colliders.begin(), _colliders.end());
    // Float sums depend on the order of their terms, so another order could change the last bits
    // of the result. The copy is sorted and _colliders keeps its own order.
    std::ranges::sort(_weighing, std::greater{}, [](const Collider2D* c) { return c->_builtOrder; });
    float total = 0, inertia = 0;
    b2Vec2 center(0, 0);
    const auto add = [&](const b2Shape& shape) {
      b2MassData part;
      shape.ComputeMass(&part, 1);  // every collider's density
      total += part.mass;
      center += part.mass * part.center;
      inertia += part.I;
    };
    for (const Collider2D* c : _weighing) {
      for (auto f = c->_fixtures.rbegin(); f != c->_fixtures.rend(); ++f) add(*(*f)->GetShape());
      for (auto held = c->_triggerShapes.rbegin(); held != c->_triggerShapes.rend(); ++held)
        std::visit(add, *held);
    }
    // Up to here center is a sum of mass times centre: masses 1 and 3 at x 0 and 4 add up to 12,
    // and 12 / 4 gives 3. With a total of 0 the centre stays at the origin.
    if (total > 0) center *= 1.0f / total;
    // Box2D keeps the inertia about the centre and gives it back about the origin.
    inertia = inertia > 0 && !_freezeRotation ? inertia - total * b2Dot(center, center) : 0;
    b2MassData md{total, center, inertia + total * b2Dot(center, center)};
    // For a body that is not kinematic, a _mass of zero or less counts as 1.
    float mass =
        _bodyType == RigidbodyType2D::Kinematic ? PhysicsWorld::KINEMATIC_MASS : (_mass > 0 ? _mass : 1.0f);
    // Inertia scales with the mass: shapes weighing 4 under a _mass of 2 have theirs halved. The
    // test also avoids dividing by zero.
    if (md.mass > 0) md.I *= mass / md.mass;
    md.mass = mass;
    _body->SetMassData(&md);
  }
  PhysicsWorld::MarkFixed(*_body);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == _bodyType) return;
  // Has to come before _bodyType changes, since Velocity() returns _kinematicVelocity as soon as
  // the type is Kinematic.
  if (type == RigidbodyType2D::Kinematic) _kinematicVelocity = Velocity();
  _bodyType = type;
  if (_body != nullptr)
    if (auto* world = PhysicsWorld::Get()) world->BodyTypeChanged(*this);
}

void Rigidbody2D::SetMass(float mass) {
  _mass = mass;
  ApplyMassData();
}

void Rigidbody2D::SetDrag(float drag) {
  _drag = drag;
  // While _moveActive is set the body's damping is left alone and only _drag takes the new value.
  if (_body != nullptr && !_moveActive) _body->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  _angularDrag = drag;
  if (_body != nullptr) _body->SetAngularDamping(drag);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  // Stored before ApplyMassData runs, which reads it to decide whether the body gets inertia.
  _freezeRotation = freeze;
  if (_body == nullptr) return;
  _body->SetFixedRotation(freeze);
  ApplyMassData();  // Box2D recomputed the mass from the fixtures
}

Engine::Vector2 Rigidbody2D::Position() const {
  if (_body != nullptr) return {_body->GetPosition().x, _body->GetPosition().y};
  Engine::Vector3 p = GetTransform().Position();
  return {p.x, p.y};
}

void Rigidbody2D::SetPosition(Engine::Vector2 position) {
  Engine::Transform& t = GetTransform();
  // Physics has no depth, so the transform keeps its z.
  t.SetPosition({position.x, position.y, t.Position().z});
  if (_body == nullptr) return;
  _body->SetTransform(ToB2(position), _body->GetAngle());
  if (auto* world = PhysicsWorld::Get()) world->SyncedAt(*this, position);
}

float Rigidbody2D::Rotation() const {
  if (_body != nullptr) return _body->GetAngle() * Engine::Mathf::RAD2DEG;
  return GetTransform().RotationZ();
}

void Rigidbody2D::SetRotation(float degrees) {
  GetTransform().SetRotationZ(degrees);
  if (_body == nullptr) return;
  _body->SetTransform(_body->GetPosition(), degrees * Engine::Mathf::DEG2RAD);
  if (auto* world = PhysicsWorld::Get()) world->SyncedTurn(*this, degrees);
}

Engine::Vector2 Rigidbody2D::Velocity() const {
  if (_bodyType == RigidbodyType2D::Kinematic) return _kinematicVelocity;
  if (_body == nullptr) return {};
  b2Vec2 v = _body->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Engine::Vector2 velocity) {
  // A static body takes no velocity. A kinematic one remembers it even without a body; a dynamic
  // one has it only in the body.
  if (_bodyType == RigidbodyType2D::Static) return;
  if (_bodyType == RigidbodyType2D::Kinematic) _kinematicVelocity = velocity;
  if (_body != nullptr) _body->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::AngularVelocity() const {
  return _body != nullptr ? _body->GetAngularVelocity() * Engine::Mathf::RAD2DEG : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (_body != nullptr) _body->SetAngularVelocity(degreesPerSecond * Engine::Mathf::DEG2RAD);
}

void Rigidbody2D::Queue() {
  // Several moves and forces before one step need just one place in the list.
  if (_queued || _body == nullptr) return;
  if (auto* world = PhysicsWorld::Get()) world->QueueMove(*this);
}

// Without a body the target and its flag are still stored, but nothing is queued.
void Rigidbody2D::MovePosition(Engine::Vector2 position) {
  _moveTarget = position;
  _movePending = true;
  Queue();
}

void Rigidbody2D::MoveRotation(float degrees) {
  _moveRotationTarget = degrees;
  _moveRotationPending = true;
  Queue();
}

void Rigidbody2D::AddForce(Engine::Vector2 force, ForceMode2D mode) {
  if (_body == nullptr || _bodyType != RigidbodyType2D::Dynamic) return;
  if (mode == ForceMode2D::Impulse) {
    // An impulse changes the velocity at once, so nothing is left for the step to do. The true
    // wakes a sleeping body.
    _body->ApplyLinearImpulseToCenter(ToB2(force), true);
  } else {
    _body->ApplyForceToCenter(ToB2(force), true);
    // Summed beside Box2D's own total: two calls with (1, 0) leave (2, 0) here.
    _stepForce += force;
    Queue();
  }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (_body == nullptr || _bodyType != RigidbodyType2D::Dynamic) return;
  if (mode == ForceMode2D::Impulse) {
    _body->ApplyAngularImpulse(torque, true);
  } else {
    _body->ApplyTorque(torque, true);
    // Unlike the force, the torque is noted only as a flag, without its amount.
    _stepTorque = true;
    Queue();
  }
}

}  // namespace Physics
