/*
 * Searches for an enemy entry point by random tries in the x/y plane. The spawn bound, grown by
 * the wanted distance, has the camera's view cut out, and a point drawn from one of the remaining
 * strips is wrapped into the bound, pushed out of the view and snapped to the navigation mesh. A
 * snapped point in view or too near the player costs one try. When the tries run out, one last
 * sample is taken on the side away from the player. A search changes no member, so nothing carries
 * over to the next.
 */
#include "battle/flow/SpawnArea.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Random.h"
#include "platform/navigation/NavMesh.h"
#include "platform/render/Camera.h"

namespace Ostrelvane {

namespace {

// A point pushed out of the view lands this far beyond its edge.
constexpr float PUSH_MARGIN = 0.1f;
constexpr float MIN_DISTANCE_RATE = 0.8f;

// Straight up when the point is the centre itself, as the push wants a direction.
Engine::Vector2 DirectionFrom(Engine::Vector2 from, Engine::Vector2 to) {
  Engine::Vector2 v{to.x - from.x, to.y - from.y};
  if (v.x * v.x + v.y * v.y < 1e-10f) v = {0, 1};
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  return length > 1e-5f ? Engine::Vector2{v.x / length, v.y / length} : Engine::Vector2{0, 0};
}

bool Sample(Engine::Vector2 at, float maxDistance, Engine::Vector2& result) {
  Navigation::NavMeshHit hit;
  if (!Navigation::NavMesh::SamplePosition({at.x, at.y, 0}, hit, maxDistance, SpawnArea::WALKABLE_LAYER))
    return false;
  result = {hit.position.x, hit.position.y};
  return true;
}

}  // namespace

SpawnArea::SpawnArea(Engine::Bounds bounds, const Render::Camera* cam)
    : _bounds(BoundsToRect(bounds)), _cam(cam) {}

Engine::Rect SpawnArea::BoundsToRect(const Engine::Bounds& bounds) {
  return {bounds.center.x - bounds.extents.x, bounds.center.y - bounds.extents.y, 2 * bounds.extents.x,
          2 * bounds.extents.y};
}

Engine::Rect SpawnArea::GetCameraRect() const {
  if (_cam == nullptr) return {};
  return _cam->ViewRect();
}

Engine::Rect SpawnArea::ExpandRect(const Engine::Rect& rect, float margin) {
  return {rect.x - margin, rect.y - margin, rect.width + 2 * margin, rect.height + 2 * margin};
}

SpawnArea::Pieces SpawnArea::SubtractRects(const Engine::Rect& outer, const Engine::Rect& inner) {
  Pieces pieces;
  if (inner.YMin() >= outer.YMax() || inner.YMax() <= outer.YMin() || inner.XMin() >= outer.XMax() ||
      inner.XMax() <= outer.XMin()) {
    pieces.Add(outer);
    return pieces;
  }
  // The upper and lower strips take the full outer width and the side strips only the inner
  // height, so no two strips overlap. Cutting (4, 4, 2, 2) out of (0, 0, 10, 10) leaves 40 + 40 +
  // 8 + 8 = 96, the whole 100 less the hole of 4.
  if (inner.YMax() < outer.YMax())
    pieces.Add({outer.x, inner.YMax(), outer.width, outer.YMax() - inner.YMax()});
  if (inner.YMin() > outer.YMin()) pieces.Add({outer.x, outer.y, outer.width, inner.YMin() - outer.YMin()});
  // The side strips take the inner height even where it reaches beyond outer.
  if (inner.XMin() > outer.XMin()) pieces.Add({outer.x, inner.y, inner.XMin() - outer.XMin(), inner.height});
  if (inner.XMax() < outer.XMax())
    pieces.Add({inner.XMax(), inner.y, outer.XMax() - inner.XMax(), inner.height});
  return pieces;
}

Engine::Vector2 SpawnArea::ReflectToOppositeSide(Engine::Vector2 pos, const Engine::Rect& bounds) {
  // The overshoot carries over to the other side, each axis on its own: with x from 0 to 10, -2
  // becomes 8 and 13 becomes 3.
  if (pos.x < bounds.XMin())
    pos.x = bounds.XMax() - (bounds.XMin() - pos.x);
  else if (pos.x > bounds.XMax())
    pos.x = bounds.XMin() + (pos.x - bounds.XMax());
  if (pos.y < bounds.YMin())
    pos.y = bounds.YMax() - (bounds.YMin() - pos.y);
  else if (pos.y > bounds.YMax())
    pos.y = bounds.YMin() + (pos.y - bounds.YMax());
  return pos;
}

Engine::Vector2 SpawnArea::PushOutsideCamera(Engine::Vector2 pos, const Engine::Rect& camRect) {
  const Engine::Vector2 c = camRect.Center();
  const float hw = camRect.width * 0.5f, hh = camRect.height * 0.5f;
  const Engine::Vector2 n = DirectionFrom(c, pos);
  constexpr float FAR = std::numeric_limits<float>::max();
  // The ray from the centre leaves by the edge it meets first, hence the smaller of tx and ty; FAR
  // takes an axis the ray hardly moves along out of the choice. For a 20 by 10 view around the
  // origin and pos (3, 4), n is (0.6, 0.8), ty = 6.25 wins over tx = 16.67, and t = 6.35 gives
  // about (3.81, 5.08).
  const float tx = std::abs(n.x) > 1e-4f ? std::abs((n.x > 0 ? hw : -hw) / n.x) : FAR;
  const float ty = std::abs(n.y) > 1e-4f ? std::abs((n.y > 0 ? hh : -hh) / n.y) : FAR;
  const float t = std::min(tx, ty) + PUSH_MARGIN;
  return {c.x + n.x * t, c.y + n.y * t};
}

bool SpawnArea::IsValid(Engine::Vector2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

bool SpawnArea::IsFarEnough(Engine::Vector2 sample, Engine::Vector2 playerPos, float spawnDistance) {
  const float dx = sample.x - playerPos.x, dy = sample.y - playerPos.y;
  return std::sqrt(dx * dx + dy * dy) >= MIN_DISTANCE_RATE * spawnDistance;
}

bool SpawnArea::TryGetNavmeshSpawnPosition(Engine::Vector2 playerPos, float spawnDistance,
                                           Engine::Vector2& result) const {
  const float d = spawnDistance;
  result = {0, 0};
  const Engine::Rect cam = GetCameraRect();
  const Engine::Rect outer = ExpandRect(_bounds, d);
  const Pieces cut = SubtractRects(outer, cam);
  const std::span<const Engine::Rect> pieces = cut.Rects();
  if (pieces.empty()) {
    result = cam.Center();
    return false;
  }
  for (int32_t tries = 0; tries < MAX_TRIES; ++tries) {
    const Engine::Rect& piece =
        pieces[static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(pieces.size())))];
    Engine::Vector2 point{Engine::Random::Range(piece.XMin(), piece.XMax()),
                          Engine::Random::Range(piece.YMin(), piece.YMax())};
    if (!_bounds.Contains(point)) point = ReflectToOppositeSide(point, _bounds);
    // The push comes after the wrap, as wrapping can carry a point into the view.
    if (cam.Contains(point)) point = PushOutsideCamera(point, cam);
    if (!IsValid(point)) continue;
    Engine::Vector2 sampled;
    // Snapping can move the point by up to the search radius, even back into the view, so both the
    // view and the distance are tested on the snapped point.
    if (!Sample(point, std::max(d, 1.0f), sampled) || cam.Contains(sampled)) continue;
    if (IsFarEnough(sampled, playerPos, d)) {
      result = sampled;
      return true;
    }
  }
  // The far side of the level from where the player stands in the view.
  const Engine::Vector2 oc = outer.Center();
  // With outer 40 by 20 around the origin and the player straight right of the view's centre, m is
  // 20, u is (1, 0) and the sample is taken around (-20, 0).
  const float m = std::max(outer.width, outer.height) * 0.5f;
  const Engine::Vector2 u = DirectionFrom(cam.Center(), playerPos);
  Engine::Vector2 sampled;
  if (Sample({oc.x - m * u.x, oc.y - m * u.y}, 2 * d, sampled)) {
    result = sampled;
    return true;
  }
  result = PushOutsideCamera(cam.Center(), cam);
  return false;
}

}  // namespace Ostrelvane
