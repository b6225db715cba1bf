#include "platform/navigation/FlowCrowd.h"

#include <DetourNavMesh.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Navigation {
namespace {

using Engine::Vector2;

// A search's word per cell: the distance above, the cell's area bits (0: closed) in the low byte, so
// that a step reads one array. UNREACHED is the distance of a cell not reached (yet).
constexpr uint32_t AREA_BITS = 8;
constexpr uint32_t AREA_WORD = (1u << AREA_BITS) - 1;
constexpr uint32_t UNREACHED = std::numeric_limits<uint32_t>::max() >> AREA_BITS;
// Field distances in fifths of a cell: a straight step costs 5, a diagonal one 7 (about 5√2).
constexpr uint32_t STRAIGHT = 5;
constexpr uint32_t DIAGONAL = 7;
constexpr float MAX_AREA_COST = 100;
// A grid of up to 2048 x 2048 cells (1,024 units a side); larger ground is left to the paths.
constexpr int64_t MAX_CELLS = int64_t{1} << 22;
// How hard overlapping agents push apart, per unit of overlap.
constexpr float SEPARATION = 4;
// Near its destination (within SETTLE_REACH radii past the stopping distance), an agent touching
// (within SETTLE_GAP) a settled one ahead of it settles too, so that a crowd at its destination
// comes to rest instead of pushing on to a point only one of them can reach. Farther out they
// flow round, as a queue would not.
constexpr float SETTLE_REACH = 4;
constexpr float SETTLE_GAP = 0.05f;
constexpr float SETTLE_AHEAD = 0.7f;
// The separation reads its neighbours four at a time; past the last member, slots this far away.
constexpr int32_t LANES = 4;
constexpr float FAR_AWAY = 1e30f;

// How far around a goal cell with no way out the field looks for open cells to start from.
constexpr uint32_t GOAL_REACH = 3;
// A goal that moved at most this many cells is followed by the field it had while it is searched.
constexpr int32_t FOLLOW_CELLS = 4;
// The cells a frame a moved goal's search takes, each field.
constexpr size_t NEXT_SEARCH_CELLS = 20480;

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

bool FlowCrowd::InsideConvexBy(const float* verts, const unsigned short* index, int32_t count, float x,
                               float z, float margin) noexcept {
  bool positive = false, negative = false;
  for (int32_t i = 0, j = count - 1; i < count; j = i++) {
    const float* a = &verts[index[j] * 3];
    const float* b = &verts[index[i] * 3];
    const float ex = b[0] - a[0], ez = b[2] - a[2];
    const float cross = ex * (z - a[2]) - ez * (x - a[0]);
    const float reach = margin * std::sqrt(ex * ex + ez * ez);
    if (cross > reach)
      positive = true;
    else if (cross < -reach)
      negative = true;
    else
      return false;
    if (positive && negative) return false;
  }
  return true;
}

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
  _inside.assign(static_cast<size_t>(width * height), 0);
  // The members' hash cells are never finer than the grid's: room for all of them, so that a
  // crowd spreading wider than before does not allocate in its step.
  _hashStart.reserve(static_cast<size_t>(width * height) + 2);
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
  _inside.clear();
  _areas = 0;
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
  // The cells these points belong to.
  int32_t cx0 = std::max(0, (px0 - 1) / 2), cx1 = std::min(_width - 1, px1 / 2);
  int32_t cy0 = std::max(0, (py0 - 1) / 2), cy1 = std::min(_height - 1, py1 / 2);
  for (int32_t cy = cy0; cy <= cy1; ++cy)
    std::fill_n(&_inside[static_cast<size_t>(cy * _width + cx0)], cx1 - cx0 + 1, uint16_t{0});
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
      // The cells whose four corners lie inside: the polygon is convex, so it holds them whole.
      const int32_t inX0 = std::max(cx0, static_cast<int32_t>(std::ceil((minX - _origin.x) / CELL)));
      const int32_t inX1 = std::min(cx1, static_cast<int32_t>(std::floor((maxX - _origin.x) / CELL)) - 1);
      const int32_t inZ0 = std::max(cy0, static_cast<int32_t>(std::ceil((minZ - _origin.y) / CELL)));
      const int32_t inZ1 = std::min(cy1, static_cast<int32_t>(std::floor((maxZ - _origin.y) / CELL)) - 1);
      auto inside = [&](int32_t x, int32_t z) {
        return InsideConvexBy(tile->verts, poly.verts, poly.vertCount,
                              _origin.x + static_cast<float>(x) * CELL,
                              _origin.y + static_cast<float>(z) * CELL, INSIDE_MARGIN);
      };
      for (int32_t z = inZ0; z <= inZ1; ++z)
        for (int32_t x = inX0; x <= inX1; ++x)
          if (inside(x, z) && inside(x + 1, z) && inside(x, z + 1) && inside(x + 1, z + 1))
            _inside[static_cast<size_t>(z * _width + x)] = poly.flags;
    }
  }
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
  _areas = 0;
  for (uint8_t bits : _cells) _areas |= bits;
  ++_version;
}

