/*
 * Turns walkable outlines and obstacles into Detour tiles, one tile per call. The constructor does
 * the shared work: it cuts the outlines into triangles, lays the tile grid over their bounds and
 * grows the obstacles into marked polygons. BuildTile only reads that state, so tiles can be built
 * in any order or singly; it runs Recast's stages from heightfield to polygon mesh, each feeding
 * the next. Obstacles relabel ground instead of cutting it out, so it stays in the mesh for agents
 * whose mask allows its area.
 */
#include "platform/navigation/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace Navigation {
namespace {

using Engine::Vector2;

constexpr float CELL_HEIGHT = 0.2f;
constexpr int32_t VERTS_PER_POLY = 6;

// Recast area codes: walkable ground keeps Recast's own code, the other areas follow it.
unsigned char RecastCode(NavArea area) {
  // The shift by one keeps the codes off 0, Recast's null area, which would drop the ground from
  // the mesh: Not Walkable becomes 2, Obstacle 4.
  return area == NavArea::Walkable ? RC_WALKABLE_AREA
                                   : static_cast<unsigned char>(static_cast<int32_t>(area) + 1);
}
NavArea FromRecastCode(unsigned char code) {
  if (code == RC_WALKABLE_AREA || code == 0 || code > AREA_COUNT) return NavArea::Walkable;
  return static_cast<NavArea>(code - 1);
}

// Shoelace sum, positive for a counter-clockwise outline: the unit square (0,0), (1,0), (1,1),
// (0,1) gives +1, and -1 when reversed. Callers use the sign to settle the winding.
float SignedArea(const std::vector<Vector2>& p) {
  float a = 0;
  for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += p[j].x * p[i].y - p[i].x * p[j].y;
  return a * 0.5f;
}

// Positive when b lies to the left of the line from o to a, zero when the three are in line.
float Cross(Vector2 o, Vector2 a, Vector2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Needs a counter-clockwise triangle. Points on an edge count as inside, so an ear touched by
// another corner is not clipped.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Appends points counter-clockwise, both ends included, in steps of at most PI / 8. A turn of 120
// degrees is 5.33 steps, rounded up to 6, so 7 points. The points lie on the circle and the chords
// between them run slightly inside it.
void AddArc(std::vector<Vector2>& out, Vector2 centre, float from, float to, float radius) {
  while (to < from) to += 2 * Engine::Mathf::PI;
  constexpr float STEP = Engine::Mathf::PI / 8;
  int32_t steps = std::max(1, static_cast<int32_t>(std::ceil((to - from) / STEP)));
  for (int32_t i = 0; i <= steps; ++i) {
    float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
    out.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
  }
}

// One overload for each Recast type, so that the unique_ptrs in BuildTile release their stage on
// every early return.
struct RecastFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};

}  // namespace

