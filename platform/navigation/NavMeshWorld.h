#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/MathTypes.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshBuilder.h"

class dtCrowd;
struct dtCrowdAgent;
class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace Engine {
class Runtime;
}

namespace Navigation {

class NavMeshAgent;
class NavMeshModifier;

// The navigation mesh of one runtime behind NavMesh, NavMeshSurface and NavMeshAgent: the tiled
// Detour mesh, its query, and the crowd that moves the agents once per frame (after LateUpdate,
// on scaled time, so nothing walks at time scale 0). Main thread only.
class NavMeshWorld {
 public:
  explicit NavMeshWorld(Engine::Runtime& runtime);
  ~NavMeshWorld();
  NavMeshWorld(const NavMeshWorld&) = delete;  // owns the Detour objects
  NavMeshWorld& operator=(const NavMeshWorld&) = delete;

  // The mesh of the current runtime (made on first use); null without a runtime.
  [[nodiscard]] static NavMeshWorld* Get();

  // Builds a new mesh from input (the old one stays when the build fails) and puts every agent
  // back on it. False and a log line on failure.
  bool Build(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings);
  // Rebuilds the tiles that touch any of regions from input, which must describe the same ground
  // as the last Build; the agents keep walking. On failure the old tiles stay.
  bool Rebuild(const NavMeshBuildInput& input, const std::vector<Engine::Rect>& regions);
  void Clear();
  [[nodiscard]] bool HasMesh() const noexcept { return _mesh != nullptr; }

  bool SamplePosition(Engine::Vector3 source, NavMeshHit& hit, float maxDistance, int32_t areaMask);
  void SetAreaCost(int32_t area, float cost);
  [[nodiscard]] float AreaCost(int32_t area) const;

  // Agents.
  void AddAgent(NavMeshAgent& agent);
  void RemoveAgent(NavMeshAgent& agent);
  void AgentParamsChanged(NavMeshAgent& agent);
  bool SetDestination(NavMeshAgent& agent, Engine::Vector3 target);
  void ResetPath(NavMeshAgent& agent);
  bool Warp(NavMeshAgent& agent, Engine::Vector3 position);
  void Update(float dt);
  [[nodiscard]] int32_t AgentCount() const noexcept { return static_cast<int32_t>(_agents.size()); }

  // Obstacle sources, for the surfaces.
  void AddModifier(NavMeshModifier& modifier);
  void RemoveModifier(NavMeshModifier& modifier);
  [[nodiscard]] const std::vector<NavMeshModifier*>& Modifiers() const noexcept { return _modifiers; }
  // Regions whose obstacles changed since they were last built (modifiers that went away).
  std::vector<Engine::Rect> TakeRemovedRegions();

  [[nodiscard]] dtNavMesh* Mesh() const noexcept { return _mesh.get(); }

 private:
  struct DetourFree {
    void operator()(dtNavMesh* p) const;
    void operator()(dtNavMeshQuery* p) const;
    void operator()(dtCrowd* p) const;
  };

  bool InitCrowd(int32_t capacity);
  void PlaceAgent(NavMeshAgent& agent);
  void UnplaceAgent(NavMeshAgent& agent);
  [[nodiscard]] int32_t FilterFor(int32_t areaMask);
  void ApplyParams(NavMeshAgent& agent);
  void ReadBack(NavMeshAgent& agent);
  [[nodiscard]] bool NeedsAvoidance(const dtCrowdAgent& agent);

  std::unique_ptr<dtNavMesh, DetourFree> _mesh;
  std::unique_ptr<dtNavMeshQuery, DetourFree> _query;
  std::unique_ptr<dtCrowd, DetourFree> _crowd;
  std::optional<NavMeshBuilder> _builder;
  NavMeshBuildSettings _settings;
  int32_t _crowdCapacity = 0;
  int32_t _placed = 0;  // agents in the crowd
  int32_t _updates = 0;
  std::array<float, AREA_COUNT> _areaCosts{1, 1, 1, 1};
  std::vector<int32_t> _filterMasks;  // crowd filter slot -> area mask

  std::vector<NavMeshAgent*> _agents;
  std::vector<NavMeshModifier*> _modifiers;
  std::vector<Engine::Rect> _removedRegions;
};

}  // namespace Navigation
