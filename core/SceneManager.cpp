/*
 * Translates between scene values and engine scene names, and follows the current scene through
 * the engine's scene-loaded event. A change request records where it came from and where it is
 * headed; the current scene is updated when the event arrives.
 */
#include "core/SceneManager.h"

#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

namespace Ostrelvane {

namespace {
constexpr const char* LOG = "scene";
constexpr Scene ALL[] = {Scene::Title, Scene::Loading, Scene::Lobby, Scene::Game};
}  // namespace

const char* SceneName(Scene scene) noexcept {
  switch (scene) {
    case Scene::Title:
      return "Title";
    case Scene::Loading:
      return "Loading";
    case Scene::Lobby:
      return "Lobby";
    case Scene::Game:
      return "Game";
  }
  return "";
}

std::optional<Scene> ParseScene(std::string_view name) noexcept {
  for (Scene s : ALL)
    if (name == SceneName(s)) return s;
  return std::nullopt;
}

void SceneManager::Initialize(Scene startScene) {
  _curScene = startScene;
  for (Scene s : ALL) _scenes[s] = SceneName(s);
  // Token 0 means not subscribed, so a repeated call does not add a second handler.
  if (_loadedToken == 0)
    _loadedToken =
        Engine::SceneManager::SceneLoaded().Subscribe([this](Engine::Scene& s) { OnSceneLoaded(s); });
}

void SceneManager::OnDestroy() {
  if (_loadedToken != 0) Engine::SceneManager::SceneLoaded().Unsubscribe(_loadedToken);
  _loadedToken = 0;
  Core::PersistentSingleton<SceneManager>::OnDestroy();
}

void SceneManager::LoadScene(Scene scene, bool loading) {
  auto name = _scenes.find(loading ? Scene::Loading : scene);
  if (name == _scenes.end()) {
    Engine::Log::Error(LOG, "a scene change to {} before the start-up is refused", SceneName(scene));
    return;
  }
  // From Lobby, LoadScene(Game, true) sets next to Game and last to Lobby but loads "Loading"; the
  // real target stays readable through nextScene().
  _nextScene = scene;
  _lastScene = _curScene;
  Engine::SceneManager::LoadScene(name->second);
}

std::shared_ptr<Engine::AsyncOperation> SceneManager::LoadSceneAsync(Scene scene) {
  return Engine::SceneManager::LoadSceneAsync(SceneName(scene));
}

void SceneManager::OnSceneLoaded(Engine::Scene& scene) {
  // A scene whose name is not in the enum leaves the current value as it was.
  if (auto value = ParseScene(scene.Name())) _curScene = *value;
}

}  // namespace Ostrelvane