bool FlowCrowd::Walkable(int32_t cell, uint16_t flags) const noexcept {
  if (cell < 0) return false;
  uint8_t bits = _cells[static_cast<size_t>(cell)];
  return bits != 0 && (bits & ~flags) == 0;
}

int32_t FlowCrowd::Padded(int32_t cell) const noexcept {
  return (cell / _width + 1) * (_width + 2) + cell % _width + 1;
}

void FlowCrowd::BeginFrame() noexcept {
  for (Field& f : _fields) f.claimed = false;
}

int32_t FlowCrowd::Find(uint16_t flags, int32_t goalCell) {
  for (size_t i = 0; i < _fields.size(); ++i) {
    Field& f = _fields[i];
    if (!f.claimed && f.flags == flags && f.goalCell == goalCell && f.version == _version &&
        f.lead.goal >= 0) {
      f.claimed = true;
      Advance(f);
      return static_cast<int32_t>(i);
    }
  }
  return NO_FIELD;
}

int32_t FlowCrowd::Take(uint16_t flags, int32_t goalCell) {
  if (!Active() || goalCell < 0) return NO_FIELD;
  // A field whose goal was a few cells away goes on leading while it is searched for the new
  // goal over the next frames; any other leads from the new goal at once.
  auto near = [&](const Field& f) {
    if (f.flags != flags || f.version != _version || f.lead.goal < 0) return false;
    int32_t dx = std::abs(f.lead.goal % _width - goalCell % _width);
    int32_t dy = std::abs(f.lead.goal / _width - goalCell / _width);
    return std::max(dx, dy) <= FOLLOW_CELLS;
  };
  int32_t pick = NO_FIELD;
  bool follow = false;
  for (size_t i = 0; i < _fields.size(); ++i) {
    const Field& f = _fields[i];
    if (f.claimed) continue;
    if (near(f)) {
      pick = static_cast<int32_t>(i);
      follow = true;
      break;
    }
    if (pick == NO_FIELD || f.flags == flags) pick = static_cast<int32_t>(i);
  }
  if (pick == NO_FIELD) {
    if (_fields.size() >= static_cast<size_t>(MAX_FIELDS)) return NO_FIELD;
    pick = static_cast<int32_t>(_fields.size());
    _fields.emplace_back();
  }
  Field& f = _fields[static_cast<size_t>(pick)];
  f.claimed = true;
  f.goalCell = goalCell;
  if (follow) {
    Advance(f);
  } else {
    // Led at once: its members take the search as far as they stand.
    f.flags = flags;
    f.next.goal = -1;
    StartSearch(f, f.lead, goalCell);
    f.search = ++_searchesEnded;
  }
  return pick;
}

void FlowCrowd::Advance(Field& f) {
  if (f.next.goal < 0 && f.lead.goal != f.goalCell) StartSearch(f, f.next, f.goalCell);
  if (f.next.goal < 0) return;
  // A fixed count of cells a frame, so that the three or four fields of a crowd's masks, their
  // goal moved together, cost no long frame. The next field leads once it has come as far as the
  // lead had: members beyond take it on.
  const uint32_t leadAt = f.lead.pending == 0 ? UNREACHED : f.lead.at;
  const uint32_t until = leadAt << AREA_BITS;
  ContinueSearch(f, f.next, NEXT_SEARCH_CELLS, &until);
  if (f.next.pending > 0 && f.next.at < leadAt) return;
  std::swap(f.lead, f.next);
  f.next.goal = -1;
  f.search = ++_searchesEnded;
}

