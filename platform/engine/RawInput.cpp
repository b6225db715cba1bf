/*
 * Hands out the input queues held by the current core services.
 */
#include "platform/engine/RawInput.h"

#include "platform/engine/Runtime.h"

namespace Engine {

RawInput& RawInput::Get() {
  return Detail::Core().input;
}

}  // namespace Engine
