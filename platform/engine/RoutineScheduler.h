#pragma once
#include <array>
#include <cassert>
#include <cstdint>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace Engine {

// Runs every routine of one runtime (Get: of the current one). The runtime calls the passes in
// frame order:
// RunFixedPass after each fixed step, RunUpdatePass after Update, RunEndOfFramePass after
// LateUpdate. A routine's frame is destroyed only while it is suspended.
class RoutineScheduler {
 public:
  static RoutineScheduler& Get();

  RoutineHandle Start(Routine routine, Component* owner, RoutineSegment segment);
  void RunUpdatePass();
  void RunEndOfFramePass();
  void RunFixedPass();
  void KillAll();
  [[nodiscard]] size_t LiveCount() const noexcept { return _live; }

  [[nodiscard]] bool IsRunning(RoutineHandle h) const noexcept;
  [[nodiscard]] bool IsPaused(RoutineHandle h) const noexcept;
  void Stop(RoutineHandle h) noexcept;
  void Pause(RoutineHandle h, bool paused) noexcept;
  void SetSumLimit(RoutineHandle h, float limit) noexcept;
  void SetWait(uint32_t slot, Detail::WaitKind kind, double seconds, Detail::Test test, void* context,
               RoutineHandle other);
  [[nodiscard]] RoutineSegment SegmentOf(uint32_t slot) const {
    assert(slot < _status.size() && "routine slot out of range");
    return _status[slot].realtime ? RoutineSegment::RealtimeUpdate : RoutineSegment::Update;
  }
  [[nodiscard]] Component* OwnerOf(uint32_t slot) const;

  // The routines a component started (Component::StartCoroutine), kept in start order in a ring
  // through their slots; the component holds only the first. Keep adds a routine that still
  // runs; its end takes it off again.
  void Keep(Component& owner, RoutineHandle h);
  // Stops those on the ring now, first started first; routines that their ends start stay.
  void StopOwned(Component& owner);
  // Stops all of them, for the component's end: none keeps a way back to it.
  void ReleaseOwned(Component& owner) noexcept;

  // How often the update pass found a timed wait due (woken or checked again), and how often it
  // had to check every timed sum because a frame was longer than their schedule allowed.
  [[nodiscard]] uint64_t TimedVisits() const noexcept { return _timedVisits; }
  [[nodiscard]] uint64_t SumRechecks() const noexcept { return _sumRechecks; }

 private:
  static constexpr uint32_t NONE = UINT32_MAX;
  // What a pass reads of every routine it walks or steps, kept apart and small.
  struct Status {
    uint32_t generation = 1;
    float sumLimit = 0;  // of a Sum wait
    bool alive = false;
    bool running = false;  // stepping, or its condition is being tested
    bool stopped = false;
    bool paused = false;
    bool realtime = false;  // on the RealtimeUpdate segment
  };
  // The rest, read when a routine starts, ends or waits on a condition or another routine.
  struct State {
    Routine::Handle handle;
    Detail::Test test = nullptr;  // Until, While
    void* context = nullptr;
    RoutineHandle other;
    Ref<Component> owner;
    Component* ringOwner = nullptr;  // on this component's ring (see Keep)
    uint32_t prev = 0, next = 0;     // ring neighbours
    bool hasOwner = false;
    bool stopPending = false;  // on the ring when StopOwned began
  };
  // Where a routine of the update segment waits. Frame waits and conditions are checked every
  // pass (PER_FRAME); timed waits sit in a heap by when they can first end (TIMED) and are
  // checked in the pass that pops them (DUE); a paused timed wait leaves the heap (PARKED).
  enum class Place : uint8_t { NONE, PER_FRAME, TIMED, DUE, PARKED, OTHER };
  // A routine's wait and its place in the update segment's order: the routines a pass resumes
  // go in the order of one list, in which a waiting routine keeps its place and a routine queued
  // while another is checked goes just before that one. Labels rise along the list, so that the
  // routines due in a pass are put in its order without walking the others.
  struct Waiting {
    Detail::WaitKind kind = Detail::WaitKind::NextFrame;
    Place place = Place::NONE;
    bool ordered = false;  // in the list
    uint32_t version = 0;  // changes with the place: heap records of an older one are stale
    float sum = 0;         // Sum: summed so far, as compared at sumPass
    int64_t frame = 0;     // when the wait began
    double wake = 0;       // Seconds, RealSeconds: the clock value that ends it
    uint64_t sumPass = 0;  // Sum: the pass that compares sum next
    uint64_t label = 0;
    uint32_t before = NONE, after = NONE;  // list neighbours
  };
  // What RoutineScheduler::SetWait records while the routine suspends; Queue, which follows at
  // once, files it.
  struct WaitData {
    Detail::WaitKind kind = Detail::WaitKind::NextFrame;
    float sum = 0;
    int64_t frame = 0;
    double wake = 0;
  };
  struct Entry {  // in a list walked every pass
    Routine::Handle handle;
    uint32_t slot;
    uint32_t generation;
    Detail::WaitKind kind;
    int64_t frame;
  };
  struct Timer {  // a heap record: a clock value, or for a sum the pass to check it in
    double key;
    uint32_t slot;
    uint32_t version;
  };
  // The sum wheel's buckets are lists of these (see _sumWheel).
  struct WheelRecord {
    Timer timer;
    uint32_t next;
  };
  struct Bucket {
    uint32_t first = NONE, last = NONE;
  };
  struct DueEntry {
    uint32_t slot;
    uint32_t generation;
  };

