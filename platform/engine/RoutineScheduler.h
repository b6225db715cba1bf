#pragma once
#include <cassert>
#include <cstdint>
#include <functional>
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
  void SetWait(uint32_t slot, Detail::WaitKind kind, double seconds, std::function<bool()> pred,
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

 private:
  // What a pass reads of every routine it walks or steps, kept apart and small: thousands of
  // routines a frame then cost no visit to their larger state.
  struct Status {
    uint32_t generation = 1;
    float sumLimit = 0;  // of a Sum wait
    bool alive = false;
    bool running = false;
    bool stopped = false;
    bool paused = false;
    bool realtime = false;      // on the RealtimeUpdate segment
    bool hasPredicate = false;  // State::predicate is set
  };
  // The rest, read when a routine starts, ends or waits on a predicate or another routine.
  struct State {
    Routine::Handle handle;
    std::function<bool()> predicate;
    RoutineHandle other;
    Ref<Component> owner;
    Component* ringOwner = nullptr;  // on this component's ring (see Keep)
    uint32_t prev = 0, next = 0;     // ring neighbours
    bool hasOwner = false;
    bool stopPending = false;  // on the ring when StopOwned began
  };
  // What a routine waits for. SetWait records it while the routine suspends, and Queue, which
  // always follows at once, moves it into the routine's list entry.
  struct WaitData {
    Detail::WaitKind kind = Detail::WaitKind::NextFrame;
    float sum = 0;      // Sum: summed so far
    int64_t frame = 0;  // when the wait began
    double wake = 0;    // Seconds, RealSeconds: the clock value that ends it
  };
  struct Entry {
    Routine::Handle handle;
    uint32_t slot;
    uint32_t generation;
    WaitData wait;
  };

  [[nodiscard]] const Status* Find(RoutineHandle h) const noexcept;
  void Step(uint32_t slot, Routine::Handle h);  // resume once, then queue or finish
  void Queue(uint32_t slot, Routine::Handle h);
  void Finish(uint32_t slot);           // destroy frame, free slot
  void Unlink(uint32_t slot) noexcept;  // off its owner's ring
  [[nodiscard]] bool HasRing(const Component& owner) const noexcept;
  void StopFirstOnRing(Component& owner) noexcept;
  [[nodiscard]] bool Live(const Entry& e) const noexcept {
    const Status& s = _status[e.slot];
    return s.alive && s.generation == e.generation && !s.stopped;
  }
  [[nodiscard]] bool Ready(Entry& e, int64_t now, float deltaTime);
  [[nodiscard]] bool Poll(const Entry& e);  // runs the entry's predicate
  // Runs the list's routines; spare is its other buffer, which the pass fills and then keeps the
  // old one in.
  void RunList(std::vector<Entry>& list, std::vector<Entry>& spare, bool checkReady);

  std::vector<State> _states;
  std::vector<Status> _status;  // beside _states, slot for slot
  std::vector<uint32_t> _free;
  std::vector<Entry> _updateList, _endList, _fixedList;
  // Each list's second buffer: a pass reads one and queues into the other, so that a list's two
  // buffers stay its own, warm and grown to its size, whichever passes ran before.
  std::vector<Entry> _updateSpare, _endSpare, _fixedSpare;
  size_t _live = 0;
  uint32_t _waitSlot = UINT32_MAX;  // whose wait _wait holds, until Queue takes it
  WaitData _wait;
};

}  // namespace Engine
