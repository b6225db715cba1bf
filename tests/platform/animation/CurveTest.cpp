#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/animation/AnimationCurve.h"
#include "platform/animation/Gradient.h"

using namespace Animation;

TEST(AnimationCurve, EvaluatesBetweenKeysAndWraps) {
  AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
  EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1);
  EXPECT_FLOAT_EQ(line.Evaluate(-1), 0) << "clamped before";
  EXPECT_FLOAT_EQ(line.Evaluate(3), 4) << "clamped after";

  AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
  EXPECT_LT(ease.Evaluate(0.1f), 0.1f) << "slow start";
  EXPECT_GT(ease.Evaluate(0.9f), 0.9f) << "slow end";

  line.SetPostWrapMode(WrapMode::Loop);
  EXPECT_NEAR(line.Evaluate(2.5f), 1, 1e-5f);
  line.SetPostWrapMode(WrapMode::PingPong);
  EXPECT_NEAR(line.Evaluate(2.5f), 3, 1e-5f) << "on the way back";
  EXPECT_NEAR(line.Evaluate(4.5f), 1, 1e-5f) << "forward again";
  line.SetPreWrapMode(WrapMode::Loop);
  EXPECT_NEAR(line.Evaluate(-0.5f), 3, 1e-5f);

  const float inf = std::numeric_limits<float>::infinity();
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

TEST(AnimationCurve, LoadsFromJson) {
  std::string error;
  auto curve = AnimationCurve::FromJson(
      nlohmann::json::parse(R"({"keys": [[0, 0], [0.5, 1], [1, 0]], "postWrapMode": "Loop"})"), error);
  ASSERT_TRUE(curve) << error;
  EXPECT_NEAR(curve->Evaluate(0.25f), 0.5f, 1e-5f) << "keys without tangents make straight lines";
  EXPECT_NEAR(curve->Evaluate(0.75f), 0.5f, 1e-5f);
  EXPECT_NEAR(curve->Evaluate(1.25f), 0.5f, 1e-5f);
  auto objects = AnimationCurve::FromJson(
      nlohmann::json::parse(
          R"({"keys": [{"time": 0, "value": 2, "outTangent": 0}, {"time": 1, "value": 4, "inTangent": 0}]})"),
      error);
  ASSERT_TRUE(objects) << error;
  EXPECT_FLOAT_EQ(objects->Evaluate(0.5f), 3);

  for (const char* bad : {R"({})", R"({"keys": 3})", R"({"keys": [[0]]})", R"({"keys": [["a", 1]]})",
                          R"({"keys": [[0, 1]], "postWrapMode": "Bounce"})", R"([1, 2])"}) {
    error.clear();
    EXPECT_FALSE(AnimationCurve::FromJson(nlohmann::json::parse(bad), error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(Gradient, BlendsOrHoldsColourAndAlpha) {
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
