/*
 * Turns a line of world points into a band of triangles in screen pixels, and holds two small
 * helpers that map and bound points. DrawRibbon projects and thins the points, gives each survivor
 * a vertex on either side, then joins neighbours into quads and submits them in one call. Its
 * working vectors are static, so two calls must not run at the same time.
 */
#include "platform/render/Ribbon.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace Render {
namespace {

// Compared with a squared distance in pixels, which saves the root: 0.01 * 0.01.
constexpr float MIN_GAP_SQR = 1e-4f;
// A joint's corner reaches at most this many half widths out, so hairpins do not spike.
constexpr float MAX_MITER = 2.5f;

// A quarter turn of the unit direction: going along (1, 0) gives (0, 1).
Engine::Vector2 Normal(Engine::Vector2 from, Engine::Vector2 to) {
  Engine::Vector2 d = (to - from).Normalized();
  return {-d.y, d.x};
}

}  // namespace

void DrawRibbon(Renderer& renderer, const Camera& camera, std::span<const RibbonPoint> points) {
  const Engine::Vector2 screen = renderer.ScreenSize();
  const float ppu = camera.PixelsPerUnit(screen);
  // Scratch, emptied at each use: it holds nothing between calls, so one serves every world.
  static std::vector<RibbonPoint> kept;
  kept.clear();
  for (const RibbonPoint& p : points) {
    RibbonPoint s{camera.WorldToScreenPoint(p.position, screen), p.width * ppu, p.color};
    if (kept.empty() || (s.position - kept.back().position).SqrMagnitude() > MIN_GAP_SQR) kept.push_back(s);
  }
  if (kept.size() < 2) return;

  static std::vector<ScreenVertex> vertices;
  static std::vector<int32_t> indices;
  vertices.clear();
  indices.clear();
  const size_t n = kept.size();
  for (size_t i = 0; i < n; ++i) {
    Engine::Vector2 p = kept[i].position;
    Engine::Vector2 offset;
    if (i == 0) {
      offset = Normal(p, kept[1].position);
    } else if (i + 1 == n) {
      offset = Normal(kept[i - 1].position, p);
    } else {
      Engine::Vector2 a = Normal(kept[i - 1].position, p), b = Normal(p, kept[i + 1].position);
      Engine::Vector2 m = (a + b).Normalized();
      if (m.SqrMagnitude() < 0.5f) m = a;  // turns straight back
      // The dot product is the cosine of half the turn, so dividing by it keeps the band's width
      // through the joint. A right-angle turn gives 1 / 0.707, about 1.41 half widths; below a
      // cosine of 0.4 the cap takes over.
      offset = m * std::min(1.0f / std::max(Engine::Vector2::Dot(m, a), 1e-3f), MAX_MITER);
    }
    offset *= kept[i].width * 0.5f;
    vertices.push_back({p + offset, kept[i].color});
    vertices.push_back({p - offset, kept[i].color});
  }
  for (int32_t i = 0; i + 1 < static_cast<int32_t>(n); ++i) {
    int32_t a = 2 * i;
    // Point i owns vertices 2i and 2i + 1, so segment 1 becomes triangles 2, 3, 4 and 3, 5, 4.
    indices.insert(indices.end(), {a, a + 1, a + 2, a + 1, a + 3, a + 2});
  }
  renderer.FillTriangles(vertices, indices);
}

LocalToWorld LocalToWorld::Of(const Engine::Transform& t) {
  Engine::Vector2 o = t.TransformPoint({0, 0, 0});
  // Subtracting the mapped origin takes the translation out of the axes; otherwise it would be
  // added again for each axis.
  return {o, Engine::Vector2(t.TransformPoint({1, 0, 0})) - o,
          Engine::Vector2(t.TransformPoint({0, 1, 0})) - o};
}

void BoundsBuilder::Add(Engine::Vector2 p, float pad) noexcept {
  Engine::Vector2 lo{p.x - pad, p.y - pad}, hi{p.x + pad, p.y + pad};
  // The first point replaces the box, so the initial corners never stretch it.
  if (_empty) {
    _min = lo;
    _max = hi;
    _empty = false;
    return;
  }
  _min = {std::min(_min.x, lo.x), std::min(_min.y, lo.y)};
  _max = {std::max(_max.x, hi.x), std::max(_max.y, hi.y)};
}

Engine::Bounds BoundsBuilder::Result(Engine::Vector2 fallback) const noexcept {
  if (_empty) return {fallback, {}};
  return {(_min + _max) * 0.5f, (_max - _min) * 0.5f};
}

}  // namespace Render
