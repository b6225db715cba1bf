#include "battle/flow/SpawnArea.h"

namespace Ostrelvane {

SpawnArea::SpawnArea(Engine::Bounds bounds, const Render::Camera* cam)
    : _bounds(BoundsToRect(bounds)), _cam(cam) {}

Engine::Rect SpawnArea::BoundsToRect(const Engine::Bounds& bounds) {
  return {bounds.center.x - bounds.extents.x, bounds.center.y - bounds.extents.y, 2 * bounds.extents.x,
          2 * bounds.extents.y};
}

}  // namespace Ostrelvane
