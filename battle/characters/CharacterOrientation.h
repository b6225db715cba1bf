/*
 * Holds the settings and the state of a character's facing: the public fields tune when and how
 * the model turns, the private ones remember the current side and the last movement between
 * frames.
 */
#pragma once
#include "battle/characters/Character.h"
#include "battle/characters/CharacterAbility.h"

namespace Ostrelvane {

// Turns the model left or right (and reports up or down) after the movement direction.
class CharacterOrientation : public CharacterAbility {
 public:
  // Movement turns the model only in MovementDirection and Both; in the other modes the facing
  // changes through direct calls.
  enum class FacingModes : int32_t { None = 0, MovementDirection = 1, WeaponDirection = 2, Both = 3 };

  void Initialize() override;
  void ProcessAbility() override;
  void Face(Character::FacingDirection direction);
  void FaceDirectionX(int32_t direction);
  void FaceDirectionY(int32_t direction);
  void Flip(int32_t direction);
  // Halts the per-frame following only; Face still turns the model.
  void SetStopped(bool stopped) { _isStopped = stopped; }
  void SetFacingMode(FacingModes mode) { _facingMode = mode; }
  [[nodiscard]] FacingModes facingMode() const noexcept { return _facingMode; }
  [[nodiscard]] int32_t directionX() const noexcept { return _directionX; }
  [[nodiscard]] int32_t directionY() const noexcept { return _directionY; }
  [[nodiscard]] bool facingRight() const noexcept { return _facingRight; }

  FacingModes _facingMode = FacingModes::None;
  Character::FacingDirection _initialFacingDirection = Character::FacingDirection::East;
  Engine::Vector3 _flipValueRight{1, 1, 1};
  Engine::Vector3 _flipValueLeft{-1, 1, 1};
  // When off, the vertical direction is stored but not sent to the animator.
  bool _useFlipY = false;
  // Compared with one axis of the normalized direction.
  float _changeFacingThreshold = 0.1f;
  // Compared with the direction's length before normalizing.
  float _absoluteThresholdMovement = 0.5f;

 private:
  void FlipToFaceMovementDirection();

  Character::FacingDirection _currentFacingDirection = Character::FacingDirection::East;
  bool _facingRight = true;
  int32_t _directionX = 1, _directionY = -1;
  float _lastNonNullXMovement = 0, _lastNonNullYMovement = 0;
  bool _isStopped = false;
  Engine::Vector3 _originScale{1, 1, 1};
};

}  // namespace Ostrelvane
