#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/MathTypes.h"

namespace Navigation {

// The navigation areas. Every agent walks the areas of its mask; Not Walkable is an area like
// the others (flying agents cross it), not a hole.
enum class NavArea : int32_t { Walkable = 0, NotWalkable = 1, Jumpable = 2, Obstacle = 3 };
inline constexpr int32_t AREA_COUNT = 4;

// Where a position sample landed: the point on the mesh, its distance from the asked point and
// the mask bit of its area.
struct NavMeshHit {
  Engine::Vector3 position;
  float distance = 0;
  int32_t mask = 0;
  bool hit = false;
};

// How the mesh is built. Lengths are world units.
struct NavMeshBuildSettings {
  float cellSize = 0.2f;     // the grid the walkable area is rasterised on
  float agentRadius = 0.4f;  // the mesh keeps this far from the walkable area's edge and from obstacles
  float agentHeight = 2.0f;
  int32_t tileCells = 64;  // side of a tile in cells; a prop update rebuilds only its tiles
  float maxEdgeLength = 12.0f;
  float maxSimplificationError = 1.3f;
  int32_t minRegionCells = 8 * 8;
  int32_t mergeRegionCells = 20 * 20;
  float maxAgentRadius = 2.0f;  // the largest agent radius the crowd serves (larger ones count as this)
};

// The static face of the navigation mesh of the running game (see NavMeshSurface for building
// it and NavMeshAgent for walking it). Positions are the game's x and y; z is ignored.
class NavMesh {
 public:
  static constexpr int32_t ALL_AREAS = -1;

  // The area of a name ("Walkable", "Not Walkable", "Jumpable", "Obstacle"), -1 for another.
  [[nodiscard]] static int32_t GetAreaFromName(std::string_view name);
  static void SetAreaCost(int32_t area, float cost);
  [[nodiscard]] static float GetAreaCost(int32_t area);

  // The nearest point of the mesh on an area of areaMask within maxDistance of source (in the
  // plane); false without a mesh or when nothing is that near.
  static bool SamplePosition(Engine::Vector3 source, NavMeshHit& hit, float maxDistance, int32_t areaMask);
  [[nodiscard]] static bool HasMesh();
};

}  // namespace Navigation
