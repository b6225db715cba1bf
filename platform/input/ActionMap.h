#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Action.h"

namespace Input {

struct AssetParser;

class ActionAsset;
class InputSystem;

// A named set of actions and their bindings, enabled and disabled together. While enabled it is
// fed by its asset's input system at every InputSystem::Update. Enabling resets its actions to
// rest; those with an initial state check then report controls already held at the next Update,
// the others wait for a control to change. Disabling cancels every action not at rest (their
// canceled callbacks run inside Disable) and nothing more is reported until it is enabled again.
class ActionMap {
 public:
  ActionMap(const ActionMap&) = delete;  // actions point at their map
  ActionMap& operator=(const ActionMap&) = delete;

  [[nodiscard]] const std::string& Name() const noexcept { return _name; }
  [[nodiscard]] ActionAsset& Asset() const noexcept { return *_asset; }
  [[nodiscard]] const std::vector<std::unique_ptr<Action>>& Actions() const noexcept { return _actions; }
  [[nodiscard]] const std::vector<Binding>& Bindings() const noexcept { return _bindings; }
  // Null when the map has no action of that name.
  [[nodiscard]] Action* FindAction(std::string_view name) const;

  void Enable();
  void Disable();
  [[nodiscard]] bool Enabled() const noexcept { return _enabled; }

  // Only bindings in the group are read (composites by their parts); nullopt reads all. A map's
  // own mask overrides its asset's. Takes effect at the next Update, where actions not at rest
  // and actions with an initial state check are read again.
  void SetBindingMask(std::optional<std::string> group);
  [[nodiscard]] const std::optional<std::string>& BindingMask() const noexcept { return _bindingMask; }
  [[nodiscard]] const std::optional<std::string>& EffectiveBindingMask() const noexcept;

 private:
  friend class ActionAsset;
  friend class InputSystem;
  friend struct AssetParser;
  ActionMap(ActionAsset& asset, std::string name) : _asset(&asset), _name(std::move(name)) {}

  void MarkForCheck();
  // Disables without raising anything (the asset or the system is going away).
  void DropSilently();

  ActionAsset* _asset;
  std::string _name;
  std::vector<std::unique_ptr<Action>> _actions;
  std::vector<Binding> _bindings;
  std::optional<std::string> _bindingMask;
  bool _enabled = false;
};

}  // namespace Input
