#include "platform/navigation/NavMeshWorld.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/RuntimeService.h"
#include "platform/engine/Time.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshModifier.h"

namespace Navigation {
namespace {

using Engine::Vector2;
using Engine::Vector3;

constexpr int32_t QUERY_NODES = 4096;
constexpr int32_t FIRST_CROWD_CAPACITY = 256;
// A destination that moved less than this is followed by stretching the path, not by a search.
constexpr float FOLLOW_DISTANCE = 1.5f;
// Paths stretched that way are searched again after this long, as they drift from the shortest.
constexpr float REPLAN_SECONDS = 2.0f;
// The half width of the box that finds the polygons under a point.
constexpr float POINT_REACH = 0.01f;

// The game's plane is Recast's x/z plane.
void ToRecast(Vector3 p, float* out) {
  out[0] = p.x;
  out[1] = 0;
  out[2] = p.y;
}
Vector3 FromRecast(const float* v, float z = 0) {
  return {v[0], v[2], z};
}

unsigned short IncludeFlags(int32_t mask) {
  return static_cast<unsigned short>(static_cast<uint32_t>(mask) & ((1u << AREA_COUNT) - 1));
}

bool SameBits(float a, float b) {
  return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

float PlanarDistance(const float* a, const float* b) {
  return std::sqrt(dtVdist2DSqr(a, b));
}

// Whether every vertex of the mesh lies at one height (as a mesh of the game's plane does).
bool Level(const dtNavMesh& mesh) {
  bool any = false;
  float height = 0;
  for (int32_t t = 0; t < mesh.getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    if (tile == nullptr || tile->header == nullptr) continue;
    for (int32_t v = 0; v < tile->header->vertCount; ++v) {
      const float y = tile->verts[static_cast<ptrdiff_t>(v) * 3 + 1];
      if (any && y != height) return false;
      height = y;
      any = true;
    }
    for (int32_t v = 0; v < tile->header->detailVertCount; ++v)
      if (tile->detailVerts[static_cast<ptrdiff_t>(v) * 3 + 1] != height) return false;
  }
  return true;
}

// The agents and their objects lie all over the heap, and each walk over the agents touches
// every one: their lines are fetched a few agents ahead (the object's a little later, as its
// address is read from the agent).
constexpr size_t AGENT_AHEAD = 16;
constexpr size_t OBJECT_AHEAD = 8;

// Whether polygon flags pass the filter's areas, as Detour's own filter test (which is out of line).
bool PassesAreas(uint16_t flags, const dtQueryFilter& filter) {
  return (flags & filter.getIncludeFlags()) != 0 && (flags & filter.getExcludeFlags()) == 0;
}

// Agents keep a polygon reference in 32 bits (see NavMeshAgent::_standRef).
static_assert(std::is_same_v<dtPolyRef, uint32_t>);

}  // namespace

void NavMeshWorld::DetourFree::operator()(dtNavMesh* p) const {
  dtFreeNavMesh(p);
}
void NavMeshWorld::DetourFree::operator()(dtNavMeshQuery* p) const {
  dtFreeNavMeshQuery(p);
}
void NavMeshWorld::DetourFree::operator()(dtCrowd* p) const {
  dtFreeCrowd(p);
}

NavMeshWorld* NavMeshWorld::Get() {
  return Engine::RuntimeService<NavMeshWorld>::Get();
}

NavMeshWorld::NavMeshWorld(Engine::Runtime& runtime) {
  // Before the camera and the animators of the LateUpdate phase.
  runtime.AddHook(Engine::FramePhase::LateUpdate, -100, [this] { Update(Engine::Time::deltaTime()); });
}

NavMeshWorld::~NavMeshWorld() {
  for (NavMeshAgent* a : Agents()) {
    a->_registered = false;
    a->_crowdIndex = -1;
    a->_onField = false;
  }
  _crowd.reset();
  _query.reset();
  _mesh.reset();
}

// ---- building ----

bool NavMeshWorld::Build(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings) {
  NavMeshBuilder builder(input, settings);
  if (!builder.HasGround()) {
    Engine::Log::Error("Navigation", "the navigation mesh has no walkable ground to build on");
    return false;
  }
  std::unique_ptr<dtNavMesh, DetourFree> mesh(dtAllocNavMesh());
  dtNavMeshParams params;
  std::memset(&params, 0, sizeof(params));
  params.orig[0] = builder.Origin().x;
  params.orig[2] = builder.Origin().y;
  params.tileWidth = params.tileHeight = builder.TileSize();
  auto tiles = static_cast<uint32_t>(builder.TilesX() * builder.TilesY());
  uint32_t tileBits = std::bit_width(std::bit_ceil(tiles)) - 1;
  if (tileBits > 14) {
    Engine::Log::Error("Navigation", "the navigation mesh needs {} tiles, too many; use larger tiles", tiles);
    return false;
  }
  params.maxTiles = static_cast<int>(std::bit_ceil(tiles));
  params.maxPolys = 1 << std::min(22u - tileBits, 16u);
  if (!mesh || dtStatusFailed(mesh->init(&params))) {
    Engine::Log::Error("Navigation", "could not set up the navigation mesh");
    return false;
  }
  for (int32_t y = 0; y < builder.TilesY(); ++y) {
    for (int32_t x = 0; x < builder.TilesX(); ++x) {
      NavMeshTileData tile;
      std::string error;
      if (!builder.BuildTile(x, y, tile, error)) {
        Engine::Log::Error("Navigation", "navigation tile ({}, {}): {}", x, y, error);
        return false;
      }
      if (tile.data == nullptr) continue;
      if (dtStatusFailed(mesh->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
        dtFree(tile.data);
        Engine::Log::Error("Navigation", "navigation tile ({}, {}) did not fit the mesh", x, y);
        return false;
      }
    }
  }
  std::unique_ptr<dtNavMeshQuery, DetourFree> query(dtAllocNavMeshQuery());
  if (!query || dtStatusFailed(query->init(mesh.get(), QUERY_NODES))) {
    Engine::Log::Error("Navigation", "could not set up the navigation query");
    return false;
  }

  // The crowd points into the old mesh: it goes first.
  for (NavMeshAgent* a : Agents()) UnplaceAgent(*a);
  _crowd.reset();
  _mesh = std::move(mesh);
  _query = std::move(query);
  _builder.emplace(std::move(builder));
  _settings = settings;
  ++_meshVersion;
  _levelMesh = Level(*_mesh);
  Vector2 extent{_builder->TileSize() * static_cast<float>(_builder->TilesX()),
                 _builder->TileSize() * static_cast<float>(_builder->TilesY())};
  if (!_flow.Reset(*_mesh, _builder->Origin(), extent))
    Engine::Log::Warning("Navigation",
                         "the ground is too large for shared fields: every agent walks its own path");
  int32_t capacity = FIRST_CROWD_CAPACITY;
  while (capacity < static_cast<int32_t>(Agents().size())) capacity *= 2;
  if (!InitCrowd(capacity)) return false;
  for (NavMeshAgent* a : Agents()) PlaceAgent(*a, a->GetTransform().Position());
  return true;
}

bool NavMeshWorld::Rebuild(const NavMeshBuildInput& input, const std::vector<Engine::Rect>& regions) {
  if (!_mesh || !_builder) return Build(input, _settings);
  NavMeshBuilder builder(input, _settings);
  if (!builder.HasGround() || !(builder.Origin() == _builder->Origin()) ||
      builder.TilesX() != _builder->TilesX() || builder.TilesY() != _builder->TilesY())
    return Build(input, _settings);  // other ground: the grid changed

  // The tiles any region touches, grown by what reaches across a tile edge.
  std::vector<std::pair<int32_t, int32_t>> touched;
  float tile = builder.TileSize(), pad = _settings.agentRadius + 4 * _settings.cellSize;
  for (const Engine::Rect& r : regions) {
    auto cell = [&](float v, float origin) { return static_cast<int32_t>(std::floor((v - origin) / tile)); };
    int32_t x0 = std::max(0, cell(r.XMin() - pad, builder.Origin().x));
    int32_t x1 = std::min(builder.TilesX() - 1, cell(r.XMax() + pad, builder.Origin().x));
    int32_t y0 = std::max(0, cell(r.YMin() - pad, builder.Origin().y));
    int32_t y1 = std::min(builder.TilesY() - 1, cell(r.YMax() + pad, builder.Origin().y));
    for (int32_t y = y0; y <= y1; ++y)
      for (int32_t x = x0; x <= x1; ++x)
        if (std::find(touched.begin(), touched.end(), std::pair{x, y}) == touched.end())
          touched.emplace_back(x, y);
  }
  // Build every tile first, so that a failure leaves the mesh as it was.
  std::vector<NavMeshTileData> built(touched.size());
  for (size_t i = 0; i < touched.size(); ++i) {
    std::string error;
    if (!builder.BuildTile(touched[i].first, touched[i].second, built[i], error)) {
      Engine::Log::Error("Navigation", "navigation tile ({}, {}): {}; the mesh is unchanged",
                         touched[i].first, touched[i].second, error);
      for (auto& t : built) dtFree(t.data);
      return false;
    }
  }
  for (size_t i = 0; i < touched.size(); ++i) {
    dtTileRef old = _mesh->getTileRefAt(touched[i].first, touched[i].second, 0);
    if (old != 0) _mesh->removeTile(old, nullptr, nullptr);
    if (built[i].data != nullptr &&
        dtStatusFailed(_mesh->addTile(built[i].data, built[i].size, DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(built[i].data);
      Engine::Log::Error("Navigation", "navigation tile ({}, {}) did not fit the mesh", touched[i].first,
                         touched[i].second);
    }
  }
  _builder.emplace(std::move(builder));
  ++_meshVersion;
  _levelMesh = Level(*_mesh);
  for (const auto& [x, y] : touched) {
    float tileX = _builder->Origin().x + static_cast<float>(x) * tile;
    float tileY = _builder->Origin().y + static_cast<float>(y) * tile;
    _flow.Refresh(*_mesh, Engine::Rect{tileX, tileY, tile, tile});
  }
  // Agents on a replaced tile find their polygon again in the crowd's next update; one on a
  // shared field that now stands where its areas are not goes back to the mesh by a path.
  for (NavMeshAgent* a : Agents())
    if (a->_onField && !_flow.Walkable(_flow.CellOf(a->_nextPosition), IncludeFlags(a->_areaMask)))
      ToPaths(*a);
  return true;
}

void NavMeshWorld::Clear() {
  for (NavMeshAgent* a : Agents()) UnplaceAgent(*a);
  _flow.Clear();
  ++_meshVersion;
  _crowd.reset();
  _query.reset();
  _mesh.reset();
  _builder.reset();
}

// ---- queries ----

bool NavMeshWorld::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int32_t areaMask) {
  hit = {};
  if (!_query || maxDistance < 0) return false;
  dtQueryFilter filter;
  filter.setIncludeFlags(IncludeFlags(areaMask));
  float center[3], extents[3] = {maxDistance, 1, maxDistance}, nearest[3];
  ToRecast(source, center);
  dtPolyRef ref = 0;
  if (dtStatusFailed(_query->findNearestPoly(center, extents, &filter, &ref, nearest)) || ref == 0)
    return false;
  float d = PlanarDistance(center, nearest);
  if (d > maxDistance) return false;
  unsigned char area = 0;
  _mesh->getPolyArea(ref, &area);
  hit = {FromRecast(nearest, source.z), d, 1 << area, true};
  return true;
}

void NavMeshWorld::SetAreaCost(int32_t area, float cost) {
  if (area < 0 || area >= AREA_COUNT) return;
  _areaCosts[static_cast<size_t>(area)] = cost;
  _flow.SetAreaCosts(_areaCosts);
  if (!_crowd) return;
  for (size_t i = 0; i < _filterMasks.size(); ++i)
    _crowd->getEditableFilter(static_cast<int>(i))->setAreaCost(area, cost);
}

float NavMeshWorld::AreaCost(int32_t area) const {
  return area >= 0 && area < AREA_COUNT ? _areaCosts[static_cast<size_t>(area)] : 1.0f;
}

// ---- the crowd ----

bool NavMeshWorld::InitCrowd(int32_t capacity) {
  std::unique_ptr<dtCrowd, DetourFree> crowd(dtAllocCrowd());
  if (!crowd || !crowd->init(capacity, _settings.maxAgentRadius, _mesh.get())) {
    Engine::Log::Error("Navigation", "could not set up a crowd of {} agents", capacity);
    return false;
  }
  // Four grades of avoidance, from few velocity samples to many.
  const unsigned char grades[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
  for (int i = 0; i < 4; ++i) {
    dtObstacleAvoidanceParams p = *crowd->getObstacleAvoidanceParams(0);
    p.velBias = 0.5f;
    p.adaptiveDivs = grades[i][0];
    p.adaptiveRings = grades[i][1];
    p.adaptiveDepth = grades[i][2];
    crowd->setObstacleAvoidanceParams(i, &p);
  }
  _crowd = std::move(crowd);
  _crowdCapacity = capacity;
  _placed = 0;
  _filterMasks.clear();
  return true;
}

int32_t NavMeshWorld::FilterFor(int32_t areaMask) {
  unsigned short flags = IncludeFlags(areaMask);
  for (size_t i = 0; i < _filterMasks.size(); ++i)
    if (IncludeFlags(_filterMasks[i]) == flags) return static_cast<int32_t>(i);
  if (_filterMasks.size() >= static_cast<size_t>(DT_CROWD_MAX_QUERY_FILTER_TYPE)) {
    Engine::Log::Warning("Navigation", "more than {} area masks in use; mask {} walks as the first",
                         DT_CROWD_MAX_QUERY_FILTER_TYPE, areaMask);
    return 0;
  }
  auto index = static_cast<int32_t>(_filterMasks.size());
  _filterMasks.push_back(areaMask);
  dtQueryFilter* filter = _crowd->getEditableFilter(index);
  filter->setIncludeFlags(flags);
  filter->setExcludeFlags(0);
  for (int32_t a = 0; a < AREA_COUNT; ++a) filter->setAreaCost(a, _areaCosts[static_cast<size_t>(a)]);
  return index;
}

namespace {
dtCrowdAgentParams ParamsOf(const NavMeshAgent& agent, float maxRadius, int32_t filter) {
  dtCrowdAgentParams p;
  std::memset(&p, 0, sizeof(p));
  p.radius = std::clamp(agent.Radius(), 0.01f, maxRadius);
  p.height = 2;
  p.maxAcceleration = agent.Acceleration();
  p.maxSpeed = agent.IsStopped() ? 0 : agent.Speed();
  p.collisionQueryRange = p.radius * 6;
  p.pathOptimizationRange = p.radius * 30;
  p.separationWeight = 2;
  p.updateFlags =
      DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
  int32_t grade = static_cast<int32_t>(agent.ObstacleAvoidance()) - 1;
  p.obstacleAvoidanceType = static_cast<unsigned char>(std::clamp(grade, 0, 3));
  p.queryFilterType = static_cast<unsigned char>(filter);
  p.userData = const_cast<NavMeshAgent*>(&agent);
  return p;
}
}  // namespace

void NavMeshWorld::PlaceAgent(NavMeshAgent& agent, Vector3 at) {
  agent._crowdIndex = -1;
  agent._onField = false;
  agent._onMesh = false;
  // An agent off the world (disabled, as a fallen enemy's while it dies, and then warped by a
  // knockback) takes no slot: nothing would free it, and the crowd would fill with slots no
  // agent owns.
  if (!_crowd || !agent._registered) return;
  if (_placed >= _crowdCapacity) {
    // Full: a crowd twice the size takes over everyone in it (those on a shared field stay).
    std::vector<NavMeshAgent*> moved;
    for (NavMeshAgent* a : Agents())
      if (a->_crowdIndex >= 0) {
        moved.push_back(a);
        UnplaceAgent(*a);
      }
    if (!InitCrowd(_crowdCapacity * 2)) return;
    for (NavMeshAgent* a : moved)
      if (a != &agent) PlaceAgent(*a, a->GetTransform().Position());
  }
  agent._filter = FilterFor(agent._areaMask);
  dtCrowdAgentParams p = ParamsOf(agent, _settings.maxAgentRadius, agent._filter);
  float pos[3];
  ToRecast(at, pos);
  int idx = _crowd->addAgent(pos, &p);
  if (idx < 0) return;
  ++_placed;
  agent._crowdIndex = idx;
  const dtCrowdAgent* ag = _crowd->getAgent(idx);
  agent._onMesh = ag->state == DT_CROWDAGENT_STATE_WALKING;
  agent._nextPosition = FromRecast(ag->npos, at.z);
  agent._writtenPosition = {at.x, at.y};
  agent._velocity = {};
  if (agent._hasDestination && agent._onMesh) SetDestination(agent, agent._destination);
}

void NavMeshWorld::UnplaceAgent(NavMeshAgent& agent) {
  if (_crowd && agent._crowdIndex >= 0) {
    _crowd->removeAgent(agent._crowdIndex);
    --_placed;
  }
  agent._crowdIndex = -1;
  agent._onField = false;
  agent._onMesh = false;
}

void NavMeshWorld::AddAgent(NavMeshAgent& agent) {
  if (agent._registered) return;
  agent._registered = true;
  Agents().push_back(&agent);
  // Agents are added as their objects are made, outside the steady frames: the frame's buffers
  // grow here, doubling, rather than when a crowd first gathers that many.
  if (_agents.size() > _reservedAgents) {
    _reservedAgents = std::max(_agents.size(), 2 * _reservedAgents);
    _choices.reserve(_reservedAgents);
    _members.reserve(_reservedAgents);
    _memberAgents.reserve(_reservedAgents);
    _pathAgents.reserve(_reservedAgents);
    _flow.ReserveMembers(_reservedAgents);
  }
  PlaceAgent(agent, agent.GetTransform().Position());
}

void NavMeshWorld::RemoveAgent(NavMeshAgent& agent) {
  if (!agent._registered) return;
  UnplaceAgent(agent);
  // A strike takes dozens in one step: each leaves a gap, and the next reader closes them all in
  // one pass, in order, rather than each removal moving the list's tail.
  *std::find(_agents.begin(), _agents.end(), &agent) = nullptr;
  ++_agentGaps;
  agent._registered = false;
}

std::vector<NavMeshAgent*>& NavMeshWorld::Agents() {
  if (_agentGaps > 0) {
    std::erase(_agents, nullptr);
    _agentGaps = 0;
  }
  return _agents;
}

void NavMeshWorld::ApplyParams(NavMeshAgent& agent) {
  if (!_crowd || agent._crowdIndex < 0) return;
  agent._filter = FilterFor(agent._areaMask);
  dtCrowdAgentParams p = ParamsOf(agent, _settings.maxAgentRadius, agent._filter);
  _crowd->updateAgentParameters(agent._crowdIndex, &p);
}

void NavMeshWorld::AgentParamsChanged(NavMeshAgent& agent) {
  // On a shared field the next update reads the settings; the filter is kept for moves by code.
  if (_crowd && agent._onField) agent._filter = FilterFor(agent._areaMask);
  ApplyParams(agent);
}

bool NavMeshWorld::OnSharedField(const NavMeshAgent& agent) noexcept {
  return agent._onField;
}

bool NavMeshWorld::SnapDestination(Vector3 target, int32_t areaMask, float* nearest, uint64_t& ref) {
  unsigned short flags = IncludeFlags(areaMask);
  for (const Snap& s : _snaps)
    if (s.valid && s.version == _meshVersion && s.flags == flags && s.target[0] == target.x &&
        s.target[1] == target.y) {
      dtVcopy(nearest, s.nearest);
      ref = s.ref;
      return true;
    }
  dtQueryFilter filter;
  filter.setIncludeFlags(flags);
  filter.setExcludeFlags(0);
  float center[3];
  ToRecast(target, center);
  dtPolyRef found = 0;
  // The nearest point of the areas: close first, then farther out.
  for (float reach : {2.0f, 10.0f}) {
    const float extents[3] = {reach, 1, reach};
    if (dtStatusSucceed(_query->findNearestPoly(center, extents, &filter, &found, nearest)) && found != 0)
      break;
  }
  if (found == 0) return false;
  ref = found;
  Snap& s = _snaps[_nextSnap++ % _snaps.size()];
  s = {{target.x, target.y}, flags, _meshVersion, true, {nearest[0], nearest[1], nearest[2]}, ref};
  return true;
}

bool NavMeshWorld::SetDestination(NavMeshAgent& agent, Vector3 target) {
  if (!_crowd || !agent.IsOnNavMesh()) return false;
  dtCrowdAgent* ag = agent._crowdIndex >= 0 ? _crowd->getEditableAgent(agent._crowdIndex) : nullptr;
  if (ag != nullptr && ag->state != DT_CROWDAGENT_STATE_WALKING) return false;
  float nearest[3];
  uint64_t found = 0;
  if (!SnapDestination(target, agent._areaMask, nearest, found)) return false;
  auto ref = static_cast<dtPolyRef>(found);
  agent._destination = target;
  agent._hasDestination = true;
  agent._goal = {nearest[0], nearest[2]};
  if (ag == nullptr) return true;  // on a shared field: the next update steers it there
  const dtQueryFilter* filter = _crowd->getFilter(ag->params.queryFilterType);
  // A target that moves a little (a chased player) stretches the path instead of a new search;
  // now and then the path is searched again, as stretched paths drift from the shortest.
  if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->corridor.getPathCount() > 0 &&
      PlanarDistance(ag->targetPos, nearest) < FOLLOW_DISTANCE && agent._sinceReplan < REPLAN_SECONDS) {
    if (ag->corridor.moveTargetPosition(nearest, _query.get(), filter) &&
        dtVdist2DSqr(ag->corridor.getTarget(), nearest) < 0.01f) {
      dtVcopy(ag->targetPos, nearest);
      ag->targetRef = ag->corridor.getLastPoly();
      return true;
    }
  }
  agent._sinceReplan = 0;
  return _crowd->requestMoveTarget(agent._crowdIndex, ref, nearest);
}

void NavMeshWorld::ResetPath(NavMeshAgent& agent) {
  agent._hasDestination = false;
  agent._hasPath = false;
  agent._pathPending = false;
  agent._remainingDistance = 0;
  if (agent._onField) ToPaths(agent);  // the path crowd brings it to a halt
  if (_crowd && agent._crowdIndex >= 0) _crowd->resetMoveTarget(agent._crowdIndex);
}

bool NavMeshWorld::Warp(NavMeshAgent& agent, Vector3 position) {
  Engine::Transform& t = agent.GetTransform();
  t.SetPosition({position.x, position.y, t.Position().z});
  agent._hasDestination = false;
  agent._hasPath = false;
  agent._pathPending = false;
  agent._remainingDistance = 0;
  UnplaceAgent(agent);
  PlaceAgent(agent, t.Position());
  if (agent._onMesh && agent._updatePosition) {
    Vector3 p = agent._nextPosition;
    t.SetPosition({p.x, p.y, t.Position().z});
    agent._writtenPosition = {p.x, p.y};
  }
  return agent._onMesh;
}

void NavMeshWorld::ReadBack(NavMeshAgent& agent) {
  const dtCrowdAgent* ag = _crowd->getAgent(agent._crowdIndex);
  agent._onMesh = ag->state == DT_CROWDAGENT_STATE_WALKING;
  Engine::Transform& t = agent.GetTransform();
  float z = t.Position().z;
  agent._nextPosition = FromRecast(ag->npos, z);
  agent._velocity = FromRecast(ag->vel);
  agent._steeringTarget = ag->ncorners > 0 ? FromRecast(ag->cornerVerts, z) : agent._nextPosition;
  agent._pathPending = agent._hasDestination && (ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                                                 ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                                                 ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH);
  agent._hasPath = agent._hasDestination && ag->targetState == DT_CROWDAGENT_TARGET_VALID;
  if (!agent._hasDestination) {
    agent._remainingDistance = 0;
  } else if (!agent._hasPath || ag->ncorners == 0) {
    agent._remainingDistance = PlanarDistance(ag->npos, ag->targetPos);
  } else {
    float d = PlanarDistance(ag->npos, ag->cornerVerts);
    for (int i = 1; i < ag->ncorners; ++i)
      d += PlanarDistance(&ag->cornerVerts[static_cast<ptrdiff_t>(i - 1) * 3],
                          &ag->cornerVerts[static_cast<ptrdiff_t>(i) * 3]);
    // Only a few corners are known: the rest of the way counts as straight.
    if ((ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END) == 0)
      d += PlanarDistance(&ag->cornerVerts[static_cast<ptrdiff_t>(ag->ncorners - 1) * 3], ag->targetPos);
    agent._remainingDistance = d;
  }
  if (agent._updatePosition && agent._onMesh) {
    t.SetPosition({ag->npos[0], ag->npos[2], z});
    agent._writtenPosition = {ag->npos[0], ag->npos[2]};
  }
}

bool NavMeshWorld::NeedsAvoidance(const dtCrowdAgent& ag) {
  // Avoidance costs most of the crowd's update: it is worth it only for an agent about to run
  // into the nearest of its neighbours, one that lies ahead of it and is close for its speed.
  if (ag.nneis == 0) return false;
  const dtCrowdAgent* other = _crowd->getAgent(ag.neis[0].idx);
  float reach = ag.params.radius + other->params.radius + std::max(0.5f, ag.params.maxSpeed * 0.5f);
  if (ag.neis[0].dist > reach * reach) return false;
  float ahead[3];
  dtVsub(ahead, other->npos, ag.npos);
  return dtVdot2D(ahead, ag.vel) > 0 || dtVdot2D(ahead, ag.dvel) > 0;
}

bool NavMeshWorld::StandsOnMesh(const float* pos, const dtQueryFilter& filter, float* nearest,
                                uint32_t& over) const {
  // The wide search takes the candidate nearest by height for a point over a polygon and by
  // distance for the others. A point over a polygon within its climb is then its own nearest
  // point; on a level mesh too, as every polygon beside it is as high and farther. Only the
  // polygons under the point need a look for that.
  const float extents[3] = {POINT_REACH, _crowd->getQueryHalfExtents()[1], POINT_REACH};
  dtPolyRef ref = 0;
  bool isOver = false;
  over = 0;
  if (dtStatusFailed(_query->findNearestPoly(pos, extents, &filter, &ref, nearest, &isOver)) || ref == 0 ||
      !isOver)
    return false;
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  if (!_levelMesh && (dtStatusFailed(_mesh->getTileAndPolyByRef(ref, &tile, &poly)) ||
                      std::fabs(pos[1] - nearest[1]) > tile->header->walkableClimb))
    return false;
  over = ref;
  return true;
}

bool NavMeshWorld::InsideWalkablePolygon(Vector3 p, const dtQueryFilter& filter) const {
  if (!_levelMesh) return false;
  return PassesAreas(_flow.InsideFlags({p.x, p.y}), filter);
}

bool NavMeshWorld::InsideStandPolygon(const NavMeshAgent& agent, const float* pos,
                                      const dtQueryFilter& filter) const {
  // Inside the polygon by a margin, the point is over it and off every other polygon, which do not
  // overlap it on a level mesh: the search would find it over this one, as its own nearest point.
  if (!_levelMesh || agent._standRef == 0) return false;
  const dtMeshTile* tile = nullptr;
  const dtPoly* poly = nullptr;
  if (dtStatusFailed(_mesh->getTileAndPolyByRef(agent._standRef, &tile, &poly)) ||
      poly->getType() != DT_POLYTYPE_GROUND || !PassesAreas(poly->flags, filter))
    return false;
  return FlowCrowd::InsideConvexBy(tile->verts, poly->verts, poly->vertCount, pos[0], pos[2],
                                   FlowCrowd::INSIDE_MARGIN);
}

void NavMeshWorld::FollowMovedTransform(NavMeshAgent& agent) {
  if (!agent._updatePosition || (agent._crowdIndex < 0 && !agent._onField)) return;
  // Moved by code: the agent goes where its object was put.
  Vector3 p = agent.GetTransform().Position();
  if (std::fabs(p.x - agent._writtenPosition.x) <= 1e-4f &&
      std::fabs(p.y - agent._writtenPosition.y) <= 1e-4f)
    return;
  float pos[3], nearest[3];
  ToRecast(p, pos);
  dtPolyRef ref = 0;
  const dtQueryFilter* filter = _crowd->getFilter(agent._filter);
  // On a field only the point counts, not its polygon: a point on the mesh needs no wide search,
  // and one in a cell that a polygon of its areas holds whole (on a level mesh) no search at all:
  // it is over that polygon, its own nearest point. Pushed about, an agent mostly stays over the
  // polygon it was last found over: that one is tried before a search.
  bool onMesh = false;
  if (agent._onField) {
    if (InsideWalkablePolygon(p, *filter) || InsideStandPolygon(agent, pos, *filter)) {
      dtVcopy(nearest, pos);
      onMesh = true;
    } else {
      onMesh = StandsOnMesh(pos, *filter, nearest, agent._standRef);
    }
  }
  if (!onMesh &&
      (dtStatusFailed(_query->findNearestPoly(pos, _crowd->getQueryHalfExtents(), filter, &ref, nearest)) ||
       ref == 0))
    return;
  agent._writtenPosition = {p.x, p.y};
  if (agent._onField) {
    agent._nextPosition = FromRecast(nearest, p.z);
    agent._velocity = {};
  } else {
    dtCrowdAgent* ag = _crowd->getEditableAgent(agent._crowdIndex);
    ag->corridor.reset(ref, nearest);
    ag->boundary.reset();
    dtVcopy(ag->npos, nearest);
    dtVset(ag->vel, 0, 0, 0);
    agent._sinceReplan = REPLAN_SECONDS;
  }
  if (agent._hasDestination) SetDestination(agent, agent._destination);
}

void NavMeshWorld::PrefetchAhead(const std::vector<NavMeshAgent*>& agents, size_t i, size_t agentAhead,
                                 size_t objectAhead) {
  const size_t count = agents.size();
  if (i + agentAhead < count) agents[i + agentAhead]->Prefetch();
  if (objectAhead > 0 && i + objectAhead < count)
    __builtin_prefetch(&agents[i + objectAhead]->GetTransform());
}

void NavMeshWorld::ChooseCrowds() {
  const std::vector<NavMeshAgent*>& agents = Agents();
  _members.clear();
  _memberAgents.clear();
  if (!_flow.Active()) {
    for (NavMeshAgent* a : agents) FollowMovedTransform(*a);
    for (NavMeshAgent* a : agents)
      if (a->_onField) ToPaths(*a);
    _pathAgents = agents;
    return;
  }
  _pathAgents.clear();
  _pathAgents.reserve(agents.size());  // grown with the agents, not in the middle of a frame
  size_t size = std::bit_ceil(std::max<size_t>(16, agents.size() * 2));
  // Only the slots last frame's groups took are cleared: the table is twice the agents.
  if (_groups.size() != size)
    _groups.assign(size, Group{});
  else
    for (int32_t h : _usedGroups) _groups[static_cast<size_t>(h)] = Group{};
  _usedGroups.clear();
  _sharedGroups.clear();
  // Each agent follows its moved transform in the same walk that groups it: what it reads there
  // is only its own.
  // What the choice below reads of each agent is noted here, so that it need not walk the
  // agents again: only those that change crowds are touched there.
  _choices.resize(agents.size());
  for (size_t i = 0; i < agents.size(); ++i) {
    PrefetchAhead(agents, i, AGENT_AHEAD, OBJECT_AHEAD);
    NavMeshAgent* a = agents[i];
    FollowMovedTransform(*a);
    a->_group = -1;
    _choices[i] = {-1, -1, -1, a->_onField};
    const unsigned short flags = _flow.FieldFlags(IncludeFlags(a->_areaMask));
    int32_t cell = _flow.CellOf(a->_goal);
    if (!a->_hasDestination || !a->IsOnNavMesh() || flags == 0 || cell < 0) continue;
    uint64_t key = (uint64_t{flags} << 32) | static_cast<uint32_t>(cell);
    size_t h = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & (size - 1);
    while (_groups[h].count > 0 && _groups[h].key != key) h = (h + 1) & (size - 1);
    Group& g = _groups[h];
    g.key = key;
    if (g.count == 0) _usedGroups.push_back(static_cast<int32_t>(h));
    if (++g.count == SHARED_FIELD_AGENTS) _sharedGroups.push_back(static_cast<int32_t>(h));
    a->_group = static_cast<int32_t>(h);
    Choice& c = _choices[i];
    c.group = a->_group;
    if (!_flow.CellAt({a->_nextPosition.x, a->_nextPosition.y}, c.x, c.y)) c.x = -1;
  }
  // Fields kept from last frame first, so that a goal that stayed in its cell is not searched.
  _flow.BeginFrame();
  for (int32_t h : _sharedGroups) {
    Group& g = _groups[static_cast<size_t>(h)];
    g.field = _flow.Find(static_cast<uint16_t>(g.key >> 32), static_cast<int32_t>(g.key & 0xFFFFFFFFu));
  }
  for (int32_t h : _sharedGroups) {
    Group& g = _groups[static_cast<size_t>(h)];
    if (g.field == FlowCrowd::NO_FIELD)
      g.field = _flow.Take(static_cast<uint16_t>(g.key >> 32), static_cast<int32_t>(g.key & 0xFFFFFFFFu));
  }
  // ToField and ToPaths change only the agent they move, so the notes taken above still hold
  // for every agent when its turn comes; except after the path crowd grew, which puts every
  // agent in it anew: from then on each is read again.
  const auto fieldOf = [&](const Choice& c) {
    return c.group >= 0 ? _groups[static_cast<size_t>(c.group)].field : FlowCrowd::NO_FIELD;
  };
  const int32_t capacity = _crowdCapacity;
  for (size_t i = 0; i < _choices.size(); ++i) {
    if (i + AGENT_AHEAD < _choices.size()) {
      // The agents come in no order of place: the field's cell under one a little ahead.
      const Choice& ahead = _choices[i + AGENT_AHEAD];
      _flow.PrefetchCell(fieldOf(ahead), ahead.x, ahead.y);
    }
    Choice& c = _choices[i];
    if (_crowdCapacity != capacity) {
      const NavMeshAgent* a = agents[i];
      c.onField = a->_onField;
      if (c.group >= 0 && !_flow.CellAt({a->_nextPosition.x, a->_nextPosition.y}, c.x, c.y)) c.x = -1;
    }
    const int32_t field = fieldOf(c);
    const bool shared = field != FlowCrowd::NO_FIELD && _flow.ReachesCell(field, c.x, c.y);
    if (shared && !c.onField)
      ToField(*agents[i]);
    else if (!shared && c.onField)
      ToPaths(*agents[i]);
    // The field's members are taken here, while this walk has the agent at hand: nothing before
    // the field's step changes an agent on a field.
    if (shared)
      AddMember(*agents[i], field);
    else
      _pathAgents.push_back(agents[i]);
  }
}

void NavMeshWorld::AddMember(NavMeshAgent& a, int32_t field) {
  FlowCrowd::Member& m = _members.emplace_back();
  m.position = {a._nextPosition.x, a._nextPosition.y};
  m.velocity = {a._velocity.x, a._velocity.y};
  m.goal = a._goal;
  m.radius = std::clamp(a._radius, 0.01f, _settings.maxAgentRadius);
  m.speed = a._isStopped ? 0 : a._speed;
  m.acceleration = a._acceleration;
  m.stoppingDistance = a._stoppingDistance;
  m.field = field;
  m.remainingDistance = a._remainingDistance;
  m.settled = a._settled;
  m.steerSearch = a._steerSearch;
  m.steerCell = a._steerCell;
  m.steerNext = a._steerNext;
  m.steerDistance = a._steerDistance;
  _memberAgents.push_back(&a);
}

void NavMeshWorld::ToField(NavMeshAgent& agent) {
  const dtCrowdAgent* ag = _crowd->getAgent(agent._crowdIndex);
  agent._nextPosition = FromRecast(ag->npos, agent._nextPosition.z);
  agent._velocity = FromRecast(ag->vel);
  _crowd->removeAgent(agent._crowdIndex);
  --_placed;
  agent._crowdIndex = -1;
  agent._onField = true;
}

void NavMeshWorld::ToPaths(NavMeshAgent& agent) {
  Vector3 velocity = agent._velocity;
  Vector2 written = agent._writtenPosition;
  PlaceAgent(agent, agent._nextPosition);
  agent._writtenPosition = written;
  if (agent._crowdIndex < 0) return;
  // It walks on at the speed it had.
  dtCrowdAgent* ag = _crowd->getEditableAgent(agent._crowdIndex);
  ToRecast(velocity, ag->vel);
  agent._velocity = velocity;
}

void NavMeshWorld::UpdatePaths(float dt) {
  if (_placed == 0) return;
  for (NavMeshAgent* agent : _pathAgents) {
    if (agent->_crowdIndex < 0) continue;
    dtCrowdAgent* ag = _crowd->getEditableAgent(agent->_crowdIndex);
    agent->_sinceReplan += dt;
    bool arrived = agent->_hasPath && agent->_stoppingDistance > 0 &&
                   agent->_remainingDistance <= agent->_stoppingDistance;
    ag->params.maxSpeed = agent->_isStopped || arrived ? 0 : agent->_speed;
    // Looking for a shortcut to the corner after next costs a ray cast: each agent does it one
    // update in four.
    if ((agent->_crowdIndex + _updates) % 4 == 0)
      ag->params.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
    else
      ag->params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OPTIMIZE_VIS);
    if (agent->_obstacleAvoidance != ObstacleAvoidanceType::None && !arrived && NeedsAvoidance(*ag))
      ag->params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    else
      ag->params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
  }
  ++_updates;
  _crowd->update(dt, nullptr);
  for (NavMeshAgent* agent : _pathAgents)
    if (agent->_crowdIndex >= 0) ReadBack(*agent);
}

void NavMeshWorld::UpdateField(float dt) {
  _flow.Step(_members, dt);
  for (size_t i = 0; i < _members.size(); ++i) {
    PrefetchAhead(_memberAgents, i, OBJECT_AHEAD, OBJECT_AHEAD / 2);
    const FlowCrowd::Member& m = _members[i];
    NavMeshAgent& a = *_memberAgents[i];
    Engine::Transform& t = a.GetTransform();
    const Vector3 at = t.Position();
    a._nextPosition = {m.position.x, m.position.y, at.z};
    a._velocity = {m.velocity.x, m.velocity.y, 0};
    a._steeringTarget = {m.steeringTarget.x, m.steeringTarget.y, at.z};
    a._remainingDistance = m.remainingDistance;
    a._settled = m.settled;
    a._steerSearch = m.steerSearch;
    a._steerCell = m.steerCell;
    a._steerNext = m.steerNext;
    a._steerDistance = m.steerDistance;
    a._hasPath = true;
    a._pathPending = false;
    if (a._updatePosition) {
      // An agent at rest where its object stands writes nothing: the same place set again would
      // only mark the object's subtree for its world values to be made anew. (Under a parent the
      // local position comes back through the inverse and may differ in its last bits: set.)
      if (t.Parent() != nullptr || !SameBits(at.x, m.position.x) || !SameBits(at.y, m.position.y))
        t.SetPosition(a._nextPosition);
      a._writtenPosition = m.position;
    }
  }
}

void NavMeshWorld::Update(float dt) {
  if (!_crowd || dt <= 0) return;
  ChooseCrowds();  // which first has the agents moved by code follow their transforms
  UpdatePaths(dt);
  UpdateField(dt);
}

// ---- obstacle sources ----

void NavMeshWorld::AddModifier(NavMeshModifier& modifier) {
  if (std::find(_modifiers.begin(), _modifiers.end(), &modifier) == _modifiers.end())
    _modifiers.push_back(&modifier);
}

void NavMeshWorld::RemoveModifier(NavMeshModifier& modifier) {
  std::erase(_modifiers, &modifier);
  if (auto built = modifier.TakeBuiltBounds()) _removedRegions.push_back(*built);
}

std::vector<Engine::Rect> NavMeshWorld::TakeRemovedRegions() {
  return std::exchange(_removedRegions, {});
}

}  // namespace Navigation
