/*
 * Keeps a list of points and turns it into a coloured ribbon at draw time. Points are stored
 * exactly as given; WorldPosition, WorldBounds and Draw apply the object's transform on each call
 * when _useWorldSpace is off, so moving the object needs no update of the list.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/engine/Transform.h"
#include "platform/render/Ribbon.h"

namespace Render {

void LineRenderer::SetPositionCount(int32_t n) {
  _points.resize(static_cast<size_t>(std::max(n, 0)));
}

// The span must not view this line's own points, since assign may not read from the vector it
// fills.
void LineRenderer::SetPositions(std::span<const Engine::Vector2> points) {
  _points.assign(points.begin(), points.end());
}

void LineRenderer::SetPosition(int32_t index, Engine::Vector2 p) {
  if (index >= 0 && index < PositionCount()) _points[static_cast<size_t>(index)] = p;
}

Engine::Vector2 LineRenderer::GetPosition(int32_t index) const {
  return index >= 0 && index < PositionCount() ? _points[static_cast<size_t>(index)] : Engine::Vector2{};
}

Engine::Vector2 LineRenderer::WorldPosition(int32_t index) const {
  Engine::Vector2 p = GetPosition(index);
  return _useWorldSpace ? p : LocalToWorld::Of(GetTransform())(p);
}

Engine::Bounds LineRenderer::WorldBounds() const {
  const LocalToWorld toWorld = LocalToWorld::Of(GetTransform());
  // Half the width lies on each side of a point: a width of 0.1 pads by 0.05, and a negative width
  // pads by nothing.
  const float pad = std::max(_width, 0.0f) * 0.5f;
  BoundsBuilder box;
  for (Engine::Vector2 p : _points) box.Add(_useWorldSpace ? p : toWorld(p), pad);
  return box.Result(toWorld.origin);
}

void LineRenderer::Draw(Renderer& renderer, const Camera& camera) {
  const LocalToWorld toWorld = LocalToWorld::Of(GetTransform());
  // Scratch, emptied at each use: it holds nothing between calls, so one serves every world.
  static std::vector<RibbonPoint> ribbon;
  ribbon.clear();
  for (Engine::Vector2 p : _points) ribbon.push_back({_useWorldSpace ? p : toWorld(p), _width, _color});
  DrawRibbon(renderer, camera, ribbon);
}

}  // namespace Render
