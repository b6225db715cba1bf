// Sprite clips are read from JSON assets: malformed text must give an error, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "battle/flow/SpriteAnimation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto j = nlohmann::json::parse(data, data + size, nullptr, false);
  if (j.is_discarded()) return 0;
  std::string error;
  auto clip = SpriteAnimationClip::FromJson(j, error);
  if (clip == nullptr && error.empty()) __builtin_trap();  // a refusal always says why
  return 0;
}
