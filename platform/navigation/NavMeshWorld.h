#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/MathTypes.h"
#include "platform/navigation/FlowCrowd.h"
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
// Detour mesh, its query, and the crowds that move the agents once per frame (after LateUpdate,
// on scaled time, so nothing walks at time scale 0). Agents that share a destination with at
// least SHARED_FIELD_AGENTS - 1 others (the same goal cell and area mask, masks that differ only in
// areas the ground lacks counting as one) walk a shared flow field; the others, and any the field cannot
// lead, walk their own paths in the Detour crowd. Main thread only.
class NavMeshWorld {
 public:
  // Fewer agents than this heading for one place are cheaper on paths of their own.
  static constexpr int32_t SHARED_FIELD_AGENTS = 4;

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
  [[nodiscard]] int32_t AgentCount() const noexcept {
    return static_cast<int32_t>(_agents.size() - _agentGaps);
  }
  // Whether agent walks a shared field (else its own path), as of the last update.
  [[nodiscard]] static bool OnSharedField(const NavMeshAgent& agent) noexcept;
  // Shared fields searched so far; a field is searched again only when its goal moves to another
  // cell or the mesh changes.
  [[nodiscard]] int64_t FieldSearches() const noexcept { return _flow.Searches(); }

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

  // The agents with the gaps removals left closed.
  std::vector<NavMeshAgent*>& Agents();
  bool InitCrowd(int32_t capacity);
  void PlaceAgent(NavMeshAgent& agent, Engine::Vector3 at);
  void UnplaceAgent(NavMeshAgent& agent);
  [[nodiscard]] int32_t FilterFor(int32_t areaMask);
  void ApplyParams(NavMeshAgent& agent);
  void ReadBack(NavMeshAgent& agent);
  [[nodiscard]] bool NeedsAvoidance(const dtCrowdAgent& agent);
  bool SnapDestination(Engine::Vector3 target, int32_t areaMask, float* nearest, uint64_t& ref);
  void FollowMovedTransform(NavMeshAgent& agent);
  // Whether p lies in a cell that a polygon passing filter holds whole; only on a level mesh.
  [[nodiscard]] bool InsideWalkablePolygon(Engine::Vector3 p, const dtQueryFilter& filter) const;
  // Whether pos stands over a polygon passing filter (over: that polygon, else 0).
  [[nodiscard]] bool StandsOnMesh(const float* pos, const dtQueryFilter& filter, float* nearest,
                                  uint32_t& over) const;
  // Whether pos lies well inside the polygon agent was last found over, passing filter; only on a
  // level mesh, where that makes it its own nearest point.
  [[nodiscard]] bool InsideStandPolygon(const NavMeshAgent& agent, const float* pos,
                                        const dtQueryFilter& filter) const;
  // For a walk at i over agents: fetches the lines of the agent agentAhead places on and (unless
  // objectAhead is 0) the transform of the one objectAhead places on; only a hint.
  static void PrefetchAhead(const std::vector<NavMeshAgent*>& agents, size_t i, size_t agentAhead,
                            size_t objectAhead);
  // Sorts the agents into the path crowd and the shared fields, and takes the fields' members.
  void ChooseCrowds();
  void AddMember(NavMeshAgent& agent, int32_t field);
  void ToField(NavMeshAgent& agent);
  void ToPaths(NavMeshAgent& agent);
  void UpdatePaths(float dt);
  void UpdateField(float dt);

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
  uint32_t _meshVersion = 0;
  bool _levelMesh = false;  // every polygon at one height

  // Where the last destinations landed on the mesh: a crowd asks for the same one many times.
  struct Snap {
    float target[2] = {0, 0};
    uint16_t flags = 0;
    uint32_t version = 0;
    bool valid = false;
    float nearest[3] = {0, 0, 0};
    uint64_t ref = 0;
  };
  std::array<Snap, 4> _snaps;
  size_t _nextSnap = 0;

  // This frame's groups of agents heading for one goal cell with one mask (open addressing).
  struct Group {
    uint64_t key = 0;
    int32_t count = 0;
    int32_t field = FlowCrowd::NO_FIELD;
  };
  std::vector<Group> _groups;
  std::vector<int32_t> _usedGroups;  // the slots taken this frame
  std::vector<int32_t> _sharedGroups;
  // Per agent, in the order of _agents: its group, the cell it stands in, whether it was on a field.
  struct Choice {
    int32_t group = -1;
    int32_t x = -1, y = -1;  // as FlowCrowd::CellAt gives them; x < 0 off the grid
    bool onField = false;
  };
  std::vector<Choice> _choices;
  FlowCrowd _flow;
  std::vector<FlowCrowd::Member> _members;
  std::vector<NavMeshAgent*> _memberAgents;

  // The registered agents, in the order they came; a removed one leaves a gap (null) until the next
  // reader, through Agents(), closes every gap at once.
  std::vector<NavMeshAgent*> _agents;
  size_t _agentGaps = 0;
  size_t _reservedAgents = 0;  // the per-agent buffers of a frame hold this many
  // This frame's agents off the shared fields, in the order of _agents: every one in the path
  // crowd is among them (ChooseCrowds makes the list, the path update walks it).
  std::vector<NavMeshAgent*> _pathAgents;
  std::vector<NavMeshModifier*> _modifiers;
  std::vector<Engine::Rect> _removedRegions;
};

}  // namespace Navigation