std::vector<Vector2> NavMeshBuilder::Triangulate(const std::vector<Vector2>& outline) {
  std::vector<Vector2> out;
  // Drop repeated points, including a closing copy of the first.
  std::vector<Vector2> p;
  for (Vector2 v : outline)
    if (p.empty() || (v - p.back()).SqrMagnitude() > 1e-10f) p.push_back(v);
  while (p.size() > 1 && (p.front() - p.back()).SqrMagnitude() <= 1e-10f) p.pop_back();
  if (p.size() < 3) return out;
  // The corner tests below take left turns as convex, which holds only for a counter-clockwise
  // outline.
  if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());

  // Ear clipping: simple polygons of level outlines are small.
  std::vector<size_t> idx(p.size());
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
  size_t guard = 0;
  while (idx.size() > 3 && guard < idx.size() * idx.size() + 8) {
    bool clipped = false;
    for (size_t i = 0; i < idx.size(); ++i) {
      // The corner before, the corner itself and the one after, wrapping round. For a square, i =
      // 0 gives corners 3, 0, 1; once that ear is cut, 1, 2, 3 remain for the last triangle.
      size_t ip = idx[(i + idx.size() - 1) % idx.size()], ic = idx[i], in = idx[(i + 1) % idx.size()];
      Vector2 a = p[ip], b = p[ic], c = p[in];
      if (Cross(a, b, c) <= 0) continue;  // reflex or flat corner
      bool empty = true;
      for (size_t k : idx) {
        if (k == ip || k == ic || k == in) continue;
        if (InTriangle(p[k], a, b, c)) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      out.insert(out.end(), {a, b, c});
      idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    ++guard;
    if (!clipped) break;  // not a simple polygon: give up on the rest
  }
  if (idx.size() == 3 && Cross(p[idx[0]], p[idx[1]], p[idx[2]]) > 0)
    out.insert(out.end(), {p[idx[0]], p[idx[1]], p[idx[2]]});
  return out;
}

// Returns a counter-clockwise outline, or an empty one when there are too few points. A segment
// becomes a capsule: from (0,0) to (2,0) with radius 0.5, the first arc runs from (2,-0.5) round
// to (2,0.5), the second from (0,0.5) round to (0,-0.5), and the straight sides are the gaps
// between the arcs.
std::vector<Vector2> NavMeshBuilder::Grow(const NavMeshObstacle& obstacle, float radius) {
  const auto& pts = obstacle.points;
  std::vector<Vector2> out;
  if (obstacle.segment) {
    if (pts.size() < 2) return out;
    Vector2 a = pts[0], b = pts[1];
    float r = std::max(radius, 0.05f);  // a bare segment still blocks
    float ang = std::atan2(b.y - a.y, b.x - a.x), half = Engine::Mathf::PI / 2;
    AddArc(out, b, ang - half, ang + half, r);
    AddArc(out, a, ang + half, ang + 3 * half, r);
    return out;
  }
  std::vector<Vector2> p = pts;
  if (p.size() < 3) return out;
  if (SignedArea(p) < 0) std::reverse(p.begin(), p.end());
  if (radius <= 0) return p;
  // Each corner becomes an arc from the normal of the edge before it to the normal of the edge
  // after it. At corner (1,0) of the unit square that is from -90 to 0 degrees. The polygon must
  // be convex: at a reflex corner the second angle falls behind the first and AddArc goes the long
  // way round.
  for (size_t i = 0; i < p.size(); ++i) {
    Vector2 prev = p[(i + p.size() - 1) % p.size()], cur = p[i], next = p[(i + 1) % p.size()];
    // Outward normals of a counter-clockwise polygon's edges point to their right.
    float from = std::atan2(-(cur.x - prev.x), cur.y - prev.y);
    float to = std::atan2(-(next.x - cur.x), next.y - cur.y);
    AddArc(out, cur, from, to, radius);
  }
  return out;
}

NavMeshBuilder::NavMeshBuilder(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings)
    : _settings(settings) {
  Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (const auto& outline : input.walkable) {
    std::vector<Vector2> tris = Triangulate(outline);
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
      // Counter-clockwise in the game's x/y is clockwise seen from Recast's up axis: give the
      // corners in the order that makes the normal point up.
      for (Vector2 v : {tris[i], tris[i + 2], tris[i + 1]}) {
        // Corners are not shared between triangles. The index is taken before the vertex is added,
        // so it names the one about to be appended.
        _triangles.push_back(static_cast<int32_t>(_vertices.size() / 3));
        _vertices.insert(_vertices.end(), {v.x, 0.0f, v.y});
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
      }
    }
  }
  // Without ground the tile counts stay 0 and the obstacles are not looked at, as there is nothing
  // to mark.
  if (_triangles.empty()) return;
  _origin = lo;
  float tile = TileSize();
  // Rounded up, so the last tile may reach past the ground: with tiles of 12.8, ground 30 wide
  // takes 3. Obstacles do not widen the grid.
  _tilesX = std::max(1, static_cast<int32_t>(std::ceil((hi.x - lo.x) / tile)));
  _tilesY = std::max(1, static_cast<int32_t>(std::ceil((hi.y - lo.y) / tile)));

  for (const NavMeshObstacle& obstacle : input.obstacles) {
    if (obstacle.area == NavArea::Walkable) continue;  // walkable already
    // Grown here because the erosion in BuildTile pulls back only from the edge of the ground; a
    // marked area is still ground to it.
    std::vector<Vector2> grown = Grow(obstacle, settings.agentRadius);
    if (grown.size() < 3) continue;
    Marked m;
    m.area = RecastCode(obstacle.area);
    m.min = m.max = grown[0];
    for (Vector2 v : grown) {
      m.vertices.insert(m.vertices.end(), {v.x, 0.0f, v.y});
      m.min = {std::min(m.min.x, v.x), std::min(m.min.y, v.y)};
      m.max = {std::max(m.max.x, v.x), std::max(m.max.y, v.y)};
    }
    _marked.push_back(std::move(m));
  }
}

float NavMeshBuilder::TileSize() const noexcept {
  return static_cast<float>(_settings.tileCells) * _settings.cellSize;
}