void FlowCrowd::StartSearch(Field& field, Search& search, int32_t goalCell) {
  ++_searches;
  field.version = _version;
  search.goal = goalCell;
  // Padded by a closed border, so that no step needs a bounds check.
  const int32_t pw = _width + 2;
  const auto padded = static_cast<size_t>(pw * (_height + 2));
  if (field.openVersion != _version || field.openFlags != field.flags || field.open.size() != padded) {
    field.openVersion = _version;
    field.openFlags = field.flags;
    field.open.assign(padded, 0);
    for (int32_t y = 0; y < _height; ++y)
      for (int32_t x = 0; x < _width; ++x) {
        uint8_t bits = _cells[static_cast<size_t>(y * _width + x)];
        if (bits != 0 && (bits & ~field.flags) == 0)
          field.open[static_cast<size_t>((y + 1) * pw + x + 1)] = bits;
      }
  }
  search.distance.resize(padded);
  for (size_t i = 0; i < padded; ++i) search.distance[i] = UNREACHED << AREA_BITS | field.open[i];

  // Every step costs at most the ring's size less one.
  uint32_t longest = 1;
  for (uint32_t bits = 1; bits < field.straight.size(); ++bits) {
    float cost = 0;
    for (int32_t a = 0; a < AREA_COUNT; ++a)
      if ((bits & (1u << a)) != 0)
        cost = std::max(cost, std::clamp(_areaCosts[static_cast<size_t>(a)], 0.0f, MAX_AREA_COST));
    field.straight[bits] = std::max(1u, static_cast<uint32_t>(std::lround(cost * STRAIGHT)));
    field.diagonal[bits] = std::max(1u, static_cast<uint32_t>(std::lround(cost * DIAGONAL)));
    longest = std::max({longest, field.straight[bits], field.diagonal[bits]});
  }
  // The starting cells around a closed goal cell lie up to GOAL_REACH diagonal steps out. A
  // power of two, so that a bucket is found by a mask.
  longest = std::max(longest, GOAL_REACH * DIAGONAL);
  const size_t ring = std::bit_ceil(static_cast<size_t>(longest) + 1);
  field.wrap = ring - 1;
  // Even when the areas the field walks cost alike (and a diagonal step more than a straight one).
  const uint32_t walked = field.flags & _areas & ((1u << AREA_COUNT) - 1);
  search.even = walked != 0;
  search.straightCost = field.straight[walked & (~walked + 1)];
  search.diagonalCost = field.diagonal[walked & (~walked + 1)];
  for (uint32_t bits = 1; bits < field.straight.size(); ++bits)
    if ((bits & ~walked) == 0 &&
        (field.straight[bits] != search.straightCost || field.diagonal[bits] != search.diagonalCost))
      search.even = false;
  search.even = search.even && search.straightCost < search.diagonalCost;
  // Room for the grid's longer side in each bucket, or for eight of it in each queue, made at a
  // search's first start rather than when it first reaches far: a ring of equal distance over
  // open ground holds about half that (296 cells at most from the middle of a 512-cell grid),
  // the rest is for walls that bend it.
  const auto room = static_cast<size_t>(std::max(pw, _height + 2));
  if (search.even) {
    for (Queue* q : {&search.straight, &search.diagonal}) {
      if (q->slots.size() < 8 * room) q->slots.resize(std::bit_ceil(8 * room));
      q->head = q->tail = 0;
    }
    search.starts.clear();
    search.starts.reserve((2 * GOAL_REACH + 1) * (2 * GOAL_REACH + 1) + 1);
    search.startsHead = 0;
  } else {
    if (search.buckets.size() < ring) search.buckets.resize(ring);
    for (auto& b : search.buckets) {
      b.clear();
      b.reserve(room);
    }
  }
  search.at = 0;
  search.inBucket = 0;
  // The starting cells, in order of distance (one distance's in the order they come).
  auto start = [&search, wrap = field.wrap](int32_t cell, uint32_t d) {
    if (!search.even) {
      search.buckets[d & wrap].push_back(cell);
      return;
    }
    auto& starts = search.starts;
    starts.push_back({cell, d});
    for (size_t i = starts.size() - 1; i > 0 && starts[i - 1].distance > d; --i)
      std::swap(starts[i - 1], starts[i]);
  };

  const uint8_t* open = field.open.data();
  uint32_t* distance = search.distance.data();
  int32_t goal = Padded(goalCell);
  distance[goal] &= AREA_WORD;
  start(goal, 0);
  search.pending = 1;
  if (open[goal] == 0) {
    // A goal cell only partly on the mesh (the goal beside a rock or an edge) may have no open
    // neighbour: the field starts from the open cells around it, as far as they are.
    const auto reach = static_cast<int32_t>(GOAL_REACH);
    for (int32_t dy = -reach; dy <= reach; ++dy)
      for (int32_t dx = -reach; dx <= reach; ++dx) {
        int32_t x = goalCell % _width + dx, y = goalCell / _width + dy;
        if (x < 0 || y < 0 || x >= _width || y >= _height) continue;
        int32_t cell = goal + dy * pw + dx;
        if (open[cell] == 0) continue;
        uint32_t ax = static_cast<uint32_t>(std::abs(dx)), ay = static_cast<uint32_t>(std::abs(dy));
        auto d = static_cast<uint32_t>(std::min(ax, ay) * DIAGONAL +
                                       (std::max(ax, ay) - std::min(ax, ay)) * STRAIGHT);
        distance[cell] = d << AREA_BITS | open[cell];
        start(cell, d);
        ++search.pending;
      }
  }
}

