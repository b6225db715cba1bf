#include "platform/navigation/FlowCrowd.h"

#include <DetourNavMesh.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Navigation {
namespace {

using Engine::Vector2;

constexpr uint32_t UNREACHED = std::numeric_limits<uint32_t>::max();
// Field distances in fifths of a cell: a straight step costs 5, a diagonal one 7 (about 5√2).
constexpr uint32_t STRAIGHT = 5;
constexpr uint32_t DIAGONAL = 7;
constexpr float MAX_AREA_COST = 100;
// A grid of up to 2048 x 2048 cells (1,024 units a side); larger ground is left to the paths.
constexpr int64_t MAX_CELLS = int64_t{1} << 22;
// How hard overlapping agents push apart, per unit of overlap.
constexpr float SEPARATION = 4;

constexpr int32_t NEIGHBOUR_DX[8] = {1, -1, 0, 0, 1, -1, 1, -1};
constexpr int32_t NEIGHBOUR_DY[8] = {0, 0, 1, -1, 1, 1, -1, -1};

bool InsideConvex(const float* verts, const unsigned short* index, int32_t count, float x, float z) {
  // Either winding: inside when no edge has the point strictly on its other side.
  bool positive = false, negative = false;
  for (int32_t i = 0, j = count - 1; i < count; j = i++) {
    const float* a = &verts[index[j] * 3];
    const float* b = &verts[index[i] * 3];
    float cross = (b[0] - a[0]) * (z - a[2]) - (b[2] - a[2]) * (x - a[0]);
    positive |= cross > 1e-6f;
    negative |= cross < -1e-6f;
    if (positive && negative) return false;
  }
  return true;
}

float Length(Vector2 v) {
  return std::sqrt(v.x * v.x + v.y * v.y);
}

}  // namespace

bool FlowCrowd::Reset(const dtNavMesh& mesh, Vector2 origin, Vector2 size) {
  Clear();
  auto width = static_cast<int64_t>(std::ceil(size.x / CELL));
  auto height = static_cast<int64_t>(std::ceil(size.y / CELL));
  if (width <= 0 || height <= 0 || width * height > MAX_CELLS) return false;
  _origin = origin;
  _width = static_cast<int32_t>(width);
  _height = static_cast<int32_t>(height);
  _points.assign(static_cast<size_t>((2 * width + 1) * (2 * height + 1)), 0);
  _cells.assign(static_cast<size_t>(width * height), 0);
  Rasterise(mesh, 0, 0, 2 * _width, 2 * _height);
  return true;
}

void FlowCrowd::Refresh(const dtNavMesh& mesh, Engine::Rect region) {
  if (!Active()) return;
  auto point = [](float v, float origin, int32_t last) {
    return std::clamp(static_cast<int32_t>(std::floor((v - origin) / (CELL * 0.5f))), 0, last);
  };
  int32_t px0 = point(region.XMin(), _origin.x, 2 * _width),
          px1 = point(region.XMax(), _origin.x, 2 * _width) + 1;
  int32_t py0 = point(region.YMin(), _origin.y, 2 * _height),
          py1 = point(region.YMax(), _origin.y, 2 * _height) + 1;
  Rasterise(mesh, px0, py0, std::min(px1, 2 * _width), std::min(py1, 2 * _height));
}

void FlowCrowd::Clear() {
  _width = _height = 0;
  _points.clear();
  _cells.clear();
  ++_version;
}

void FlowCrowd::SetAreaCosts(const std::array<float, AREA_COUNT>& costs) {
  _areaCosts = costs;
  ++_version;
}

