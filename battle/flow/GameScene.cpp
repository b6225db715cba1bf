/*
 * Brings up the battle scene with its view and transition, and leads back to the lobby. Register
 * ties the scene name to a callback that creates the controller, so it has to run before the scene
 * is loaded. Start prepares the application and then the UI, and the button it finds there leads
 * to ToLobby.
 */
#include "battle/flow/GameScene.h"

#include "app/ApplicationManager.h"
#include "core/Constants.h"
#include "data/Tutorial.h"
#include "network/client/NetworkManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/Manager.h"
#include "ui/title/Registration.h"

namespace Ostrelvane {

void GameScene::Register() {
  UI::RegisterTitleComponents();
  Engine::SceneManager::Register(SceneName(Scene::Game), [](Engine::Scene&) {
    Engine::GameObject::Create("GameScene")->AddComponent<GameScene>();
  });
}

void GameScene::Start() {
  ApplicationManager::Initialize(_scene);
  UI::Manager::Instance()->Initialize();
  // A missing view or button only leaves _toLobby empty, and the rest of the start goes on.
  if (auto* view = UI::Manager::Instance()->LoadUI<Gui::RectTransform>(VIEW_PATH_NAME, 0))
    if (Engine::Transform* button = view->GetGameObject().GetTransform().Find("ToLobby"))
      _toLobby = button->GetGameObject().GetComponent<Gui::Button>();
  _transition = UI::Manager::Instance()->LoadUI<UI::SceneTransitionEffect>(
      std::string(Constants::SceneTransitionPathName), 5);
  if (_transition) _transition->Show(true, nullptr);
  if (_toLobby) _toLobby->OnClick().Subscribe([this] { ToLobby(); });
  // The first battle clears the first-game tutorial when it starts.
  if (auto* network = Network::NetworkManager::Instance())
    if (const auto& first = network->tutorial().FirstGameStart(); !first.clear)
      Network::NetworkManager::RequestClearTutorial(first.idx);
}

void GameScene::ToLobby() {
  // Presses during the fade would otherwise each start another fade and load.
  if (_leaving) return;
  _leaving = true;
  // Captures nothing, so it does not depend on this component still existing when the transition
  // calls it.
  auto load = [] {
    Engine::KillAllRoutines();
    if (auto* scenes = SceneManager::Instance()) scenes->LoadScene(Scene::Lobby, true);
  };
  if (_transition)
    _transition->Show(false, load);
  else
    load();
}

}  // namespace Ostrelvane
