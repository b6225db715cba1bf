#pragma once
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"

namespace Gui {

class ToggleGroup;

// An on/off switch; its graphic object (a check mark) is shown while on. In a group, turning one
// on turns the others off, and the one that is on cannot be switched off unless the group allows
// it.
class Toggle : public Selectable {
 public:
  [[nodiscard]] bool IsOn() const noexcept { return _isOn; }
  // Raises OnValueChanged when the value changes and notify is set.
  void SetIsOn(bool on, bool notify = true);
  Engine::Event<bool>& OnValueChanged() noexcept { return _onValueChanged; }
  bool Press();

  [[nodiscard]] uint32_t Handles() const noexcept override { return Down | Up | Click; }
  void OnPointerClick(const PointerEventData&) override { Press(); }
  void Awake() override;
  void OnDestroy() override;

  bool _isOn = false;
  Engine::Ref<Engine::GameObject> _graphic;
  Engine::Ref<ToggleGroup> _group;

 private:
  void ShowGraphic();
  Engine::Event<bool> _onValueChanged;
};

class ToggleGroup : public Engine::Component {
 public:
  void Register(Toggle& t);
  void Unregister(Toggle& t);
  // Called by a toggle that was turned on: every other toggle of the group turns off.
  void NotifyOn(Toggle& on);
  [[nodiscard]] bool AnyOn() const;
  [[nodiscard]] Toggle* ActiveToggle() const;

  bool _allowSwitchOff = false;

 private:
  std::vector<Engine::Ref<Toggle>> _toggles;
};

}  // namespace Gui