void FlowCrowd::Grow(Queue& queue) {
  std::vector<Entry> slots(2 * queue.slots.size());
  const size_t mask = queue.slots.size() - 1;
  for (size_t i = queue.head; i != queue.tail; ++i) slots[i - queue.head] = queue.slots[i & mask];
  queue.tail -= queue.head;
  queue.head = 0;
  queue.slots.swap(slots);
}

void FlowCrowd::ContinueEven(Search& search, size_t budget, const uint32_t* until) {
  const int32_t pw = _width + 2;
  uint32_t* distance = search.distance.data();
  const uint32_t straightCost = search.straightCost, diagonalCost = search.diagonalCost;
  // In locals, as ContinueSearch keeps its place: the queues' ends would be stored at every step.
  uint32_t at = search.at;
  struct Ends {
    Queue& queue;
    Entry* slots;
    size_t mask, head, tail;
    void Store() const noexcept {
      queue.head = head;
      queue.tail = tail;
    }
    void Push(int32_t cell, uint32_t d) {
      if (tail - head > mask) {
        Store();
        Grow(queue);
        slots = queue.slots.data();
        mask = queue.slots.size() - 1;
        head = queue.head;
        tail = queue.tail;
      }
      slots[tail++ & mask] = {cell, d};
    }
  };
  Ends straight{search.straight, search.straight.slots.data(), search.straight.slots.size() - 1,
                search.straight.head, search.straight.tail};
  Ends diagonal{search.diagonal, search.diagonal.slots.data(), search.diagonal.slots.size() - 1,
                search.diagonal.head, search.diagonal.tail};
  size_t startsHead = search.startsHead;
  // Counted at the end of a distance rather than at every step.
  auto pending = [&] {
    return search.starts.size() - startsHead + (straight.tail - straight.head) +
           (diagonal.tail - diagonal.head);
  };
  auto store = [&] {
    search.at = at;
    search.pending = pending();
    search.startsHead = startsHead;
    straight.Store();
    diagonal.Store();
  };
  auto step = [&](int32_t cell) __attribute__((always_inline)) {
    const uint32_t east = distance[cell + 1], west = distance[cell - 1], north = distance[cell + pw],
                   south = distance[cell - pw];
    const auto relax = [&](int32_t to, uint32_t word, uint32_t d, Ends& into) {
      const uint32_t bits = word & AREA_WORD;
      if (bits == 0 || d >= word >> AREA_BITS) return;
      distance[to] = d << AREA_BITS | bits;
      into.Push(to, d);
    };
    const uint32_t ahead = at + straightCost, across = at + diagonalCost;
    relax(cell + 1, east, ahead, straight);
    relax(cell - 1, west, ahead, straight);
    relax(cell + pw, north, ahead, straight);
    relax(cell - pw, south, ahead, straight);
    const bool e = (east & AREA_WORD) != 0, w = (west & AREA_WORD) != 0;
    const bool n = (north & AREA_WORD) != 0, so = (south & AREA_WORD) != 0;
    if (e && n) relax(cell + pw + 1, distance[cell + pw + 1], across, diagonal);
    if (w && n) relax(cell + pw - 1, distance[cell + pw - 1], across, diagonal);
    if (e && so) relax(cell - pw + 1, distance[cell - pw + 1], across, diagonal);
    if (w && so) relax(cell - pw - 1, distance[cell - pw - 1], across, diagonal);
  };
  // Steps this distance's cells of q; false when the budget ran out.
  auto drain = [&](Ends & q) __attribute__((always_inline)) {
    while (q.head != q.tail && q.slots[q.head & q.mask].distance == at) {
      if (budget-- == 0) return false;
      const int32_t cell = q.slots[q.head++ & q.mask].cell;
      if (distance[cell] >> AREA_BITS == at) step(cell);
    }
    return true;
  };
  while (pending() > 0 && *until >> AREA_BITS > at) {
    // This distance's cells: the starting ones, then those reached diagonally (from a nearer
    // distance, so earlier), then straight. Steps land at later distances only.
    while (startsHead < search.starts.size() && search.starts[startsHead].distance == at) {
      if (budget-- == 0) return store();
      const int32_t cell = search.starts[startsHead++].cell;
      if (distance[cell] >> AREA_BITS == at) step(cell);
    }
    if (!drain(diagonal) || !drain(straight)) return store();
    ++at;
  }
  store();
}

