/*
 * Gives read access to the current clocks, kept as doubles and narrowed to float on the way out.
 * The time scale is the one value set here.
 */
#include "platform/engine/Time.h"

#include "platform/engine/Runtime.h"

namespace Engine {

Detail::TimeState& Time::S() noexcept {
  return Detail::Core().time;
}

// Switches to the fixed clock inside a fixed step, in agreement with deltaTime().
float Time::time() noexcept {
  return static_cast<float>(S().inFixedStep ? S().fixedTime : S().time);
}
float Time::deltaTime() noexcept {
  return static_cast<float>(S().inFixedStep ? S().fixedDeltaTime : S().deltaTime);
}
float Time::unscaledTime() noexcept {
  return static_cast<float>(S().unscaledTime);
}
float Time::unscaledDeltaTime() noexcept {
  return static_cast<float>(S().unscaledDeltaTime);
}
float Time::realtimeSinceStartup() noexcept {
  return static_cast<float>(S().realtime);
}
float Time::fixedDeltaTime() noexcept {
  return static_cast<float>(S().fixedDeltaTime);
}
float Time::fixedTime() noexcept {
  return static_cast<float>(S().fixedTime);
}
float Time::timeScale() noexcept {
  return static_cast<float>(S().timeScale);
}
void Time::SetTimeScale(float scale) noexcept {
  // NaN fails the comparison as well and becomes 0, so it can't spread into the clocks.
  S().timeScale = scale > 0 ? scale : 0;
}
int64_t Time::frameCount() noexcept {
  return S().frameCount;
}
bool Time::inFixedTimeStep() noexcept {
  return S().inFixedStep;
}
// Unlike time(), this stays on the frame clock even inside a fixed step.
double Time::TimeAsDouble() noexcept {
  return S().time;
}
double Time::RealtimeAsDouble() noexcept {
  return S().realtime;
}

}  // namespace Engine