void FlowCrowd::Rasterise(const dtNavMesh& mesh, int32_t px0, int32_t py0, int32_t px1, int32_t py1) {
  const int32_t pointsX = 2 * _width + 1;
  const float half = CELL * 0.5f;
  for (int32_t y = py0; y <= py1; ++y)
    std::fill_n(&_points[static_cast<size_t>(y * pointsX + px0)], px1 - px0 + 1, uint8_t{0});
  for (int32_t t = 0; t < mesh.getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    if (tile == nullptr || tile->header == nullptr) continue;
    for (int32_t p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      if (poly.getType() != DT_POLYTYPE_GROUND || poly.vertCount < 3) continue;
      float minX = std::numeric_limits<float>::max(), maxX = -minX, minZ = minX, maxZ = -minX;
      for (int32_t k = 0; k < poly.vertCount; ++k) {
        const float* v = &tile->verts[poly.verts[k] * 3];
        minX = std::min(minX, v[0]);
        maxX = std::max(maxX, v[0]);
        minZ = std::min(minZ, v[2]);
        maxZ = std::max(maxZ, v[2]);
      }
      int32_t x0 = std::max(px0, static_cast<int32_t>(std::ceil((minX - _origin.x) / half)));
      int32_t x1 = std::min(px1, static_cast<int32_t>(std::floor((maxX - _origin.x) / half)));
      int32_t z0 = std::max(py0, static_cast<int32_t>(std::ceil((minZ - _origin.y) / half)));
      int32_t z1 = std::min(py1, static_cast<int32_t>(std::floor((maxZ - _origin.y) / half)));
      auto bit = static_cast<uint8_t>(poly.flags & ((1u << AREA_COUNT) - 1));
      for (int32_t z = z0; z <= z1; ++z)
        for (int32_t x = x0; x <= x1; ++x)
          if (InsideConvex(tile->verts, poly.verts, poly.vertCount, _origin.x + x * half,
                           _origin.y + z * half))
            _points[static_cast<size_t>(z * pointsX + x)] = bit;
    }
  }
  // The cells these points belong to.
  int32_t cx0 = std::max(0, (px0 - 1) / 2), cx1 = std::min(_width - 1, px1 / 2);
  int32_t cy0 = std::max(0, (py0 - 1) / 2), cy1 = std::min(_height - 1, py1 / 2);
  for (int32_t cy = cy0; cy <= cy1; ++cy) {
    for (int32_t cx = cx0; cx <= cx1; ++cx) {
      uint8_t bits = 0;
      bool whole = true;
      for (int32_t dy = 0; dy <= 2 && whole; ++dy)
        for (int32_t dx = 0; dx <= 2; ++dx) {
          uint8_t b = _points[static_cast<size_t>((2 * cy + dy) * pointsX + 2 * cx + dx)];
          if (b == 0) {
            whole = false;
            break;
          }
          bits |= b;
        }
      _cells[static_cast<size_t>(cy * _width + cx)] = whole ? bits : 0;
    }
  }
  ++_version;
}

int32_t FlowCrowd::CellOf(Vector2 p) const noexcept {
  float fx = (p.x - _origin.x) / CELL, fy = (p.y - _origin.y) / CELL;
  if (!(fx >= 0 && fy >= 0 && fx < static_cast<float>(_width) && fy < static_cast<float>(_height))) return -1;
  return static_cast<int32_t>(fy) * _width + static_cast<int32_t>(fx);
}

bool FlowCrowd::Walkable(int32_t cell, uint16_t flags) const noexcept {
  if (cell < 0) return false;
  uint8_t bits = _cells[static_cast<size_t>(cell)];
  return bits != 0 && (bits & ~flags) == 0;
}

Vector2 FlowCrowd::CentreOf(int32_t cell) const noexcept {
  return {_origin.x + (static_cast<float>(cell % _width) + 0.5f) * CELL,
          _origin.y + (static_cast<float>(cell / _width) + 0.5f) * CELL};
}

bool FlowCrowd::CanStep(int32_t x, int32_t y, int32_t n, uint16_t flags) const noexcept {
  int32_t dx = NEIGHBOUR_DX[n], dy = NEIGHBOUR_DY[n];
  if (x + dx < 0 || y + dy < 0 || x + dx >= _width || y + dy >= _height) return false;
  int32_t from = y * _width + x;
  if (!Walkable(from + dy * _width + dx, flags)) return false;
  // No cutting a corner: a diagonal step needs both cells beside it.
  return n < 4 || (Walkable(from + dx, flags) && Walkable(from + dy * _width, flags));
}

void FlowCrowd::BeginFrame() noexcept {
  for (Field& f : _fields) f.claimed = false;
}

int32_t FlowCrowd::Find(uint16_t flags, int32_t goalCell) noexcept {
  for (size_t i = 0; i < _fields.size(); ++i) {
    Field& f = _fields[i];
    if (!f.claimed && f.flags == flags && f.goalCell == goalCell && f.version == _version) {
      f.claimed = true;
      return static_cast<int32_t>(i);
    }
  }
  return NO_FIELD;
}

int32_t FlowCrowd::Take(uint16_t flags, int32_t goalCell) {
  if (!Active() || goalCell < 0) return NO_FIELD;
  int32_t pick = NO_FIELD;
  for (size_t i = 0; i < _fields.size(); ++i) {
    if (_fields[i].claimed) continue;
    if (pick == NO_FIELD || _fields[i].flags == flags) pick = static_cast<int32_t>(i);
    if (_fields[i].flags == flags) break;
  }
  if (pick == NO_FIELD) {
    if (_fields.size() >= static_cast<size_t>(MAX_FIELDS)) return NO_FIELD;
    pick = static_cast<int32_t>(_fields.size());
    _fields.emplace_back();
  }
  Field& f = _fields[static_cast<size_t>(pick)];
  f.flags = flags;
  f.goalCell = goalCell;
  f.claimed = true;
  Search(f);
  return pick;
}

