#pragma once
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/engine/MathTypes.h"
#include "platform/navigation/NavMesh.h"

class dtNavMesh;

namespace Navigation {

// Steering for agents that head for one destination together, as a battle's enemies chase the
// player: instead of a path and a corridor each, they share a distance field over a grid of the
// mesh's walkable cells (one per destination cell and area mask, searched again only when the
// destination moves to another cell or the mesh changes, and only as far out as its agents stand)
// and walk it downhill, kept apart by separation through a uniform hash grid. A cell is walkable
// for a mask only when the whole cell lies on polygons of the mask's areas, so an agent inside a
// walkable cell stands on the mesh.
// Buffers are kept from frame to frame. Main thread only.
class FlowCrowd {
 public:
  static constexpr float CELL = 0.5f;
  static constexpr int32_t NO_FIELD = -1;
  // The most fields searched at once; groups beyond them are left to the path crowd.
  static constexpr int32_t MAX_FIELDS = 16;
  // How far inside its polygon a cell's corners must lie for the cell to be held whole by it.
  static constexpr float INSIDE_MARGIN = 1e-3f;

  // Whether the point (x, z) lies inside the convex polygon of the mesh's verts (x, y, z each) at
  // index, by at least margin from every edge, in either winding.
  [[nodiscard]] static bool InsideConvexBy(const float* verts, const unsigned short* index, int32_t count,
                                           float x, float z, float margin) noexcept;

  // An agent for one step: filled in by the caller, position and velocity advanced by Step,
  // which also sets the steering target and the remaining distance.
  struct Member {
    Engine::Vector2 position;
    Engine::Vector2 velocity;
    Engine::Vector2 goal;  // on the mesh, in the field's goal cell
    float radius = 0.5f;
    float speed = 0;  // 0 for a stopped agent
    float acceleration = 0;
    float stoppingDistance = 0;
    int32_t field = NO_FIELD;
    Engine::Vector2 steeringTarget;
    float remainingDistance = 0;
    bool settled = false;  // at rest at the destination (kept from the last step)
    // Kept from the last step too: where its field led from the cell it stood in (a member
    // mostly stays in a cell for several steps): the field's search it read, the cell, the
    // neighbour it led to (-1 for none) and that neighbour's distance.
    uint32_t steerSearch = 0;
    int32_t steerCell = -1;
    int32_t steerNext = -1;
    uint32_t steerDistance = 0;
  };

  // Rasterises the whole mesh on a grid over origin and size; false (and no fields) when the
  // ground is too large for a grid.
  bool Reset(const dtNavMesh& mesh, Engine::Vector2 origin, Engine::Vector2 size);
  // Rasterises again the cells of region, after the tiles there were rebuilt; every field is
  // searched again at its next claim.
  void Refresh(const dtNavMesh& mesh, Engine::Rect region);
  void Clear();
  [[nodiscard]] bool Active() const noexcept { return _width > 0; }
  void SetAreaCosts(const std::array<float, AREA_COUNT>& costs);

  // The cell of p, or -1 off the grid.
  [[nodiscard]] int32_t CellOf(Engine::Vector2 p) const noexcept {
    int32_t x = 0, y = 0;
    return CellAt(p, x, y) ? y * _width + x : -1;
  }
  // The column and row of p's cell; false (and both left) off the grid.
  [[nodiscard]] bool CellAt(Engine::Vector2 p, int32_t& x, int32_t& y) const noexcept {
    const float fx = (p.x - _origin.x) / CELL, fy = (p.y - _origin.y) / CELL;
    if (!(fx >= 0 && fy >= 0 && fx < static_cast<float>(_width) && fy < static_cast<float>(_height)))
      return false;
    x = static_cast<int32_t>(fx);
    y = static_cast<int32_t>(fy);
    return true;
  }
  [[nodiscard]] bool Walkable(int32_t cell, uint16_t flags) const noexcept;
  // The flags a field for flags is kept under: without the areas no cell of the grid has, which
  // walk nothing more, so masks that differ only in those share a field and its search.
  [[nodiscard]] uint16_t FieldFlags(uint16_t flags) const noexcept {
    const auto kept = static_cast<uint16_t>(flags & _areas);
    return kept != 0 ? kept : flags;
  }
  // The flags of the one ground polygon that holds the whole cell of p (with a margin, so that
  // every point of it lies inside that polygon for the mesh's own tests too), or 0 when no one
  // polygon does or p is off the grid.
  [[nodiscard]] uint16_t InsideFlags(Engine::Vector2 p) const noexcept {
    const int32_t cell = CellOf(p);
    return cell < 0 ? uint16_t{0} : _inside[static_cast<size_t>(cell)];
  }

  // Fields are claimed afresh every frame: BeginFrame drops last frame's claims; Find claims the
  // field already searched for (flags, goal cell); Take claims a field left unclaimed (or a new
  // one) for (flags, goal cell). Both give NO_FIELD when none is free. A field whose goal moved
  // only a few cells leads on to the old cell while the new one is searched over the next frames
  // (a chased player is followed without a long frame); any other leads from the new cell at once.
  void BeginFrame() noexcept;
  [[nodiscard]] int32_t Find(uint16_t flags, int32_t goalCell);
  [[nodiscard]] int32_t Take(uint16_t flags, int32_t goalCell);
  // Whether field leads from p to its goal: p's cell is walkable and reached.
  [[nodiscard]] bool Reaches(int32_t field, Engine::Vector2 p) {
    int32_t x = -1, y = -1;
    return CellAt(p, x, y) && ReachesCell(field, x, y);
  }
  // The same for the cell at column x and row y, as CellAt gives them (x < 0: off the grid). The
  // field's search goes on as far as the cell, if it has not come so far.
  [[nodiscard]] bool ReachesCell(int32_t field, int32_t x, int32_t y);
  // Fetches what ReachesCell(field, x, y) reads, for a caller that knows its next cells early.
  void PrefetchCell(int32_t field, int32_t x, int32_t y) const noexcept;

