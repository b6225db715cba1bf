#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Event.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Text.h"
#include "ui/framework/ButtonActionPopup.h"

namespace Engine {
class GameObject;
}

namespace Ostrelvane::UI {

// Warns that the account was last used on another device. The first OK only arms it (the same
// message stays); the second reports true.
class CheckDevicePopup : public ButtonActionPopup {
 public:
  static constexpr const char* MESSAGE_TEXT_ID = "system_018";

  using ButtonActionPopup::Show;
  void Initialize(std::chrono::system_clock::time_point logoutTime) noexcept { _logoutTime = logoutTime; }
  void Show(Callback callback) override;
  void OnOk() override;

  std::chrono::system_clock::time_point _logoutTime;
  bool _agree = false;

 private:
  void WriteMessage();
};

// Asks for an update; its exit caption reads "Quit" for a forced update. OK reports true, the
// exit button false.
class VersionUpdatePopup : public ButtonActionPopup {
 public:
  static constexpr const char* FORCED_EXIT_TEXT_ID = "info_080";
  static constexpr const char* OPTIONAL_EXIT_TEXT_ID = "info_008";

  using ButtonActionPopup::Show;
  void Show(bool forceUpdate, Callback callback) override;

  Engine::Ref<Gui::Text> _exitText;
};

enum class ButtonState : int32_t { Down = 0, Up = 1, Hold = 2, Drag = 3 };

// One pointer event of the maintenance popup.
struct InputEventArgs {
  InputEventArgs(float x, float y, int32_t button, ButtonState buttonState, int32_t pointerId, bool isTouch)
      : x(x),
        y(y),
        button(button),
        buttonUp(buttonState == ButtonState::Up),
        isTouch(isTouch),
        buttonState(buttonState),
        pointerId(pointerId) {}
  InputEventArgs(ButtonState buttonState, int32_t pointerId, bool isTouch)
      : InputEventArgs(0, 0, 0, buttonState, pointerId, isTouch) {}

  float x = 0;
  float y = 0;
  int32_t button = 0;
  Engine::Vector3 clickWorldPos;
  Engine::GameObject* clickedObject = nullptr;
  bool buttonUp = false;
  bool isTouch = false;
  ButtonState buttonState = ButtonState::Down;
  int32_t pointerId = 0;
};

using InputEvent = Engine::Event<const InputEventArgs&>;

// One tap step of the hidden sequence: done at the next release anywhere, however long held.
class Touch {
 public:
  virtual ~Touch() = default;
  virtual void Start();
  virtual void End();
  virtual void OnClick(const InputEventArgs& args);
  [[nodiscard]] bool isTouched() const noexcept { return _isTouched; }

 protected:
  bool _isTouched = false;
  InputEvent::Token _clickToken = 0;
};

// One long-press step: done at a release that comes at least _holdTime game seconds after the
// last press; an earlier release leaves it waiting.
class LongTouch : public Touch {
 public:
  explicit LongTouch(float holdTime) : _holdTime(holdTime) {}
  void Start() override;
  void End() override;
  void OnClick(const InputEventArgs& args) override;
  virtual void OnPress(const InputEventArgs& args);
  [[nodiscard]] float holdTime() const noexcept { return _holdTime; }

 private:
  float _touchTime = 0;
  float _holdTime = 0;
  InputEvent::Token _pressToken = 0;
};

// The maintenance notice. OK reports false (the title scene ends the app); a hidden sequence of
// taps and long presses anywhere on the screen reports true. The sequence is an access code read
// from the setting "config/ui/MaintenanceTouch"; a missing or malformed setting leaves no way
// past. Progress survives hiding and showing again.
class MaintenancePopup : public ButtonActionPopup {
 public:
  static constexpr const char* TOUCH_SETTING = "MaintenanceTouch";

  // Raised while the popup is active, from the primary pointer; each world's own.
  struct PointerEvents {
    InputEvent press;
    InputEvent click;
    InputEvent hold;
  };
  [[nodiscard]] static PointerEvents& Events();

  using ButtonActionPopup::Show;
  void Show(const std::string& title, const std::string& message, const std::string& okbuttonText,
            const std::string& cancelbuttonText, Callback isOk) override;
  void OnOk() override;

  void Awake() override;
  void Update() override;
  void OnDisable() override;

  // The steps of a setting document {"steps": [...]}: a number per step, 0 for a tap, else the
  // least hold in seconds. A missing or malformed document gives no steps.
  [[nodiscard]] static std::vector<std::unique_ptr<Touch>> ReadTouchSteps(
      const std::optional<nlohmann::json>& doc);

  std::vector<std::unique_ptr<Touch>> _list;
  int32_t _curIndex = 0;

 private:
  Engine::Routine TouchSequence();
  void EndCurrentStep();

  Engine::RoutineHandle _sequence;
  bool _held = false;
  Engine::Vector2 _pointer;
  bool _stepStarted = false;
};

}  // namespace Ostrelvane::UI
