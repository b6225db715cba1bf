#pragma once
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/MathTypes.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

namespace Engine {
class GameObject;
class Runtime;
}  // namespace Engine

namespace Physics {

class Collider2D;
class Rigidbody2D;

// The simulation behind Physics2D, Rigidbody2D and Collider2D: one Box2D world per runtime, its
// layer matrix, the transform sync, and the contact bookkeeping that turns Box2D's begin and end
// notices into enter, stay and exit callbacks delivered after the step. Components talk to it;
// game code uses Physics2D. Main thread only; nothing here is called from inside b2World::Step
// except the filter and listener overrides, which only record. The listener is the first base, so
// that its calls (one for each touching contact in each step) need no adjusting thunk.
class PhysicsWorld final : private b2ContactListener, private b2ContactFilter {
 public:
  static constexpr int32_t VELOCITY_ITERATIONS = 8;
  static constexpr int32_t POSITION_ITERATIONS = 3;
  // Kinematic bodies are dynamic to Box2D (so that they make contacts with everything) but so
  // heavy that contacts do not move them.
  static constexpr float KINEMATIC_MASS = 1e6f;
  // The order of the step's hook in each fixed step, after the components' FixedUpdate.
  static constexpr int32_t STEP_HOOK_ORDER = 0;

  explicit PhysicsWorld(Engine::Runtime& runtime);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;  // owns the Box2D world
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The world of the current runtime (made on first use); null without a runtime.
  [[nodiscard]] static PhysicsWorld* Get();

  // Makes room ahead for as many colliders at once (each on a body of its own, or its own
  // static one): Box2D's blocks for the bodies, the body and move lists, and each trigger layer's
  // list (at its first trigger, so that only the layers with triggers take the room). A world
  // that passes it still grows, as it would without.
  void Prepare(int32_t colliders);

  // One fixed step of dt seconds: transform sync, simulation, write-back, contact callbacks.
  void Step(float dt);
  void SyncTransforms();
  [[nodiscard]] uint64_t StepCount() const noexcept { return _stepCount; }
  [[nodiscard]] b2World& Box2D() noexcept { return _world; }
  // The pairs of a trigger that overlap now, which Box2D does not hold (see UpdateTriggers).
  [[nodiscard]] int32_t TriggerPairCount() const noexcept { return _triggerPairs; }

  // Layer matrix.
  void SetLayerCollisionMask(int32_t layer, uint32_t mask);
  [[nodiscard]] uint32_t LayerCollisionMask(int32_t layer) const {
    return _matrix[static_cast<size_t>(layer)];
  }
  bool queriesHitTriggers = true;

  // Registration by the components.
  void AddCollider(Collider2D& collider);
  void RemoveCollider(Collider2D& collider);
  // Remakes the fixtures after a change of shape, scale or trigger flag. With keepContacts the
  // pairs that still touch after the next step go on without an exit and a new enter.
  void RebuildCollider(Collider2D& collider, bool keepContacts);
  void ForgetCollider(Collider2D& collider);  // the collider is being deleted
  b2Body* EnsureBody(Rigidbody2D& body);
  void RemoveBody(Rigidbody2D& body);
  // Moves onto body the simulated colliders below it that now belong to it.
  void AdoptColliders(Rigidbody2D& body);
  void BodyTypeChanged(Rigidbody2D& body);
  // The body has a move, a force or a kinematic velocity for the next step.
  void QueueMove(Rigidbody2D& body);
  // The body was placed or turned by code, transform and all: the next sync has nothing to carry.
  void SyncedAt(const Rigidbody2D& body, Engine::Vector2 position);
  void SyncedTurn(const Rigidbody2D& body, float degrees);
  // Marks the fixtures of a body that contacts do not move (static, or kinematic by its mass), so
  // that the solver's check of each contact reads only the fixtures it holds. After any change of
  // the body's type, mass or fixtures.
  static void MarkFixed(b2Body& body);

  // Queries (see Physics2D).
  int32_t Overlap(std::span<const b2Shape* const> shapes, const b2Transform& xf, int32_t layerMask,
                  std::span<Collider2D*> results);
  int32_t CircleCast(Engine::Vector2 origin, float radius, Engine::Vector2 direction, float distance,
                     int32_t layerMask, std::span<RaycastHit2D> results);

