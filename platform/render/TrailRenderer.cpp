/*
 * Records where a moving object has been and draws those positions as a tapering ribbon. Enabling
 * joins the shared late-step list, whose LateStep drops expired points and samples the position;
 * Draw and WorldBounds then read the points and add the object's current position as the head.
 * Points stay in time order, oldest first, and both expiry and the cap depend on that.
 */
#include "platform/render/TrailRenderer.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/LateStepList.h"
#include "platform/render/Ribbon.h"

namespace Render {
namespace {
using Trails = LateStepList<TrailRenderer, TrailRenderer::HOOK_ORDER>;
constexpr int32_t MAX_POINTS_LIMIT = 4096;
}  // namespace

TrailRenderer::~TrailRenderer() {
  // Also covers an object destroyed while enabled, so the list keeps no pointer to it.
  Trails::Leave(this);
}

void TrailRenderer::OnEnable() {
  Trails::Join(this);
}

void TrailRenderer::OnDisable() {
  Trails::Leave(this);
}

void TrailRenderer::SetMaxPoints(int32_t n) {
  _maxPoints = std::clamp(n, 2, MAX_POINTS_LIMIT);
  // Lowering the cap keeps the newest points: with 10 stored and a cap of 4, the first 6 go.
  if (PointCount() > _maxPoints) _points.erase(_points.begin(), _points.end() - _maxPoints);
  _points.reserve(static_cast<size_t>(_maxPoints));
}

void TrailRenderer::LateStep() {
  const float now = Engine::Time::time();
  // With a lifetime of 0.5 at time 10, a point from 9.4 goes and one from 9.6 stays. If none is
  // live, the whole trail is erased.
  auto firstLive =
      std::find_if(_points.begin(), _points.end(), [&](const Point& p) { return now - p.time <= _time; });
  _points.erase(_points.begin(), firstLive);

  // Measured from the last sample, not the newest point: a trail at rest empties and stays empty.
  Engine::Vector2 at = GetTransform().Position();
  if (_sampled && Engine::Vector2::Distance(_lastSample, at) < _minVertexDistance) return;
  // Making room before the push keeps the vector within its reserved capacity.
  if (PointCount() >= _maxPoints) _points.erase(_points.begin());
  _points.push_back({at, now});
  _lastSample = at;
  _sampled = true;
}

Engine::Bounds TrailRenderer::WorldBounds() const {
  const float pad = std::max(_startWidth, _endWidth) * 0.5f;
  BoundsBuilder box;
  for (const Point& p : _points) box.Add(p.position, pad);
  Engine::Vector2 head = GetTransform().Position();
  if (!box.Empty()) box.Add(head, pad);
  return box.Result(head);
}

void TrailRenderer::Draw(Renderer& renderer, const Camera& camera) {
  const float now = Engine::Time::time();
  // Scratch, emptied at each use: it holds nothing between calls, so one serves every world.
  static std::vector<RibbonPoint> ribbon;
  ribbon.clear();
  auto add = [&](Engine::Vector2 at, float age) {
    // f runs from 0 at the object to 1 at expiry: age 0.1 of 0.5 gives 0.2, so widths 0.2 to 0
    // yield 0.16. A zero lifetime uses 1 and avoids the division.
    float f = _time > 0 ? Engine::Mathf::Clamp01(age / _time) : 1;
    ribbon.push_back(
        {at, Engine::Mathf::Lerp(_startWidth, _endWidth, f), Engine::Color::Lerp(_startColor, _endColor, f)});
  };
  for (const Point& p : _points) add(p.position, now - p.time);
  add(GetTransform().Position(), 0);  // the ribbon reaches the object between samples
  DrawRibbon(renderer, camera, ribbon);
}

}  // namespace Render
