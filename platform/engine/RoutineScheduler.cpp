#include "platform/engine/RoutineScheduler.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace Engine {

void Routine::promise_type::unhandled_exception() noexcept {
  // The routine ends; the exception stops here so that it never crosses a frame.
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error("Routine", "routine ended by an exception: {}", e.what());
  } catch (...) {
    Log::Error("Routine", "routine ended by an unknown exception");
  }
}

bool RoutineHandle::IsRunning() const noexcept {
  return RoutineScheduler::Get().IsRunning(*this);
}
bool RoutineHandle::IsPaused() const noexcept {
  return RoutineScheduler::Get().IsPaused(*this);
}
void RoutineHandle::Stop() noexcept {
  RoutineScheduler::Get().Stop(*this);
}
void RoutineHandle::Pause() noexcept {
  RoutineScheduler::Get().Pause(*this, true);
}
void RoutineHandle::Resume() noexcept {
  RoutineScheduler::Get().Pause(*this, false);
}
void RoutineHandle::SetSumLimit(float limit) noexcept {
  RoutineScheduler::Get().SetSumLimit(*this, limit);
}

void Detail::SetWait(uint32_t slot, WaitKind kind, double seconds, Test test, void* context,
                     RoutineHandle other) {
  RoutineScheduler::Get().SetWait(slot, kind, seconds, test, context, other);
}

RoutineHandle StartRoutine(Routine routine, RoutineSegment segment) {
  return RoutineScheduler::Get().Start(std::move(routine), nullptr, segment);
}

void KillAllRoutines() {
  RoutineScheduler::Get().KillAll();
}

bool Routine::Awaiter::await_suspend(Routine::Handle h) {
  auto& scheduler = RoutineScheduler::Get();
  uint32_t parent = h.promise().slot;
  child = scheduler.Start(std::move(routine), scheduler.OwnerOf(parent), scheduler.SegmentOf(parent));
  if (!child.IsRunning()) return false;  // ended in its first step: go on at once
  scheduler.SetWait(parent, Detail::WaitKind::Routine, 0, nullptr, nullptr, child);
  return true;
}

RoutineScheduler& RoutineScheduler::Get() {
  return Detail::Core().routines;
}

const RoutineScheduler::Status* RoutineScheduler::Find(RoutineHandle h) const noexcept {
  if (h._slot >= _status.size()) return nullptr;
  const Status& s = _status[h._slot];
  return s.alive && s.generation == h._generation ? &s : nullptr;
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const noexcept {
  const Status* s = Find(h);
  return s != nullptr && !s->stopped;
}

bool RoutineScheduler::IsPaused(RoutineHandle h) const noexcept {
  const Status* s = Find(h);
  return s != nullptr && !s->stopped && s->paused;
}

Component* RoutineScheduler::OwnerOf(uint32_t slot) const {
  assert(slot < _states.size() && "routine slot out of range");
  return _states[slot].hasOwner ? _states[slot].owner.Get() : nullptr;
}

void RoutineScheduler::Pause(RoutineHandle h, bool paused) noexcept {
  if (Find(h) == nullptr) return;
  Status& status = _status[h._slot];
  if (status.paused == paused) return;
  status.paused = paused;
  // A paused wait is not checked, so a timed one leaves its heap until it goes on; the others
  // are skipped where they wait.
  const Place place = _waits[h._slot].place;
  if (paused && place == Place::TIMED) Park(h._slot);
  if (!paused && place == Place::PARKED) {
    Waiting& w = _waits[h._slot];
    w.sumPass = CheckedThrough(h._slot) + 1;  // none of the paused passes counts
    MakeDue(h._slot);
  }
}

void RoutineScheduler::SetSumLimit(RoutineHandle h, float limit) noexcept {
  if (Find(h) == nullptr) return;
  _status[h._slot].sumLimit = limit;
  Waiting& w = _waits[h._slot];
  // Its schedule was made for the old limit: it is checked against the new one from its next
  // pass on.
  if (w.place == Place::TIMED && w.kind == Detail::WaitKind::Sum) {
    CatchUp(w, CheckedThrough(h._slot));
    MakeDue(h._slot);
  }
}

void RoutineScheduler::Stop(RoutineHandle h) noexcept {
  if (Find(h) == nullptr) return;
  Status& s = _status[h._slot];
  if (s.stopped) return;
  s.stopped = true;
  if (!s.running) Finish(h._slot);
}

RoutineHandle RoutineScheduler::Start(Routine routine, Component* owner, RoutineSegment segment) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  uint32_t slot;
  if (!_free.empty()) {
    slot = _free.back();
    _free.pop_back();
  } else {
    slot = static_cast<uint32_t>(_states.size());
    const size_t slots = _states.capacity();
    _states.emplace_back();
    _status.emplace_back();
    _waits.emplace_back();
    // A list holds one entry a routine: grown with the slots, none grows on its own when more
    // routines than ever wait in it (every drop flying at once) long after the slots stopped.
    if (_states.capacity() != slots)
      for (auto* list : {&_perFrame, &_endList, &_fixedList, &_perFrameSpare, &_endSpare, &_fixedSpare})
        list->reserve(_states.capacity());
  }
  Status& status = _status[slot];
  status.alive = true;
  status.running = false;
  status.stopped = false;
  status.paused = false;
  status.realtime = segment == RoutineSegment::RealtimeUpdate;
  State& s = _states[slot];
  s.handle = h;
  s.hasOwner = owner != nullptr;
  s.owner = owner;
  h.promise().slot = slot;
  ++_live;
  RoutineHandle handle(slot, status.generation);
  Step(slot, h);
  return handle;
}

