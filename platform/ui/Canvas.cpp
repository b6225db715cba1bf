#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/engine/RuntimeService.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiSystem.h"

namespace Gui {
namespace {
// One list per runtime: a world draws and routes pointers only to its own canvases.
struct Canvases {
  std::vector<Canvas*> enabled;
};
std::vector<Canvas*>& EnabledCanvases() {
  return Engine::RuntimeService<Canvases>::GetOrDetached().enabled;
}
}  // namespace

float Canvas::ScaleFactor() const noexcept {
  if (!_scaleWithScreen || _referenceResolution.x <= 0 || _referenceResolution.y <= 0) return 1;
  Engine::Vector2 s = Screen::Size();
  if (s.x <= 0 || s.y <= 0) return 1;
  float w = std::log2(s.x / _referenceResolution.x);
  float h = std::log2(s.y / _referenceResolution.y);
  float m = Engine::Mathf::Clamp01(_matchWidthOrHeight);
  return std::exp2(w + (h - w) * m);
}

void Canvas::OnEnable() {
  EnabledCanvases().push_back(this);
  UiSystem::EnsureInstalled();
}

void Canvas::OnDisable() {
  Engine::Detail::EraseFirst(EnabledCanvases(), this);
}

const std::vector<Canvas*>& Canvas::InDrawOrder() {
  // Insertion sort: stable, in place and allocation-free for the handful of canvases.
  auto& list = EnabledCanvases();
  for (size_t i = 1; i < list.size(); ++i) {
    Canvas* c = list[i];
    size_t j = i;
    for (; j > 0 && list[j - 1]->_sortingOrder > c->_sortingOrder; --j) list[j] = list[j - 1];
    list[j] = c;
  }
  return list;
}

}  // namespace Gui
