#pragma once
#include <cstdint>

namespace Ostrelvane::Data {

// The player's options. The settings screen and the local "Option" file set the fields directly;
// nothing is told of a change.
class Option {
 public:
  void SetBgm(bool isOn) noexcept { bgm = isOn; }
  void SetSfx(bool isOn) noexcept { sfx = isOn; }
  void SetVibrate(bool v) noexcept { vibrate = v; }
  void SetEffect(bool e) noexcept { effect = e; }
  void SetQuality(int32_t q) noexcept { quality = q; }
  void SetJoystick(int32_t j) noexcept { joystick = j; }

  bool bgm = true;
  bool sfx = true;
  bool vibrate = true;
  bool effect = true;
  int32_t quality = 0;
  int32_t joystick = 0;
};

}  // namespace Ostrelvane::Data
