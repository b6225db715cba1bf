/*
 * Loads the input action asset, checks that the needed map and actions exist, and passes their
 * reports on to registered receivers. Create reads the text and hands it to Parse, which builds
 * the wrapper only after the checks pass. The wrapper owns the asset and keeps plain pointers into
 * it. Each receiver has one list entry whose tokens are needed to end its subscriptions.
 */
#include "core/InputActions.h"

#include <algorithm>

#include "platform/engine/Assets.h"
#include "platform/engine/Log.h"

namespace {
constexpr std::string_view LOG = "Input";
constexpr std::string_view ASSET_KEY = "config/input/PlayerControls";
}  // namespace

std::unique_ptr<InputActions> InputActions::Create(Input::InputSystem& system) {
  auto text = Engine::Assets::LoadText(ASSET_KEY);
  if (!text) return nullptr;
  return Parse(*text, system);
}

std::unique_ptr<InputActions> InputActions::Parse(std::string_view json, Input::InputSystem& system) {
  auto loaded = Input::ActionAsset::Parse(json, system);
  if (!loaded.asset) {
    Engine::Log::Error(LOG, "the input actions do not load: {}", loaded.error);
    return nullptr;
  }
  Input::ActionMap* map = loaded.asset->FindMap("Player Controls");
  // The constructor follows these pointers without checking them, so any action it comes to need
  // has to be tested here too.
  if (map == nullptr || map->FindAction("Movement") == nullptr || map->FindAction("Skill") == nullptr ||
      map->FindAction("Dash") == nullptr) {
    Engine::Log::Error(LOG,
                       "the input actions lack the map \"Player Controls\" with Movement, Skill and Dash");
    return nullptr;
  }
  // The constructor is private, which rules out std::make_unique.
  return std::unique_ptr<InputActions>(new InputActions(std::move(loaded.asset)));
}

InputActions::InputActions(std::unique_ptr<Input::ActionAsset> asset) : _asset(std::move(asset)) {
  m_PlayerControls = _asset->FindMap("Player Controls");
  m_PlayerControls_Movement = m_PlayerControls->FindAction("Movement");
  m_PlayerControls_Skill = m_PlayerControls->FindAction("Skill");
  m_PlayerControls_Dash = m_PlayerControls->FindAction("Dash");
}

// Runs before the members are destroyed, so the actions still exist while the subscriptions are
// ended.
InputActions::~InputActions() {
  for (Registration& r : m_PlayerControlsActionsCallbackInterfaces) Unsubscribe(r);
}

// An index of -1 means not looked up yet; a found index is kept for later calls. A negative result
// gives the shared empty scheme, which is static because it is returned by reference.
const Input::ControlScheme& InputActions::Scheme(int32_t& index, std::string_view name) {
  if (index == -1) index = _asset->FindControlSchemeIndex(name);
  static const Input::ControlScheme none;
  return index >= 0 ? _asset->ControlSchemes()[static_cast<size_t>(index)] : none;
}

const Input::ControlScheme& InputActions::KeyboardandMouseScheme() {
  return Scheme(m_KeyboardandMouseSchemeIndex, "Keyboard and Mouse");
}
const Input::ControlScheme& InputActions::TouchScreenScheme() {
  return Scheme(m_TouchScreenSchemeIndex, "TouchScreen");
}
const Input::ControlScheme& InputActions::GamepadScheme() {
  return Scheme(m_GamepadSchemeIndex, "Gamepad");
}

void InputActions::Subscribe(Registration& r) {
  // The handlers capture this pointer and not r, because the list may move its entries when it
  // grows.
  IPlayerControlsActions* instance = r.instance;
  size_t slot = 0;
  // Fills the tokens in a fixed order: Movement 0 to 2, Skill 3 to 5, Dash 6 to 8, each as
  // started, performed, canceled. Unsubscribe walks the same order, so a change to one must be
  // made in both.
  auto each = [&](Input::Action& action, auto handler) {
    r.tokens[slot++] = action.started.Subscribe(handler);
    r.tokens[slot++] = action.performed.Subscribe(handler);
    r.tokens[slot++] = action.canceled.Subscribe(handler);
  };
  each(*m_PlayerControls_Movement, [instance](const Input::CallbackContext& c) { instance->OnMovement(c); });
  each(*m_PlayerControls_Skill, [instance](const Input::CallbackContext& c) { instance->OnSkill(c); });
  each(*m_PlayerControls_Dash, [instance](const Input::CallbackContext& c) { instance->OnDash(c); });
}

void InputActions::Unsubscribe(Registration& r) {
  size_t slot = 0;
  for (Input::Action* action : {m_PlayerControls_Movement, m_PlayerControls_Skill, m_PlayerControls_Dash}) {
    action->started.Unsubscribe(r.tokens[slot++]);
    action->performed.Unsubscribe(r.tokens[slot++]);
    action->canceled.Unsubscribe(r.tokens[slot++]);
  }
  // Blanks the tokens so that the entry no longer refers to ended subscriptions.
  r.tokens = {};
}

void InputActions::PlayerControlsActions::AddCallbacks(IPlayerControlsActions* instance) const {
  auto& list = _wrapper->m_PlayerControlsActionsCallbackInterfaces;
  if (instance == nullptr ||
      std::any_of(list.begin(), list.end(), [&](const Registration& r) { return r.instance == instance; })) {
    return;
  }
  // The entry goes into the list first, so that Subscribe writes the tokens into the stored copy.
  list.push_back({instance, {}});
  _wrapper->Subscribe(list.back());
}

// Ends the subscriptions but keeps the entry, so AddCallbacks still counts the instance as
// registered. RemoveCallbacks also erases the entry.
void InputActions::PlayerControlsActions::UnregisterCallbacks(IPlayerControlsActions* instance) const {
  for (Registration& r : _wrapper->m_PlayerControlsActionsCallbackInterfaces) {
    if (r.instance == instance) _wrapper->Unsubscribe(r);
  }
}

void InputActions::PlayerControlsActions::RemoveCallbacks(IPlayerControlsActions* instance) const {
  auto& list = _wrapper->m_PlayerControlsActionsCallbackInterfaces;
  auto it =
      std::find_if(list.begin(), list.end(), [&](const Registration& r) { return r.instance == instance; });
  if (it == list.end()) return;
  _wrapper->Unsubscribe(*it);
  list.erase(it);
}

// With null this just removes every receiver, since AddCallbacks ignores null.
void InputActions::PlayerControlsActions::SetCallbacks(IPlayerControlsActions* instance) const {
  auto& list = _wrapper->m_PlayerControlsActionsCallbackInterfaces;
  for (Registration& r : list) _wrapper->Unsubscribe(r);
  list.clear();
  AddCallbacks(instance);
}