 private:
  enum class EventKind : uint8_t { Enter, Stay, Exit };
  // A pair of colliders in contact (a has the lower instance id). Several Box2D contacts may make
  // one pair (colliders of several fixtures); the pair ends when the last one does.
  // What a stay reads of a pair, half a cache line each so that the stays stream two pairs a
  // line; the rest is in PairExtras at the same index.
  struct alignas(32) ContactRecord {
    Collider2D* a;
    Collider2D* b;
    // The one listener of each side, learnt from the colliders' lists (see PairExtras) while the
    // engine's listeners stay as they were then (see _targetsAt), so that a stay reads neither
    // list; null where a side has none. Below their alignment, the pair's state bits.
    uintptr_t targetA;
    uintptr_t targetB;
    // What sets the pair apart from the common stay, a bit each: SUSPENDED, no contact left
    // while a collider is rebuilt (it ends after the next step); FRESH, it began in this step
    // (pairs begin only inside Box2D's step), so no stay yet; HOSTED, a collider is not on its
    // body's object (see PairExtras); UNKNOWN, its targets are not learnt. TRIGGER tells the kind
    // of the callbacks, not a rarer path. The first three sit under targetA, the rest under
    // targetB.
    static constexpr uint8_t SUSPENDED = 1;
    static constexpr uint8_t REMOVED = 2;
    static constexpr uint8_t FRESH = 4;
    static constexpr uint8_t HOSTED = 8;
    static constexpr uint8_t UNKNOWN = 16;
    static constexpr uint8_t TRIGGER = 32;
    static constexpr uintptr_t LOW = 7;
    ContactRecord(Collider2D* first, Collider2D* second, uint8_t bits) noexcept
        : a(first), b(second), targetA(bits & LOW), targetB(bits >> 3) {}
    [[nodiscard]] uint8_t State() const noexcept {
      return static_cast<uint8_t>((targetA & LOW) | (targetB & LOW) << 3);
    }
    [[nodiscard]] bool Has(uint8_t bit) const noexcept { return (State() & bit) != 0; }
    // Anything but the kind set.
    [[nodiscard]] bool Uncommon() const noexcept {
      return ((targetA | (targetB & ~uintptr_t{TRIGGER >> 3})) & LOW) != 0;
    }
    [[nodiscard]] bool Trigger() const noexcept { return (targetB & (TRIGGER >> 3)) != 0; }
    void Set(uint8_t bit, bool on) noexcept {
      uintptr_t& word = bit <= LOW ? targetA : targetB;
      const uintptr_t mask = bit <= LOW ? bit : bit >> 3;
      word = on ? word | mask : word & ~mask;
    }
    [[nodiscard]] Engine::Component* TargetA() const noexcept { return Target(targetA); }
    [[nodiscard]] Engine::Component* TargetB() const noexcept { return Target(targetB); }
    void SetTargets(const Engine::Component* first, const Engine::Component* second) noexcept {
      targetA = reinterpret_cast<uintptr_t>(first) | (targetA & LOW);
      targetB = reinterpret_cast<uintptr_t>(second) | (targetB & LOW);
    }

   private:
    static Engine::Component* Target(uintptr_t word) noexcept {
      return reinterpret_cast<Engine::Component*>(word & ~LOW);  // NOLINT(performance-no-int-to-ptr)
    }
  };
  static_assert(sizeof(ContactRecord) == 32 && alignof(Engine::Component) > ContactRecord::LOW);
  struct PairExtras {
    Engine::GameObject* hostA;  // the objects of the bodies, when not the colliders' own (a
    Engine::GameObject* hostB;  // collider that changes body ends its pairs)
    Rigidbody2D* bodyA;         // the colliders' bodies, which stay while the pair lasts
    Rigidbody2D* bodyB;
    // The colliders' lists of listeners on their own objects, for the stays that go through them
    // (see StayListeners).
    ContactListeners* listenersA;
    ContactListeners* listenersB;
    b2Contact* contact;   // one touching contact of the pair, for contact points; may be null
    uint64_t enterEvent;  // where its enter went in the stream of events (see _eventBase)
    int32_t touching;
    bool indexed;         // in the pair index; else found from its contact (see Stash)
    uint64_t seenStep{};  // of a trigger's pair: the last step that found it overlapping
    // Of a trigger's pair: the records of the other pairs of side a's collider [0] and of side b's
    // [1], newest first (see Collider2D::_firstPair); UINT32_MAX ends a list.
    std::array<uint32_t, 2> next{UINT32_MAX, UINT32_MAX};
    std::array<uint32_t, 2> prev{UINT32_MAX, UINT32_MAX};
  };
  // Points of a solid contact as seen from a: normal from a towards b.
  struct ContactPoints {
    int32_t count = 0;
    b2Vec2 normal{0, 0};
    std::array<b2Vec2, 2> points{};
    std::array<float, 2> separations{};
  };
  struct ContactEvent {
    EventKind kind;
    bool trigger;
    Collider2D* a;
    Collider2D* b;
    Engine::GameObject* hostA;  // the objects of the bodies, when not the colliders' own
    Engine::GameObject* hostB;
    Rigidbody2D* bodyA;  // the bodies, which (like the colliders) take no callbacks
    Rigidbody2D* bodyB;
    ContactPoints points;  // read when the pair began
    // For a stay: the pair's record's contact, read only if a callback asks for the points; it
    // turns null when the contact goes.
    b2Contact* const* live = nullptr;
    // The lists of listeners its pair's stays use, for the events of a pair; else (an overlap
    // found outside a step) the colliders' own.
    ContactListeners* listenersA = nullptr;
    ContactListeners* listenersB = nullptr;
  };
  static void FillContacts(const void* event, bool forSecond, const Collision2D& collision);
  static void FillStay(const void* record, bool forSecond, const Collision2D& collision);
  static void AddPoints(const ContactPoints& points, bool forSecond, const Collision2D& collision);

  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;

