#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace Ostrelvane {

// Fits its rectangle (a canvas layer's "SafeArea" object) to the device safe area when it is
// created: the lower-left anchor stays (0, 0), the upper-right anchor follows the safe area's
// top and right edges (or the full screen along an axis that does not conform).
class SafeArea : public Engine::Component {
 public:
  void Awake() override;
  // Applies the safe area when it, the screen size or the orientation changed since last time.
  void Refresh();
  void ApplySafeArea(Engine::Rect r);

  bool conformX = true;
  bool conformY = true;

 private:
  Engine::Ref<Gui::RectTransform> _panel;
  Engine::Rect _lastSafeArea{0, 0, 0, 0};
  int32_t _lastScreenWidth = 0, _lastScreenHeight = 0;
  Gui::ScreenOrientation _lastOrientation = Gui::ScreenOrientation::AutoRotation;
};

}  // namespace Ostrelvane