void RoutineScheduler::SetWait(uint32_t slot, Detail::WaitKind kind, double seconds, Detail::Test test,
                               void* context, RoutineHandle other) {
  assert(slot < _states.size() && _status[slot].alive && "a wait for a routine that is not running");
  Status& status = _status[slot];
  State& s = _states[slot];
  s.test = test;
  s.context = context;
  if (kind == Detail::WaitKind::Routine) s.other = other;
  _waitSlot = slot;
  _wait = WaitData{kind, 0, Time::frameCount(), 0};
  switch (kind) {
    case Detail::WaitKind::None:  // not a wait: one frame
      _wait.kind = Detail::WaitKind::NextFrame;
      break;
    case Detail::WaitKind::Seconds:
      if (status.realtime) {
        _wait.kind = Detail::WaitKind::RealSeconds;  // the same wait on the real clock
        _wait.wake = Time::RealtimeAsDouble() + seconds;
      } else {
        _wait.wake = Time::TimeAsDouble() + seconds;
      }
      break;
    case Detail::WaitKind::RealSeconds:
      _wait.wake = Time::RealtimeAsDouble() + seconds;
      break;
    case Detail::WaitKind::Sum:
      // The loop this wait stands for adds the current frame before its first suspension.
      status.sumLimit = static_cast<float>(seconds);
      _wait.sum = 0.0f + Time::deltaTime();
      break;
    default:
      break;
  }
}

void RoutineScheduler::Step(uint32_t slot, Routine::Handle h) {
  _status[slot].running = true;
  _waitSlot = NONE;  // a routine that suspends without a wait waits one frame
  h.resume();        // may start or stop routines: no reference into the slots is held across it
  Status& s = _status[slot];
  s.running = false;
  if (h.done() || s.stopped) {
    Finish(slot);
    return;
  }
  Queue(slot, h);
}

void RoutineScheduler::Queue(uint32_t slot, Routine::Handle h) {
  WaitData wait;
  if (_waitSlot == slot) {
    wait = _wait;
    _waitSlot = NONE;
  } else {
    wait.frame = Time::frameCount();
  }
  const uint32_t generation = _status[slot].generation;
  Waiting& w = _waits[slot];
  w.kind = wait.kind;
  w.frame = wait.frame;
  switch (wait.kind) {
    case Detail::WaitKind::EndOfFrame:
      if (w.ordered && slot != _cursor) OrderRemove(slot);
      Move(slot, Place::OTHER);
      _endList.push_back({h, slot, generation, wait.kind, wait.frame});
      return;
    case Detail::WaitKind::FixedStep:
      if (w.ordered && slot != _cursor) OrderRemove(slot);
      Move(slot, Place::OTHER);
      _fixedList.push_back({h, slot, generation, wait.kind, wait.frame});
      return;
    default:
      break;
  }
  // The routine being checked keeps its place; one queued while it is checked goes before it.
  if (!w.ordered) {
    if (_cursor != NONE && _waits[_cursor].ordered)
      OrderBefore(slot, _cursor);
    else
      OrderAtEnd(slot);
  }
  switch (wait.kind) {
    case Detail::WaitKind::Seconds:
    case Detail::WaitKind::RealSeconds:
      w.wake = wait.wake;
      File(slot);
      break;
    case Detail::WaitKind::Sum:
      w.sum = wait.sum;
      w.sumPass = _pass + 1;
      File(slot);
      break;
    default:
      Move(slot, Place::PER_FRAME);
      _perFrame.push_back({h, slot, generation, wait.kind, wait.frame});
      break;
  }
}

