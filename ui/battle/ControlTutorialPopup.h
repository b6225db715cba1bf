#pragma once

#include "ui/framework/UIPanel.h"

namespace Ostrelvane::UI {

// The control tutorial overlay of the first battle; the battle only loads and deactivates it.
class ControlTutorialPopup : public UIPanel {};

}  // namespace Ostrelvane::UI
