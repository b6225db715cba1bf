#pragma once
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"

namespace Render {

// An orthographic camera looking down -z at the x/y plane from its transform's position. The view
// is OrthographicSize() world units from the centre to the top and bottom edges, and as wide as the
// screen's aspect makes it. Screen points are pixels with the origin at the top left, y down.
class Camera final : public Engine::Component {
 public:
  static constexpr const char* MAIN_TAG = "MainCamera";

  [[nodiscard]] float OrthographicSize() const noexcept { return _orthographicSize; }
  void SetOrthographicSize(float halfHeight) noexcept {
    _orthographicSize = halfHeight > 1e-3f ? halfHeight : 1e-3f;
  }
  [[nodiscard]] Engine::Color BackgroundColor() const noexcept { return _backgroundColor; }
  void SetBackgroundColor(Engine::Color c) noexcept { _backgroundColor = c; }

  [[nodiscard]] Engine::Vector2 Position() const;
  // The world rectangle it shows on a screen of the given size (the current screen without one).
  [[nodiscard]] Engine::Rect ViewRect(Engine::Vector2 screenSize) const;
  [[nodiscard]] Engine::Rect ViewRect() const;
  [[nodiscard]] float PixelsPerUnit(Engine::Vector2 screenSize) const noexcept;
  [[nodiscard]] Engine::Vector2 WorldToScreenPoint(Engine::Vector3 world, Engine::Vector2 screenSize) const;
  [[nodiscard]] Engine::Vector2 WorldToScreenPoint(Engine::Vector3 world) const;
  [[nodiscard]] Engine::Vector3 ScreenToWorldPoint(Engine::Vector2 screen) const;

  // Of the current runtime: the first enabled camera tagged MAIN_TAG, else the first enabled
  // camera; null without one.
  [[nodiscard]] static Camera* Main();
  // The current runtime's cameras enabled on active objects, in the order they were enabled.
  [[nodiscard]] static const std::vector<Camera*>& AllEnabled() noexcept;

  void OnEnable() override;
  void OnDisable() override;
  ~Camera() override;

  struct Enabled;

 private:
  Enabled* _list = nullptr;  // its runtime's list while it is in it
  float _orthographicSize = 5;
  Engine::Color _backgroundColor{0.106f, 0.122f, 0.165f, 1};
};

}  // namespace Render
