/*
 * Carries input changes to the actions of enabled maps. Update first runs the checks left pending
 * on actions, then applies queued on-screen values, then the frame's device events, dispatching
 * after each change so that actions see every intermediate state. Maps join and leave through
 * Register and Unregister.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>

#include "platform/engine/RawInput.h"
#include "platform/engine/RuntimeService.h"
#include "platform/input/ActionAsset.h"
#include "platform/input/ActionMap.h"

namespace Input {

InputSystem& InputSystem::Get() {
  return Engine::RuntimeService<InputSystem>::GetOrDetached();
}

InputSystem::~InputSystem() {
  const auto assets = _assets;
  for (ActionAsset* asset : assets) {
    // The asset's pointer is cleared only after this, since DropSilently unregisters the map
    // through it.
    for (auto& map : asset->_maps) map->DropSilently();
    asset->_system = nullptr;
  }
}

void InputSystem::Register(ActionMap& map) {
  if (std::find(_maps.begin(), _maps.end(), &map) == _maps.end()) _maps.push_back(&map);
}

void InputSystem::Unregister(ActionMap& map) {
  std::erase(_maps, &map);
}

void InputSystem::Update() {
  // Walks a copy: handlers may enable and disable maps while we walk them. The copy and the
  // pending list keep their room from frame to frame, so a frame allocates nothing here.
  _walk.assign(_maps.begin(), _maps.end());
  for (ActionMap* map : _walk) {
    for (auto& action : map->_actions) {
      if (!map->Enabled() || !action->_checkPending) continue;
      // Cleared before evaluating, so that a mark set again by a handler, as by SetBindingMask,
      // survives to be checked later.
      action->_checkPending = false;
      action->Evaluate(_state);
    }
  }

  // Swapped out first: a value set by a handler during the loop joins the emptied pending list and
  // waits for the next Update.
  _onScreenWalk.swap(_onScreenPending);
  _onScreenPending.clear();
  for (const auto& [id, value] : _onScreenWalk) {
    _state.SetOnScreen(id, value);
    Dispatch({id, Info(id).device});
  }
  _onScreenWalk.clear();

  for (const auto& e : Engine::RawInput::Get().Events())
    if (auto change = _state.Apply(e)) Dispatch(*change);
}

void InputSystem::Dispatch(const ControlState::Change& change) {
  // Copied anew for each change, so a map enabled by a handler misses the current change but
  // receives the next one, even within the same frame.
  _walk.assign(_maps.begin(), _maps.end());
  for (ActionMap* map : _walk) {
    for (auto& action : map->_actions) {
      if (map->Enabled() && action->Enabled() && action->Reads(change.control, change.device))
        action->Evaluate(_state);
    }
  }
}

bool InputSystem::SetOnScreenValue(std::string_view controlPath, float value) {
  auto id = FindControl(controlPath);
  // Sticks are refused here because one number gives them no direction.
  if (!id || Info(*id).kind == ControlKind::Stick) return false;
  _onScreenPending.emplace_back(*id, Engine::Vector2{value, 0});
  return true;
}

bool InputSystem::SetOnScreenValue(std::string_view controlPath, Engine::Vector2 value) {
  auto id = FindControl(controlPath);
  if (!id || Info(*id).kind != ControlKind::Stick) return false;
  _onScreenPending.emplace_back(*id, value);
  return true;
}

}  // namespace Input
