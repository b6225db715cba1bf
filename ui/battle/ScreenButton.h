#pragma once
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "tables/TableConstraints.h"

namespace Ostrelvane::UI {

// An on-screen button of the battle: a press writes 1 into its gamepad control and its release
// writes 0, so "Player Controls" reads it as a pulled trigger. After an accepted press it takes
// no press until its recharge has filled (scaled time: a pause holds it, fast forward hurries it).
class ScreenButton : public Engine::Component, public Gui::IPointerTarget {
 public:
  void SetActivate(bool active) noexcept { _activate = active; }
  // Does nothing on a button without a hint.
  void SetActiveFinger(bool show);
  void SetActiveDelay(float delay) noexcept { _acitveDelay = delay; }
  [[nodiscard]] const std::string& controlPathInternal() const noexcept { return _controlPath; }
  void controlPathInternal(std::string path) { _controlPath = std::move(path); }

  [[nodiscard]] bool activate() const noexcept { return _activate; }
  [[nodiscard]] float acitveDelay() const noexcept { return _acitveDelay; }

  void OnEnable() override;
  void OnDisable() override;
  [[nodiscard]] uint32_t Handles() const noexcept override { return Down | Up; }
  void OnPointerDown(const Gui::PointerEventData& e) override;
  void OnPointerUp(const Gui::PointerEventData& e) override;

  // Template fields.
  std::string _controlPath;
  bool _activate = true;
  Engine::Ref<Gui::Image> _activeSlide;
  Engine::Ref<Engine::GameObject> _finger;
  float _acitveDelay = Table::Constraints::DASH_BUTTON_COOLTIME;

 private:
  Engine::Routine Recharge();
  void SendValueToControl(float value) const;

  bool _recharging = false;  // a hidden button picks its recharge up again when shown
};

}  // namespace Ostrelvane::UI
