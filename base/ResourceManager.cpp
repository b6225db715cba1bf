/*
 * Hands timed destruction to the engine and measures elapsed game time from a stored start.
 */
#include "base/ResourceManager.h"

#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace Ostrelvane::Core {

void ResourceManager::Destroy(Engine::GameObject* go, float seconds) {
  Engine::Destroy(go, seconds);
}

void Timer::Play() {
  _start = Engine::Time::time();
  _proceeding = true;
}

bool Timer::IsExpired(float time) const {
  // Before the first Play, _start is 0.
  return Engine::Time::time() - _start > time;
}

}  // namespace Ostrelvane::Core
