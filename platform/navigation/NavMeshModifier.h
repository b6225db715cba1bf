#pragma once
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshBuilder.h"

namespace Navigation {

// Marks the colliders of its object (and of its descendants) as obstacles of an area for the
// navigation mesh. While it is disabled, or its colliders are, the ground under them is plain
// walkable ground at the next build or update (a broken prop frees its place). Main thread only.
class NavMeshModifier : public Engine::Component {
 public:
  [[nodiscard]] NavArea Area() const noexcept { return _area; }
  void SetArea(NavArea area) noexcept { _area = area; }

  // The obstacle shapes of the enabled colliders, in the world.
  void CollectObstacles(std::vector<NavMeshObstacle>& out) const;
  // The box around them; none without an enabled collider.
  [[nodiscard]] std::optional<Engine::Rect> CurrentBounds() const;
  // The box it covered at the last build, which the next update must rebuild if it changed.
  [[nodiscard]] const std::optional<Engine::Rect>& BuiltBounds() const noexcept { return _builtBounds; }
  void SetBuiltBounds(std::optional<Engine::Rect> bounds) noexcept { _builtBounds = bounds; }
  std::optional<Engine::Rect> TakeBuiltBounds() noexcept { return std::exchange(_builtBounds, std::nullopt); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend void RegisterComponents();
  NavArea _area = NavArea::NotWalkable;
  std::optional<Engine::Rect> _builtBounds;
};

}  // namespace Navigation
