// The benchmark's claim that the layer steps the same scene as plain Box2D rests on this: after
// the benchmark's steps both hold the same number of touching pairs to within 2 %, at every size it
// measures, and the layer delivers every contact it holds.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Driver.h"
#include "tests/platform/physics/BattleScene.h"

namespace {

using namespace BattleScene;

class BattleSceneTest : public ::testing::TestWithParam<int> {};

TEST_P(BattleSceneTest, LayerAndPlainTwinKeepTheSameContacts) {
  Layout layout(GetParam());
  Engine::Driver driver;
  Plain plain(layout);
  Layer layer(layout);
  ContactCounter::calls = 0;
  for (int i = 0; i < WARM_UP_STEPS + MEASURED_STEPS; ++i) {
    plain.Prepare();
    plain.Step();
    layer.Prepare();
    layer.Step();
  }
  const int p = plain.Contacts(), l = layer.Contacts();
  ASSERT_GT(p, GetParam());  // a crowd pressed together, not a sparse field
  EXPECT_LE(std::abs(p - l), p / 50) << "plain " << p << ", layer " << l;

  // One more step: each touching pair reaches the counters of both its objects (an enter or a
  // stay), and each pair that ended does too (an exit), which few do in one step.
  ContactCounter::calls = 0;
  layer.Prepare();
  layer.Step();
  const int64_t touching = layer.Contacts();
  EXPECT_GE(ContactCounter::calls, 2 * touching);
  EXPECT_LE(ContactCounter::calls, 2 * touching + touching / 10);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BattleSceneTest, ::testing::Values(1000, 2000, 4000));

}  // namespace