void RoutineScheduler::Finish(uint32_t slot) {
  Unlink(slot);
  // The routine being checked keeps its place in the order until its check ends: what its end
  // starts still goes before it.
  if (_waits[slot].ordered && slot != _cursor) OrderRemove(slot);
  Move(slot, Place::NONE);
  State& s = _states[slot];
  Routine::Handle h = s.handle;
  s.handle = {};
  s.test = nullptr;
  s.context = nullptr;
  s.owner = nullptr;
  Status& status = _status[slot];
  status.alive = false;
  ++status.generation;
  --_live;
  if (slot == _cursor)
    _cursorEnded = true;
  else
    _free.push_back(slot);
  if (h) h.destroy();  // locals' destructors may start or stop routines; the slot is already free
}

void RoutineScheduler::Keep(Component& owner, RoutineHandle h) {
  if (!IsRunning(h)) return;
  const uint32_t slot = h._slot;
  State& s = _states[slot];
  s.ringOwner = &owner;
  s.stopPending = false;
  if (!HasRing(owner)) {
    s.prev = s.next = slot;
    owner._firstRoutine = slot;
    return;
  }
  State& first = _states[owner._firstRoutine];
  s.prev = first.prev;
  s.next = owner._firstRoutine;
  _states[first.prev].next = slot;
  first.prev = slot;
}

bool RoutineScheduler::HasRing(const Component& owner) const noexcept {
  // A component's ring lives in the scheduler that was current when it started its routines.
  const uint32_t first = owner._firstRoutine;
  return first < _states.size() && _states[first].ringOwner == &owner;
}

void RoutineScheduler::Unlink(uint32_t slot) noexcept {
  State& s = _states[slot];
  Component* owner = std::exchange(s.ringOwner, nullptr);
  if (owner == nullptr) return;
  if (s.next == slot) {
    owner->_firstRoutine = UINT32_MAX;
    return;
  }
  _states[s.prev].next = s.next;
  _states[s.next].prev = s.prev;
  if (owner->_firstRoutine == slot) owner->_firstRoutine = s.next;
}

void RoutineScheduler::StopFirstOnRing(Component& owner) noexcept {
  // Off the ring before the stop: a routine stopped while it runs ends later, and its component
  // may be gone by then.
  const uint32_t slot = owner._firstRoutine;
  Unlink(slot);
  Stop(RoutineHandle(slot, _status[slot].generation));
}

void RoutineScheduler::StopOwned(Component& owner) {
  if (!HasRing(owner)) return;
  uint32_t slot = owner._firstRoutine;
  do {
    _states[slot].stopPending = true;
    slot = _states[slot].next;
  } while (slot != owner._firstRoutine);
  // Routines started by the ends of these join the ring behind them, unmarked.
  while (HasRing(owner) && _states[owner._firstRoutine].stopPending) StopFirstOnRing(owner);
}

void RoutineScheduler::ReleaseOwned(Component& owner) noexcept {
  while (HasRing(owner)) StopFirstOnRing(owner);
  owner._firstRoutine = UINT32_MAX;
}

constexpr size_t PREFETCH_AHEAD = 8;