  uint32_t AddRecord(Collider2D* a, Collider2D* b, bool trigger, b2Contact* contact, bool indexed);
  // Trigger pairs: found before each Box2D step at the positions its contacts are tested at.
  void UpdateTriggers();
  void TouchTrigger(Collider2D& a, Collider2D& b);
  // A solid collider the trigger of code overlaps: its pair marked, or kept to begin in order.
  void FoundInTree(Collider2D& trigger, Collider2D& other, uint32_t code);
  // Near for boxes near each other (a curve through a grid of cells).
  static uint32_t PlaceKey(const b2AABB& box);
  // A trigger pair's record in its colliders' lists: joined at their heads; left (leaving) or
  // followed to the index it moved to.
  void LinkPartners(uint32_t index);
  void PointNeighbours(uint32_t index, bool leaving);
  // Which side of its record a collider is.
  static size_t SideOf(const ContactRecord& r, const Collider2D* c) { return r.a == c ? 0 : 1; }
  void ListTrigger(Collider2D& collider, bool add);
  void EndTriggerPairs(Collider2D& collider);
  // Whether Box2D would pair the two: other bodies, one of them dynamic, layers that meet.
  [[nodiscard]] bool Meet(const Collider2D& a, const Collider2D& b) const;
  // Calls fn(shape, child, transform) for each shape child of a simulated collider, until it
  // returns true; tells whether it did.
  template <typename Fn>
  static bool AnyShape(const Collider2D& collider, Fn&& fn);
  static bool ShapesOverlap(const Collider2D& a, const Collider2D& b);
  static bool ShapesBox(const Collider2D& collider, b2AABB& box);
  uint32_t NextStamp();
  [[nodiscard]] static bool HasShapes(const Collider2D& c) {
    return !c._fixtures.empty() || !c._triggerShapes.empty();
  }
  // Box2D's proxies whose tree box meets box, to callback.ReportProxy until it returns false.
  template <typename Callback>
  void QueryProxies(Callback& callback, const b2AABB& box) const;
  // The triggers of the given layers whose shapes' box meets box, to callback.ReportCollider.
  template <typename Callback>
  void QueryTriggers(Callback& callback, const b2AABB& box, uint32_t layers);

  void Attach(Collider2D& collider);
  void Detach(Collider2D& collider, bool reportNeverStepped);
  void BuildFixtures(Collider2D& collider);
  void DestroyFixtures(Collider2D& collider);
  [[nodiscard]] Rigidbody2D* FindHost(const Collider2D& collider) const;
  [[nodiscard]] ShapeFrame FrameFor(const Collider2D& collider) const;
  void ReportOverlapsOf(Collider2D& collider);
  void Refilter(Collider2D& collider);
  void OnLayerChanged(Engine::GameObject& object);
  void StopLayerEvents();

