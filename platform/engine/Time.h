#pragma once
#include <cstdint>

namespace Engine {

namespace Detail {
// The clocks of one runtime; written only by its frame loop.
struct TimeState {
  double time = 0, deltaTime = 0, unscaledTime = 0, unscaledDeltaTime = 0, realtime = 0;
  double fixedTime = 0, fixedDeltaTime = 0.02, timeScale = 1;
  int64_t frameCount = 0;
  bool inFixedStep = false;
};
}  // namespace Detail

// Frame time of the current runtime (Runtime.h). Written only by the runtime's frame loop; read
// anywhere on the main thread. Inside FixedUpdate and the physics step, deltaTime() is the fixed
// step. With no runtime, a detached set of clocks that no frame advances.
class Time {
 public:
  [[nodiscard]] static float time() noexcept;          // game seconds since start, follows the time scale
  [[nodiscard]] static float deltaTime() noexcept;     // game seconds of this frame (or fixed step)
  [[nodiscard]] static float unscaledTime() noexcept;  // real seconds of frames since start
  [[nodiscard]] static float unscaledDeltaTime() noexcept;  // real seconds of this frame
  [[nodiscard]] static float realtimeSinceStartup() noexcept;
  [[nodiscard]] static float fixedDeltaTime() noexcept;  // 0.02
  [[nodiscard]] static float fixedTime() noexcept;
  [[nodiscard]] static float timeScale() noexcept;
  static void SetTimeScale(float scale) noexcept;  // 0 pauses; negative counts as 0
  [[nodiscard]] static int64_t frameCount() noexcept;
  [[nodiscard]] static bool inFixedTimeStep() noexcept;

  // Precise clocks for the routine scheduler.
  [[nodiscard]] static double TimeAsDouble() noexcept;
  [[nodiscard]] static double RealtimeAsDouble() noexcept;

 private:
  static Detail::TimeState& S() noexcept;
};

}  // namespace Engine