void FlowCrowd::ContinueSearch(Field& field, Search& search, size_t budget, const uint32_t* until) {
  if (search.even) {
    ContinueEven(search, budget, until);
    return;
  }
  const int32_t pw = _width + 2;
  uint32_t* distance = search.distance.data();
  const size_t wrap = field.wrap;
  // The search's place is kept in locals and stored on leaving: written to the search at every
  // step, each would wait on the store before it (the cells' writes might alias them).
  uint32_t at = search.at;
  size_t inBucket = search.inBucket, pending = search.pending;
  while (pending > 0 && *until >> AREA_BITS > at) {
    std::vector<int32_t>& bucket = search.buckets[at & wrap];
    // Steps land in later buckets only, so the bucket does not grow while it is read.
    for (; inBucket < bucket.size(); ++inBucket) {
      if (budget-- == 0) {
        search.at = at;
        search.inBucket = inBucket;
        search.pending = pending;
        return;
      }
      --pending;
      int32_t cell = bucket[inBucket];
      if (distance[cell] >> AREA_BITS != at) continue;
      const uint32_t east = distance[cell + 1], west = distance[cell - 1], north = distance[cell + pw],
                     south = distance[cell - pw];
      const auto relax = [&](int32_t to, uint32_t word, const std::array<uint32_t, 1u << AREA_COUNT>& cost) {
        const uint32_t bits = word & AREA_WORD;
        if (bits == 0) return;
        const uint32_t d = at + cost[bits];
        if (d >= word >> AREA_BITS) return;
        distance[to] = d << AREA_BITS | bits;
        search.buckets[d & wrap].push_back(to);
        ++pending;
      };
      relax(cell + 1, east, field.straight);
      relax(cell - 1, west, field.straight);
      relax(cell + pw, north, field.straight);
      relax(cell - pw, south, field.straight);
      // No cutting a corner: a diagonal step needs both cells beside it.
      const bool e = (east & AREA_WORD) != 0, w = (west & AREA_WORD) != 0;
      const bool n = (north & AREA_WORD) != 0, so = (south & AREA_WORD) != 0;
      if (e && n) relax(cell + pw + 1, distance[cell + pw + 1], field.diagonal);
      if (w && n) relax(cell + pw - 1, distance[cell + pw - 1], field.diagonal);
      if (e && so) relax(cell - pw + 1, distance[cell - pw + 1], field.diagonal);
      if (w && so) relax(cell - pw - 1, distance[cell - pw - 1], field.diagonal);
    }
    bucket.clear();
    inBucket = 0;
    ++at;
  }
  search.at = at;
  search.inBucket = inBucket;
  search.pending = pending;
}

bool FlowCrowd::ReachesCell(int32_t field, int32_t x, int32_t y) {
  if (x < 0 || field < 0 || static_cast<size_t>(field) >= _fields.size()) return false;
  Field& f = _fields[static_cast<size_t>(field)];
  if (f.lead.goal < 0 || !Walkable(y * _width + x, f.flags)) return false;
  const auto at = static_cast<size_t>((y + 1) * (_width + 2) + x + 1);
  Extend(f, at);
  return f.lead.distance[at] >> AREA_BITS != UNREACHED;
}

void FlowCrowd::PrefetchCell(int32_t field, int32_t x, int32_t y) const noexcept {
  if (x < 0 || field < 0 || static_cast<size_t>(field) >= _fields.size()) return;
  const Field& f = _fields[static_cast<size_t>(field)];
  const auto at = static_cast<size_t>((y + 1) * (_width + 2) + x + 1);
  if (at >= f.lead.distance.size()) return;
  __builtin_prefetch(&_cells[static_cast<size_t>(y * _width + x)]);
  __builtin_prefetch(&f.lead.distance[at]);
}

