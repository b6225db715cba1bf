#include "platform/input/ActionMap.h"

#include "platform/input/ActionAsset.h"
#include "platform/input/InputSystem.h"

namespace Input {

Action* ActionMap::FindAction(std::string_view name) const {
  for (const auto& a : _actions)
    if (a->Name() == name) return a.get();
  return nullptr;
}

void ActionMap::Enable() {
  if (_enabled) return;
  _enabled = true;
  for (auto& a : _actions) a->Enable();
  if (_asset->_system != nullptr) _asset->_system->Register(*this);
}

void ActionMap::Disable() {
  if (!_enabled) return;
  // Marked first, so that a handler of the cancels below sees the map as disabled.
  _enabled = false;
  if (_asset->_system != nullptr) _asset->_system->Unregister(*this);
  for (auto& a : _actions) a->Disable(true);
}

void ActionMap::DropSilently() {
  if (_enabled && _asset->_system != nullptr) _asset->_system->Unregister(*this);
  _enabled = false;
  for (auto& a : _actions) a->Disable(false);
}

void ActionMap::SetBindingMask(std::optional<std::string> group) {
  _bindingMask = std::move(group);
  MarkForCheck();
}

const std::optional<std::string>& ActionMap::EffectiveBindingMask() const noexcept {
  return _bindingMask ? _bindingMask : _asset->_bindingMask;
}

void ActionMap::MarkForCheck() {
  // An action not at rest may have lost the binding that drives it; one at rest starts from
  // controls already held only when it checks its initial state.
  for (auto& a : _actions)
    if (a->Enabled() && (a->_initialStateCheck || a->Phase() != ActionPhase::Waiting))
      a->_checkPending = true;
}

}  // namespace Input
