/*
 * Ties component types to the names under which the registry knows them, and field names to
 * pointers to the members that hold the values. The name strings stand apart from the C++
 * identifiers, so renaming a member leaves its registered name as it was.
 */
#include "platform/physics/Registration.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace Physics {

void RegisterComponents() {
  using Engine::ComponentRegistry;
  // The pointers reach the data members themselves, so a value stored through them does not pass
  // through SetMass or SetBodyType and by itself changes nothing in an existing Box2D body.
  ComponentRegistry::Register<Rigidbody2D>("Rigidbody2D")
      .Field("bodyType", &Rigidbody2D::_bodyType)
      .Field("mass", &Rigidbody2D::_mass)
      .Field("drag", &Rigidbody2D::_drag)
      .Field("angularDrag", &Rigidbody2D::_angularDrag)
      .Field("freezeRotation", &Rigidbody2D::_freezeRotation);
  // The settings common to the colliders are named through Collider2D, the shape's own through the
  // derived class.
  ComponentRegistry::Register<CircleCollider2D>("CircleCollider2D")
      .Field("isTrigger", &Collider2D::_isTrigger)
      .Field("offset", &Collider2D::_offset)
      .Field("radius", &CircleCollider2D::_radius);
  ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D")
      .Field("isTrigger", &Collider2D::_isTrigger)
      .Field("offset", &Collider2D::_offset)
      .Field("size", &BoxCollider2D::_size);
  ComponentRegistry::Register<CapsuleCollider2D>("CapsuleCollider2D")
      .Field("isTrigger", &Collider2D::_isTrigger)
      .Field("offset", &Collider2D::_offset)
      .Field("size", &CapsuleCollider2D::_size)
      .Field("direction", &CapsuleCollider2D::_direction);
  ComponentRegistry::Register<EdgeCollider2D>("EdgeCollider2D")
      .Field("isTrigger", &Collider2D::_isTrigger)
      .Field("offset", &Collider2D::_offset)
      .Field("points", &EdgeCollider2D::_points);
}

}  // namespace Physics
