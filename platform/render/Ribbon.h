#pragma once
#include <cstdint>
#include <span>

#include "platform/engine/MathTypes.h"

namespace Engine {
class Transform;
}

namespace Render {

class Camera;
class Renderer;

// One point of a ribbon in world units: where it passes, how wide it is there, its colour.
struct RibbonPoint {
  Engine::Vector2 position;
  float width;
  Engine::Color color;
};

// Draws a ribbon through points through the camera: two vertices a point, mitred at the joints,
// one quad a segment, colours blended along it. Points that land within a hundredth of a pixel of
// the one kept before them are skipped; fewer than two distinct points draw nothing.
void DrawRibbon(Renderer& renderer, const Camera& camera, std::span<const RibbonPoint> points);

// A transform's local-to-world mapping on the x/y plane, taken once to map many points.
struct LocalToWorld {
  Engine::Vector2 origin, xAxis, yAxis;
  [[nodiscard]] static LocalToWorld Of(const Engine::Transform& t);
  [[nodiscard]] Engine::Vector2 operator()(Engine::Vector2 p) const noexcept {
    return origin + xAxis * p.x + yAxis * p.y;
  }
};

// The world box around a set of points, each padded by its own half size.
class BoundsBuilder {
 public:
  void Add(Engine::Vector2 p, float pad) noexcept;
  [[nodiscard]] bool Empty() const noexcept { return _empty; }
  // A point box at fallback when nothing was added.
  [[nodiscard]] Engine::Bounds Result(Engine::Vector2 fallback) const noexcept;

 private:
  Engine::Vector2 _min, _max;
  bool _empty = true;
};

}  // namespace Render
