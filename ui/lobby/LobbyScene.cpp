/*
 * Starts the lobby and keeps its main view in step with the network manager, which holds the
 * player's state. Register ties the scene name to a factory that creates the controller. Start
 * then brings up the application and the UI manager, loads the views and subscribes to the daily
 * reset. Update checks that reset and redraws each time, and OnDestroy ends the subscription.
 */
#include "ui/lobby/LobbyScene.h"

#include "app/ApplicationManager.h"
#include "core/Constants.h"
#include "data/Currency.h"
#include "data/User.h"
#include "network/client/NetworkManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/Manager.h"
#include "ui/title/Registration.h"

namespace Ostrelvane {

namespace UI {
void LobbyMain::Awake() {
  // A missing child and a child without a Text both give null, and Refresh skips such labels.
  auto text = [this](const char* path) -> Gui::Text* {
    Engine::Transform* t = GetGameObject().GetTransform().Find(path);
    return t != nullptr ? t->GetGameObject().GetComponent<Gui::Text>() : nullptr;
  };
  _nickname = text("Profile/Nickname");
  _gold = text("Currencies/Gold/Value");
  _gem = text("Currencies/Gem/Value");
  _energy = text("Currencies/Energy/Value");
}

void LobbyMain::Refresh() {
  auto* network = Network::NetworkManager::Instance();
  if (network == nullptr) return;
  if (_nickname) _nickname->SetText(network->user().nickname());
  auto& currency = network->currency();
  auto show = [&currency](Engine::Ref<Gui::Text>& label, CurrencyType type) {
    if (!label) return;
    const auto* info = currency.GetCurrencyInfo(type);
    // A currency the player has no entry for is shown as 0.
    label->SetText(info != nullptr ? info->value.ToString() : std::string("0"));
  };
  show(_gold, CurrencyType::Gold);
  show(_gem, CurrencyType::Gem);
  show(_energy, CurrencyType::Energy);
}
}  // namespace UI

void LobbyScene::Register() {
  UI::RegisterTitleComponents();
  Engine::SceneManager::Register(SceneName(Scene::Lobby), [](Engine::Scene&) {
    Engine::GameObject::Create("LobbyScene")->AddComponent<LobbyScene>();
  });
}

void LobbyScene::Start() {
  ApplicationManager::Initialize(_scene);
  // Has to come before the LoadUI calls, which go through this manager.
  UI::Manager::Instance()->Initialize();
  if (auto* view = UI::Manager::Instance()->LoadUI<Gui::RectTransform>(UI::LobbyMain::PATH_NAME, 0))
    _main = view->GetGameObject().AddComponent<UI::LobbyMain>();
  _transition = UI::Manager::Instance()->LoadUI<UI::SceneTransitionEffect>(
      std::string(Constants::SceneTransitionPathName), 5);
  if (_transition) _transition->Show(true, nullptr);
  _network = Network::NetworkManager::Instance();
  if (auto* network = _network.Get())
    _resetToken = network->OnResetDay.Subscribe([this] {
      if (_main) _main->Refresh();
    });
  if (_main) _main->Refresh();
}

void LobbyScene::Update() {
  auto* network = _network.Get();
  if (network == nullptr) return;
  // Checked before the redraw, so whatever it changes at once is visible in the same update.
  network->UpdateReset();
  if (_main) _main->Refresh();
}

void LobbyScene::OnDestroy() {
  // The subscribed callback holds a bare this, so it must not outlive the scene. A token of 0
  // means nothing is subscribed.
  if (auto* network = _network.Get(); network != nullptr && _resetToken != 0)
    network->OnResetDay.Unsubscribe(_resetToken);
  _resetToken = 0;
}

}  // namespace Ostrelvane