void FlowCrowd::Search(Field& field) {
  ++_searches;
  field.version = _version;
  field.distance.assign(_cells.size(), UNREACHED);
  // Dijkstra over a ring of buckets: every step costs at most the ring's size less one.
  std::array<uint32_t, 1u << AREA_COUNT> straight{}, diagonal{};
  uint32_t longest = 1;
  for (uint32_t bits = 1; bits < straight.size(); ++bits) {
    float cost = 0;
    for (int32_t a = 0; a < AREA_COUNT; ++a)
      if ((bits & (1u << a)) != 0)
        cost = std::max(cost, std::clamp(_areaCosts[static_cast<size_t>(a)], 0.0f, MAX_AREA_COST));
    straight[bits] = std::max(1u, static_cast<uint32_t>(std::lround(cost * STRAIGHT)));
    diagonal[bits] = std::max(1u, static_cast<uint32_t>(std::lround(cost * DIAGONAL)));
    longest = std::max({longest, straight[bits], diagonal[bits]});
  }
  size_t ring = longest + 1;
  if (_buckets.size() < ring) _buckets.resize(ring);
  for (auto& b : _buckets) b.clear();

  field.distance[static_cast<size_t>(field.goalCell)] = 0;
  _buckets[0].push_back(field.goalCell);
  size_t pending = 1;
  for (uint32_t at = 0; pending > 0; ++at) {
    std::vector<int32_t>& bucket = _buckets[at % ring];
    // Steps land in later buckets only, so the bucket does not grow while it is read.
    for (size_t k = 0; k < bucket.size(); ++k) {
      --pending;
      int32_t cell = bucket[k];
      if (field.distance[static_cast<size_t>(cell)] != at) continue;
      int32_t x = cell % _width, y = cell / _width;
      for (int32_t n = 0; n < 8; ++n) {
        if (!CanStep(x, y, n, field.flags)) continue;
        int32_t next = cell + NEIGHBOUR_DY[n] * _width + NEIGHBOUR_DX[n];
        uint8_t bits = _cells[static_cast<size_t>(next)];
        uint32_t d = at + (n < 4 ? straight[bits] : diagonal[bits]);
        if (d >= field.distance[static_cast<size_t>(next)]) continue;
        field.distance[static_cast<size_t>(next)] = d;
        _buckets[d % ring].push_back(next);
        ++pending;
      }
    }
    bucket.clear();
  }
}

bool FlowCrowd::Reaches(int32_t field, Vector2 p) const noexcept {
  if (field < 0 || static_cast<size_t>(field) >= _fields.size()) return false;
  const Field& f = _fields[static_cast<size_t>(field)];
  int32_t cell = CellOf(p);
  return Walkable(cell, f.flags) && f.distance[static_cast<size_t>(cell)] != UNREACHED;
}

Vector2 FlowCrowd::Steer(Member& m) const {
  m.steeringTarget = m.position;
  Vector2 wanted{};
  if (m.field >= 0) {
    const Field& f = _fields[static_cast<size_t>(m.field)];
    int32_t cell = CellOf(m.position);
    int32_t best = cell;
    uint32_t bestDistance = cell >= 0 ? f.distance[static_cast<size_t>(cell)] : UNREACHED;
    if (cell >= 0 && cell != f.goalCell) {
      int32_t x = cell % _width, y = cell / _width;
      for (int32_t n = 0; n < 8; ++n) {
        if (!CanStep(x, y, n, f.flags)) continue;
        int32_t next = cell + NEIGHBOUR_DY[n] * _width + NEIGHBOUR_DX[n];
        if (f.distance[static_cast<size_t>(next)] < bestDistance) {
          best = next;
          bestDistance = f.distance[static_cast<size_t>(next)];
        }
      }
    }
    // Next to a goal cell that is only partly on the mesh no neighbour is nearer: straight on.
    if (best == f.goalCell || (best == cell && cell >= 0)) {
      m.steeringTarget = m.goal;
      m.remainingDistance = Length(m.goal - m.position);
    } else if (best != cell) {
      m.steeringTarget = CentreOf(best);
      m.remainingDistance =
          Length(m.steeringTarget - m.position) + static_cast<float>(bestDistance) / STRAIGHT * CELL;
    }
    Vector2 to = m.steeringTarget - m.position;
    float d = Length(to);
    bool arrived = m.stoppingDistance > 0 && m.remainingDistance <= m.stoppingDistance;
    if (d > 1e-4f && !arrived) {
      // Slowing down over the last two radii, as the path crowd does.
      float slow = std::min(1.0f, m.remainingDistance / (2 * m.radius));
      wanted = to * (m.speed * slow / d);
    }
  }
  return wanted;
}

