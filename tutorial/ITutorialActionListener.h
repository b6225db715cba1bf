#pragma once
#include <cstdint>

namespace Ostrelvane::Tutorial {

// Told when a tutorial starts and when its last action has finished, on the main thread, in that
// order. The listener may start another tutorial inside CompleteTutorial.
class ITutorialActionListener {
 public:
  virtual ~ITutorialActionListener() = default;
  virtual void StartTutorial(int32_t idx) = 0;
  virtual void CompleteTutorial(int32_t idx) = 0;
};

}  // namespace Ostrelvane::Tutorial
