#pragma once
#include <algorithm>
#include <chrono>
#include <cstddef>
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
