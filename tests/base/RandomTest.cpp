/*
 * Draws many times from the weighted picker and the percentage check, and compares the observed
 * shares with the expected ones. Each test seeds the engine's generator first, so a run repeats
 * exactly and a tolerance cannot fail by chance now and then.
 */
#include "base/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <vector>

#include "platform/engine/Random.h"

namespace Random = Ostrelvane::Util::Random;

namespace {

// With this many draws a share of 0.5 has a standard deviation of about 0.0011, so a tolerance of
// 0.01 leaves roughly nine deviations.
constexpr int DRAWS = 200'000;

// A negative max, the default, selects the overload without one, so a negative max itself has to
// be tested by calling Choose directly.
std::map<int32_t, int> Tally(const std::vector<int32_t>& weights, int64_t max = -1) {
  std::map<int32_t, int> counts;
  for (int i = 0; i < DRAWS; ++i) ++counts[max < 0 ? Random::Choose(weights) : Random::Choose(weights, max)];
  return counts;
}

// Indexing adds a zero count for an index that was never drawn, which is why the map is not const.
double Share(std::map<int32_t, int>& counts, int32_t index) {
  return static_cast<double>(counts[index]) / DRAWS;
}

}  // namespace

TEST(UtilRandomChoose, PicksInProportionAndNeverAZeroWeight) {
  Engine::Random::Seed(1234);
  auto counts = Tally({5, 0, 5});
  EXPECT_EQ(counts[1], 0);
  EXPECT_EQ(counts[-1], 0);
  EXPECT_NEAR(Share(counts, 0), 0.5, 0.01);
  EXPECT_NEAR(Share(counts, 2), 0.5, 0.01);

  counts = Tally({1, 2, 3, 4});
  for (int32_t i = 0; i < 4; ++i) EXPECT_NEAR(Share(counts, i), (i + 1) / 10.0, 0.01) << i;

  counts = Tally({0, 1});  // a zero weight first is never picked either
  EXPECT_EQ(counts[0], 0);
  EXPECT_EQ(counts[1], DRAWS);

  counts = Tally({3, -4, 1});  // a negative weight counts as 0
  EXPECT_EQ(counts[1], 0);
  // The total is 3 + 0 + 1 = 4, hence 3/4; adding the -4 itself would make the total 0.
  EXPECT_NEAR(Share(counts, 0), 0.75, 0.01);
}

TEST(UtilRandomChoose, NoPickCases) {
  Engine::Random::Seed(99);
  EXPECT_EQ(Random::Choose(std::vector<int32_t>{}), -1);
  EXPECT_EQ(Random::Choose(std::vector<int32_t>{}, 10), -1);
  EXPECT_EQ(Random::Choose(std::vector<int32_t>{0, 0}), -1);
  EXPECT_EQ(Random::Choose(std::vector<int32_t>{3, 3}, 0), -1);
  EXPECT_EQ(Random::Choose(std::vector<int32_t>{3, 3}, -5), -1);

  // A max above the total leaves room for no pick; one below it cuts the last entries off.
  auto counts = Tally({1, 1}, 4);
  // Of the 4 units, each entry covers one and the other two belong to no entry, so -1 comes up
  // half the time.
  EXPECT_NEAR(Share(counts, -1), 0.5, 0.01);
  EXPECT_NEAR(Share(counts, 0), 0.25, 0.01);
  EXPECT_NEAR(Share(counts, 1), 0.25, 0.01);
  counts = Tally({1, 1, 1}, 2);
  EXPECT_EQ(counts[2], 0);
  EXPECT_EQ(counts[-1], 0);
}

TEST(UtilRandomChoose, ASeedReplaysTheSameDraws) {
  const std::vector<int32_t> weights{10, 20, 30, 40};
  auto run = [&weights] {
    Engine::Random::Seed(42);
    std::vector<int32_t> picks;
    picks.reserve(100);
    for (int i = 0; i < 100; ++i) picks.push_back(Random::Choose(weights));
    picks.push_back(Random::Probability(50) ? 1 : 0);
    return picks;
  };
  EXPECT_EQ(run(), run());
}

TEST(UtilRandomProbability, LandsWithTheRateAsPercent) {
  Engine::Random::Seed(777);
  struct Case {
    float rate;
    double share;
    double tolerance;
  };
  // A tolerance of 0 demands that every single draw misses, or that every one hits.
  const Case cases[] = {
      {0, 0, 0},        {-5, 0, 0},       {100, 1, 0},       {100.5f, 1, 0},
      {25, 0.25, 0.01}, {1, 0.01, 0.002}, {99, 0.99, 0.002},
  };
  for (const auto& c : cases) {
    int hits = 0;
    for (int i = 0; i < DRAWS; ++i) hits += Random::Probability(c.rate) ? 1 : 0;
    EXPECT_NEAR(static_cast<double>(hits) / DRAWS, c.share, c.tolerance) << c.rate;
  }
}
