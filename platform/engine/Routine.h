#pragma once
#include <array>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

class Component;
class RoutineScheduler;

// Which clock a routine's Wait::Seconds counts: game time (stops at time scale 0) or real time.
// Frame, end-of-frame and condition waits resume at any time scale; fixed-step waits need steps.
enum class RoutineSegment : int32_t { Update = 0, RealtimeUpdate = 1 };

// Handle of a started routine. Copies refer to the same routine; a handle outlives its routine
// safely (generation-checked) and then reads as not running.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  [[nodiscard]] bool IsRunning() const noexcept;  // started, not ended, not stopped (paused counts)
  [[nodiscard]] bool IsPaused() const noexcept;
  // Ends the routine. A routine that is running when stopped (it stops itself, or something it
  // called stops it) finishes its current step and is destroyed when it next suspends.
  void Stop() noexcept;
  void Pause() noexcept;
  void Resume() noexcept;
  // Moves the limit of the Wait::Sum the routine waits in; the next check compares against it.
  void SetSumLimit(float limit) noexcept;
  [[nodiscard]] bool Valid() const noexcept { return _slot != UINT32_MAX; }
  bool operator==(const RoutineHandle&) const = default;

 private:
  friend class RoutineScheduler;
  RoutineHandle(uint32_t slot, uint32_t generation) : _slot(slot), _generation(generation) {}
  uint32_t _slot = UINT32_MAX;
  uint32_t _generation = 0;
};

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define OSTR_ROUTINE_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define OSTR_ROUTINE_SANITIZED 1
#endif
#endif
#ifndef OSTR_ROUTINE_SANITIZED
#define OSTR_ROUTINE_SANITIZED 0
#endif

namespace Detail {
// Coroutine frames come from free lists, one per size rounded up to 16 bytes: a routine started
// for every shot, hit or flash then costs no allocation once the lists are warm. Frames beyond
// 1 KiB, and every frame under a sanitizer (which must see each frame's own lifetime), go to the
// heap. Main thread only, like the scheduler.
class FramePool {
 public:
  static constexpr std::size_t GRAIN = 16;
  static constexpr std::size_t CLASSES = 65;  // sizes up to 64 grains are kept
  static constexpr bool POOLED = !OSTR_ROUTINE_SANITIZED;

  static FramePool& Get() {
    // One for the process, as the heap is: it holds memory, not state of any world. Never freed:
    // frames may end during static destruction.
    static auto* pool = new FramePool;
    return *pool;
  }
  void* Take(std::size_t size) {
    _lastSize = size;
    const std::size_t c = ClassOf(size);
    if (c >= CLASSES) return ::operator new(size);
    if (_free[c] == nullptr) Grow(c);
    Node* n = _free[c];
    _free[c] = n->next;
    return n;
  }
  void Give(void* p, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (c >= CLASSES) {
      ::operator delete(p);
      return;
    }
    _free[c] = new (p) Node{_free[c]};
  }
  // Adds count free frames of the class of size, in one block, ahead of the frames' starts.
  void Reserve(std::size_t size, std::size_t count) {
    const std::size_t c = ClassOf(size);
    if (c < CLASSES && count > 0) Add(c, count);
  }
  // The size of the frame taken last (see Routine::ReserveFrames).
  [[nodiscard]] std::size_t LastSize() const noexcept { return _lastSize; }

 private:
  struct Node {
    Node* next;
  };
  static constexpr std::size_t ClassOf(std::size_t size) noexcept {
    return POOLED ? (size + GRAIN - 1) / GRAIN : CLASSES;
  }
  // Frames of a class come in blocks, the first of about 16 KiB and each later one twice the last
  // (up to 1 MiB), so that a battle whose effects keep mounting allocates a few times rather
  // than once every few dozen routines, and frames started together sit together. Blocks stay.
  static constexpr std::size_t BLOCK_BYTES = 16384;
  static constexpr uint8_t MAX_DOUBLINGS = 6;
  void Grow(std::size_t c) {
    const std::size_t count = (BLOCK_BYTES << _doublings[c]) / ((c > 0 ? c : 1) * GRAIN);
    if (_doublings[c] < MAX_DOUBLINGS) ++_doublings[c];
    Add(c, count);
  }
  void Add(std::size_t c, std::size_t count) {
    const std::size_t rounded = (c > 0 ? c : 1) * GRAIN;  // fits any frame of its class
    auto* block = static_cast<std::byte*>(::operator new(rounded* count));
    for (std::size_t i = count; i-- > 0;) _free[c] = new (block + i * rounded) Node{_free[c]};
  }
  std::array<Node*, CLASSES> _free{};
  std::array<uint8_t, CLASSES> _doublings{};
  std::size_t _lastSize = 0;
};
}  // namespace Detail

// The return type of a routine: a C++20 coroutine that co_awaits the waits below. A Routine does
// nothing until started (Component::StartCoroutine, StartRoutine, or co_await from another
// routine); its first step runs inside the starting call.
//
// GCC 12: keep a co_await apart from lambdas with captures in the same full expression; write
//   auto until = Wait::Until([&] { return done; });
//   co_await until;
class Routine {
 public:
  struct promise_type {
    static void* operator new(std::size_t size) { return Detail::FramePool::Get().Take(size); }
    static void operator delete(void* frame, std::size_t size) noexcept {
      Detail::FramePool::Get().Give(frame, size);
    }