  // The colliders on moving bodies are counted by layer. A collider on a body of its own whose
  // layer meets none of theirs is parked out of Box2D's broad phase, where each moving proxy near
  // it would be paired with it only to be turned away by the filter; queries look at it apart.
  void CountMoving(Collider2D& collider, bool add);
  void CountSolid(int32_t layer, bool add);
  void ParkStatics();
  void Park(Collider2D& collider, bool parked);
  [[nodiscard]] bool Parkable(const Collider2D& collider) const {
    return (_matrix[static_cast<size_t>(collider._layer)] & _movingLayers) == 0;
  }
  template <typename Callback>
  void QueryParked(Callback& callback, const b2AABB& box);

  // Box2D takes the blocks of its bodies, fixtures, shapes and contacts from 16 KiB chunks that
  // it asks malloc for one at a time, as it runs out: made among the game's objects, or among the
  // layer's own allocations between steps, a crowd's would be spread over several times the
  // memory the step reads them from. So they are taken ahead, many at once: before a body is made
  // with none left in reserve, room for as many bodies again as the world has (each with one
  // fixture, and a circle's shape and proxy); before a step, room for twice the contacts when
  // they outgrow two thirds of what there is.
  static constexpr int32_t MIN_BODY_RESERVE = 64;
  static constexpr int32_t MIN_CONTACT_RESERVE = 256;
  // A body's blocks, in the order a body with one circle fixture takes them.
  static constexpr std::array<int32, 4> BODY_BLOCKS{sizeof(b2Body), sizeof(b2Fixture), sizeof(b2CircleShape),
                                                    sizeof(b2FixtureProxy)};
  void ReserveBodies();
  void ReserveContacts();
  void ReserveTriggers(size_t layer);
  // The memory of the reserved blocks: 2 MiB regions that the kernel may back with huge pages,
  // handed out in address order, so that a crowd's bodies and contacts sit in a few pages
  // rather than spread over as many 4 KiB pages as the step reads lines.
  class BlockArena {
   public:
    BlockArena() = default;
    BlockArena(const BlockArena&) = delete;
    BlockArena& operator=(const BlockArena&) = delete;
    ~BlockArena();
    [[nodiscard]] void* Take(size_t bytes);

   private:
    std::vector<void*> _regions;
    char* _next = nullptr;
    char* _end = nullptr;
  };
  void Reserve(std::span<const int32> sizes, int32_t sets);

  void SyncIn();
  void SyncBody(size_t index);
  // Carries a move or turn of the body's transform by code to the body.
  [[gnu::always_inline]] inline void FollowTransform(size_t index);
  // Points the transforms of the watched bodies at their slots' flags, after the slots moved.
  void WatchFrom(size_t first);
  void PrepareMoves(float dt);
  // Whether the next step needs Box2D's continuous physics: a bullet, or a body fast enough.
  [[nodiscard]] bool NeedsContinuous(float dt) const;
  void FinishStep(float dt);

  // The event of a pair; the points of a solid contact given here are read now.
  static ContactEvent MakeEvent(EventKind kind, Collider2D& a, Collider2D& b, bool trigger,
                                const b2Contact* contact);
  static Engine::GameObject* HostObject(const Collider2D& collider);
  static void ReadPoints(const b2Contact& contact, const Collider2D& a, ContactPoints& out);
  void Queue(EventKind kind, Collider2D& a, Collider2D& b, bool trigger, const b2Contact* contact);
  void QueueExit(uint32_t index);
  void EndSuspended(Collider2D& collider);
  void FlushEvents();
  void DeliverStays();
  [[gnu::always_inline]] inline void Stay(ContactRecord& r, uint32_t index);
  void StayThroughLists(ContactRecord& r, uint32_t index);
  template <typename FnA, typename FnB>
  [[gnu::always_inline]] inline void StayToTargets(ContactRecord& r, uint32_t index, uint64_t changes,
                                                   FnA&& toA, FnB&& toB);
  [[gnu::always_inline]] inline void StayAt(ContactRecord& r, uint32_t index);
  void Deliver(const ContactEvent& e);
  template <int KIND>
  void DeliverAs(const ContactEvent& e);
  // With where the pair sits in the pair index, when known.
  void RemoveRecord(uint32_t index, size_t indexSlot = PairIndex::NONE);
  [[nodiscard]] static uint32_t Stashed(const b2Contact& contact);
  static void Stash(b2Contact& contact, uint32_t index);
  void Relocated(uint32_t index);
  void CompactRecords();

  BlockArena _blockArena;  // before the world, which gives blocks back into it as it goes
  b2World _world;
  int32_t _reservedBodies = 0;  // the bodies the reserves so far made room for
  int32_t _reservedContacts = 0;
  int32_t _prepared = 0;  // the colliders Prepare made room for
  std::array<uint32_t, 32> _matrix{};
  uint64_t _stepCount = 0;
  uint32_t _queryStamp = 0;
  bool _stepping = false;
  Engine::Event<Engine::GameObject&>::Token _layerToken = 0;

