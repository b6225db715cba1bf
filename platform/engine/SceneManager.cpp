/*
 * Forwards each scene call to the current runtime, which does the work; nothing is kept here.
 */
#include "platform/engine/SceneManager.h"

#include <utility>

#include "platform/engine/Runtime.h"

namespace Engine {

void SceneManager::Register(const std::string& name, Builder builder, int32_t loadFrames) {
  if (auto* r = Runtime::Current()) r->RegisterScene(name, std::move(builder), loadFrames);
}
bool SceneManager::Has(const std::string& name) {
  auto* r = Runtime::Current();
  return r != nullptr && r->HasScene(name);
}
bool SceneManager::LoadScene(const std::string& name) {
  auto* r = Runtime::Current();
  return r != nullptr && r->LoadScene(name);
}
// With no runtime the caller gets an operation that is never advanced: progress 0 and not done.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  if (auto* r = Runtime::Current()) return r->LoadSceneAsync(name);
  return std::make_shared<AsyncOperation>();
}
// Needs a current runtime, as does SceneLoaded: a reference has no null to return, so the pointer
// is used unchecked.
Scene& SceneManager::GetActiveScene() {
  return Runtime::Current()->ActiveScene();
}
bool SceneManager::DontDestroyOnLoad(GameObject& object) {
  auto* r = Runtime::Current();
  return r != nullptr && r->DontDestroyOnLoad(object);
}
Event<Scene&>& SceneManager::SceneLoaded() {
  return Runtime::Current()->SceneLoaded();
}

}  // namespace Engine