void FlowCrowd::Step(std::vector<Member>& members, float dt) {
  const auto count = static_cast<int32_t>(members.size());
  if (count == 0 || !Active()) return;

  // The hash grid: a cell as wide as the widest pair of agents, members sorted by cell.
  float widest = 0;
  for (const Member& m : members) widest = std::max(widest, m.radius);
  _hashCell = std::max(CELL, 2 * widest);
  _hashWidth = std::max(1, static_cast<int32_t>(std::ceil(static_cast<float>(_width) * CELL / _hashCell)));
  _hashHeight = std::max(1, static_cast<int32_t>(std::ceil(static_cast<float>(_height) * CELL / _hashCell)));
  const int32_t hashCells = _hashWidth * _hashHeight;
  _hashStart.assign(static_cast<size_t>(hashCells) + 1, 0);
  _hashOf.resize(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    Vector2 p = members[static_cast<size_t>(i)].position;
    int32_t hx = std::clamp(static_cast<int32_t>((p.x - _origin.x) / _hashCell), 0, _hashWidth - 1);
    int32_t hy = std::clamp(static_cast<int32_t>((p.y - _origin.y) / _hashCell), 0, _hashHeight - 1);
    _hashOf[static_cast<size_t>(i)] = hy * _hashWidth + hx;
    ++_hashStart[static_cast<size_t>(hy * _hashWidth + hx) + 1];
  }
  for (int32_t c = 0; c < hashCells; ++c)
    _hashStart[static_cast<size_t>(c) + 1] += _hashStart[static_cast<size_t>(c)];
  _hashOrder.resize(static_cast<size_t>(count));
  _sortedPosition.resize(static_cast<size_t>(count));
  _sortedRadius.resize(static_cast<size_t>(count));
  {
    // Fill each cell from its start; _hashStart is restored afterwards.
    for (int32_t i = 0; i < count; ++i) {
      auto slot = static_cast<size_t>(_hashStart[static_cast<size_t>(_hashOf[static_cast<size_t>(i)])]++);
      _hashOrder[slot] = i;
      _sortedPosition[slot] = members[static_cast<size_t>(i)].position;
      _sortedRadius[slot] = members[static_cast<size_t>(i)].radius;
    }
    for (int32_t c = hashCells; c > 0; --c)
      _hashStart[static_cast<size_t>(c)] = _hashStart[static_cast<size_t>(c) - 1];
    _hashStart[0] = 0;
  }

  for (int32_t s = 0; s < count; ++s) {
    Member& m = members[static_cast<size_t>(_hashOrder[static_cast<size_t>(s)])];
    Vector2 wanted = Steer(m);
    Vector2 push{};
    int32_t h = _hashOf[static_cast<size_t>(_hashOrder[static_cast<size_t>(s)])];
    int32_t hx = h % _hashWidth, hy = h / _hashWidth;
    for (int32_t y = std::max(0, hy - 1); y <= std::min(_hashHeight - 1, hy + 1); ++y) {
      for (int32_t x = std::max(0, hx - 1); x <= std::min(_hashWidth - 1, hx + 1); ++x) {
        int32_t c = y * _hashWidth + x;
        for (int32_t o = _hashStart[static_cast<size_t>(c)]; o < _hashStart[static_cast<size_t>(c) + 1];
             ++o) {
          if (o == s) continue;
          Vector2 d = m.position - _sortedPosition[static_cast<size_t>(o)];
          float reach = m.radius + _sortedRadius[static_cast<size_t>(o)];
          float d2 = d.x * d.x + d.y * d.y;
          if (d2 >= reach * reach || d2 < 1e-8f) continue;
          float dist = std::sqrt(d2);
          push = push + d * ((reach - dist) / dist);
        }
      }
    }
    Vector2 desired = wanted + push * SEPARATION;
    float len = Length(desired);
    if (len > m.speed && len > 0) desired = desired * (m.speed / len);
    Vector2 change = desired - m.velocity;
    float limit = m.acceleration * dt, cl = Length(change);
    if (cl > limit && cl > 0) change = change * (limit / cl);
    m.velocity = m.velocity + change;
  }

  // Moves after every velocity is known; a move into a cell the mask cannot walk slides along
  // the cell's edge or stops.
  for (Member& m : members) {
    const uint16_t flags = m.field >= 0 ? _fields[static_cast<size_t>(m.field)].flags : 0;
    auto open = [&](Vector2 p) { return Walkable(CellOf(p), flags); };
    Vector2 step = m.velocity * dt;
    Vector2 to = m.position + step;
    if (open(to)) {
      m.position = to;
    } else if (open({to.x, m.position.y})) {
      m.position.x = to.x;
      m.velocity.y = 0;
    } else if (open({m.position.x, to.y})) {
      m.position.y = to.y;
      m.velocity.x = 0;
    } else {
      m.velocity = {};
    }
  }
}

}  // namespace Navigation
