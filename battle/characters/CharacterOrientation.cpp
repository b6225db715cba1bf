/*
 * Mirrors the model through its scale to face the horizontal movement and reports the vertical
 * facing to the animator. Each frame the controller's direction passes the mode, condition and
 * threshold checks and then reaches FaceDirectionX and FaceDirectionY; Face enters the same two
 * directly. Initialize has to store the model's own scale before the first flip, because each flip
 * is computed from it.
 */
#include "battle/characters/CharacterOrientation.h"

#include <bit>
#include <cstdint>

#include "battle/characters/CharacterController.h"
#include "platform/animation/Animator.h"

namespace Ostrelvane {

void CharacterOrientation::Initialize() {
  // A second run could take a mirrored scale for the original and so swap left and right.
  if (_initialized) return;
  CharacterAbility::Initialize();
  using F = Character::FacingDirection;
  if (_initialFacingDirection == F::North) _directionY = 1;
  if (_initialFacingDirection == F::South) _directionY = -1;
  if (_initialFacingDirection == F::West) {
    _facingRight = false;
    _directionX = -1;
  }
  if (_initialFacingDirection == F::East) {
    _facingRight = true;
    _directionX = 1;
  }
  if (Engine::Transform* m = _character != nullptr ? _character->model() : nullptr)
    _originScale = m->LocalScale();
  Face(_initialFacingDirection);
}

void CharacterOrientation::Face(Character::FacingDirection direction) {
  _currentFacingDirection = direction;
  switch (direction) {
    case Character::FacingDirection::West:
      FaceDirectionX(-1);
      break;
    case Character::FacingDirection::East:
      FaceDirectionX(1);
      break;
    case Character::FacingDirection::North:
      FaceDirectionY(1);
      break;
    case Character::FacingDirection::South:
      FaceDirectionY(-1);
      break;
  }
}

// Expects 1 or -1; a value other than 1 is treated as left by Flip and by the flag.
void CharacterOrientation::FaceDirectionX(int32_t direction) {
  Flip(direction);
  _directionX = direction;
  _facingRight = direction == 1;
}

void CharacterOrientation::FaceDirectionY(int32_t direction) {
  _directionY = direction;
  if (!_useFlipY || _character == nullptr) return;
  if (Animation::Animator* a = _character->animator()) {
    const int32_t hash = Animation::Animator::StringToHash("AxisY");
    // An animator controller without a float of that name is left alone.
    if (a->HasParameter(hash, Animation::AnimatorControllerParameterType::Float))
      a->SetFloat(hash, static_cast<float>(direction));
  }
}

void CharacterOrientation::Flip(int32_t direction) {
  Engine::Transform* m = _character != nullptr ? _character->model() : nullptr;
  if (m == nullptr) return;
  const Engine::Vector3 f = direction == 1 ? _flipValueRight : _flipValueLeft;
  // Computed from the original scale, not the current one, so repeated flips do not add up: (2, 2,
  // 1) with the default left factors gives (-2, 2, 1) each time.
  const Engine::Vector3 scale{_originScale.x * f.x, _originScale.y * f.y, _originScale.z * f.z};
  // Faced the same way each frame: the scale it has already set again would only mark the
  // model's subtree for its world values to be made anew.
  const Engine::Vector3 now = m->LocalScale();
  auto same = [](float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); };
  if (!same(now.x, scale.x) || !same(now.y, scale.y) || !same(now.z, scale.z)) m->SetLocalScale(scale);
}

void CharacterOrientation::ProcessAbility() {
  if (_isStopped) return;
  FlipToFaceMovementDirection();
  if (_controller != nullptr) {
    const Engine::Vector3 d = _controller->currentDirection();
    // Recorded after the flip and only when nonzero, so the flip falls back on the value of an
    // earlier frame.
    if (d.x != 0) _lastNonNullXMovement = d.x;
    if (d.y != 0) _lastNonNullYMovement = d.y;
  }
}

void CharacterOrientation::FlipToFaceMovementDirection() {
  if (_facingMode != FacingModes::MovementDirection && _facingMode != FacingModes::Both) return;
  if (_controller == nullptr || _character == nullptr || _character->condition == nullptr) return;
  const auto c = _character->condition->currentState;
  if (c == Character::Conditions::Stunned || c == Character::Conditions::Dead) return;
  Engine::Vector3 d = _controller->currentDirection();
  // Tests the raw length: at a threshold of 0.5, a drift of (0.3, 0.3) is about 0.42 long and
  // turns nothing.
  if (d.Magnitude() < _absoluteThresholdMovement) return;
  d = d.Normalized();
  // Walking straight up has no x of its own; the last one keeps the model on its side.
  if (d.x == 0) d.x = _lastNonNullXMovement;
  if (d.y == 0) d.y = _lastNonNullYMovement;
  // Between the two limits the facing stays: at 0.1, an x of 0.05 changes nothing.
  if (d.x >= _changeFacingThreshold)
    FaceDirectionX(1);
  else if (d.x <= -_changeFacingThreshold)
    FaceDirectionX(-1);
  if (d.y >= _changeFacingThreshold)
    FaceDirectionY(1);
  else if (d.y <= -_changeFacingThreshold)
    FaceDirectionY(-1);
}

}  // namespace Ostrelvane