// Frame times are sums of float-sized steps; a wait of exactly n frames must not take n + 1.
constexpr double EPSILON = 1e-6;
// Labels of the update order: a new routine at the end is this far past the last one, so that
// many routines queued before another fit in the gap before the list is labelled again.
constexpr uint64_t LABEL_STEP = uint64_t{1} << 32;
// Routines queued while one is checked all go just before it, one after another: each takes this
// step up from the one below rather than half the gap, so that a burst (a strike's kills, each
// starting a few) fills a gap thousands deep before the whole order is labelled again.
constexpr uint64_t INSERT_STEP = LABEL_STEP >> 12;
// A full gap spreads the labels of the shortest run round it (up to this many routines) whose
// neighbours leave each member at least LOCAL_ROOM: a burst before a routine that was itself
// queued in a small step then costs a few hundred labels, not the whole order.
constexpr size_t LOCAL_RUN = 8192;
constexpr uint64_t LOCAL_ROOM = LABEL_STEP >> 2;
// A sum is scheduled for deltaTimes up to this much above the longest of the recent passes, so
// that frames that vary a little keep their schedules; a longer frame checks every sum again.
constexpr float SUM_HEADROOM = 1.02f;
constexpr float SUM_BOUND_DECAY = 0.999f;
constexpr float MIN_SUM_BOUND = 1.0f / 1024;
// The furthest pass a sum is scheduled for: the pass log must reach back to every sum's last
// check.
constexpr uint64_t MAX_SUM_LEAP = 256;
constexpr size_t MIN_STALE_TO_DROP = 64;

void RoutineScheduler::Move(uint32_t slot, Place place) noexcept {
  Waiting& w = _waits[slot];
  if (w.place == Place::TIMED) ++_staleTimers;
  w.place = place;
  ++w.version;
}

// ---- the update order ----

void RoutineScheduler::OrderAtEnd(uint32_t slot) {
  if (_last != NONE && _waits[_last].label > UINT64_MAX - LABEL_STEP) Relabel();
  Waiting& w = _waits[slot];
  w.label = _last == NONE ? LABEL_STEP : _waits[_last].label + LABEL_STEP;
  w.before = _last;
  w.after = NONE;
  if (_last != NONE)
    _waits[_last].after = slot;
  else
    _first = slot;
  _last = slot;
  w.ordered = true;
}

void RoutineScheduler::OrderBefore(uint32_t slot, uint32_t at) {
  auto gapBelow = [this](uint32_t s) {
    const uint32_t b = _waits[s].before;
    return _waits[s].label - (b == NONE ? 0 : _waits[b].label);
  };
  if (gapBelow(at) < 2) RelabelAround(at);
  if (_inPass && at == _cursor) _cursorLabel = _waits[at].label;
  Waiting& w = _waits[slot];
  Waiting& next = _waits[at];
  const uint64_t gap = gapBelow(at);
  w.label = next.label - gap + std::min(gap / 2, INSERT_STEP);
  w.before = next.before;
  w.after = at;
  if (next.before != NONE)
    _waits[next.before].after = slot;
  else
    _first = slot;
  next.before = slot;
  w.ordered = true;
}

void RoutineScheduler::OrderRemove(uint32_t slot) noexcept {
  Waiting& w = _waits[slot];
  if (!w.ordered) return;
  if (w.before != NONE)
    _waits[w.before].after = w.after;
  else
    _first = w.after;
  if (w.after != NONE)
    _waits[w.after].before = w.before;
  else
    _last = w.before;
  w.before = w.after = NONE;
  w.ordered = false;
}

void RoutineScheduler::RelabelAround(uint32_t at) noexcept {
  uint32_t low = at, high = at;  // the run, both ends in it
  size_t count = 1;
  for (size_t want = 64; want <= LOCAL_RUN; want *= 2) {
    bool grew = true;
    while (count < want && grew) {
      grew = false;
      if (_waits[low].before != NONE) {
        low = _waits[low].before;
        ++count;
        grew = true;
      }
      if (count < want && _waits[high].after != NONE) {
        high = _waits[high].after;
        ++count;
        grew = true;
      }
    }
    const uint32_t below = _waits[low].before, above = _waits[high].after;
    if (below == NONE && above == NONE) break;  // the whole order: labelled afresh
    // Labels start above 0; at the end of the order the run keeps its top label.
    const uint64_t floor = below == NONE ? 0 : _waits[below].label;
    const uint64_t ceiling = above == NONE ? _waits[high].label + 1 : _waits[above].label;
    const uint64_t step = (ceiling - floor) / (count + 1);
    if (step < LOCAL_ROOM) continue;
    uint64_t label = floor;
    for (uint32_t s = low;; s = _waits[s].after) {
      _waits[s].label = label += step;
      if (s == high) break;
    }
    if (_cursor != NONE && _waits[_cursor].ordered) _cursorLabel = _waits[_cursor].label;
    return;
  }
  Relabel();
}

