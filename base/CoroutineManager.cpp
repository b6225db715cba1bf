#include "base/CoroutineManager.h"

namespace Ostrelvane {

Engine::RoutineHandle CoroutineManager::Start(Engine::Routine routine) {
  CoroutineManager* host = Instance();
  if (host == nullptr) return {};
  return host->StartCoroutine(std::move(routine));
}

void CoroutineManager::Stop(Engine::RoutineHandle handle) {
  if (CoroutineManager* host = Instance()) host->StopCoroutine(handle);
}

}  // namespace Ostrelvane
