#pragma once
#include <memory>

#include "base/Singleton.h"
#include "core/InputActions.h"
#include "platform/engine/MathTypes.h"

namespace Ostrelvane {

// The latest values of the player's input actions, polled each frame by the player's movement,
// facing, dash and special skill. A scene singleton of the battle scene.
//
// While it lives it also runs the input system at the start of every frame, so that device
// input (and the on-screen controls) reach the actions before any Update reads them.
class InputManager : public Core::Singleton<InputManager>, public InputActions::IPlayerControlsActions {
 public:
  // First call: makes the wrapper and registers this manager for its three actions. Every
  // call: enables the map when it is not enabled. Without a loadable description it logs and
  // the values stay at rest.
  void Initialize();

  void OnMovement(const Input::CallbackContext& context) override;
  void OnSkill(const Input::CallbackContext& context) override;
  void OnDash(const Input::CallbackContext& context) override;
  void ResetSkill() noexcept { special = 0; }
  // Called when a dash ends, so that a held button does not start the next one.
  void ResetDash() noexcept { dash = 0; }

  [[nodiscard]] InputActions* Actions() const noexcept { return _inputActions.get(); }

  Engine::Vector2 movement;      // (0, 0) when released
  Engine::Vector2 lastMovement;  // the latest movement that was not (0, 0): the facing
  float special = 0;             // above 0 while pressed (a trigger gives its pressure)
  float dash = 0;

 protected:
  void OnDestroy() override;

 private:
  std::unique_ptr<InputActions> _inputActions;
  int32_t _inputHook = 0;
};

}  // namespace Ostrelvane
