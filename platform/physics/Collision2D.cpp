#include "platform/physics/Collision2D.h"

#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace Physics {

Engine::GameObject& Collision2D::GetGameObject() const noexcept { return _collider->GetGameObject(); }
Rigidbody2D* Collision2D::Rigidbody() const noexcept { return _collider->AttachedRigidbody(); }
Rigidbody2D* Collision2D::OtherRigidbody() const noexcept { return _otherCollider->AttachedRigidbody(); }

}  // namespace Physics
