/*
 * Passes vibration requests on to the device services registered for the current runtime, and
 * drops them while none are registered.
 */
#include "battle/flow/VibrationEffect.h"

#include <chrono>

#include "platform/engine/RuntimeService.h"
#include "platform/services/DeviceServices.h"

namespace Ostrelvane {

namespace {
// One per runtime, so that test worlds do not share a device.
struct Vibrator {
  Services::DeviceServices* device = nullptr;
};
Services::DeviceServices* Device() {
  Vibrator* v = Engine::RuntimeService<Vibrator>::Existing();
  return v != nullptr ? v->device : nullptr;
}
}  // namespace

void VibrationEffect::SetDevice(Services::DeviceServices* device) {
  if (Vibrator* v = Engine::RuntimeService<Vibrator>::Get()) v->device = device;
}

void VibrationEffect::Vibrate() {
  if (Services::DeviceServices* d = Device()) d->Vibrate();
}

void VibrationEffect::Vibrate(int64_t milliseconds) {
  if (milliseconds <= 0) return;
  if (Services::DeviceServices* d = Device()) d->Vibrate(std::chrono::milliseconds(milliseconds));
}

void VibrationEffect::Vibrate(const std::vector<int64_t>& pattern, int32_t /*repeat*/) {
  int64_t on = 0;
  // On times sit at the odd indices: {0, 200, 100, 300} adds up to 500, and a negative entry
  // counts as 0. An empty pattern gives 0, which the millisecond overload ignores.
  for (size_t i = 1; i < pattern.size(); i += 2) on += std::max<int64_t>(pattern[i], 0);
  Vibrate(on);
}

}  // namespace Ostrelvane
