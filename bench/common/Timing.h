#pragma once
#include <algorithm>
#include <chrono>
#include <vector>

// Timing of side-by-side benchmarks, which time two variants alternately in one loop so that the
// machine's changing load weighs on both alike, and compare their medians.
namespace BenchCommon {

inline double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}
inline double P95(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() * 95 / 100];
}

template <typename Fn>
double Micros(Fn&& fn) {
  auto t0 = std::chrono::steady_clock::now();
  fn();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace BenchCommon
