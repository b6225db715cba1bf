#include "platform/engine/RoutineScheduler.h"

#include <cassert>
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

void Detail::SetWait(uint32_t slot, WaitKind kind, double seconds, std::function<bool()> pred,
                     RoutineHandle other) {
  RoutineScheduler::Get().SetWait(slot, kind, seconds, std::move(pred), other);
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
  scheduler.SetWait(parent, Detail::WaitKind::Routine, 0, {}, child);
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
  if (Find(h) != nullptr) _status[h._slot].paused = paused;
}

void RoutineScheduler::SetSumLimit(RoutineHandle h, float limit) noexcept {
  if (Find(h) != nullptr) _status[h._slot].sumLimit = limit;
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
    _states.emplace_back();
    _status.emplace_back();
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

void RoutineScheduler::SetWait(uint32_t slot, Detail::WaitKind kind, double seconds,
                               std::function<bool()> pred, RoutineHandle other) {
  assert(slot < _states.size() && _status[slot].alive && "a wait for a routine that is not running");
  Status& status = _status[slot];
  if (pred || status.hasPredicate) {
    State& s = _states[slot];
    s.predicate = std::move(pred);
    status.hasPredicate = static_cast<bool>(s.predicate);
  }
  if (kind == Detail::WaitKind::Routine) _states[slot].other = other;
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
  _waitSlot = UINT32_MAX;  // a routine that suspends without a wait waits one frame
  h.resume();              // may start or stop routines: no reference into the slots is held across it
  Status& s = _status[slot];
  s.running = false;
  if (h.done() || s.stopped) {
    Finish(slot);
    return;
  }
  Queue(slot, h);
}

void RoutineScheduler::Queue(uint32_t slot, Routine::Handle h) {
  Entry e{h, slot, _status[slot].generation, {}};
  if (_waitSlot == slot) {
    e.wait = _wait;
    _waitSlot = UINT32_MAX;
  } else {
    e.wait.frame = Time::frameCount();
  }
  switch (e.wait.kind) {
    case Detail::WaitKind::EndOfFrame:
      _endList.push_back(e);
      break;
    case Detail::WaitKind::FixedStep:
      _fixedList.push_back(e);
      break;
    default:
      _updateList.push_back(e);
      break;
  }
}

void RoutineScheduler::Finish(uint32_t slot) {
  Unlink(slot);
  State& s = _states[slot];
  Routine::Handle h = s.handle;
  s.handle = {};
  s.predicate = nullptr;
  s.owner = nullptr;
  Status& status = _status[slot];
  status.alive = false;
  status.hasPredicate = false;
  ++status.generation;
  --_live;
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

bool RoutineScheduler::Poll(const Entry& e) {
  // The predicate may start routines (the slot storage grows and moves) or stop this one (its
  // wait is cleared): it runs from a local, and goes back only if its slot still waits on nothing.
  std::function<bool()> predicate = std::move(_states[e.slot].predicate);
  _states[e.slot].predicate = nullptr;
  const bool holds = predicate();
  const Status& status = _status[e.slot];
  State& s = _states[e.slot];
  if (status.alive && status.generation == e.generation && !s.predicate) s.predicate = std::move(predicate);
  return holds;
}

bool RoutineScheduler::Ready(Entry& e, int64_t now, float deltaTime) {
  using K = Detail::WaitKind;
  WaitData& w = e.wait;
  const bool laterFrame = now > w.frame;
  switch (w.kind) {
    case K::NextFrame:
      return laterFrame;
    case K::Seconds:
      return laterFrame && Time::TimeAsDouble() + EPSILON >= w.wake;
    case K::RealSeconds:
      return laterFrame && Time::RealtimeAsDouble() + EPSILON >= w.wake;
    case K::Sum:
      if (!laterFrame) return false;
      if (!(w.sum < _status[e.slot].sumLimit)) return true;
      w.sum += deltaTime;
      return false;
    case K::Until:
      return laterFrame && (!_states[e.slot].predicate || Poll(e));
    case K::While:
      return laterFrame && (!_states[e.slot].predicate || !Poll(e));
    case K::Routine:
      return !IsRunning(_states[e.slot].other);
    default:
      return true;
  }
}

void RoutineScheduler::RunList(std::vector<Entry>& list, std::vector<Entry>& spare, bool checkReady) {
  std::vector<Entry> batch;
  batch.swap(spare);
  batch.clear();
  batch.swap(list);  // routines queued during this pass wait for the next one
  // Only the frame loop moves the clocks, so they hold for the whole pass.
  const int64_t now = Time::frameCount();
  const float deltaTime = Time::deltaTime();
  const double time = Time::TimeAsDouble();
  // Whether a routine will most likely resume in this pass, read from its entry alone.
  auto likelyReady = [checkReady, now, time](const Entry& e) {
    if (!checkReady) return true;
    switch (e.wait.kind) {
      case Detail::WaitKind::NextFrame:
        return now > e.wait.frame;
      case Detail::WaitKind::Seconds:
        return now > e.wait.frame && time + EPSILON >= e.wait.wake;
      default:
        return false;
    }
  };
  const size_t count = batch.size();
  for (size_t i = 0; i < count; ++i) {
    // The routines' slots and frames are scattered through memory: each slot is fetched a few
    // entries ahead, and the first lines of each frame that is about to resume (a stale address
    // after the table grew costs only the fetch).
    if (i + PREFETCH_AHEAD < count) {
      const Entry& ahead = batch[i + PREFETCH_AHEAD];
      __builtin_prefetch(_status.data() + ahead.slot);
      if (likelyReady(ahead)) {
        const auto* frame = static_cast<const char*>(ahead.handle.address());
        __builtin_prefetch(frame);
        __builtin_prefetch(frame + 64);
        __builtin_prefetch(frame + 128);
      }
    }
    Entry& e = batch[i];
    if (!Live(e)) continue;
    if (_status[e.slot].paused) {
      list.push_back(e);
      continue;
    }
    const bool ready = !checkReady || Ready(e, now, deltaTime);
    if (!Live(e)) continue;  // a predicate stopped it
    if (!ready || _status[e.slot].paused) {
      list.push_back(e);
      continue;
    }
    Step(e.slot, e.handle);
  }
  batch.clear();
  spare.swap(batch);  // keep the capacity for the next pass
}

void RoutineScheduler::RunUpdatePass() {
  RunList(_updateList, _updateSpare, true);
}
void RoutineScheduler::RunEndOfFramePass() {
  RunList(_endList, _endSpare, false);
}
void RoutineScheduler::RunFixedPass() {
  RunList(_fixedList, _fixedSpare, false);
}

void RoutineScheduler::KillAll() {
  for (uint32_t slot = 0; slot < _status.size(); ++slot) {
    Status& s = _status[slot];
    if (!s.alive || s.stopped) continue;
    s.stopped = true;
    if (!s.running) Finish(slot);
  }
  _updateList.clear();
  _endList.clear();
  _fixedList.clear();
}

}  // namespace Engine
