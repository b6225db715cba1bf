#pragma once
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <utility>
#include <vector>

// Timing of side-by-side benchmarks, which time two variants alternately in one loop so that the
// machine's changing load weighs on both alike, and compare their medians.
namespace BenchCommon {

// The value below which the fraction q of them lie (q in [0, 1)).
inline double Quantile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(static_cast<double>(v.size()) * q))];
}
inline double Median(std::vector<double> v) {
  return Quantile(std::move(v), 0.5);
}
inline double P95(std::vector<double> v) {
  return Quantile(std::move(v), 0.95);
}

template <typename Fn>
double Micros(Fn&& fn) {
  auto t0 = std::chrono::steady_clock::now();
  fn();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

// The calling thread's CPU time in microseconds.
inline double ThreadMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}

// A request as the game's 60 Hz loop meets it: `send` in one frame, then one `frame` (the poll)
// each following frame until `answered`, the rest of each 16.7 ms slept away. The frames after
// the sending one, and the calling thread's CPU time of the send and the polls.
struct PacedAnswer {
  int64_t frames = 0;
  double threadUs = 0;
};
template <typename Send, typename Frame, typename Answered>
PacedAnswer PacedRequest(Send&& send, Frame&& frame, Answered&& answered, int64_t limit = 600) {
  constexpr auto FRAME = std::chrono::microseconds(16'667);
  PacedAnswer out;
  auto next = std::chrono::steady_clock::now() + FRAME;
  double t0 = ThreadMicros();
  send();
  out.threadUs += ThreadMicros() - t0;
  while (!answered() && out.frames < limit) {
    std::this_thread::sleep_until(next);
    next += FRAME;
    ++out.frames;
    t0 = ThreadMicros();
    frame();
    out.threadUs += ThreadMicros() - t0;
  }
  return out;
}

// Runs both, `first` going first and flipping each time, and adds what each returns (its time)
// to its own list.
template <typename A, typename B>
void Alternately(bool& aFirst, A&& a, std::vector<double>& aTimes, B&& b, std::vector<double>& bTimes) {
  if (aFirst) {
    aTimes.push_back(a());
    bTimes.push_back(b());
  } else {
    bTimes.push_back(b());
    aTimes.push_back(a());
  }
  aFirst = !aFirst;
}

}  // namespace BenchCommon
