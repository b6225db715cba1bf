#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Event.h"

namespace Engine {

class Scene;
class GameObject;

// Progress of an asynchronous scene load. Progress climbs to 0.9 while the scene's content is
// prepared and stays there until AllowSceneActivation is set; the switch then happens at the end
// of that frame, progress becomes 1 and IsDone true, and Completed is raised.
class AsyncOperation {
 public:
  [[nodiscard]] float Progress() const noexcept { return _progress; }
  [[nodiscard]] bool IsDone() const noexcept { return _done; }
  [[nodiscard]] bool AllowSceneActivation() const noexcept { return _allow; }
  void SetAllowSceneActivation(bool allow) noexcept { _allow = allow; }
  Event<AsyncOperation&> Completed;

 private:
  friend class Runtime;
  std::string _scene;
  float _progress = 0;
  bool _done = false;
  bool _allow = true;
  int32_t _framesLeft = 0;
};

// Scene changes. A scene is content made by a builder registered under its name. A load, from
// anywhere, takes effect at the end of the current frame: every object of the loaded scenes that
// is not persistent is destroyed (OnDisable, OnDestroy), the new scene becomes active, its
// builder runs, and SceneLoaded is raised with it.
class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  static void Register(const std::string& name, Builder builder, int32_t loadFrames = 3);
  [[nodiscard]] static bool Has(const std::string& name);
  // False (and a log line) for a scene that is not registered.
  static bool LoadScene(const std::string& name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  [[nodiscard]] static Scene& GetActiveScene();
  // Moves a root object (and its subtree) to the persistent scene; a child is refused.
  static bool DontDestroyOnLoad(GameObject& object);
  static Event<Scene&>& SceneLoaded();
};

}  // namespace Engine
