#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/physics/Collider2D.h"

namespace Navigation {

// Builds the level's navigation mesh: the walkable ground is the outline of WalkableArea (a box,
// circle or capsule collider, or an edge chain read as a closed outline), or without one the
// rectangle of Size centred on this object; the obstacles are the colliders under every enabled
// NavMeshModifier of the scene, in their areas. Building is done when asked (at level load);
// UpdateNavMesh rebuilds only the tiles around modifiers that came, went, moved or lost their
// colliders since the last build. The mesh goes when this component is disabled. Main thread only.
class NavMeshSurface : public Engine::Component {
 public:
  [[nodiscard]] Physics::Collider2D* WalkableArea() const noexcept { return _walkableArea.Get(); }
  void SetWalkableArea(Physics::Collider2D* collider) { _walkableArea = collider; }
  [[nodiscard]] Engine::Vector2 Size() const noexcept { return _size; }
  void SetSize(Engine::Vector2 size) noexcept { _size = size; }
  [[nodiscard]] const NavMeshBuildSettings& Settings() const noexcept { return _settings; }
  void SetSettings(const NavMeshBuildSettings& settings) noexcept { _settings = settings; }

  // False (and the old mesh kept) when the ground is empty or Recast fails.
  bool BuildNavMesh();
  // False (and the old tiles kept) on a failure; true when nothing needed rebuilding.
  bool UpdateNavMesh();
  void RemoveData();

  void OnDisable() override;

  // What the next build would use.
  [[nodiscard]] NavMeshBuildInput CollectInput() const;

 private:
  friend void RegisterComponents();
  Engine::Ref<Physics::Collider2D> _walkableArea;
  Engine::Vector2 _size{50, 50};
  NavMeshBuildSettings _settings;
  bool _built = false;
};

}  // namespace Navigation
