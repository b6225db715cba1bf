#include "app/StartScenes.h"

#include "app/TitleScene.h"
#include "core/LoadScene.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Camera.h"
#include "ui/title/Registration.h"

namespace Ostrelvane::App {

namespace {
constexpr Engine::Color LOADING_BACKGROUND{0.04f, 0.05f, 0.08f, 1};
}  // namespace

void RegisterStartScenes() {
  UI::RegisterTitleComponents();
  Engine::SceneManager::Register(SceneName(Scene::Title), [](Engine::Scene&) {
    Engine::GameObject::Create("TitleScene")->AddComponent<TitleScene>();
  });
  Engine::SceneManager::Register(SceneName(Scene::Loading), [](Engine::Scene&) {
    Engine::GameObject::Create("LoadScene")->AddComponent<LoadScene>();
    // Between the closing and the opening wipe the screen stays the wipe's colour (the
    // "SceneTransitionEffect" template), not the renderer's black.
    Engine::GameObject::Create("Camera")->AddComponent<Render::Camera>()->SetBackgroundColor(
        LOADING_BACKGROUND);
  });
}

}  // namespace Ostrelvane::App