  // What the write-back reads of every body each step, side by side for all bodies (at the
  // body's world index), so that it streams rather than visits each body's component and object.
  struct alignas(32) BodySlot {
    b2Body* body;
    // The body's transform, and below its alignment two flags: WATCHED, its transform's change
    // flag is this body's mark; ROOTED, its transform has no parent, as of the last sync that
    // read it. So that a slot is half a cache line.
    uintptr_t transformAndFlags;
    Engine::Vector2 syncedPosition;  // as last written to or read from the transform
    // The bits of the body's rotation (sine and cosine) as the write-back last saw them, beside
    // its position in Box2D's body: while they stay, the angle (further into the body) is not
    // read. Zero is no rotation: the first write-back reads the angle.
    uint64_t seenRotation = 0;
    static constexpr uintptr_t WATCHED = 1;
    static constexpr uintptr_t ROOTED = 2;
    BodySlot(b2Body* b, Engine::Transform* transform, Engine::Vector2 position) noexcept
        : body(b), transformAndFlags(reinterpret_cast<uintptr_t>(transform)), syncedPosition(position) {}
    [[nodiscard]] Engine::Transform* Transform() const noexcept {
      return reinterpret_cast<Engine::Transform*>(  // NOLINT(performance-no-int-to-ptr)
          transformAndFlags & ~(WATCHED | ROOTED));
    }
    [[nodiscard]] bool Watched() const noexcept { return (transformAndFlags & WATCHED) != 0; }
    [[nodiscard]] bool Rooted() const noexcept { return (transformAndFlags & ROOTED) != 0; }
    // Watched and rooted: the write-back writes its transform's x and y itself.
    [[nodiscard]] bool Direct() const noexcept {
      return (transformAndFlags & (WATCHED | ROOTED)) == (WATCHED | ROOTED);
    }
    void Set(uintptr_t flag, bool on) noexcept {
      transformAndFlags = on ? transformAndFlags | flag : transformAndFlags & ~flag;
    }
  };
  static_assert(sizeof(BodySlot) == 32 && alignof(Engine::Transform) > BodySlot::ROOTED);
  // What only the sync reads, for the bodies it reads.
  struct BodyState {
    Rigidbody2D* rb;
    float syncedRotation;
    Engine::Vector2 checkedScale;  // the scale its colliders' frames were last checked at
    bool checkFrames;              // a collider was built, or some ride on descendants
  };
  // Whether the next sync reads the body: set by the transform when code changes it (see
  // Transform::SetChangeFlag), and kept set for a body below a parent, one whose object already
  // has a watched body, or one with colliders to check. A byte each, so that the sync of a crowd
  // that code did not move reads a few lines.
  struct Mark {
    bool set = true;
  };
  std::vector<BodySlot> _bodies;
  std::vector<BodyState> _bodyStates;  // beside _bodies
  std::vector<Mark> _marks;            // beside _bodies
  [[gnu::always_inline]] inline void WriteBack(BodySlot& slot, size_t index);
  std::vector<Rigidbody2D*> _moving;  // the bodies queued by QueueMove; kinematic ones stay
  std::vector<Collider2D*> _colliders;
  std::vector<Collider2D*> _statics;                   // the colliders on bodies of their own
  std::vector<Collider2D*> _parked;                    // those out of the broad phase
  std::array<std::vector<Collider2D*>, 32> _triggers;  // the triggers by layer
  struct TriggerBox {
    b2AABB box;
    bool any = false;  // false: the trigger has no shape to place
  };
  // _triggers' boxes, as of _placements when taken: at each step, and by a query after
  // anything moved (a battle's skills look for their targets many times between steps).
  std::array<std::vector<TriggerBox>, 32> _triggerBoxes;
  std::array<uint64_t, 32> _boxedAt{};
  // Counts the changes to where the triggers' shapes lie: a step, a body placed, a trigger listed
  // or taken out.
  uint64_t _placements = 1;
  void BoxTriggers(size_t layer);
  // Of the trigger pass: the triggers that look at Box2D's proxies, by PlaceKey and code, and the
  // new pairs they found there, by code in the order found.
  struct TreeFind {
    uint32_t code;  // the trigger's layer above its place in the layer's list
    uint32_t seq;
    Collider2D* other;
    static constexpr uint32_t PLACE_BITS = 27;
    static uint32_t Code(size_t layer, size_t place) {
      return static_cast<uint32_t>(layer << PLACE_BITS | place);
    }
    static size_t Layer(uint32_t code) { return code >> PLACE_BITS; }
    static size_t Place(uint32_t code) { return code & ((1u << PLACE_BITS) - 1); }
  };
  std::vector<uint64_t> _treeOrder;
  std::vector<TreeFind> _treeFinds;
  int32_t _triggerPairs = 0;
  uint64_t _builtOrder = 0;
  std::array<int32_t, 32> _movingByLayer{};
  uint32_t _movingLayers = 0;  // the layers that have any
  // The colliders with fixtures in Box2D by layer, all and those on moving bodies: a trigger
  // whose layer meets none of them (none that moves, for one on a body that does not) has
  // nothing to find among Box2D's proxies.
  std::array<int32_t, 32> _solidByLayer{};
  std::array<int32_t, 32> _movingSolidByLayer{};
  uint32_t _solidLayers = 0;
  uint32_t _movingSolidLayers = 0;
  std::vector<Collider2D*> _rebuilds;  // reused by SyncIn
  std::vector<Collider2D*> _adopting;  // reused by AdoptColliders

