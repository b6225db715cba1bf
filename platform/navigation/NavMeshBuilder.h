#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/MathTypes.h"
#include "platform/navigation/NavMesh.h"

namespace Navigation {

// An obstacle of the build: a convex polygon (counter-clockwise) or a segment, and its area.
struct NavMeshObstacle {
  std::vector<Engine::Vector2> points;
  bool segment = false;
  NavArea area = NavArea::NotWalkable;
};

// What a mesh is built from, in the game's plane: the outlines of the walkable ground (simple
// polygons, either winding) and the obstacles standing on it.
struct NavMeshBuildInput {
  std::vector<std::vector<Engine::Vector2>> walkable;
  std::vector<NavMeshObstacle> obstacles;
};

// One tile of Detour data, made by dtCreateNavMeshData; the navigation mesh takes ownership when
// it adds the tile (else free it with dtFree).
struct NavMeshTileData {
  unsigned char* data = nullptr;
  int32_t size = 0;
};

// Builds Recast/Detour tiles on the x/z plane, the game's y being Recast's z. The walkable
// outlines become upward-facing triangles at height 0 (Recast keeps only triangles whose normal
// points up, so the winding is fixed here, whatever the input's); obstacles are marked as their
// areas on the rasterised ground, grown by the agent radius so that walkers keep clear of them.
class NavMeshBuilder {
 public:
  NavMeshBuilder(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings);

  [[nodiscard]] bool HasGround() const noexcept { return !_triangles.empty(); }
  // The walkable bounds, grown to whole tiles from their lower corner.
  [[nodiscard]] Engine::Vector2 Origin() const noexcept { return _origin; }
  [[nodiscard]] float TileSize() const noexcept;
  [[nodiscard]] int32_t TilesX() const noexcept { return _tilesX; }
  [[nodiscard]] int32_t TilesY() const noexcept { return _tilesY; }

  // Builds tile (x, y). An empty result (data null) for a tile with no polygon; false and the
  // reason on a failure of Recast.
  bool BuildTile(int32_t x, int32_t y, NavMeshTileData& out, std::string& error) const;

  // Exposed for the tests: the outline triangulated counter-clockwise, and a convex polygon (or
  // segment) grown by radius.
  static std::vector<Engine::Vector2> Triangulate(const std::vector<Engine::Vector2>& outline);
  static std::vector<Engine::Vector2> Grow(const NavMeshObstacle& obstacle, float radius);

 private:
  NavMeshBuildSettings _settings;
  std::vector<float> _vertices;  // Recast space (x, 0, z), three triangles' corners in a row
  std::vector<int32_t> _triangles;
  struct Marked {
    std::vector<float> vertices;  // Recast space
    Engine::Vector2 min, max;
    unsigned char area;
  };
  std::vector<Marked> _marked;
  Engine::Vector2 _origin;
  int32_t _tilesX = 0, _tilesY = 0;
};

}  // namespace Navigation
