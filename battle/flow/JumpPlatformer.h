#pragma once
#include <cstdint>

#include "battle/characters/BattleInterfaces.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Physics {
class CapsuleCollider2D;
}

namespace Ostrelvane {

// A ledge fighters hop across: which side may jump, and which way the hop goes.
class JumpPlatformer final : public Engine::Component, public IJumpPlatform {
 public:
  enum class JumpDirection : int32_t { Up = 0, Down = 1, Horizontal = 2, Left = 3, Right = 4, Vertical = 5 };

  [[nodiscard]] bool CheckJumpAble(Engine::Vector3 position, bool isPlayer) const override;
  [[nodiscard]] Engine::Vector3 GetMoveDirection(Engine::Vector3 position) const override;
  [[nodiscard]] float jumpHeight() const override { return _jumpHeight; }
  [[nodiscard]] float jumpRange() const override { return _jumpRange; }
  [[nodiscard]] bool fallOff() const noexcept { return _fallOff; }

  Engine::Ref<Physics::CapsuleCollider2D> _collider;
  Engine::Ref<Engine::GameObject> _startPosition;
  Engine::Ref<Engine::GameObject> _endPosition;
  JumpDirection _jumpDirection = JumpDirection::Up;
  float _jumpHeight = 2;
  float _jumpRange = 0;
  bool _fallOff = false;

 private:
  // Laid out on the first question, as the markers are.
  mutable Engine::Vector2 _direction;
};

}  // namespace Ostrelvane
