#pragma once
#include "core/BaseScene.h"
#include "network/client/NetworkManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Text.h"
#include "ui/framework/SceneTransitionEffect.h"

namespace Ostrelvane {

namespace UI {
// The lobby's main view until its screens exist: the player's nickname and currencies, found
// in the "LobbyMain" template by name.
class LobbyMain final : public Engine::Component {
 public:
  static constexpr const char* PATH_NAME = "LobbyMain";
  void Awake() override;
  void Refresh();

  Engine::Ref<Gui::Text> _nickname;
  Engine::Ref<Gui::Text> _gold;
  Engine::Ref<Gui::Text> _gem;
  Engine::Ref<Gui::Text> _energy;
};
}  // namespace UI

// The "Lobby" scene's controller. Entered first (a development run) it runs the application
// start-up itself; it fades in, keeps the daily reset checked and shows the player's state.
class LobbyScene final : public BaseScene {
 public:
  LobbyScene() { _scene = Scene::Lobby; }
  // Registers the lobby's components and the "Lobby" scene. Harmless when repeated.
  static void Register();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Engine::Ref<UI::LobbyMain> _main;
  Engine::Ref<UI::SceneTransitionEffect> _transition;
  Engine::Ref<Network::NetworkManager> _network;
  uint64_t _resetToken = 0;
};

}  // namespace Ostrelvane
