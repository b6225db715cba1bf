#pragma once
#include "core/LoginType.h"

namespace Ostrelvane::UI {

// The title scene, told which login button the player pressed.
class ITitleUIManager {
 public:
  virtual ~ITitleUIManager() = default;
  virtual void OnLogin(LoginType type) = 0;
};

}  // namespace Ostrelvane::UI
