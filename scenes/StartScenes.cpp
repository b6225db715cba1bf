/*
 * Hands the scene manager one callback for each of two scenes, title and loading; each callback
 * creates a single game object and adds that scene's component to it.
 */
#include "scenes/StartScenes.h"

#include "core/LoadScene.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "scenes/TitleScene.h"

namespace Ostrelvane::App {

void RegisterStartScenes() {
  Engine::SceneManager::Register(SceneName(Scene::Title), [](Engine::Scene&) {
    Engine::GameObject::Create("TitleScene")->AddComponent<TitleScene>();
  });
  Engine::SceneManager::Register(SceneName(Scene::Loading), [](Engine::Scene&) {
    Engine::GameObject::Create("LoadScene")->AddComponent<LoadScene>();
  });
}

}  // namespace Ostrelvane::App
