#pragma once
#include <cstdint>

#include "platform/engine/MathTypes.h"

namespace Gui {

enum class ScreenOrientation : int32_t {
  AutoRotation = 0,
  Portrait,
  PortraitUpsideDown,
  LandscapeLeft,
  LandscapeRight
};

// The screen the canvases of the current runtime fill (each runtime has its own, so that a preview
// may lay out for another size): its size in pixels, the device safe area (pixels, origin
// bottom-left, like the canvas) and the orientation. The size follows the renderer (the window's
// drawable size; headless, the driver's screen size), read at each frame start, unless a size was
// set here. Main thread only.
class Screen {
 public:
  [[nodiscard]] static Engine::Vector2 Size() noexcept;
  [[nodiscard]] static int32_t Width() noexcept;
  [[nodiscard]] static int32_t Height() noexcept;
  // The full screen unless a safe area was set.
  [[nodiscard]] static Engine::Rect SafeArea() noexcept;
  [[nodiscard]] static ScreenOrientation Orientation() noexcept;

  static void SetSize(Engine::Vector2 size) noexcept;
  static void SetSafeArea(Engine::Rect area) noexcept;
  static void ClearSafeArea() noexcept;
  static void SetOrientation(ScreenOrientation o) noexcept;
  // Follow the renderer's screen size (the default); SetSize turns it off.
  static void FollowRenderer(bool follow) noexcept;
  static void Sync();
  static void Reset() noexcept;
};

}  // namespace Gui
