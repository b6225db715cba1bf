/*
 * Turns action reports into plain values that other code can poll. Initialize hooks the input
 * system's update into the frame start and registers this object as the sole receiver; OnDestroy
 * undoes both.
 */
#include "core/InputManager.h"

#include "platform/engine/Runtime.h"

namespace Ostrelvane {
namespace {
// Before the UI's pointer routing and anything else that runs at frame start.
constexpr int32_t INPUT_HOOK_ORDER = -100;
}  // namespace

void InputManager::Initialize() {
  // 0 means no hook. Without a current runtime it stays 0, and the next call tries again.
  if (_inputHook == 0) {
    if (auto* runtime = Engine::Runtime::Current()) {
      _inputHook = runtime->AddHook(Engine::FramePhase::FrameStart, INPUT_HOOK_ORDER,
                                    [] { Input::InputSystem::Get().Update(); });
    }
  }
  if (!_inputActions) {
    _inputActions = InputActions::Create();
    // The wrapper stays null, so a later call loads it again.
    if (!_inputActions) return;
    _inputActions->PlayerControls().SetCallbacks(this);
  }
  if (!_inputActions->PlayerControls().enabled()) _inputActions->PlayerControls().Enable();
}

void InputManager::OnMovement(const Input::CallbackContext& context) {
  movement = context.ReadValue<Engine::Vector2>();
  // After (1, 0) and a release, movement is (0, 0) while lastMovement stays (1, 0).
  if (movement.x != 0 || movement.y != 0) lastMovement = movement;
}

void InputManager::OnSkill(const Input::CallbackContext& context) {
  special = context.ReadValue<float>();
}

void InputManager::OnDash(const Input::CallbackContext& context) {
  dash = context.ReadValue<float>();
}

void InputManager::OnDestroy() {
  if (_inputHook != 0) {
    if (auto* runtime = Engine::Runtime::Current()) runtime->RemoveHook(_inputHook);
    _inputHook = 0;
  }
  // Unregisters this manager before the wrapper goes.
  _inputActions.reset();
  // The base class comes last, once the hook and the wrapper are gone.
  Singleton::OnDestroy();
}

}  // namespace Ostrelvane
