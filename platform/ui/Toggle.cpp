/*
 * Switches toggles on and off and keeps at most one of a group on as they change. A toggle
 * registers with its group in Awake; when it turns on, the group turns the others off. Turning off
 * never calls back into the group, which ends the exchange.
 */
#include "platform/ui/Toggle.h"

namespace Gui {

void Toggle::Awake() {
  if (ToggleGroup* g = _group.Get()) {
    g->Register(*this);
    if (_isOn) g->NotifyOn(*this);
  }
  ShowGraphic();
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = _group.Get()) g->Unregister(*this);
}

void Toggle::ShowGraphic() {
  if (auto* g = _graphic.Get()) g->SetActive(_isOn);
}

void Toggle::SetIsOn(bool on, bool notify) {
  if (_isOn == on) return;
  _isOn = on;
  ShowGraphic();
  if (on) {
    if (ToggleGroup* g = _group.Get()) g->NotifyOn(*this);
  }
  // Raised last, when the graphic is updated and the group has already switched the others off.
  if (notify) _onValueChanged.Raise(on);
}

bool Toggle::Press() {
  if (!IsInteractable()) return false;
  ToggleGroup* g = _group.Get();
  // The press still counts as handled, though nothing changes.
  if (_isOn && g != nullptr && !g->_allowSwitchOff) return true;  // stays on
  SetIsOn(!_isOn);
  return true;
}

void ToggleGroup::Register(Toggle& t) {
  for (auto& r : _toggles)
    if (r.Get() == &t) return;
  _toggles.emplace_back(&t);
}

void ToggleGroup::Unregister(Toggle& t) {
  // Also drops references whose toggle no longer exists.
  std::erase_if(_toggles, [&](const Engine::Ref<Toggle>& r) { return r.Get() == &t || !r; });
}

void ToggleGroup::NotifyOn(Toggle& on) {
  auto toggles = _toggles;  // SetIsOn handlers may change the group
  for (auto& r : toggles)
    if (Toggle* t = r.Get(); t != nullptr && t != &on) t->SetIsOn(false);
}

bool ToggleGroup::AnyOn() const {
  return ActiveToggle() != nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const {
  // Should several be on, the earliest registered wins.
  for (auto& r : _toggles)
    if (Toggle* t = r.Get(); t != nullptr && t->IsOn()) return t;
  return nullptr;
}

}  // namespace Gui