Vector2 FlowCrowd::Steer(Member& m) {
  m.steeringTarget = m.position;
  m.settled = false;
  Vector2 wanted{};
  if (m.field >= 0) {
    Field& f = _fields[static_cast<size_t>(m.field)];
    const int32_t reachedGoal = f.lead.goal;
    uint32_t distanceAfter = 0;
    // The cell's column and row are kept: the neighbour and its centre follow without a division.
    int32_t cx = 0, cy = 0;
    const int32_t cell = CellAt(m.position, cx, cy) ? cy * _width + cx : -1;
    int32_t best = cell, bestX = cx, bestY = cy;
    const int32_t pw = _width + 2;
    if (cell >= 0 && cell != reachedGoal) {
      if (m.steerSearch != f.search || m.steerCell != cell) {
        const int32_t offsets[8] = {1, -1, pw, -pw, pw + 1, pw - 1, -pw + 1, -pw - 1};
        const int32_t at = (cy + 1) * pw + cx + 1;
        // Final here, its neighbours nearer the goal are too; the others are passed over anyway.
        Extend(f, static_cast<size_t>(at));
        const uint32_t* distance = f.lead.distance.data();
        uint32_t bestDistance = distance[at] >> AREA_BITS;
        int32_t bestN = -1;
        for (int32_t n = 0; n < 8; ++n) {
          auto next = static_cast<size_t>(at + offsets[n]);
          if (distance[next] >> AREA_BITS >= bestDistance || f.open[next] == 0) continue;
          if (n >= 4 && (f.open[static_cast<size_t>(at + NEIGHBOUR_DX[n])] == 0 ||
                         f.open[static_cast<size_t>(at + NEIGHBOUR_DY[n] * pw)] == 0))
            continue;
          bestN = n;
          bestDistance = distance[next] >> AREA_BITS;
        }
        m.steerSearch = f.search;
        m.steerCell = cell;
        m.steerNext = bestN;
        m.steerDistance = bestDistance;
      }
      const int32_t bestN = m.steerNext;
      const uint32_t bestDistance = m.steerDistance;
      if (bestN >= 0) {
        bestX = cx + NEIGHBOUR_DX[bestN];
        bestY = cy + NEIGHBOUR_DY[bestN];
        best = bestY * _width + bestX;
        distanceAfter = bestDistance;
      }
    }
    // Next to a goal cell that is only partly on the mesh no neighbour is nearer: straight on.
    if (best == reachedGoal || (best == cell && cell >= 0)) {
      m.steeringTarget = m.goal;
      m.remainingDistance = Length(m.goal - m.position);
    } else if (best != cell) {
      m.steeringTarget = {_origin.x + (static_cast<float>(bestX) + 0.5f) * CELL,
                          _origin.y + (static_cast<float>(bestY) + 0.5f) * CELL};
      m.remainingDistance =
          Length(m.steeringTarget - m.position) + static_cast<float>(distanceAfter) / STRAIGHT * CELL;
    }
    Vector2 to = m.steeringTarget - m.position;
    float d = Length(to);
    m.settled = (m.stoppingDistance > 0 && m.remainingDistance <= m.stoppingDistance) ||
                m.remainingDistance < SETTLE_GAP;
    if (!m.settled) {
      // Slowing down over the last two radii, as the path crowd does.
      float slow = std::min(1.0f, m.remainingDistance / (2 * m.radius));
      wanted = to * (m.speed * slow / d);
    }
  }
  return wanted;
}

void FlowCrowd::ReserveMembers(size_t count) {
  for (auto* v : {&_hashX, &_hashY, &_hashOrder, &_sortedCellX, &_sortedCellY}) v->reserve(count);
  for (auto* v : {&_sortedX, &_sortedY, &_sortedRadius}) v->reserve(count + LANES - 1);
  _sortedSettled.reserve(count);
}

