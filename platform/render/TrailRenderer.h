#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/render/Drawable.h"

namespace Render {

// A fading ribbon behind a moving object: the object's recent world positions, newest at the
// object, each kept for Time() seconds of game time and drawn from the start width and colour at
// the object to the end width and colour where points are about to expire.
//
// Positions are taken in the LateUpdate phase at HOOK_ORDER, before the visibility pass: a new one
// once the object is MinVertexDistance() from the last, and points older than Time() go. At time
// scale 0 nothing expires; a trail at rest empties within Time(). At most MaxPoints() are kept
// (the oldest give way); the store is made when that is set, never in a frame. Disabling the trail stops
// recording and keeps its points; Clear() before reusing a pooled object elsewhere, or it draws a streak from
// where it was.
class TrailRenderer final : public Drawable {
 public:
  static constexpr int32_t HOOK_ORDER = 600;

  struct Point {
    Engine::Vector2 position;
    float time;  // game time it was taken
  };

  TrailRenderer() { SetMaxPoints(64); }

  [[nodiscard]] float Time() const noexcept { return _time; }
  void SetTime(float seconds) noexcept { _time = seconds > 0 ? seconds : 0; }
  [[nodiscard]] float MinVertexDistance() const noexcept { return _minVertexDistance; }
  void SetMinVertexDistance(float d) noexcept { _minVertexDistance = d > 0 ? d : 0; }
  [[nodiscard]] int32_t MaxPoints() const noexcept { return _maxPoints; }
  void SetMaxPoints(int32_t n);

  [[nodiscard]] float StartWidth() const noexcept { return _startWidth; }
  void SetStartWidth(float w) noexcept { _startWidth = w; }
  [[nodiscard]] float EndWidth() const noexcept { return _endWidth; }
  void SetEndWidth(float w) noexcept { _endWidth = w; }
  [[nodiscard]] Engine::Color StartColor() const noexcept { return _startColor; }
  void SetStartColor(Engine::Color c) noexcept { _startColor = c; }
  [[nodiscard]] Engine::Color EndColor() const noexcept { return _endColor; }
  void SetEndColor(Engine::Color c) noexcept { _endColor = c; }

  void Clear() noexcept {
    _points.clear();
    _sampled = false;
  }
  [[nodiscard]] int32_t PointCount() const noexcept { return static_cast<int32_t>(_points.size()); }
  // Oldest first.
  [[nodiscard]] std::span<const Point> Points() const noexcept { return _points; }

  [[nodiscard]] Engine::Bounds WorldBounds() const override;
  [[nodiscard]] bool HasContent() const override { return !_points.empty(); }
  void Draw(Renderer& renderer, const Camera& camera) override;

  // Runs the frame's step; called by the trails' frame hook.
  void LateStep();

  void OnEnable() override;
  void OnDisable() override;
  ~TrailRenderer() override;

 private:
  float _time = 0.5f;
  float _minVertexDistance = 0.1f;
  int32_t _maxPoints = 0;
  float _startWidth = 0.2f;
  float _endWidth = 0;
  Engine::Color _startColor = Engine::Color::White();
  Engine::Color _endColor{1, 1, 1, 0};
  std::vector<Point> _points;
  Engine::Vector2 _lastSample;
  bool _sampled = false;
};

}  // namespace Render
