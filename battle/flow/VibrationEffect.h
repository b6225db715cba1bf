#pragma once
#include <cstdint>
#include <vector>

namespace Services {
class DeviceServices;
}

namespace Ostrelvane {

// The device vibrator, through the device services of the running game (set by whoever owns
// them; without them nothing vibrates).
class VibrationEffect {
 public:
  static void SetDevice(Services::DeviceServices* device);
  static void Vibrate();
  static void Vibrate(int64_t milliseconds);
  // Pattern of off and on times in milliseconds, as the vibrator takes it: the device services
  // vibrate once for the on times together, and cannot repeat.
  static void Vibrate(const std::vector<int64_t>& pattern, int32_t repeat);
  // The device services cannot stop a vibration: nothing to do.
  static void Cancel() {}
};

}  // namespace Ostrelvane