void RoutineScheduler::Relabel() noexcept {
  uint64_t label = 0;
  for (uint32_t s = _first; s != NONE; s = _waits[s].after) _waits[s].label = label += LABEL_STEP;
  if (_cursor != NONE && _waits[_cursor].ordered) _cursorLabel = _waits[_cursor].label;
}

// ---- timed waits ----

uint64_t RoutineScheduler::CheckedThrough(uint32_t slot) const noexcept {
  // In a pass, the routines before its cursor have had their check; the cursor's own is made
  // by the check itself.
  if (_inPass && _waits[slot].ordered && _waits[slot].label >= _cursorLabel) return _pass - 1;
  return _pass;
}

void RoutineScheduler::CatchUp(Waiting& w, uint64_t through) const noexcept {
  // Every pass since its last check found it short of its limit (its schedule made sure), and
  // added that pass's deltaTime, the frame of its start excepted.
  assert(w.sumPass + PASS_LOG > through && "a sum was left unchecked past the pass log");
  for (uint64_t p = w.sumPass; p <= through; ++p)
    if (_passFrame[p % PASS_LOG] > w.frame) w.sum += _passDelta[p % PASS_LOG];
  if (through + 1 > w.sumPass) w.sumPass = through + 1;
}

uint64_t RoutineScheduler::FirstPossibleEnd(const Waiting& w, float limit) const noexcept {
  // No pass adds more than the bound: it cannot reach the limit in fewer passes than this. The
  // margin covers the rounding of the sum.
  const float remaining = limit - w.sum;
  if (!(remaining > 0)) return w.sumPass;
  const double passes = std::floor(static_cast<double>(remaining) / (static_cast<double>(_sumBound) * 1.001));
  return w.sumPass + static_cast<uint64_t>(std::min(passes, static_cast<double>(MAX_SUM_LEAP)));
}

void RoutineScheduler::File(uint32_t slot) {
  Move(slot, Place::TIMED);
  const Waiting& w = _waits[slot];
  const uint32_t version = w.version;
  if (w.kind == Detail::WaitKind::Sum) {
    if (_sumBound == 0) _sumBound = std::max(Time::deltaTime() * SUM_HEADROOM, MIN_SUM_BOUND);
    static_assert(MAX_SUM_LEAP + 1 < SUM_WHEEL, "a sum's pass comes round in the wheel's turn");
    const uint64_t pass = FirstPossibleEnd(w, _status[slot].sumLimit);
    WheelAdd(_sumWheel[pass % SUM_WHEEL], {static_cast<double>(pass), slot, version});
    return;
  }
  std::vector<Timer>* heap = w.kind == Detail::WaitKind::RealSeconds ? &_realTimers : &_gameTimers;
  heap->push_back({w.wake, slot, version});
  std::push_heap(heap->begin(), heap->end(), [](const Timer& a, const Timer& b) { return a.key > b.key; });
}

void RoutineScheduler::MakeDue(uint32_t slot) {
  Move(slot, Place::DUE);
  const DueEntry due{slot, _status[slot].generation};
  if (_inPass && _waits[slot].label > _cursorLabel) {
    _late.push_back(due);
    std::push_heap(_late.begin(), _late.end(), [this](const DueEntry& a, const DueEntry& b) {
      return _waits[a.slot].label > _waits[b.slot].label;
    });
  } else {
    _dueNext.push_back(due);
  }
}

void RoutineScheduler::Park(uint32_t slot) {
  Waiting& w = _waits[slot];
  if (w.kind == Detail::WaitKind::Sum) CatchUp(w, CheckedThrough(slot));
  Move(slot, Place::PARKED);
}

void RoutineScheduler::PopDue(std::vector<Timer>& heap, double upTo) {
  const auto later = [](const Timer& a, const Timer& b) { return a.key > b.key; };
  while (!heap.empty() && heap.front().key <= upTo) {
    const Timer t = heap.front();
    std::pop_heap(heap.begin(), heap.end(), later);
    heap.pop_back();
    TakeOne(t);
  }
}

