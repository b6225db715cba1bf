/*
 * Answers two questions about a ledge from its capsule's bounds: whether a position may start a
 * hop, and which way the hop goes. CheckJumpAble changes nothing, while GetMoveDirection, though
 * const, moves the two markers and remembers its last answer in _direction. Without a collider the
 * first answers no and the second gives a zero vector.
 */
#include "battle/flow/JumpPlatformer.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/CapsuleCollider2D.h"

namespace Ostrelvane {

bool JumpPlatformer::CheckJumpAble(Engine::Vector3 position, bool isPlayer) const {
  const Physics::CapsuleCollider2D* collider = _collider.Get();
  if (collider == nullptr) return false;
  const Engine::Bounds b = collider->Bounds();
  const Engine::Vector3 c = b.center, e = b.extents;
  // The span is drawn in by 0.2 at both ends: a center of 5 with extents of 1 accepts positions
  // strictly between 4.2 and 5.8. With extents of 0.2 or less nothing passes.
  const bool inX = c.x - e.x + 0.2f < position.x && position.x < c.x + e.x - 0.2f;
  const bool inY = c.y - e.y + 0.2f < position.y && position.y < c.y + e.y - 0.2f;
  // These side tests have no margin, and a position inside the bounds is on neither side.
  const bool below = position.y<c.y - e.y, above = position.y> c.y + e.y;
  const bool left = position.x<c.x - e.x, right = position.x> c.x + e.x;
  switch (_jumpDirection) {
    case JumpDirection::Up:
      // With _fallOff set, everyone hops from the side the direction names. Without it only
      // non-players may, and from the opposite side: for Up, from below. Down, Left and Right
      // follow the same pattern, while Horizontal and Vertical check the span alone.
      return inX && (_fallOff ? above : !isPlayer && below);
    case JumpDirection::Down:
      return inX && (_fallOff ? below : !isPlayer && above);
    case JumpDirection::Horizontal:
      return inX;
    case JumpDirection::Left:
      return inY && (_fallOff ? left : !isPlayer && right);
    case JumpDirection::Right:
      return inY && (_fallOff ? right : !isPlayer && left);
    case JumpDirection::Vertical:
      return inY;
  }
  return false;
}

Engine::Vector3 JumpPlatformer::GetMoveDirection(Engine::Vector3 position) const {
  const Physics::CapsuleCollider2D* collider = _collider.Get();
  if (collider == nullptr) return {};
  const Engine::Bounds b = collider->Bounds();
  // Horizontal belongs here because such a ledge spans x, as CheckJumpAble tests it, and is
  // crossed along y.
  const bool vertical = _jumpDirection == JumpDirection::Up || _jumpDirection == JumpDirection::Down ||
                        _jumpDirection == JumpDirection::Horizontal;
  const float half = _jumpRange / 2;
  Engine::GameObject* start = _startPosition.Get();
  Engine::GameObject* end = _endPosition.Get();
  // Markers are laid out only while no direction is known, centered on their parent: a range of 4
  // puts them at -2 and 2.
  if (_direction == Engine::Vector2{} && start != nullptr && end != nullptr) {
    start->GetTransform().SetLocalPosition(vertical ? Engine::Vector3{0, -half, 0}
                                                    : Engine::Vector3{-half, 0, 0});
    end->GetTransform().SetLocalPosition(vertical ? Engine::Vector3{0, half, 0}
                                                  : Engine::Vector3{half, 0, 0});
  }
  if (start != nullptr && end != nullptr) {
    // Taken from world positions, so a rotated parent turns the hop with it.
    const Engine::Vector2 forward =
        Engine::Vector2(end->GetTransform().Position() - start->GetTransform().Position()).Normalized();
    const float p = vertical ? position.y : position.x;
    const float c = vertical ? b.center.y : b.center.x;
    const float e = vertical ? b.extents.y : b.extents.x;
    if (p < c + e)
      _direction = forward;
    else if (p > c - e)
      _direction = -forward;
  }
  return _direction.Normalized();
}

}  // namespace Ostrelvane
