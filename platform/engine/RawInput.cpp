#include "platform/engine/RawInput.h"

namespace Engine {

RawInput& RawInput::Get() {
  static RawInput input;
  return input;
}

}  // namespace Engine