  // Moves members by dt along their fields, apart from each other, never out of the cells their
  // field's mask walks (members start in one).
  void Step(std::vector<Member>& members, float dt);
  // Room for this many members in Step's buffers, so that a crowd reaching a new peak in a frame
  // does not allocate there.
  void ReserveMembers(size_t count);

  // Field searches so far, for the tests: a field is searched only when it must be.
  [[nodiscard]] int64_t Searches() const noexcept { return _searches; }

 private:
  // A search from a goal cell outward in order of distance (Dijkstra over a ring of buckets). It
  // goes only as far as some member needs: a cell's distance is final once it is at most `at`, and
  // a member in a cell beyond goes on with it (a crowd mostly stands near its goal, on a small
  // part of the ground).
  // A cell waiting in a search, at the distance it was reached by.
  struct Entry {
    int32_t cell;
    uint32_t distance;
  };
  // Entries in the order they came, on a ring (a power of two) that grows when full.
  struct Queue {
    std::vector<Entry> slots;
    size_t head = 0, tail = 0;
  };
  struct Search {
    int32_t goal = -1;               // -1: none
    std::vector<uint32_t> distance;  // per cell: the distance over the low byte, its area bits
    uint32_t at = 0;
    size_t inBucket = 0;
    size_t pending = 0;
    std::vector<std::vector<int32_t>> buckets;
    // When every walked area costs the same, a straight step always costs straightCost and a
    // diagonal one diagonalCost (more): each kind of step then comes in order of distance, and the
    // buckets are three queues instead, in the same order (a bucket holds the starting cells of
    // its distance first, then those a diagonal step reached, then those a straight one did),
    // with no ring of vectors to find and grow at every step.
    bool even = false;
    uint32_t straightCost = 0, diagonalCost = 0;
    std::vector<Entry> starts;  // in order of distance
    size_t startsHead = 0;
    Queue straight, diagonal;
    [[nodiscard]] bool Final(size_t cell) const noexcept { return pending == 0 || distance[cell] >> 8 <= at; }
  };
  struct Field {
    uint16_t flags = 0;
    int32_t goalCell = -1;  // the goal asked for
    uint32_t version = 0;   // of the grid it was searched on; stale when the grid changed
    uint32_t search = 0;    // which search lead came from (0 for none), of all fields
    bool claimed = false;
    std::vector<uint8_t> open;  // the cell's area bits where flags walk it, else 0
    uint32_t openVersion = 0;   // open was made for this grid and these flags
    uint16_t openFlags = 0;
    size_t wrap = 0;
    std::array<uint32_t, 1u << AREA_COUNT> straight{}, diagonal{};
    // What the agents follow (its goal -1 until the first search), and the search for a goal
    // that moved, under way while lead goes on leading.
    Search lead, next;
  };

  void Rasterise(const dtNavMesh& mesh, int32_t px0, int32_t py0, int32_t px1, int32_t py1);
  // Goes on with field's search, or starts the next one when its goal moved.
  void Advance(Field& field);
  void StartSearch(Field& field, Search& search, int32_t goalCell);
  // Goes on with search for at most budget cells, or until the distance of the word *until is at
  // most the distance it has searched to (every cell that near is final), or to its end.
  void ContinueSearch(Field& field, Search& search, size_t budget, const uint32_t* until);
  // ContinueSearch for an even search.
  void ContinueEven(Search& search, size_t budget, const uint32_t* until);
  static void Grow(Queue& queue);
  // Makes the lead's distance of the padded cell final.
  void Extend(Field& field, size_t cell) {
    if (!field.lead.Final(cell))
      ContinueSearch(field, field.lead, std::numeric_limits<size_t>::max(), &field.lead.distance[cell]);
  }
  // A cell's index in the fields' grids, which have a closed border.
  [[nodiscard]] int32_t Padded(int32_t cell) const noexcept;
  // Sets m's steering target and remaining distance; the velocity its field asks for.
  [[nodiscard]] Engine::Vector2 Steer(Member& m);
  // Moves m by its velocity, never out of the cells its field's mask walks.
  void Move(Member& m, float dt) const noexcept;

  Engine::Vector2 _origin;
  int32_t _width = 0, _height = 0;  // in cells
  uint32_t _version = 0;
  // The area bit of the polygon under each point of a grid at half a cell, 0 off the mesh.
  std::vector<uint8_t> _points;
  // Per cell, the area bits under its nine points, 0 when any of them is off the mesh.
  std::vector<uint8_t> _cells;
  uint8_t _areas = 0;  // the area bits of any cell
  // Per cell, the flags of the polygon that holds it whole, else 0 (see InsideFlags).
  std::vector<uint16_t> _inside;
  std::array<float, AREA_COUNT> _areaCosts{1, 1, 1, 1};
  std::vector<Field> _fields;
  int64_t _searches = 0;
  uint32_t _searchesEnded = 0;

  // Separation: members sorted by hash cell, rebuilt every step.
  float _hashCell = 1;
  std::vector<int32_t> _hashX, _hashY;  // per member, its cell in the members' bounds
  std::vector<int32_t> _hashStart;
  std::vector<int32_t> _hashOrder;
  std::vector<int32_t> _sortedCellX, _sortedCellY;
  std::vector<float> _sortedX, _sortedY;
  std::vector<float> _sortedRadius;
  std::vector<uint8_t> _sortedSettled;
};

}  // namespace Navigation
