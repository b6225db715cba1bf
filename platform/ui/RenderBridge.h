#pragma once
#include "platform/ui/DrawList.h"

namespace Gui {

// Hands the UI's draw list to the renderer's screen-space list (nothing is kept without a window)
// and makes the renderer's font the measure of UI text.
class RenderBridge {
 public:
  // Between the renderer's world drawing and its present (see Render::RenderSystem).
  static constexpr int32_t SUBMIT_ORDER = 500;
  static void Submit(const DrawList& list);
  static void UseRendererMeasure();
};

}  // namespace Gui
