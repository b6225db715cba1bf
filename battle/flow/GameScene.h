#pragma once
#include "core/BaseScene.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "ui/framework/SceneTransitionEffect.h"

namespace Ostrelvane {

// The "Game" scene's controller. Entered first (a development run) it runs the application
// start-up itself; it fades in, asks to clear the first-battle tutorial as a battle start does,
// and its button fades out to the lobby.
class GameScene final : public BaseScene {
 public:
  GameScene() { _scene = Scene::Game; }
  // Registers the battle view's components and the "Game" scene. Harmless when repeated.
  static void Register();

  void Start() override;
  void ToLobby();

 private:
  static constexpr const char* VIEW_PATH_NAME = "GameMain";  // the battle's view until the battle exists
  Engine::Ref<Gui::Button> _toLobby;
  Engine::Ref<UI::SceneTransitionEffect> _transition;
  bool _leaving = false;
};

}  // namespace Ostrelvane
