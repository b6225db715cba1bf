#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/input/ActionAsset.h"
#include "platform/input/InputSystem.h"

// The typed wrapper over the input-actions description "InputActions" (the config asset
// "config/input/PlayerControls"): the map "Player Controls" with "Movement", "Skill" and "Dash",
// and the control schemes "Keyboard and Mouse", "TouchScreen" and "Gamepad". Main thread only.
class InputActions {
 public:
  // Receives the map's callbacks: each action's started, performed and canceled reports.
  class IPlayerControlsActions {
   public:
    virtual ~IPlayerControlsActions() = default;
    virtual void OnMovement(const Input::CallbackContext& context) = 0;
    virtual void OnSkill(const Input::CallbackContext& context) = 0;
    virtual void OnDash(const Input::CallbackContext& context) = 0;
  };

  // The map's view. Registered receivers must unregister (or outlive the wrapper).
  class PlayerControlsActions {
   public:
    explicit PlayerControlsActions(InputActions& wrapper) : _wrapper(&wrapper) {}
    [[nodiscard]] Input::Action& Movement() const { return *_wrapper->m_PlayerControls_Movement; }
    [[nodiscard]] Input::Action& Skill() const { return *_wrapper->m_PlayerControls_Skill; }
    [[nodiscard]] Input::Action& Dash() const { return *_wrapper->m_PlayerControls_Dash; }
    [[nodiscard]] Input::ActionMap& Get() const { return *_wrapper->m_PlayerControls; }
    void Enable() const { Get().Enable(); }
    void Disable() const { Get().Disable(); }
    [[nodiscard]] bool enabled() const { return Get().Enabled(); }
    // Nothing for null or an instance already registered; else appends it and subscribes it to
    // the started, performed and canceled reports of the three actions.
    void AddCallbacks(IPlayerControlsActions* instance) const;
    void UnregisterCallbacks(IPlayerControlsActions* instance) const;
    void RemoveCallbacks(IPlayerControlsActions* instance) const;
    // Unregisters every instance, then adds this one.
    void SetCallbacks(IPlayerControlsActions* instance) const;

   private:
    InputActions* _wrapper;
  };

  // The wrapper over the description read from the assets and fed by the system; null (logged)
  // when the description is missing, malformed or lacks the map or one of its actions.
  [[nodiscard]] static std::unique_ptr<InputActions> Create(
      Input::InputSystem& system = Input::InputSystem::Get());
  // The same over a description given as text.
  [[nodiscard]] static std::unique_ptr<InputActions> Parse(
      std::string_view json, Input::InputSystem& system = Input::InputSystem::Get());
  ~InputActions();
  InputActions(const InputActions&) = delete;  // actions point at the asset it owns
  InputActions& operator=(const InputActions&) = delete;

  [[nodiscard]] Input::ActionAsset& asset() const noexcept { return *_asset; }
  [[nodiscard]] PlayerControlsActions PlayerControls() { return PlayerControlsActions(*this); }
  [[nodiscard]] const std::optional<std::string>& bindingMask() const noexcept {
    return _asset->BindingMask();
  }
  void SetBindingMask(std::optional<std::string> group) { _asset->SetBindingMask(std::move(group)); }
  [[nodiscard]] const std::vector<Input::ControlScheme>& controlSchemes() const noexcept {
    return _asset->ControlSchemes();
  }
  [[nodiscard]] Input::Action* FindAction(std::string_view actionNameOrPath) const {
    return _asset->FindAction(actionNameOrPath);
  }
  void Enable() { _asset->Enable(); }
  void Disable() { _asset->Disable(); }

  [[nodiscard]] const Input::ControlScheme& KeyboardandMouseScheme();
  [[nodiscard]] const Input::ControlScheme& TouchScreenScheme();
  [[nodiscard]] const Input::ControlScheme& GamepadScheme();

 private:
  // One registered receiver and its nine subscriptions (three reports of three actions).
  struct Registration {
    IPlayerControlsActions* instance = nullptr;
    std::array<Engine::Event<const Input::CallbackContext&>::Token, 9> tokens{};
  };

  explicit InputActions(std::unique_ptr<Input::ActionAsset> asset);
  [[nodiscard]] const Input::ControlScheme& Scheme(int32_t& index, std::string_view name);
  void Subscribe(Registration& registration);
  void Unsubscribe(Registration& registration);

  std::unique_ptr<Input::ActionAsset> _asset;
  Input::ActionMap* m_PlayerControls = nullptr;
  Input::Action* m_PlayerControls_Movement = nullptr;
  Input::Action* m_PlayerControls_Skill = nullptr;
  Input::Action* m_PlayerControls_Dash = nullptr;
  std::vector<Registration> m_PlayerControlsActionsCallbackInterfaces;
  int32_t m_KeyboardandMouseSchemeIndex = -1;
  int32_t m_TouchScreenSchemeIndex = -1;
  int32_t m_GamepadSchemeIndex = -1;
};
