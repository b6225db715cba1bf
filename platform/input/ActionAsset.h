#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/ActionMap.h"

namespace Input {

class InputSystem;

struct ControlScheme {
  struct Device {
    std::string devicePath;
    bool isOptional = false;
  };
  std::string name;
  std::string bindingGroup;
  std::vector<Device> devices;  // none means no device is required
};

// An input-actions description loaded from JSON: action maps with their actions and bindings,
// and control schemes. The format:
//
//   {"name": "...",
//    "maps": [{"name": "...",
//              "actions": [{"name": "...", "type": "Value"|"Button",
//                           "expectedControlType": "Vector2"|"Button"|"Axis"|"", "initialStateCheck": bool}],
//              "bindings": [{"name": "...", "action": "...", "path": "<Keyboard>/w"|"2DVector",
//                            "groups": "A;B", "isComposite": bool, "isPartOfComposite": bool}]}],
//    "controlSchemes": [{"name": "...", "bindingGroup": "...",
//                        "devices": [{"devicePath": "<Keyboard>", "isOptional": bool}]}]}
//
// Anything else (an unknown field or control, a part outside a composite, a binding whose control
// cannot give its action's kind of value, a repeated name) fails the load with an error that
// names the place. Destroying an asset disables its maps without raising callbacks.
class ActionAsset {
 public:
  struct LoadResult {
    std::unique_ptr<ActionAsset> asset;  // null on failure
    std::string error;
  };

  // The asset's maps are fed by the given system, which must outlive the asset.
  [[nodiscard]] static LoadResult Parse(std::string_view json, InputSystem& system);
  [[nodiscard]] static LoadResult Parse(std::string_view json);  // fed by InputSystem::Get()
  [[nodiscard]] static LoadResult LoadFile(const std::filesystem::path& path, InputSystem& system);
  [[nodiscard]] static LoadResult LoadFile(const std::filesystem::path& path);

  ~ActionAsset();
  ActionAsset(const ActionAsset&) = delete;  // maps point at their asset
  ActionAsset& operator=(const ActionAsset&) = delete;

  [[nodiscard]] const std::string& Name() const noexcept { return _name; }
  [[nodiscard]] const std::vector<std::unique_ptr<ActionMap>>& Maps() const noexcept { return _maps; }
  [[nodiscard]] ActionMap* FindMap(std::string_view name) const;
  // "Map/Action", or an action name searched in every map in order; null when there is none.
  [[nodiscard]] Action* FindAction(std::string_view nameOrPath) const;
  [[nodiscard]] const std::vector<ControlScheme>& ControlSchemes() const noexcept { return _controlSchemes; }
  // The index of the scheme of that name, or -1.
  [[nodiscard]] int32_t FindControlSchemeIndex(std::string_view name) const;

  void Enable();
  void Disable();
  [[nodiscard]] bool Enabled() const;  // any map enabled

  // As ActionMap::SetBindingMask, for every map without its own mask.
  void SetBindingMask(std::optional<std::string> group);
  [[nodiscard]] const std::optional<std::string>& BindingMask() const noexcept { return _bindingMask; }

 private:
  friend class ActionMap;
  friend class InputSystem;
  friend struct AssetParser;
  explicit ActionAsset(InputSystem& system) : _system(&system) {}

  InputSystem* _system;
  std::string _name;
  std::vector<std::unique_ptr<ActionMap>> _maps;
  std::vector<ControlScheme> _controlSchemes;
  std::optional<std::string> _bindingMask;
};

}  // namespace Input