void RoutineScheduler::TakeOne(const Timer& t) {
  const bool valid = Valid(t);
  if (valid) {
    Move(t.slot, Place::DUE);
    _dueNow.push_back({t.slot, _status[t.slot].generation});
  }
  // The record is off its heap or bucket; Move counted it as left behind.
  if (_staleTimers > 0) --_staleTimers;
}

void RoutineScheduler::WheelAdd(Bucket& bucket, const Timer& t) {
  uint32_t r = _wheelFree;
  if (r != NONE) {
    _wheelFree = _wheelRecords[r].next;
    _wheelRecords[r] = {t, NONE};
  } else {
    r = static_cast<uint32_t>(_wheelRecords.size());
    _wheelRecords.push_back({t, NONE});
  }
  if (bucket.last != NONE)
    _wheelRecords[bucket.last].next = r;
  else
    bucket.first = r;
  bucket.last = r;
  ++_wheelCount;
}

void RoutineScheduler::TakeDue(Bucket& bucket) {
  // TakeOne files nothing: the list holds still while it is walked.
  for (uint32_t r = bucket.first; r != NONE;) {
    WheelRecord& record = _wheelRecords[r];
    const uint32_t next = record.next;
    TakeOne(record.timer);
    record.next = _wheelFree;
    _wheelFree = r;
    --_wheelCount;
    r = next;
  }
  bucket = {};
}

void RoutineScheduler::DropStaleTimers() {
  // Routines stopped while they waited leave their records behind: a heap is sifted when they
  // outnumber the rest.
  if (_staleTimers < MIN_STALE_TO_DROP) return;
  const size_t records = _gameTimers.size() + _realTimers.size() + _wheelCount;
  if (_staleTimers * 2 < records) return;
  for (Bucket& bucket : _sumWheel) {
    uint32_t kept = NONE;
    for (uint32_t r = bucket.first; r != NONE;) {
      WheelRecord& record = _wheelRecords[r];
      const uint32_t next = record.next;
      if (Valid(record.timer)) {
        if (kept != NONE)
          _wheelRecords[kept].next = r;
        else
          bucket.first = r;
        kept = r;
      } else {
        record.next = _wheelFree;
        _wheelFree = r;
        --_wheelCount;
      }
      r = next;
    }
    if (kept != NONE)
      _wheelRecords[kept].next = NONE;
    else
      bucket.first = NONE;
    bucket.last = kept;
  }
  for (auto* heap : {&_gameTimers, &_realTimers}) {
    std::erase_if(*heap, [this](const Timer& t) { return !Valid(t); });
    std::make_heap(heap->begin(), heap->end(), [](const Timer& a, const Timer& b) { return a.key > b.key; });
  }
  _staleTimers = 0;
}

// ---- the passes ----

bool RoutineScheduler::Poll(uint32_t slot) {
  // The condition lives in the waiting routine's frame: while it runs the routine counts as
  // running, so that a stop from inside ends it only once the condition has returned.
  const State& s = _states[slot];
  _status[slot].running = true;
  const bool holds = s.test(s.context);
  Status& status = _status[slot];
  status.running = false;
  if (status.stopped) Finish(slot);
  return holds;
}

bool RoutineScheduler::Ready(uint32_t slot, Detail::WaitKind kind, int64_t frame, int64_t now,
                             float deltaTime) {
  using K = Detail::WaitKind;
  const bool laterFrame = now > frame;
  switch (kind) {
    case K::NextFrame:
      return laterFrame;
    case K::Seconds:
      return laterFrame && Time::TimeAsDouble() + EPSILON >= _waits[slot].wake;
    case K::RealSeconds:
      return laterFrame && Time::RealtimeAsDouble() + EPSILON >= _waits[slot].wake;
    case K::Sum: {
      Waiting& w = _waits[slot];
      CatchUp(w, _pass - 1);
      w.sumPass = _pass + 1;
      if (!laterFrame) return false;
      if (!(w.sum < _status[slot].sumLimit)) return true;
      w.sum += deltaTime;
      return false;
    }
    case K::Until:
      return laterFrame && (_states[slot].test == nullptr || Poll(slot));
    case K::While:
      return laterFrame && (_states[slot].test == nullptr || !Poll(slot));
    case K::Routine:
      return !IsRunning(_states[slot].other);
    default:
      return true;
  }
}

