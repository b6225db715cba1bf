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
// other collider, OtherCollider() its own. Valid only for the duration of the callback. The
// contact points are read from the simulation when first asked for; once a callback has removed
// one of the two colliders there are none.
struct Collision2D {
 public:
  // Fills the contact points of a collision on first use (set by the physics world).
  using ContactFiller = void (*)(const void* source, bool forSecond, const Collision2D& collision);

  Collision2D(Collider2D& other, Collider2D& own, const void* source = nullptr,
              ContactFiller filler = nullptr, bool forSecond = false) noexcept
      : _collider(&other), _otherCollider(&own), _source(source), _filler(filler), _forSecond(forSecond) {}

  [[nodiscard]] Collider2D& Collider() const noexcept { return *_collider; }
  [[nodiscard]] Collider2D& OtherCollider() const noexcept { return *_otherCollider; }
  [[nodiscard]] Engine::GameObject& GetGameObject() const noexcept;  // the other collider's object
  [[nodiscard]] Rigidbody2D* Rigidbody() const noexcept;  // the other's body, null for a static collider
  [[nodiscard]] Rigidbody2D* OtherRigidbody() const noexcept;
  // Velocity of the other body relative to the receiving one.
  [[nodiscard]] Engine::Vector2 RelativeVelocity() const noexcept;
  [[nodiscard]] int32_t ContactCount() const noexcept {
    Fill();
    return _contactCount;
  }
  [[nodiscard]] const ContactPoint2D& GetContact(int32_t index) const noexcept {
    Fill();
    static constexpr ContactPoint2D NONE{};  // past the points: nothing read, also not unset memory
    if (index < 0 || index >= _contactCount) return NONE;
    return _points.at[static_cast<size_t>(index)];
  }

  // For the filler.
  void AddContact(const ContactPoint2D& contact) const noexcept {
    if (_contactCount < static_cast<int32_t>(_points.at.size()))
      _points.at[static_cast<size_t>(_contactCount++)] = contact;
  }

 private:
  void Fill() const noexcept {
    if (_filler == nullptr) return;
    ContactFiller filler = _filler;
    _filler = nullptr;
    filler(_source, _forSecond, *this);
  }

  Collider2D* _collider;
  Collider2D* _otherCollider;
  const void* _source;
  mutable ContactFiller _filler;
  bool _forSecond;
  mutable int32_t _contactCount = 0;
  // Written up to _contactCount only, so not cleared first: a stay makes two of these for each
  // pair, and most callbacks never ask for the points.
  union Points {
    Points() noexcept {}  // NOLINT(modernize-use-equals-default): leaves the points unset
    std::array<ContactPoint2D, 2> at;
  };
  mutable Points _points;
};

}  // namespace Physics
