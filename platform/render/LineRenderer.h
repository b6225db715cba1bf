#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/render/Drawable.h"

namespace Render {

// A line of constant width and colour through a list of points (lasers, aim lines, indicators).
// The points are world positions, or with UseWorldSpace() false positions in the object's space
// that move, turn and scale with it; the width is in world units either way.
class LineRenderer final : public Drawable {
 public:
  [[nodiscard]] int32_t PositionCount() const noexcept { return static_cast<int32_t>(_points.size()); }
  // New points start at (0, 0); a shorter list keeps the first ones.
  void SetPositionCount(int32_t n);
  void SetPositions(std::span<const Engine::Vector2> points);
  // Out of range: ignored.
  void SetPosition(int32_t index, Engine::Vector2 p);
  // Out of range: (0, 0).
  [[nodiscard]] Engine::Vector2 GetPosition(int32_t index) const;
  [[nodiscard]] std::span<const Engine::Vector2> Positions() const noexcept { return _points; }
  // Where point index lies in the world now.
  [[nodiscard]] Engine::Vector2 WorldPosition(int32_t index) const;

  [[nodiscard]] bool UseWorldSpace() const noexcept { return _useWorldSpace; }
  void SetUseWorldSpace(bool world) noexcept { _useWorldSpace = world; }
  [[nodiscard]] float Width() const noexcept { return _width; }
  void SetWidth(float w) noexcept { _width = w; }
  [[nodiscard]] Engine::Color Color() const noexcept { return _color; }
  void SetColor(Engine::Color c) noexcept { _color = c; }

  [[nodiscard]] Engine::Bounds WorldBounds() const override;
  [[nodiscard]] bool HasContent() const override { return _points.size() >= 2 && _width > 0; }
  void Draw(Renderer& renderer, const Camera& camera) override;

 private:
  std::vector<Engine::Vector2> _points;
  bool _useWorldSpace = true;
  float _width = 0.1f;
  Engine::Color _color = Engine::Color::White();
};

}  // namespace Render