void RoutineScheduler::Visit(uint32_t slot, Routine::Handle h, Detail::WaitKind kind, int64_t frame,
                             bool perFrame, int64_t now, float deltaTime) {
  _cursor = slot;
  _cursorLabel = _waits[slot].label;
  Move(slot, Place::NONE);
  const uint32_t generation = _status[slot].generation;
  auto wait = [&] {
    if (perFrame) {
      Move(slot, Place::PER_FRAME);
      _perFrame.push_back({h, slot, generation, kind, frame});
    } else if (_status[slot].paused) {
      Park(slot);
    } else {
      File(slot);
    }
  };
  if (_status[slot].paused) {
    wait();
  } else {
    const bool ready = Ready(slot, kind, frame, now, deltaTime);
    if (Live(slot, generation)) {
      if (!ready || _status[slot].paused)
        wait();
      else
        Step(slot, h);
    }
  }
  _cursor = NONE;
  if (_cursorEnded) {
    _cursorEnded = false;
    OrderRemove(slot);
    _free.push_back(slot);
  } else if (_waits[slot].place == Place::OTHER) {
    OrderRemove(slot);
  }
}

void RoutineScheduler::RunUpdatePass() {
  assert(!_inPass && "the update pass does not nest");
  // Only the frame loop moves the clocks, so they hold for the whole pass.
  const int64_t now = Time::frameCount();
  const float deltaTime = Time::deltaTime();
  ++_pass;
  _passDelta[_pass % PASS_LOG] = deltaTime;
  _passFrame[_pass % PASS_LOG] = now;

  DropStaleTimers();
  // The timed waits that may end in this pass, with those made due since the last one.
  if (!(deltaTime <= _sumBound)) {
    // A frame longer than the sums were scheduled for: each is checked in this pass.
    ++_sumRechecks;
    for (Bucket& bucket : _sumWheel) TakeDue(bucket);
    const float bound = deltaTime * SUM_HEADROOM;
    _sumBound = bound > MIN_SUM_BOUND ? bound : MIN_SUM_BOUND;
  } else {
    // It only shrinks here: a sum filed under it stays scheduled for any frame up to it.
    const float wanted = std::max(deltaTime * SUM_HEADROOM, MIN_SUM_BOUND);
    if (wanted < _sumBound) _sumBound = std::max(wanted, _sumBound * SUM_BOUND_DECAY);
    TakeDue(_sumWheel[_pass % SUM_WHEEL]);
  }
  PopDue(_gameTimers, Time::TimeAsDouble() + EPSILON);
  PopDue(_realTimers, Time::RealtimeAsDouble() + EPSILON);
  _dueNow.insert(_dueNow.end(), _dueNext.begin(), _dueNext.end());
  _dueNext.clear();
  _timedVisits += _dueNow.size();
  std::vector<DueEntry> due;
  due.swap(_dueNow);
  std::sort(due.begin(), due.end(), [this](const DueEntry& a, const DueEntry& b) {
    return _waits[a.slot].label < _waits[b.slot].label;
  });

  std::vector<Entry> batch;
  batch.swap(_perFrameSpare);
  batch.clear();
  batch.swap(_perFrame);  // routines queued during this pass wait for the next one
  _inPass = true;
  // Three lists in the order's labels: the routines checked every pass, those due, and those made
  // due during the pass after its cursor.
  const size_t count = batch.size();
  size_t bi = 0, di = 0;
  const auto laterLabel = [this](const DueEntry& a, const DueEntry& b) {
    return _waits[a.slot].label > _waits[b.slot].label;
  };
  for (;;) {
    while (bi < count && !Live(batch[bi].slot, batch[bi].generation)) ++bi;
    while (di < due.size() &&
           !(Live(due[di].slot, due[di].generation) && _waits[due[di].slot].place == Place::DUE))
      ++di;
    while (!_late.empty() && !(Live(_late.front().slot, _late.front().generation) &&
                               _waits[_late.front().slot].place == Place::DUE)) {
      std::pop_heap(_late.begin(), _late.end(), laterLabel);
      _late.pop_back();
    }
    constexpr uint64_t NO_LABEL = UINT64_MAX;
    const uint64_t b = bi < count ? _waits[batch[bi].slot].label : NO_LABEL;
    const uint64_t d = di < due.size() ? _waits[due[di].slot].label : NO_LABEL;
    const uint64_t l = !_late.empty() ? _waits[_late.front().slot].label : NO_LABEL;
    if (b == NO_LABEL && d == NO_LABEL && l == NO_LABEL) break;
    if (b <= d && b <= l) {
      // The routines' slots and frames are scattered through memory: each slot is fetched a few
      // entries ahead, and the first lines of each frame that is about to resume.
      if (bi + PREFETCH_AHEAD < count) {
        const Entry& ahead = batch[bi + PREFETCH_AHEAD];
        __builtin_prefetch(_status.data() + ahead.slot);
        __builtin_prefetch(_waits.data() + ahead.slot);
        if (ahead.kind == Detail::WaitKind::NextFrame && now > ahead.frame) {
          const auto* frame = static_cast<const char*>(ahead.handle.address());
          __builtin_prefetch(frame);
          __builtin_prefetch(frame + 64);
          __builtin_prefetch(frame + 128);
        }
      }
      const Entry e = batch[bi++];
      Visit(e.slot, e.handle, e.kind, e.frame, true, now, deltaTime);
    } else {
      DueEntry e{};
      if (d <= l) {
        e = due[di++];
      } else {
        e = _late.front();
        std::pop_heap(_late.begin(), _late.end(), laterLabel);
        _late.pop_back();
      }
      const Waiting& w = _waits[e.slot];
      Visit(e.slot, _states[e.slot].handle, w.kind, w.frame, false, now, deltaTime);
    }
  }
  _inPass = false;
  batch.clear();
  // Keep the capacity for the next pass (the spare's own when the slots grew in this one).
  if (batch.capacity() > _perFrameSpare.capacity()) _perFrameSpare.swap(batch);
  due.clear();
  if (_dueNow.capacity() < due.capacity()) _dueNow.swap(due);
}