    uint32_t slot = UINT32_MAX;
    Routine get_return_object() noexcept {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) noexcept : _handle(h) {}
  Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (_handle) _handle.destroy();
      _handle = std::exchange(o._handle, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;  // a coroutine frame has one owner
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (_handle) _handle.destroy();
  }

  // Frames for count routines of the kind make returns, taken now, so that as many of them
  // running at once later take no allocation. make's routine is never started.
  template <typename Make>
  static void ReserveFrames(std::size_t count, Make&& make) {
    std::size_t size = 0;
    {
      Routine sample = make();
      size = Detail::FramePool::Get().LastSize();
    }
    Detail::FramePool::Get().Reserve(size, count);
  }

  // Awaiting a routine starts it (first step at once) and resumes the awaiting one after it ends.
  struct Awaiter;
  Awaiter operator co_await() && noexcept;

 private:
  friend class RoutineScheduler;
  Handle Release() noexcept { return std::exchange(_handle, {}); }
  Handle _handle;
};

namespace Detail {
enum class WaitKind : int32_t {
  None,
  NextFrame,
  EndOfFrame,
  FixedStep,
  Seconds,
  RealSeconds,
  Until,
  While,
  Routine,
  Sum
};
// A condition a routine waits on: a plain function and what it reads, kept by the waiting routine.
using Test = bool (*)(void* context);
// Records what the routine in `slot` waits for. Called from await_suspend.
void SetWait(uint32_t slot, WaitKind kind, double seconds, Test test, void* context, RoutineHandle other);
}  // namespace Detail

// Waits a routine can co_await.
namespace Wait {

struct Awaitable {
  Detail::WaitKind kind;
  double seconds = 0;
  // Until and While: the condition and its context, which must live while the routine waits.
  Detail::Test test = nullptr;
  void* context = nullptr;
  RoutineHandle other;

  // A sum that starts at its limit ends at once, as its loop would not run.
  bool await_ready() const noexcept {
    return kind == Detail::WaitKind::Sum && !(0.0f < static_cast<float>(seconds));
  }
  void await_suspend(Routine::Handle h) const {
    Detail::SetWait(h.promise().slot, kind, seconds, test, context, other);
  }
  void await_resume() const noexcept {}
};

// Until or While on a callable that the awaitable holds: it stays in the routine's frame while
// the routine waits, so the scheduler keeps only a pointer to it.
template <typename F>
struct Condition {
  F holds;
  Detail::WaitKind kind;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { Detail::SetWait(h.promise().slot, kind, 0, &Call, &holds, {}); }
  void await_resume() const noexcept {}

 private:
  static bool Call(void* f) { return static_cast<bool>((*static_cast<F*>(f))()); }
};

// The next frame's routine pass (after Update).
inline Awaitable NextFrame() {
  return {Detail::WaitKind::NextFrame};
}
// This frame's end, after LateUpdate.
inline Awaitable EndOfFrame() {
  return {Detail::WaitKind::EndOfFrame};
}
// After the next fixed step (none run at time scale 0).
inline Awaitable FixedStep() {
  return {Detail::WaitKind::FixedStep};
}
// Seconds on the routine's segment clock (game time for Update, real time for RealtimeUpdate).
inline Awaitable Seconds(float s) {
  return {Detail::WaitKind::Seconds, s};
}
// Seconds of real time, at any time scale.
inline Awaitable RealSeconds(float s) {
  return {Detail::WaitKind::RealSeconds, s};
}
// Checked once per frame in the routine pass; resumes as soon as the condition holds (while:
// as soon as it stops holding). Checked first in the frame after the suspension.
template <typename F>
Condition<std::decay_t<F>> Until(F&& condition) {
  return {std::forward<F>(condition), Detail::WaitKind::Until};
}
template <typename F>
Condition<std::decay_t<F>> While(F&& condition) {
  return {std::forward<F>(condition), Detail::WaitKind::While};
}
// The same on a function and its context, for a wait of one type whatever it tests.
inline Awaitable Until(Detail::Test test, void* context) {
  return {Detail::WaitKind::Until, 0, test, context};
}
inline Awaitable While(Detail::Test test, void* context) {
  return {Detail::WaitKind::While, 0, test, context};
}
// Sums the frames' game deltaTime as a float, this frame's first, and resumes at the first later
// frame whose check finds the sum at the limit: the very frame on which
//   float t = 0; while (t < limit) { t += Time::deltaTime(); co_await Wait::NextFrame(); }
// ends, at any time scale and across pauses, without resuming the routine in between.
inline Awaitable Sum(float limit) {
  return {Detail::WaitKind::Sum, limit};
}
// Until another routine has ended (at once if it already has).
inline Awaitable For(RoutineHandle other) {
  return {Detail::WaitKind::Routine, 0, nullptr, nullptr, other};
}

}  // namespace Wait

// Starts a routine not bound to any component; it runs until it ends, is stopped or KillAll.
RoutineHandle StartRoutine(Routine routine, RoutineSegment segment = RoutineSegment::Update);
// Ends every routine (scene changes between lobby and battle).
void KillAllRoutines();

struct Routine::Awaiter {
  Routine routine;
  RoutineHandle child;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

inline Routine::Awaiter Routine::operator co_await() && noexcept {
  return Awaiter{std::move(*this), {}};
}

}  // namespace Engine
