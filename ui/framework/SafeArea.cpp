/*
 * Anchors a rectangle to the safe area as fractions of the screen size, remembering the last
 * screen state so that Refresh does work only after a change.
 */
#include "ui/framework/SafeArea.h"

namespace Ostrelvane {

void SafeArea::Awake() {
  _panel = GetComponent<Gui::RectTransform>();
  if (!_panel) return;
  // With zero offsets the rectangle's edges lie exactly on its anchors, so moving the anchors is
  // enough afterwards.
  _panel->SetOffsetMin({0, 0});
  _panel->SetOffsetMax({0, 0});
  Refresh();
}

void SafeArea::Refresh() {
  Engine::Rect r = Gui::Screen::SafeArea();
  int32_t w = Gui::Screen::Width(), h = Gui::Screen::Height();
  Gui::ScreenOrientation o = Gui::Screen::Orientation();
  if (r == _lastSafeArea && w == _lastScreenWidth && h == _lastScreenHeight && o == _lastOrientation) return;
  _lastScreenWidth = w;
  _lastScreenHeight = h;
  _lastOrientation = o;
  ApplySafeArea(r);
}

void SafeArea::ApplySafeArea(Engine::Rect r) {
  _lastSafeArea = r;
  float x0 = conformX ? r.x : 0, width = conformX ? r.width : static_cast<float>(Gui::Screen::Width());
  float y0 = conformY ? r.y : 0, height = conformY ? r.height : static_cast<float>(Gui::Screen::Height());
  auto W = static_cast<float>(Gui::Screen::Width()), H = static_cast<float>(Gui::Screen::Height());
  if (W < 1 || H < 1 || !_panel) return;
  // On a 2400 wide screen, a safe area from x 100 with width 2200 gives a right anchor of
  // 2300/2400 = 0.958. The first two values are only checked below, not applied.
  float v[4] = {x0 / W, y0 / H, (x0 + width) / W, (y0 + height) / H};
  for (float f : v)
    if (!(f >= 0)) return;  // also refuses NaN
  // Every layer reaches the bottom and left edges; only its top and right follow the safe area.
  _panel->SetAnchorMin({0, 0});
  _panel->SetAnchorMax({v[2], v[3]});
}

}  // namespace Ostrelvane