void RoutineScheduler::RunList(std::vector<Entry>& list, std::vector<Entry>& spare) {
  std::vector<Entry> batch;
  batch.swap(spare);
  batch.clear();
  batch.swap(list);  // routines queued during this pass wait for the next one
  const size_t count = batch.size();
  for (size_t i = 0; i < count; ++i) {
    if (i + PREFETCH_AHEAD < count) {
      const Entry& ahead = batch[i + PREFETCH_AHEAD];
      __builtin_prefetch(_status.data() + ahead.slot);
      const auto* frame = static_cast<const char*>(ahead.handle.address());
      __builtin_prefetch(frame);
      __builtin_prefetch(frame + 64);
    }
    const Entry& e = batch[i];
    if (!Live(e.slot, e.generation)) continue;
    if (_status[e.slot].paused) {
      list.push_back(e);
      continue;
    }
    Step(e.slot, e.handle);
  }
  batch.clear();
  // Keep the capacity for the next pass (the spare's own when the slots grew in this one).
  if (batch.capacity() > spare.capacity()) spare.swap(batch);
}

void RoutineScheduler::RunEndOfFramePass() {
  RunList(_endList, _endSpare);
}
void RoutineScheduler::RunFixedPass() {
  RunList(_fixedList, _fixedSpare);
}

void RoutineScheduler::KillAll() {
  for (uint32_t slot = 0; slot < _status.size(); ++slot) {
    Status& s = _status[slot];
    if (!s.alive || s.stopped) continue;
    s.stopped = true;
    if (!s.running) Finish(slot);
  }
  _perFrame.clear();
  _endList.clear();
  _fixedList.clear();
  _gameTimers.clear();
  _realTimers.clear();
  _sumWheel.fill({});
  _wheelRecords.clear();
  _wheelFree = NONE;
  _wheelCount = 0;
  _staleTimers = 0;
  _dueNext.clear();
  _late.clear();
  // What a running routine starts from here on goes to the end.
  for (uint32_t s = _first; s != NONE;) {
    const uint32_t next = _waits[s].after;
    _waits[s].ordered = false;
    _waits[s].before = _waits[s].after = NONE;
    s = next;
  }
  _first = _last = NONE;
}

}  // namespace Engine