bool NavMeshBuilder::BuildTile(int32_t tx, int32_t ty, NavMeshTileData& out, std::string& error) const {
  // Cleared first, so a failure or a tile without polygons leaves it empty. Data still held here
  // is not freed; the caller must have handed it on or freed it before.
  out = {};
  if (_triangles.empty()) return true;
  const NavMeshBuildSettings& s = _settings;
  rcContext ctx(false);
  rcConfig cfg;
  std::memset(&cfg, 0, sizeof(cfg));
  cfg.cs = s.cellSize;
  cfg.ch = CELL_HEIGHT;
  cfg.walkableSlopeAngle = 45;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / CELL_HEIGHT));
  cfg.walkableClimb = 1;
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / s.cellSize);
  cfg.maxSimplificationError = s.maxSimplificationError;
  cfg.minRegionArea = s.minRegionCells;
  cfg.mergeRegionArea = s.mergeRegionCells;
  cfg.maxVertsPerPoly = VERTS_PER_POLY;
  cfg.tileSize = s.tileCells;
  // The tile is built with a margin of its neighbours' ground. Without it the erosion would take
  // the tile's own border for the edge of the ground and open gaps between tiles. With the default
  // settings the radius is 2 cells, the margin 5 and the grid 64 + 10 = 74 cells wide.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.width;
  float tile = TileSize();
  float tileMin[2] = {_origin.x + static_cast<float>(tx) * tile, _origin.y + static_cast<float>(ty) * tile};
  float pad = static_cast<float>(cfg.borderSize) * cfg.cs;
  cfg.bmin[0] = tileMin[0] - pad;
  cfg.bmin[1] = -1;
  cfg.bmin[2] = tileMin[1] - pad;
  cfg.bmax[0] = tileMin[0] + tile + pad;
  cfg.bmax[1] = 1;
  cfg.bmax[2] = tileMin[1] + tile + pad;

  std::unique_ptr<rcHeightfield, RecastFree> solid(rcAllocHeightfield());
  if (!solid ||
      !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    error = "could not make the heightfield";
    return false;
  }
  auto vertexCount = static_cast<int>(_vertices.size() / 3),
       triCount = static_cast<int>(_triangles.size() / 3);
  // Starts as null area; the marking call sets only triangles that face up within the slope limit,
  // and the rest give no ground.
  std::vector<unsigned char> areas(static_cast<size_t>(triCount), RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, _vertices.data(), vertexCount, _triangles.data(),
                          triCount, areas.data());
  if (!rcRasterizeTriangles(&ctx, _vertices.data(), vertexCount, _triangles.data(), areas.data(), triCount,
                            *solid, cfg.walkableClimb)) {
    error = "could not rasterise the walkable area";
    return false;
  }
  std::unique_ptr<rcCompactHeightfield, RecastFree> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
    error = "could not compact the heightfield";
    return false;
  }
  solid.reset();
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) {
    error = "could not erode the walkable area";
    return false;
  }
  for (const Marked& m : _marked) {
    // Tested against the bounds with the margin, so an obstacle just outside the tile still shapes
    // the regions near the seam.
    if (m.max.x < cfg.bmin[0] || m.min.x > cfg.bmax[0] || m.max.y < cfg.bmin[2] || m.min.y > cfg.bmax[2])
      continue;
    // The height range -1 to 1 takes in the ground at 0. Cells already eroded stay removed, and
    // where obstacles overlap the later one in the input wins.
    rcMarkConvexPolyArea(&ctx, m.vertices.data(), static_cast<int>(m.vertices.size() / 3), -1, 1, m.area,
                         *chf);
  }
  // The regions are grown from the distance field, so it must come first.
  if (!rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
    error = "could not build the regions";
    return false;
  }
  std::unique_ptr<rcContourSet, RecastFree> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
    error = "could not build the contours";
    return false;
  }
  // No contour is not a failure: the tile has no ground left, and the caller gets true with null
  // data.
  if (contours->nconts == 0) return true;
  std::unique_ptr<rcPolyMesh, RecastFree> mesh(rcAllocPolyMesh());
  if (!mesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh)) {
    error = "could not build the polygons";
    return false;
  }
  if (mesh->npolys == 0) return true;
  // Detour gets the NavArea value as the area and its bit as the flag, which area masks are
  // matched against: Recast code 3 becomes Jumpable, area 2, flag 4. A polygon with no flag set
  // would match no mask.
  for (int i = 0; i < mesh->npolys; ++i) {
    NavArea area = FromRecastCode(mesh->areas[i]);
    mesh->areas[i] = static_cast<unsigned char>(area);
    mesh->flags[i] = static_cast<unsigned short>(1u << static_cast<uint32_t>(area));
  }

  dtNavMeshCreateParams params;
  std::memset(&params, 0, sizeof(params));
  params.verts = mesh->verts;
  params.vertCount = mesh->nverts;
  params.polys = mesh->polys;
  params.polyAreas = mesh->areas;
  params.polyFlags = mesh->flags;
  params.polyCount = mesh->npolys;
  params.nvp = mesh->nvp;
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  // Back from cells to world units, as Detour expects: 1 cell of 0.2.
  params.walkableClimb = static_cast<float>(cfg.walkableClimb) * cfg.ch;
  params.tileX = tx;
  params.tileY = ty;
  params.tileLayer = 0;
  std::copy(mesh->bmin, mesh->bmin + 3, params.bmin);
  std::copy(mesh->bmax, mesh->bmax + 3, params.bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    error = "could not make the tile data";
    return false;
  }
  out = {data, size};
  return true;
}

}  // namespace Navigation
