#pragma once
#include "battle/characters/Character.h"
#include "battle/characters/CharacterAbility.h"
#include "tables/BattleEnums.h"

namespace Navigation {
class NavMeshAgent;
}
namespace Physics {
struct Collision2D;
}

namespace Ostrelvane {

// Turns the wanted direction (the player's input, or the agent's steering) into velocity and the
// walking state; plays the dash, the model's jump arc and the forced move over jump platforms.
class CharacterMovement : public CharacterAbility {
 public:
  static constexpr float GRAVITY = 9.81f;
  static constexpr const char* DASH_EFFECT = "DashEffect";
  enum class JumpState : int32_t { Jump = 0, FallDown = 1, Ground = 2 };

  void Initialize() override;
  void EarlyProcessAbility() override;
  void ProcessAbility() override { HandleMovement(); }
  // Only a hint: fetches the agent's lines ahead of the hook that asks it.
  void PrefetchAgent() const noexcept;
  void ResetAbility() override;
  void SetMovement(Engine::Vector2 value) {
    _horizontalMovement = value.x;
    _verticalMovement = value.y;
  }
  void SetMoveType(MoveType type) { _moveType = type; }
  void SetMoveTarget(Engine::GameObject* target) { _moveTarget = target; }
  void OnMoveEvent(AnimationEventType type);
  Engine::Routine ForceMove(Engine::Vector3 direction, float distance, float jumpHeight);

  [[nodiscard]] float movementSpeed() const noexcept { return _movementSpeed; }
  [[nodiscard]] float currentJumpHeight() const noexcept { return _currentJumpHeight; }
  [[nodiscard]] bool isDash() const noexcept { return _isDash; }

  bool _inputAuthorized = true;
  bool _correctionDistance = false;
  MoveType _moveType = MoveType::Controll;

 protected:
  void Start() override;
  void OnCollisionEnter2D(const Physics::Collision2D& collision) override;

 private:
  void HandleMovement();
  void UpdateMovement(Navigation::NavMeshAgent* enabledAgent);
  Engine::Routine Dash();
  Engine::Routine Jump();

  float _horizontalMovement = 0, _verticalMovement = 0;
  float _movementSpeed = 1;
  float _jumpHeight = 0, _currentJumpHeight = 0;
  int32_t _jumpCount = 0;
  JumpState _jumpState = JumpState::Jump;
  float _zFloor = 0;
  bool _dashTrigger = false;
  bool _isDash = false;
  // The object's navigation agent, or null while it is not enabled.
  [[nodiscard]] Navigation::NavMeshAgent* EnabledAgent() const;

  Engine::Ref<Engine::GameObject> _moveTarget;
  Engine::Ref<Navigation::NavMeshAgent> _agent;  // found once, at Initialize
  Engine::RoutineHandle _jumpRoutine, _dashRoutine, _forceMoveRoutine;
};

}  // namespace Ostrelvane
