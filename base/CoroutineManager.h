#pragma once
#include "base/Singleton.h"
#include "platform/engine/Routine.h"

namespace Ostrelvane {

// Routine host for code that is not itself a component. Scene-bound: its routines end when the
// scene that holds it unloads.
class CoroutineManager : public Core::Singleton<CoroutineManager> {
 public:
  static Engine::RoutineHandle Start(Engine::Routine routine);
  static void Stop(Engine::RoutineHandle handle);
};

}  // namespace Ostrelvane
