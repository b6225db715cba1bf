#include "platform/engine/RoutineScheduler.h"

#include <cassert>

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

const RoutineScheduler::State* RoutineScheduler::Find(RoutineHandle h) const noexcept {
  if (h._slot >= _states.size()) return nullptr;
  const State& s = _states[h._slot];
  return s.alive && s.generation == h._generation ? &s : nullptr;
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const noexcept {
  const State* s = Find(h);
  return s != nullptr && !s->stopped;
}

bool RoutineScheduler::IsPaused(RoutineHandle h) const noexcept {
  const State* s = Find(h);
  return s != nullptr && !s->stopped && s->paused;
}

Component* RoutineScheduler::OwnerOf(uint32_t slot) const {
  assert(slot < _states.size() && "routine slot out of range");
  return _states[slot].hasOwner ? _states[slot].owner.Get() : nullptr;
}

void RoutineScheduler::Pause(RoutineHandle h, bool paused) noexcept {
  if (Find(h) != nullptr) _states[h._slot].paused = paused;
}

void RoutineScheduler::Stop(RoutineHandle h) noexcept {
  if (Find(h) == nullptr) return;
  State& s = _states[h._slot];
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
  }
  State& s = _states[slot];
  s.handle = h;
  s.alive = true;
  s.running = false;
  s.stopped = false;
  s.paused = false;
  s.segment = segment;
  s.kind = Detail::WaitKind::None;
  s.hasOwner = owner != nullptr;
  s.owner = owner;
  h.promise().slot = slot;
  ++_live;
  RoutineHandle handle(slot, s.generation);
  Step(slot);
  return handle;
}

void RoutineScheduler::SetWait(uint32_t slot, Detail::WaitKind kind, double seconds,
                               std::function<bool()> pred, RoutineHandle other) {
  assert(slot < _states.size() && _states[slot].alive && "a wait for a routine that is not running");
  State& s = _states[slot];
  s.kind = kind;
  s.frame = Time::frameCount();
  s.predicate = std::move(pred);
  s.other = other;
  switch (kind) {
    case Detail::WaitKind::Seconds:
      s.wake =
          (s.segment == RoutineSegment::RealtimeUpdate ? Time::RealtimeAsDouble() : Time::TimeAsDouble()) +
          seconds;
      break;
    case Detail::WaitKind::RealSeconds:
      s.wake = Time::RealtimeAsDouble() + seconds;
      break;
    default:
      s.wake = 0;
  }
}

void RoutineScheduler::Step(uint32_t slot) {
  Routine::Handle h = _states[slot].handle;
  _states[slot].running = true;
  _states[slot].kind = Detail::WaitKind::None;
  h.resume();  // may start or stop routines: no reference into _states is held across it
  State& s = _states[slot];
  s.running = false;
  if (h.done() || s.stopped) {
    Finish(slot);
    return;
  }
  Queue(slot);
}

void RoutineScheduler::Queue(uint32_t slot) {
  State& s = _states[slot];
  Entry e{slot, s.generation};
  switch (s.kind) {
    case Detail::WaitKind::EndOfFrame:
      _endList.push_back(e);
      break;
    case Detail::WaitKind::FixedStep:
      _fixedList.push_back(e);
      break;
    case Detail::WaitKind::None:  // awaited something that is not a wait: treat as one frame
      s.kind = Detail::WaitKind::NextFrame;
      s.frame = Time::frameCount();
      [[fallthrough]];
    default:
      _updateList.push_back(e);
      break;
  }
}

void RoutineScheduler::Finish(uint32_t slot) {
  State& s = _states[slot];
  Routine::Handle h = s.handle;
  s.handle = {};
  s.alive = false;
  s.predicate = nullptr;
  s.owner = nullptr;
  ++s.generation;
  --_live;
  _free.push_back(slot);
  if (h) h.destroy();  // locals' destructors may start or stop routines; the slot is already free
}

// Frame times are sums of float-sized steps; a wait of exactly n frames must not take n + 1.
constexpr double EPSILON = 1e-6;

bool RoutineScheduler::Poll(Entry e) {
  // The predicate may start routines (the slot storage grows and moves) or stop this one (its
  // wait is cleared): it runs from a local, and goes back only if its slot still waits on nothing.
  std::function<bool()> predicate = std::move(_states[e.slot].predicate);
  _states[e.slot].predicate = nullptr;
  const bool holds = predicate();
  State& s = _states[e.slot];
  if (s.alive && s.generation == e.generation && !s.predicate) s.predicate = std::move(predicate);
  return holds;
}

bool RoutineScheduler::Ready(Entry e) {
  using K = Detail::WaitKind;
  const State& s = _states[e.slot];
  const bool laterFrame = Time::frameCount() > s.frame;
  switch (s.kind) {
    case K::NextFrame:
      return laterFrame;
    case K::Seconds:
      return laterFrame &&
             (s.segment == RoutineSegment::RealtimeUpdate ? Time::RealtimeAsDouble() : Time::TimeAsDouble()) +
                     EPSILON >=
                 s.wake;
    case K::RealSeconds:
      return laterFrame && Time::RealtimeAsDouble() + EPSILON >= s.wake;
    case K::Until:
      return laterFrame && (!s.predicate || Poll(e));
    case K::While:
      return laterFrame && (!s.predicate || !Poll(e));
    case K::Routine:
      return !IsRunning(s.other);
    default:
      return true;
  }
}

void RoutineScheduler::RunList(std::vector<Entry>& list, bool checkReady) {
  std::vector<Entry> batch;
  batch.swap(_batch);
  batch.clear();
  batch.swap(list);  // routines queued during this pass wait for the next one
  auto live = [this](Entry e) {
    const State& s = _states[e.slot];
    return s.alive && s.generation == e.generation && !s.stopped;
  };
  for (const Entry& e : batch) {
    if (!live(e)) continue;
    if (_states[e.slot].paused) {
      list.push_back(e);
      continue;
    }
    const bool ready = !checkReady || Ready(e);
    if (!live(e)) continue;  // a predicate stopped it
    if (!ready || _states[e.slot].paused) {
      list.push_back(e);
      continue;
    }
    Step(e.slot);
  }
  batch.clear();
  _batch.swap(batch);  // keep the capacity for the next pass
}

void RoutineScheduler::RunUpdatePass() {
  RunList(_updateList, true);
}
void RoutineScheduler::RunEndOfFramePass() {
  RunList(_endList, false);
}
void RoutineScheduler::RunFixedPass() {
  RunList(_fixedList, false);
}

void RoutineScheduler::KillAll() {
  for (uint32_t slot = 0; slot < _states.size(); ++slot) {
    State& s = _states[slot];
    if (!s.alive || s.stopped) continue;
    s.stopped = true;
    if (!s.running) Finish(slot);
  }
  _updateList.clear();
  _endList.clear();
  _fixedList.clear();
}

}  // namespace Engine
