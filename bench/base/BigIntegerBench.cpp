// Amounts are added on every reward and written as text on every backend write: both must stay
// cheap for everyday sizes (up to 20 digits) and bearable at the largest.
#include <benchmark/benchmark.h>

#include <string>

#include "base/BigInteger.h"

using Ostrelvane::BigInteger;

namespace {

BigInteger Digits(int64_t n) {
  std::string s;
  for (int64_t i = 0; i < n; ++i) s += static_cast<char>('1' + i % 9);
  return BigInteger(s);
}

void BM_Add(benchmark::State& state) {
  const BigInteger a = Digits(state.range(0));
  const BigInteger b = Digits(state.range(0) - 1);
  for (auto _ : state) benchmark::DoNotOptimize(a + b);
}
BENCHMARK(BM_Add)->Arg(9)->Arg(20)->Arg(100)->Arg(670);

void BM_AddWithFraction(benchmark::State& state) {
  const BigInteger a("123456789012345678.75");
  const BigInteger b("98765432109876543.5");
  for (auto _ : state) benchmark::DoNotOptimize(a + b);
}
BENCHMARK(BM_AddWithFraction);

void BM_ToString(benchmark::State& state) {
  const BigInteger a = Digits(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(a.ToString());
}
BENCHMARK(BM_ToString)->Arg(9)->Arg(20)->Arg(100)->Arg(670);

void BM_Parse(benchmark::State& state) {
  const std::string text = Digits(state.range(0)).ToString();
  for (auto _ : state) benchmark::DoNotOptimize(BigInteger::TryParse(text));
}
BENCHMARK(BM_Parse)->Arg(20)->Arg(670);

void BM_ToDisplay(benchmark::State& state) {
  const BigInteger a = Digits(20);
  for (auto _ : state) benchmark::DoNotOptimize(a.ToDisplay(false));
}
BENCHMARK(BM_ToDisplay);

}  // namespace

BENCHMARK_MAIN();
