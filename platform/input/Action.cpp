/*
 * Turns the current state of the controls into an action's started, performed and canceled
 * callbacks. Evaluate picks one winning binding among those the map's mask lets through, compares
 * it with the stored phase and value, and moves the phase on through Raise, which also calls the
 * handlers. Enable puts an action in Waiting and Disable in Disabled, where Evaluate raises
 * nothing.
 */
#include "platform/input/Action.h"

#include <algorithm>

#include "platform/input/ActionMap.h"
#include "platform/input/ControlState.h"

namespace Input {

bool Binding::InGroup(std::string_view group) const {
  return std::find(groups.begin(), groups.end(), group) != groups.end();
}

// With a control given, only that exact control counts; with none, any control of the device does.
// A composite itself has no control and never matches, but its parts can.
bool Action::Reads(const std::optional<ControlId>& control, DeviceKind device) const {
  const auto& bindings = _map->Bindings();
  return std::any_of(_bindings.begin(), _bindings.end(), [&](size_t i) {
    const auto& b = bindings[i].control;
    return b && (control ? *b == *control : Info(*b).device == device);
  });
}

void Action::Evaluate(const ControlState& state) {
  const auto& bindings = _map->Bindings();
  const auto& mask = _map->EffectiveBindingMask();
  auto passes = [&](const Binding& b) { return !mask || b.InGroup(*mask); };

  // The most actuated binding drives the value; on a tie the first one does.
  Engine::Vector2 best;
  float bestMagnitude = 0;
  const std::string* bestControl = nullptr;
  auto offer = [&](Engine::Vector2 v, const std::string& control) {
    const float m = IsVector() ? v.Magnitude() : v.x;
    // Strictly greater, starting from 0: a control at rest never wins, and bestControl is set
    // whenever bestMagnitude is above 0, which start relies on.
    if (m > bestMagnitude) {
      best = v;
      bestMagnitude = m;
      bestControl = &control;
    }
  };

  for (size_t k = 0; k < _bindings.size(); ++k) {
    const Binding& b = bindings[_bindings[k]];
    if (b.isComposite) {
      // A "2DVector": each direction is pressed or not, and the sum is normalised so that a
      // diagonal is no faster than a straight line.
      float up = 0, down = 0, left = 0, right = 0;
      bool any = false;
      // Consumes the parts that follow, so the outer loop resumes after them. The composite's own
      // groups are not consulted, only each part's.
      for (; k + 1 < _bindings.size() && bindings[_bindings[k + 1]].isPartOfComposite; ++k) {
        const Binding& part = bindings[_bindings[k + 1]];
        if (!passes(part)) continue;
        any = true;
        const float pressed = state.ReadFloat(*part.control) >= PRESS_POINT ? 1.0f : 0.0f;
        float& direction = part.name == "up"     ? up
                           : part.name == "down" ? down
                           : part.name == "left" ? left
                                                 : right;
        direction = std::max(direction, pressed);
      }
      // Up with right gives (1, 1), scaled to about (0.71, 0.71); left with right cancels to 0 on
      // that axis.
      if (any) offer(Engine::Vector2{right - left, up - down}.Normalized(), b.name);
    } else if (!b.isPartOfComposite && passes(b)) {
      offer(IsVector() ? state.ReadVector(*b.control) : Engine::Vector2{state.ReadFloat(*b.control), 0},
            b.path);
    }
  }

  auto start = [&] {
    _value = best;
    _control = *bestControl;
    Raise(ActionPhase::Started);
    // A handler of started may have disabled the map, and then performed must not follow.
    if (_phase == ActionPhase::Started) Raise(ActionPhase::Performed);
  };
  auto cancel = [&] {
    _value = {};
    Raise(ActionPhase::Canceled);
  };

  if (_type == ActionType::Value) {
    if (_phase == ActionPhase::Waiting && bestMagnitude > 0) {
      start();
    } else if (_phase == ActionPhase::Performed && bestMagnitude > 0) {
      if (best != _value) {
        _value = best;
        _control = *bestControl;
        Raise(ActionPhase::Performed);
      }
    } else if (_phase == ActionPhase::Performed) {
      cancel();
    }
  } else {
    // A trigger at 0.45 starts nothing, but keeps a press that has already begun.
    if (_phase == ActionPhase::Waiting && bestMagnitude >= PRESS_POINT)
      start();
    else if (_phase == ActionPhase::Performed && bestMagnitude < RELEASE_POINT)
      cancel();
  }
}

void Action::Raise(ActionPhase phase) {
  _phase = phase;
  const CallbackContext context{this, phase, _value, _control};
  switch (phase) {
    case ActionPhase::Started:
      started.Raise(context);
      break;
    case ActionPhase::Performed:
      performed.Raise(context);
      break;
    case ActionPhase::Canceled:
      canceled.Raise(context);
      break;
    default:
      break;
  }
  // A handler may have disabled the map; otherwise a cancel comes to rest.
  if (phase == ActionPhase::Canceled && _phase == ActionPhase::Canceled) _phase = ActionPhase::Waiting;
}

void Action::Enable() {
  _phase = ActionPhase::Waiting;
  _value = {};
  _control.clear();
  _checkPending = _initialStateCheck;
}

void Action::Disable(bool raise) {
  _checkPending = false;
  // The value is cleared first so that canceled reports zero. Disabled is set last, because Raise
  // leaves the phase at Waiting.
  if (raise && (_phase == ActionPhase::Started || _phase == ActionPhase::Performed)) {
    _value = {};
    Raise(ActionPhase::Canceled);
  }
  _phase = ActionPhase::Disabled;
  _value = {};
}

}  // namespace Input