  // Where each pair's record is, by its two colliders in either order: open addressing with
  // linear probing, so that Box2D's begin and end notices find a pair in one or two cache lines
  // and without reading the colliders.
  class PairIndex {
   public:
    static constexpr uint32_t NONE = UINT32_MAX;
    [[nodiscard]] uint32_t Find(const Collider2D* a, const Collider2D* b) const noexcept;
    // Where the pair sits (NONE: not there), so that an erase that follows does not look again.
    [[nodiscard]] size_t Locate(const Collider2D* a, const Collider2D* b) const noexcept;
    [[nodiscard]] uint32_t ValueAt(size_t slot) const noexcept { return _slots[slot].value; }
    void EraseAt(size_t slot) noexcept;
    void Set(const Collider2D* a, const Collider2D* b, uint32_t value);  // adds or replaces
    // The pair's value; a pair not there yet is added with value, and added tells so.
    uint32_t FindOrAdd(const Collider2D* a, const Collider2D* b, uint32_t value, bool& added);
    void Erase(const Collider2D* a, const Collider2D* b) noexcept;

   private:
    struct Slot {
      const Collider2D* low = nullptr;  // null: free
      const Collider2D* high = nullptr;
      uint32_t value = 0;
    };
    [[nodiscard]] size_t Home(const Collider2D* low, const Collider2D* high) const noexcept;
    [[nodiscard]] size_t SlotOf(const Collider2D* low, const Collider2D* high) const noexcept;
    void Grow();
    std::vector<Slot> _slots;
    size_t _count = 0;
  };

  // The listeners the stays read, one list per registered collider, side by side in blocks
  // that never move: the pairs point at them, so that a stay reads a compact record and lines
  // that stay cached across the pairs of a collider rather than a copy per pair.
  class StayListeners {
   public:
    ContactListeners* Take();
    // Slots for count colliders at once.
    void Reserve(size_t count);
    // Taken back once no delivery that may hold it runs (see Recycle).
    void Give(ContactListeners* listeners) { _retired.push_back(listeners); }
    void Recycle();

   private:
    struct alignas(64) Slot {
      ContactListeners kept;
    };
    static constexpr size_t BLOCK = 256;
    void AddBlock();
    std::vector<std::unique_ptr<std::array<Slot, BLOCK>>> _blocks;
    std::vector<ContactListeners*> _free, _retired;
  };
  StayListeners _stayListeners;

  std::vector<ContactRecord> _records;
  std::vector<PairExtras> _pairExtras;  // beside _records
  PairIndex _recordIndex;
  int32_t _rebuilding = 0;  // colliders being rebuilt now (see RebuildCollider)
  int32_t _iteratingRecords = 0;
  bool _recordsDirty = false;
  std::vector<ContactEvent> _events;
  size_t _eventCursor = 0;
  uint64_t _eventBase = 0;  // how many events went out before _events[0]
  int32_t _delivering = 0;
  // GameObject::ListenerChanges() when the pairs' targets were last learnt or kept (see
  // DeliverStays); while it stays, a known target is current.
  uint64_t _targetsAt = 0;
};

}  // namespace Physics
