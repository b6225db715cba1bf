#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/MathTypes.h"
#include "platform/input/Controls.h"

namespace Input {

struct AssetParser;

class ActionMap;
class ControlState;

enum class ActionType : int32_t {
  Value,   // reports every change of its value while it is not at rest
  Button,  // reports a press (at the press point) and a release
};

enum class ActionPhase : int32_t { Disabled, Waiting, Started, Performed, Canceled };

// One binding of a map, in the map's order. A composite ("2DVector") is followed by its parts;
// a plain binding or a part names one control.
struct Binding {
  std::string name;                 // a composite's name, or a part's name ("up", "down", "left", "right")
  std::string path;                 // a control path, or the composite's kind
  std::string action;               // the action's name
  std::vector<std::string> groups;  // binding groups, from the ';'-separated text (empty entries dropped)
  bool isComposite = false;
  bool isPartOfComposite = false;
  std::optional<ControlId> control;  // for plain bindings and parts

  [[nodiscard]] bool InGroup(std::string_view group) const;
};

class Action;

// What a callback is told. Valid only during the callback.
struct CallbackContext {
  const Action* action = nullptr;
  ActionPhase phase = ActionPhase::Waiting;
  Engine::Vector2 value;     // vector actions use both parts; others x alone
  std::string_view control;  // the path of the control (or composite) that drives the value

  // Vector2 or float: a float read of a vector is its magnitude, a vector read of a float (v, 0).
  template <typename T>
  [[nodiscard]] T ReadValue() const;
  [[nodiscard]] bool Started() const noexcept { return phase == ActionPhase::Started; }
  [[nodiscard]] bool Performed() const noexcept { return phase == ActionPhase::Performed; }
  [[nodiscard]] bool Canceled() const noexcept { return phase == ActionPhase::Canceled; }
};
// An action of a map. Its callbacks, in order for one actuation: started, performed (for a
// value action again at every change), canceled when it comes back to rest or its map is
// disabled. They are raised only from InputSystem::Update and from ActionMap::Disable, on the
// main thread. A handler may enable or disable maps and subscribe or unsubscribe handlers; it
// must not destroy the asset that holds the action, nor call InputSystem::Update.
//
// Value actions ("Vector2" is the only vector control type; any other is a float): at rest when
// the value is zero. Button actions: pressed when the actuation reaches 0.5, released when it
// falls below 0.375, so a trigger held near the point does not chatter; a key or button is 1.
class Action {
 public:
  static constexpr float PRESS_POINT = 0.5f;
  static constexpr float RELEASE_POINT = 0.375f;

  Action(const Action&) = delete;  // the map and the system point at it
  Action& operator=(const Action&) = delete;

  [[nodiscard]] const std::string& Name() const noexcept { return _name; }
  [[nodiscard]] ActionType Type() const noexcept { return _type; }
  [[nodiscard]] const std::string& ExpectedControlType() const noexcept { return _expectedControlType; }
  [[nodiscard]] bool InitialStateCheck() const noexcept { return _initialStateCheck; }
  [[nodiscard]] bool IsVector() const noexcept { return _expectedControlType == "Vector2"; }
  [[nodiscard]] ActionPhase Phase() const noexcept { return _phase; }
  [[nodiscard]] bool Enabled() const noexcept { return _phase != ActionPhase::Disabled; }
  [[nodiscard]] ActionMap& Map() const noexcept { return *_map; }
  // The value of the last report (zero at rest).
  template <typename T>
  [[nodiscard]] T ReadValue() const {
    return CallbackContext{this, _phase, _value, {}}.ReadValue<T>();
  }
  // Indexes into the map's bindings.
  [[nodiscard]] const std::vector<size_t>& BindingIndexes() const noexcept { return _bindings; }

  Engine::Event<const CallbackContext&> started;
  Engine::Event<const CallbackContext&> performed;
  Engine::Event<const CallbackContext&> canceled;

 private:
  friend class ActionMap;
  friend class InputSystem;
  friend struct AssetParser;

  Action(ActionMap& map, std::string name, ActionType type, std::string expectedControlType,
         bool initialStateCheck)
      : _map(&map),
        _name(std::move(name)),
        _type(type),
        _expectedControlType(std::move(expectedControlType)),
        _initialStateCheck(initialStateCheck) {}

  [[nodiscard]] bool Reads(const std::optional<ControlId>& control, DeviceKind device) const;
  void Evaluate(const ControlState& state);
  void Raise(ActionPhase phase);
  void Enable();
  // Back to rest; canceled is raised when it was not at rest and raise is set.
  void Disable(bool raise);

  ActionMap* _map;
  std::string _name;
  ActionType _type;
  std::string _expectedControlType;
  bool _initialStateCheck;
  ActionPhase _phase = ActionPhase::Disabled;
  Engine::Vector2 _value;
  std::string _control;
  bool _checkPending = false;
  std::vector<size_t> _bindings;
};

template <>
inline Engine::Vector2 CallbackContext::ReadValue<Engine::Vector2>() const {
  return value;
}
template <>
inline float CallbackContext::ReadValue<float>() const {
  return action != nullptr && action->IsVector() ? value.Magnitude() : value.x;
}

}  // namespace Input
