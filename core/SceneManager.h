#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/Singleton.h"
#include "platform/engine/Event.h"
#include "platform/engine/SceneManager.h"

// The game's scenes; each engine scene bears its value's name.
enum class Scene : int32_t { Title = 0, Loading = 1, Lobby = 2, Game = 3 };

namespace Ostrelvane {

// "Title" for Scene::Title; the value of a scene name, none for any other text.
[[nodiscard]] const char* SceneName(Scene scene) noexcept;
[[nodiscard]] std::optional<Scene> ParseScene(std::string_view name) noexcept;

// Knows the current, previous and next scene and changes scene, by default through "Loading".
// Survives scene changes; it does not stop running routines (the scenes do that themselves).
class SceneManager final : public Core::PersistentSingleton<SceneManager> {
 public:
  // Once, from the application start-up: the start scene and the scene names.
  void Initialize(Scene startScene);
  // Next = scene, last = current, then loads "Loading" (loading) or the scene itself. Refused,
  // with a log line, before Initialize.
  void LoadScene(Scene scene, bool loading);
  // Starts a background load of the scene; null (and a log line) when it cannot start.
  std::shared_ptr<Engine::AsyncOperation> LoadSceneAsync(Scene scene);

  [[nodiscard]] Scene lastScene() const noexcept { return _lastScene; }
  [[nodiscard]] Scene curScene() const noexcept { return _curScene; }
  [[nodiscard]] Scene nextScene() const noexcept { return _nextScene; }
  [[nodiscard]] bool initialized() const noexcept { return !_scenes.empty(); }

 protected:
  void OnDestroy() override;

 private:
  void OnSceneLoaded(Engine::Scene& scene);

  Scene _lastScene = Scene::Title;
  Scene _curScene = Scene::Title;
  Scene _nextScene = Scene::Title;
  std::unordered_map<Scene, std::string> _scenes;
  Engine::Event<Engine::Scene&>::Token _loadedToken = 0;
};

}  // namespace Ostrelvane
