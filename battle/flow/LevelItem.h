#pragma once
#include <functional>
#include <string>
#include <vector>

#include "battle/characters/BattleInterfaces.h"
#include "battle/characters/CombatFaces.h"
#include "battle/flow/LevelDirector.h"
#include "platform/engine/Component.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/Object.h"

namespace Navigation {
class NavMeshSurface;
}
namespace Physics {
class Collider2D;
}
namespace Render {
class SpriteRenderer;
}

namespace Ostrelvane {

class DestructibleObject;
class LevelManager;

// A background tile of an open field: when the player's check area leaves it, it jumps two tile
// sizes ahead of the player along the axis the player moved on, so the ground never ends.
class GridReposition final : public Engine::Component {
 public:
  static constexpr const char* TAG_CHEACK_AREA = "CheckArea";

  void Initialize(IPlayerManager* playerManager);
  [[nodiscard]] Engine::Vector2 GetGridSize() const;
  [[nodiscard]] Engine::Vector3 GetGridOffset() const;
  [[nodiscard]] Physics::Collider2D* GetCollider() const { return _gridCollider.Get(); }
  [[nodiscard]] Engine::Vector2 gridDistance() const noexcept { return _gridDistance; }

  void OnTriggerExit2D(Physics::Collider2D& other) override;

  Engine::Ref<Physics::Collider2D> _gridCollider;

 private:
  IPlayerManager* _playerManager = nullptr;
  Engine::Vector2 _gridDistance;
};

// The root of a level template: bounds, spawn area, entry, props, tiles and the navigation mesh.
class LevelItem final : public Engine::Component, public ILevelItemManager {
 public:
  // The layer of the level's area triggers (tiles, bounds) and of the player's check area.
  static constexpr const char* AREA_LAYER_NAME = "LevelArea";

  // Tiles read the player through playerManager (the level manager); props get both managers.
  void Initialize(IPlayerManager* playerManager, IPoolManager* poolManager);
  // The layer of the field's tiles and bounds, which meets only itself (the level manager's layer
  // table): the field's large triggers would otherwise touch every character and shot on the map
  // each physics step. -1 when no layer has the name.
  static int32_t AreaLayer();
  [[nodiscard]] Engine::Transform* GetEntryPoint() const;
  [[nodiscard]] Physics::Collider2D* GetBoundCollider() const { return _levelBound.Get(); }
  // The first tile's area on an open field, else the level bound.
  [[nodiscard]] Engine::Bounds GetLevelBound() const;
  [[nodiscard]] Engine::Bounds GetSpawnBound() const;
  // Rebuilds the mesh where props broke; a failure keeps the old mesh and is logged.
  void UpdateSurface() override;
  [[nodiscard]] Engine::Vector3 RandomFixedPosition() const;
  [[nodiscard]] std::vector<DestructibleObject*> destructibleObjects() const;
  [[nodiscard]] Render::SpriteRenderer* levelSpriteRenderer() const { return _levelSpriteRenderer.Get(); }
  [[nodiscard]] Navigation::NavMeshSurface* navMeshSurface() const { return _navMeshSurface.Get(); }
  [[nodiscard]] const std::vector<Engine::Ref<GridReposition>>& grids() const noexcept { return _grids; }
  // Whether the last build or update of the mesh succeeded.
  [[nodiscard]] bool navMeshBuilt() const noexcept { return _navMeshBuilt; }
  // The intro: hands the director the level manager and the battle's start. A map without a
  // director keeps the start, and PlayLevelDirector then runs it at once (logged), so a first
  // battle still begins.
  void SetLevelDirector(LevelManager* levelManager, std::function<void()> endDirecting);
  void PlayLevelDirector();
  [[nodiscard]] LevelDirector* levelDirector() const { return _levelDirection.Get(); }

  std::vector<Engine::Ref<GridReposition>> _grids;
  std::vector<Engine::Vector3> _fixedPosition;
  Engine::Ref<Navigation::NavMeshSurface> _navMeshSurface;
  Engine::Ref<Engine::GameObject> _entry;
  Engine::Ref<Physics::Collider2D> _levelBound;
  Engine::Ref<Physics::Collider2D> _spawnBound;
  std::vector<Engine::Ref<DestructibleObject>> _destructibleObjects;
  Engine::Ref<LevelDirector> _levelDirection;

 private:
  std::function<void()> _startWithoutDirector;
  Engine::Ref<Render::SpriteRenderer> _levelSpriteRenderer;
  bool _navMeshBuilt = false;
};

// An authored marker of the level editor; no behaviour in a battle.
class CheckPoint final : public Engine::Component {
 public:
  Engine::Color _sceneHandleColor{1, 1, 1, 1};
  float _sceneHandleSize = 1;
};

// An empty marker of the floor.
class ZFloor final : public Engine::Component {};

}  // namespace Ostrelvane
