// Animator controllers and clips are read from JSON assets: malformed text must give an error,
// never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = [] {
    Engine::Log::SetMinLevel(Engine::LogLevel::Error);
    return true;
  }();
  (void)quiet;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)Animation::AnimatorController::FromJsonText("fuzz", text);
  std::string error;
  (void)Animation::AnimationClip::FromJsonText("fuzz", text, error);
  return 0;
}
