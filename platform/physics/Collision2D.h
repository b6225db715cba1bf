#pragma once
#include <array>
#include <cstdint>

#include "platform/engine/MathTypes.h"

namespace Engine {
class GameObject;
}

namespace Physics {

class Collider2D;
class Rigidbody2D;

// One point of a physical contact, in world units. The normal points from the other collider
// towards the receiving one.
struct ContactPoint2D {
  Engine::Vector2 point;
  Engine::Vector2 normal;
  float separation = 0;
};

// What a component receives with a collision callback, seen from its own object: Collider() is the
// other collider, OtherCollider() its own. Valid only for the duration of the callback.
struct Collision2D {
 public:
  Collision2D(Collider2D& other, Collider2D& own, Engine::Vector2 relativeVelocity) noexcept
      : _collider(&other), _otherCollider(&own), _relativeVelocity(relativeVelocity) {}

  [[nodiscard]] Collider2D& Collider() const noexcept { return *_collider; }
  [[nodiscard]] Collider2D& OtherCollider() const noexcept { return *_otherCollider; }
  [[nodiscard]] Engine::GameObject& GetGameObject() const noexcept;  // the other collider's object
  [[nodiscard]] Rigidbody2D* Rigidbody() const noexcept;             // the other's body, null for a static collider
  [[nodiscard]] Rigidbody2D* OtherRigidbody() const noexcept;
  // Velocity of the other body relative to the receiving one.
  [[nodiscard]] Engine::Vector2 RelativeVelocity() const noexcept { return _relativeVelocity; }
  [[nodiscard]] int32_t ContactCount() const noexcept { return _contactCount; }
  [[nodiscard]] const ContactPoint2D& GetContact(int32_t index) const noexcept { return _contacts[index]; }

  void AddContact(const ContactPoint2D& contact) noexcept {
    if (_contactCount < static_cast<int32_t>(_contacts.size())) _contacts[_contactCount++] = contact;
  }

 private:
  Collider2D* _collider;
  Collider2D* _otherCollider;
  Engine::Vector2 _relativeVelocity;
  int32_t _contactCount = 0;
  std::array<ContactPoint2D, 2> _contacts{};
};

}  // namespace Physics
