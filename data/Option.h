#pragma once
#include <cstdint>

namespace Ostrelvane::Data {

// The player's options. The settings screen and the local "Option" file set the fields directly;
// nothing is told of a change.
class Option {
 public:
  bool bgm = true;
  bool sfx = true;
  bool vibrate = true;
  bool effect = true;
  int32_t quality = 0;
  int32_t joystick = 0;
};

}  // namespace Ostrelvane::Data