  [[nodiscard]] const Status* Find(RoutineHandle h) const noexcept;
  void Step(uint32_t slot, Routine::Handle h);  // resume once, then queue or finish
  void Queue(uint32_t slot, Routine::Handle h);
  void Finish(uint32_t slot);           // destroy frame, free slot
  void Unlink(uint32_t slot) noexcept;  // off its owner's ring
  [[nodiscard]] bool HasRing(const Component& owner) const noexcept;
  void StopFirstOnRing(Component& owner) noexcept;
  [[nodiscard]] bool Live(uint32_t slot, uint32_t generation) const noexcept {
    const Status& s = _status[slot];
    return s.alive && s.generation == generation && !s.stopped;
  }
  [[nodiscard]] bool Ready(uint32_t slot, Detail::WaitKind kind, int64_t frame, int64_t now, float deltaTime);
  [[nodiscard]] bool Poll(uint32_t slot);  // runs the slot's condition

  // The update segment's order.
  void OrderAtEnd(uint32_t slot);
  void OrderBefore(uint32_t slot, uint32_t at);
  void OrderRemove(uint32_t slot) noexcept;
  void Relabel() noexcept;
  // Spreads the labels round at to make room below it; the whole order when its part is full.
  void RelabelAround(uint32_t at) noexcept;
  // Timed waits.
  void File(uint32_t slot);  // a timed wait into its heap
  void MakeDue(uint32_t slot);
  void Park(uint32_t slot);
  [[nodiscard]] bool Valid(const Timer& t) const noexcept {
    const Waiting& w = _waits[t.slot];
    return w.place == Place::TIMED && w.version == t.version;
  }
  void Move(uint32_t slot, Place place) noexcept;
  [[nodiscard]] uint64_t CheckedThrough(uint32_t slot) const noexcept;
  void CatchUp(Waiting& w, uint64_t through) const noexcept;
  [[nodiscard]] uint64_t FirstPossibleEnd(const Waiting& w, float limit) const noexcept;
  void PopDue(std::vector<Timer>& heap, double upTo);
  void WheelAdd(Bucket& bucket, const Timer& t);
  void TakeDue(Bucket& bucket);
  void TakeOne(const Timer& t);  // a popped record: its routine is due, unless it is stale
  void DropStaleTimers();
  void Visit(uint32_t slot, Routine::Handle h, Detail::WaitKind kind, int64_t frame, bool perFrame,
             int64_t now, float deltaTime);
  // Runs an end-of-frame or fixed-step list: each routine on it resumes, unless paused.
  void RunList(std::vector<Entry>& list, std::vector<Entry>& spare);

  std::vector<State> _states;
  std::vector<Status> _status;  // beside _states, slot for slot
  std::vector<Waiting> _waits;  // likewise
  std::vector<uint32_t> _free;
  std::vector<Entry> _perFrame, _endList, _fixedList;
  // Each list's second buffer: a pass reads one and queues into the other.
  std::vector<Entry> _perFrameSpare, _endSpare, _fixedSpare;
  std::vector<Timer> _gameTimers, _realTimers;  // min-heaps
  // Sums by the pass to check them in, which is never more than a few hundred passes ahead. The
  // buckets are lists, in filing order, through one store of records: it grows with all the sums
  // waiting at once, where a vector per bucket grew with each bucket's own peak, one after another
  // for minutes of a steady battle.
  static constexpr size_t SUM_WHEEL = 512;
  std::array<Bucket, SUM_WHEEL> _sumWheel;
  std::vector<WheelRecord> _wheelRecords;
  uint32_t _wheelFree = NONE;  // the records' free list
  size_t _wheelCount = 0;      // records in the buckets
  size_t _staleTimers = 0;
  std::vector<DueEntry> _dueNext, _dueNow;
  std::vector<DueEntry> _late;           // due in the running pass after its cursor: a min-heap by label
  uint32_t _first = NONE, _last = NONE;  // the order's ends
  // The update pass: its number, and the routine it checks or steps (NONE between checks).
  uint64_t _pass = 0;
  bool _inPass = false;
  uint32_t _cursor = NONE;
  uint64_t _cursorLabel = 0;
  bool _cursorEnded = false;  // the cursor's routine ended: its slot is freed after the check
  // Each pass's deltaTime and frame, for the sums of the passes that did not check a sum.
  static constexpr size_t PASS_LOG = 512;
  std::array<float, PASS_LOG> _passDelta{};
  std::array<int64_t, PASS_LOG> _passFrame{};
  // No pass's deltaTime has exceeded this since the sums in the heap were filed.
  float _sumBound = 0;
  uint64_t _timedVisits = 0, _sumRechecks = 0;
  size_t _live = 0;
  uint32_t _waitSlot = NONE;  // whose wait _wait holds, until Queue takes it
  WaitData _wait;
};

}  // namespace Engine