void FlowCrowd::Step(std::vector<Member>& members, float dt) {
  const auto count = static_cast<int32_t>(members.size());
  if (count == 0 || !Active()) return;
  const auto size = static_cast<size_t>(count);

  // The hash grid: a cell as wide as the widest pair of agents, members sorted by cell. Only the
  // cells of the members' bounds are kept (a crowd covers a small part of the ground), numbered
  // in the whole grid's row order, so that members and their neighbours come in the same order.
  float widest = 0;
  for (const Member& m : members) widest = std::max(widest, m.radius);
  _hashCell = std::max(CELL, 2 * widest);
  const int32_t gridWidth =
      std::max(1, static_cast<int32_t>(std::ceil(static_cast<float>(_width) * CELL / _hashCell)));
  const int32_t gridHeight =
      std::max(1, static_cast<int32_t>(std::ceil(static_cast<float>(_height) * CELL / _hashCell)));
  _hashX.resize(size);
  _hashY.resize(size);
  int32_t minX = gridWidth, maxX = 0, minY = gridHeight, maxY = 0;
  for (size_t i = 0; i < size; ++i) {
    Vector2 p = members[i].position;
    int32_t hx = std::clamp(static_cast<int32_t>((p.x - _origin.x) / _hashCell), 0, gridWidth - 1);
    int32_t hy = std::clamp(static_cast<int32_t>((p.y - _origin.y) / _hashCell), 0, gridHeight - 1);
    minX = std::min(minX, hx);
    maxX = std::max(maxX, hx);
    minY = std::min(minY, hy);
    maxY = std::max(maxY, hy);
    _hashX[i] = hx;
    _hashY[i] = hy;
  }
  const int32_t hashWidth = maxX - minX + 1, hashHeight = maxY - minY + 1;
  const int32_t hashCells = hashWidth * hashHeight;
  // A counting sort: _hashStart[c + 1] counts cell c's members, then (summed) ends it; filled
  // from the back, stable, it is left beginning it, with the end of the last past them.
  _hashStart.assign(static_cast<size_t>(hashCells) + 2, 0);
  for (size_t i = 0; i < size; ++i) {
    _hashX[i] -= minX;
    _hashY[i] -= minY;
    ++_hashStart[static_cast<size_t>(_hashY[i] * hashWidth + _hashX[i]) + 1];
  }
  for (size_t c = 1; c <= static_cast<size_t>(hashCells); ++c) _hashStart[c] += _hashStart[c - 1];
  _hashStart[static_cast<size_t>(hashCells) + 1] = count;
  _hashOrder.resize(size);
  _sortedCellX.resize(size);
  _sortedCellY.resize(size);
  // A few far members past the end, so that the last cells are read four at a time.
  _sortedX.assign(size + LANES - 1, FAR_AWAY);
  _sortedY.assign(size + LANES - 1, FAR_AWAY);
  _sortedRadius.assign(size + LANES - 1, 0);
  _sortedSettled.resize(size);
  for (size_t i = size; i-- > 0;) {
    const auto slot =
        static_cast<size_t>(--_hashStart[static_cast<size_t>(_hashY[i] * hashWidth + _hashX[i]) + 1]);
    _hashOrder[slot] = static_cast<int32_t>(i);
    _sortedCellX[slot] = _hashX[i];
    _sortedCellY[slot] = _hashY[i];
    _sortedX[slot] = members[i].position.x;
    _sortedY[slot] = members[i].position.y;
    _sortedRadius[slot] = members[i].radius;
    _sortedSettled[slot] = members[i].settled ? 1 : 0;
  }

  const int32_t* begin = _hashStart.data() + 1;  // a cell's first member; the next cell's, its end
  const float* sortedX = _sortedX.data();
  const float* sortedY = _sortedY.data();
  const float* sortedRadius = _sortedRadius.data();
  const uint8_t* sortedSettled = _sortedSettled.data();
  for (int32_t s = 0; s < count; ++s) {
    Member& m = members[static_cast<size_t>(_hashOrder[static_cast<size_t>(s)])];
    Vector2 wanted = Steer(m);
    const Vector2 p{sortedX[s], sortedY[s]};
    const float r = sortedRadius[s];
    float pushX = 0, pushY = 0;
    bool blocked = false;
    const float wantedLength = Length(wanted);
    // One neighbour within reach (SETTLE_GAP added) at o: d2 its squared distance, dist its root.
    auto meet = [&](int32_t o, float dx, float dy, float reach, float d2, float dist, float kx, float ky) {
      // Ahead: within about 45 degrees of where it is heading. Once blocked, no more to learn.
      if (!blocked && sortedSettled[o] != 0 && o != s &&
          -(dx * wanted.x + dy * wanted.y) > SETTLE_AHEAD * dist * wantedLength)
        blocked = true;
      if (d2 >= reach * reach || d2 < 1e-8f) return;  // itself among them
      pushX += kx;
      pushY += ky;
    };
    const int32_t hx = _sortedCellX[static_cast<size_t>(s)], hy = _sortedCellY[static_cast<size_t>(s)];
    const int32_t x0 = std::max(0, hx - 1), x1 = std::min(hashWidth - 1, hx + 1);
    for (int32_t y = std::max(0, hy - 1); y <= std::min(hashHeight - 1, hy + 1); ++y) {
      // The three cells of a row are neighbours in the sorted order too.
      const int32_t end = begin[y * hashWidth + x1 + 1];
#if defined(__SSE2__)
      // Four at a time: most of the three rows' members are out of reach, and one comparison of
      // four passes them by; the rest are taken in order, with the values one at a time gives.
      const __m128 px = _mm_set1_ps(p.x), py = _mm_set1_ps(p.y), pr = _mm_set1_ps(r);
      const __m128 gap = _mm_set1_ps(SETTLE_GAP);
      for (int32_t o = begin[y * hashWidth + x0]; o < end; o += LANES) {
        const __m128 dx = _mm_sub_ps(px, _mm_loadu_ps(sortedX + o));
        const __m128 dy = _mm_sub_ps(py, _mm_loadu_ps(sortedY + o));
        const __m128 reach = _mm_add_ps(pr, _mm_loadu_ps(sortedRadius + o));
        const __m128 d2 = _mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy));
        const __m128 outer = _mm_add_ps(reach, gap);
        auto near = static_cast<uint32_t>(_mm_movemask_ps(_mm_cmplt_ps(d2, _mm_mul_ps(outer, outer))));
        near &= (1u << std::min(LANES, end - o)) - 1;
        if (near == 0) continue;
        const __m128 dist = _mm_sqrt_ps(d2);
        const __m128 k = _mm_div_ps(_mm_sub_ps(reach, dist), dist);
        alignas(16) float lane[7][LANES];
        _mm_store_ps(lane[0], dx);
        _mm_store_ps(lane[1], dy);
        _mm_store_ps(lane[2], reach);
        _mm_store_ps(lane[3], d2);
        _mm_store_ps(lane[4], _mm_mul_ps(dx, k));
        _mm_store_ps(lane[5], _mm_mul_ps(dy, k));
        _mm_store_ps(lane[6], dist);
        for (; near != 0; near &= near - 1) {
          const auto l = static_cast<size_t>(std::countr_zero(near));
          meet(o + static_cast<int32_t>(l), lane[0][l], lane[1][l], lane[2][l], lane[3][l], lane[6][l],
               lane[4][l], lane[5][l]);
        }
      }
#else
      for (int32_t o = begin[y * hashWidth + x0]; o < end; ++o) {
        float dx = p.x - sortedX[o], dy = p.y - sortedY[o];
        float reach = r + sortedRadius[o];
        float d2 = dx * dx + dy * dy;
        if (d2 >= (reach + SETTLE_GAP) * (reach + SETTLE_GAP)) continue;
        float dist = std::sqrt(d2), k = (reach - dist) / dist;
        meet(o, dx, dy, reach, d2, dist, dx * k, dy * k);
      }
#endif
    }
    Vector2 push{pushX, pushY};
    if (blocked && m.remainingDistance <= m.stoppingDistance + SETTLE_REACH * m.radius) {
      wanted = {};
      m.settled = true;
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
  for (Member& m : members) Move(m, dt);
}

void FlowCrowd::Move(Member& m, float dt) const noexcept {
  const uint16_t flags = m.field >= 0 ? _fields[static_cast<size_t>(m.field)].flags : 0;
  int32_t fromX = 0, fromY = 0;
  const bool fromOnGrid = CellAt(m.position, fromX, fromY);
  const int32_t from = fromY * _width + fromX;
  auto open = [&](Vector2 p) {
    int32_t x = 0, y = 0;
    if (!CellAt(p, x, y) || !Walkable(y * _width + x, flags)) return false;
    if (!fromOnGrid) return true;
    // Across a corner only when both cells beside it are open, as the field goes.
    int32_t dx = x - fromX, dy = y - fromY;
    return dx == 0 || dy == 0 || (Walkable(from + dx, flags) && Walkable(from + dy * _width, flags));
  };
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

}  // namespace Navigation
