/*
 * These tests sample curves and gradients at points whose values can be worked out by hand. A
 * curve is built from a factory, a key list, AddKey or JSON and then read through Evaluate, so the
 * key storage, the wrap modes and the loader are judged by the values that come out. Evaluate in
 * turn is the reference for CurveCursor, which has to match it bit for bit.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/animation/AnimationCurve.h"
#include "platform/animation/Gradient.h"

using namespace Animation;

TEST(AnimationCurve, EvaluatesBetweenKeysAndWraps) {
  // The slope is 4 / 2 = 2, so time 0.5 gives 1. The same curve is reused below with other wrap
  // modes.
  AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
  EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1);
  EXPECT_FLOAT_EQ(line.Evaluate(-1), 0) << "clamped before";
  EXPECT_FLOAT_EQ(line.Evaluate(3), 4) << "clamped after";

  AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  EXPECT_LT(ease.Evaluate(0.1f), 0.1f) << "slow start";
  EXPECT_GT(ease.Evaluate(0.9f), 0.9f) << "slow end";

  line.SetPostWrapMode(WrapMode::Loop);
  // The curve is 2 long, so looping takes 2.5 to 0.5, value 1. PingPong mirrors it to 1.5, value
  // 3, and takes 4.5 to 0.5.
  EXPECT_NEAR(line.Evaluate(2.5f), 1, 1e-5f);
  line.SetPostWrapMode(WrapMode::PingPong);
  EXPECT_NEAR(line.Evaluate(2.5f), 3, 1e-5f) << "on the way back";
  EXPECT_NEAR(line.Evaluate(4.5f), 1, 1e-5f) << "forward again";
  line.SetPreWrapMode(WrapMode::Loop);
  // The pre-wrap mode rules times before the first key independently of PingPong after the last:
  // looping takes -0.5 to 1.5, value 3.
  EXPECT_NEAR(line.Evaluate(-0.5f), 3, 1e-5f);

  const float inf = std::numeric_limits<float>::infinity();
  // The last two numbers of a key are its in and out tangents. Both tangents that face the
  // interval are infinite here.
  AnimationCurve steps({{0, 1, 0, inf}, {1, 5, inf, 0}});
  EXPECT_FLOAT_EQ(steps.Evaluate(0.99f), 1) << "an infinite tangent holds the value";
  EXPECT_FLOAT_EQ(steps.Evaluate(1), 5);

  EXPECT_EQ(AnimationCurve().Evaluate(3), 0);
  AnimationCurve one;
  one.AddKey({2, 7, 0, 0});
  EXPECT_EQ(one.Evaluate(-5), 7);
  EXPECT_EQ(one.AddKey({2, 8, 0, 0}), 0) << "a key at the same time replaces";
  EXPECT_EQ(one.Length(), 1);
}

// Short curves keep their keys inline and longer ones elsewhere: a curve that grows or shrinks
// across that line, and its copies, must still see every key. Keys on the line v = 2t with slope 2
// make the whole curve that line.
TEST(AnimationCurve, KeepsEveryKeyWhateverItsLength) {
  AnimationCurve grown;
  // The order makes insertion happen at the front (0), at the end (6, 7) and in the middle (1, 5,
  // 2, 4).
  const std::vector<float> order{3, 0, 6, 1, 5, 2, 7, 4};
  for (size_t n = 0; n < order.size(); ++n) {
    grown.AddKey({order[n], 2 * order[n], 2, 2});
    SCOPED_TRACE(n + 1);
    ASSERT_EQ(grown.Length(), static_cast<int32_t>(n + 1));
    for (size_t i = 1; i < grown.Keys().size(); ++i)
      EXPECT_LT(grown.Keys()[i - 1].time, grown.Keys()[i].time);
    const float first = grown.Keys().front().time, last = grown.Keys().back().time;
    // A step of 0.25 is exact in binary, so t lands exactly on the last key as well.
    for (float t = first; t <= last; t += 0.25f) EXPECT_NEAR(grown.Evaluate(t), 2 * t, 1e-4f) << t;
  }
  const AnimationCurve copy = grown;
  // This replaces the key (7, 14). Had the copy shared storage, its value at 6.5 would no longer
  // be 13.
  grown.AddKey({7, 100, 0, 0});
  EXPECT_NEAR(copy.Evaluate(6.5f), 13, 1e-4f) << "a copy keeps its own keys";
  EXPECT_FLOAT_EQ(grown.Evaluate(7), 100);
  // The three keys are at times 0, 1 and 2, so clamping gives 4. A key left over from the longer
  // curve would give more.
  const AnimationCurve shortCopy(std::vector<Keyframe>(copy.Keys().begin(), copy.Keys().begin() + 3));
  EXPECT_EQ(shortCopy.Length(), 3);
  EXPECT_NEAR(shortCopy.Evaluate(0.5f), 1, 1e-4f);
  EXPECT_FLOAT_EQ(shortCopy.Evaluate(9), 4) << "clamped after its own last key";
}

TEST(AnimationCurve, LoadsFromJson) {
  std::string error;
  auto curve = AnimationCurve::FromJson(
      nlohmann::json::parse(R"({"keys": [[0, 0], [0.5, 1], [1, 0]], "postWrapMode": "Loop"})"), error);
  ASSERT_TRUE(curve) << error;
  EXPECT_NEAR(curve->Evaluate(0.25f), 0.5f, 1e-5f) << "keys without tangents make straight lines";
  EXPECT_NEAR(curve->Evaluate(0.75f), 0.5f, 1e-5f);
  // Looping takes 1.25 to 0.25, halfway up the first line.
  EXPECT_NEAR(curve->Evaluate(1.25f), 0.5f, 1e-5f);
  // Just the tangents facing the interval are given. With both zero the midpoint is the mean, (2 +
  // 4) / 2 = 3.
  auto objects = AnimationCurve::FromJson(
      nlohmann::json::parse(
          R"({"keys": [{"time": 0, "value": 2, "outTangent": 0}, {"time": 1, "value": 4, "inTangent": 0}]})"),
      error);
  ASSERT_TRUE(objects) << error;
  EXPECT_FLOAT_EQ(objects->Evaluate(0.5f), 3);

  // Each text is valid JSON, so parse succeeds and the refusal has to come from FromJson.
  for (const char* bad : {R"({})", R"({"keys": 3})", R"({"keys": [[0]]})", R"({"keys": [["a", 1]]})",
                          R"({"keys": [[0, 1]], "postWrapMode": "Bounce"})", R"([1, 2])"}) {
    // Without the clear, a message from the previous text would satisfy the check below.
    error.clear();
    EXPECT_FALSE(AnimationCurve::FromJson(nlohmann::json::parse(bad), error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(Gradient, BlendsOrHoldsColourAndAlpha) {
  // Colour and alpha have separate keys. The colour keys carry alpha 1, yet the result takes its
  // alpha from the second list, hence 0.5 in the middle and 0 at the end.
  Gradient g({{{1, 0, 0, 1}, 0}, {{0, 0, 1, 1}, 1}}, {{1, 0}, {0, 1}});
  Engine::Color mid = g.Evaluate(0.5f);
  EXPECT_FLOAT_EQ(mid.r, 0.5f);
  EXPECT_FLOAT_EQ(mid.b, 0.5f);
  EXPECT_FLOAT_EQ(mid.a, 0.5f);
  EXPECT_EQ(g.Evaluate(-1), (Engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(g.Evaluate(2), (Engine::Color{0, 0, 1, 0}));
  g.SetMode(GradientMode::Fixed);
  EXPECT_EQ(g.Evaluate(0.5f), (Engine::Color{0, 0, 1, 0})) << "the colour of the key ahead";
  EXPECT_EQ(Gradient().Evaluate(0.3f), Engine::Color::White());

  std::string error;
  auto loaded = Gradient::FromJson(
      nlohmann::json::parse(
          R"({"colorKeys": [[0, [0, 0, 0]], [1, [1, 1, 1]]], "alphaKeys": [[0, 1]], "mode": "Blend"})"),
      error);
  ASSERT_TRUE(loaded) << error;
  EXPECT_FLOAT_EQ(loaded->Evaluate(0.25f).g, 0.25f);
  EXPECT_FALSE(Gradient::FromJson(nlohmann::json::parse(R"({"colorKeys": [[0, [1, 1]]]})"), error));
  EXPECT_FALSE(Gradient::FromJson(nlohmann::json::parse(R"({"mode": "Smooth"})"), error));
}

// A cursor must give Evaluate's value to the bit wherever its times go: rising in steps that stay
// inside a key interval or cross several, jumping back, before the first key and past the last
// under each wrap, and on curves with no key, one key, held values and keys at the same time.
TEST(AnimationCurve, CursorGivesEvaluatesValueToTheBit) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  AnimationCurve flicker(
      {{0, 0, 0, 4}, {0.25f, 1, 4, -4}, {0.5f, 0, -4, 4}, {0.75f, 1, 4, -4}, {1, 0, -4, 0}});
  AnimationCurve looped = flicker;
  looped.SetPreWrapMode(WrapMode::PingPong);
  looped.SetPostWrapMode(WrapMode::Loop);
  AnimationCurve one;
  one.AddKey({2, 7, 0, 0});
  const std::vector<AnimationCurve> curves{
      AnimationCurve(),
      one,
      AnimationCurve::Linear(0, 0, 1, 1),
      AnimationCurve({{0, 0, 0, 0}, {0.4f, 0.8f, 1, 1}, {1, 1, 0, 0}}),
      AnimationCurve({{0, 1, 0, inf}, {1, 5, inf, 0}}),
      AnimationCurve({{0, 1, 0, 0}, {0.5f, 2, 0, 0}, {0.5f, 3, 0, 0}, {1, -0.0f, 0, 0}}),
      flicker,
      looped,
  };
  std::vector<float> times;
  for (float t = -0.3f; t < 2.2f; t += 0.0137f) times.push_back(t);
  // These times repeat, jump back and leave the range. An ordinary time follows NaN and the
  // infinities, to show that the cursor recovers from them.
  for (float t : {0.f, 0.25f, 0.25f, 1.f, 1.f, 0.6f, 0.1f, 3.f, -1.f, 0.5f, nan, 0.5f, -0.f, inf, -inf, 0.7f})
    times.push_back(t);
  for (size_t c = 0; c < curves.size(); ++c) {
    // One cursor serves the whole list of times, so whatever it remembers from one call is put to
    // the test by the next.
    CurveCursor cursor(curves[c]);
    for (float t : times) {
      const float want = curves[c].Evaluate(t), got = cursor.Evaluate(t);
      // Comparing floats would fail on NaN, which never equals itself, and would miss 0 against
      // -0.
      EXPECT_EQ(std::bit_cast<uint32_t>(want), std::bit_cast<uint32_t>(got))
          << "curve " << c << " at " << t << ": " << want << " vs " << got;
    }
  }
}
