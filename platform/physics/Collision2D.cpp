/*
 * Finds the object and bodies of a collision from its two colliders at each call, so the answers
 * follow their current state.
 */
#include "platform/physics/Collision2D.h"

#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace Physics {

Engine::GameObject& Collision2D::GetGameObject() const noexcept {
  return _collider->GetGameObject();
}
Rigidbody2D* Collision2D::Rigidbody() const noexcept {
  return _collider->AttachedRigidbody();
}
Rigidbody2D* Collision2D::OtherRigidbody() const noexcept {
  return _otherCollider->AttachedRigidbody();
}

Engine::Vector2 Collision2D::RelativeVelocity() const noexcept {
  // A side without a body counts as standing still.
  auto velocity = [](const Rigidbody2D* rb) { return rb != nullptr ? rb->Velocity() : Engine::Vector2{}; };
  return velocity(Rigidbody()) - velocity(OtherRigidbody());
}

}  // namespace Physics
