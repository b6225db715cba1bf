#include "core/LoadScene.h"

#include "platform/engine/Log.h"

namespace Ostrelvane {

namespace {
// The engine's progress is a float sum, so 90 % may read a hair below 0.9.
constexpr float PROGRESS_TOLERANCE = 1e-4f;
}  // namespace

void LoadScene::Start() {
  auto* manager = SceneManager::Instance();
  if (manager == nullptr) return;
  StartCoroutine(Loading(manager->nextScene()));
}

Engine::Routine LoadScene::Loading(Scene target) {
  auto operation = SceneManager::Instance()->LoadSceneAsync(target);
  if (!operation) {
    Engine::Log::Error("scene", "the loading scene cannot load {}", SceneName(target));
    co_return;
  }
  operation->SetAllowSceneActivation(false);
  while (!operation->IsDone() && operation->Progress() + PROGRESS_TOLERANCE < ACTIVATION_PROGRESS)
    co_await Engine::Wait::NextFrame();
  operation->SetAllowSceneActivation(true);
}

}  // namespace Ostrelvane
