#include "battle/flow/GameScene.h"

#include "app/ApplicationManager.h"
#include "app/TitleRequests.h"
#include "core/Constants.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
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
  if (auto* view = UI::Manager::Instance()->LoadUI<Gui::RectTransform>(VIEW_PATH_NAME, 0))
    if (Engine::Transform* button = view->GetGameObject().GetTransform().Find("ToLobby"))
      _toLobby = button->GetGameObject().GetComponent<Gui::Button>();
  _transition = UI::Manager::Instance()->LoadUI<UI::SceneTransitionEffect>(
      std::string(Constants::SceneTransitionPathName), 5);
  if (_transition) _transition->Show(true, nullptr);
  if (_toLobby) _toLobby->OnClick().Subscribe([this] { ToLobby(); });
  // The first battle clears the first-game tutorial when it starts.
  Engine::Ref<GameScene> self(this);
  App::SendAccountKind(ServiceType::ClearTutorial, [self](const Network::ResponseHeader& response) {
    if (auto* scene = self.Get()) scene->_tutorialAnswered = true;
    if (!response.success) Engine::Log::Warning("battle", "the first-battle tutorial was not cleared");
  });
}

void GameScene::ToLobby() {
  if (_leaving) return;
  _leaving = true;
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
