/*
 * Checks small helpers for angles, coordinates, random points, layer masks, encoded text sizes,
 * colours and life tokens against values that can be worked out by hand. The layer names and the
 * random generator are shared by the whole process, so the tests that use them clear or seed them
 * first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "base/AliveMark.h"
#include "base/BoundsExtensions.h"
#include "base/ColorExtensions.h"
#include "base/Converter.h"
#include "base/Layers.h"
#include "base/Math.h"
#include "platform/engine/LayerNames.h"
#include "platform/engine/Random.h"

namespace Math = Ostrelvane::Math;
using Engine::Vector2;
using Engine::Vector3;

namespace {
// Compares each component with a tolerance, because sines and cosines of right angles are not
// exactly 0 in floating point.
void ExpectNear(Vector3 a, Vector3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(Math, DirectionsAndRotations) {
  EXPECT_NEAR(Math::LookAt2D({0, 1}, 0).AngleZ(), 90, 1e-3f);
  // The direction points at 180 degrees and the second argument is taken off it, which leaves 90.
  EXPECT_NEAR(Math::LookAt2D({-1, 0}, 90).AngleZ(), 90, 1e-3f);
  // The direction is at -45 degrees, which AngleZ reports as 315.
  EXPECT_NEAR(Math::LookAt2D({1, -1}, 0).AngleZ(), 315, 1e-3f);
  // With false the two angles add up: 30 + 60 = 90 degrees, straight up.
  ExpectNear(Math::DirectionFromAngle2D(30, 60, false), {0, 1, 0});
  // With true the vertical part is halved, so 90 degrees gives 0.5, while the horizontal part of
  // the next case keeps its full length.
  ExpectNear(Math::DirectionFromAngle2D(90, 0, true), {0, 0.5f, 0});
  ExpectNear(Math::DirectionFromAngle2D(180, 0, true), {-1, 0, 0});
  ExpectNear(Vector3(Math::RadianToVector2(Engine::Mathf::PI)), {-1, 0, 0});
  ExpectNear(Vector3(Math::DegreeToVector2(270)), {0, -1, 0});

  // The angle is measured clockwise from the first vector to the second, from 0 up to 360, and
  // their lengths do not matter.
  EXPECT_NEAR(Math::AngleBetween({1, 0}, {0, -1}), 90, 1e-3f);
  EXPECT_NEAR(Math::AngleBetween({1, 0}, {0, 1}), 270, 1e-3f);  // counter-clockwise counts the other way
  EXPECT_NEAR(Math::AngleBetween({2, 0}, {-3, 0}), 180, 1e-3f);
  // A zero vector has no direction, and the answer is then 0.
  EXPECT_EQ(Math::AngleBetween({0, 0}, {0, 1}), 0);

  // The offset from the pivot is (1, 0); a turn of 90 degrees makes it (0, 1), and adding the
  // pivot gives (1, 2). The point's z of 5 is dropped by this overload.
  ExpectNear(Math::RotatePointAroundPivot({2, 1, 5}, {1, 1, 0}, 90.0f), {1, 2, 0});
  ExpectNear(Math::RotatePointAroundPivot({2, 1, 0}, {1, 1, 0}, Vector3{0, 0, 90}), {1, 2, 0});
  ExpectNear(Math::RotatePointAroundPivot({2, 1, 0}, {1, 1, 0}, Engine::Quaternion::AngleZ(-90)), {1, 0, 0});
}

TEST(Math, RemapAndTextureCoordinates) {
  EXPECT_FLOAT_EQ(Math::Remap(5, 0, 10, 100, 200), 150);
  // Input outside the source range is extrapolated, not clamped: -1 lies half a range below 0.
  EXPECT_FLOAT_EQ(Math::Remap(-1, 0, 2, 0, 1), -0.5f);
  EXPECT_FLOAT_EQ(Math::Remap(3, 4, 4, 7, 9), 7);  // an empty range gives no NaN

  const Engine::Rect tex = Math::ConvertToTexCoords({10, 20, 30, 40}, 100, 200);
  EXPECT_FLOAT_EQ(tex.x, 0.1f);
  EXPECT_FLOAT_EQ(tex.y, 0.7f);  // 1 - (20 + 40) / 200
  EXPECT_FLOAT_EQ(tex.width, 0.3f);
  EXPECT_FLOAT_EQ(tex.height, 0.2f);
  // A zero texture width cannot be divided by, so the rectangle comes back unchanged.
  EXPECT_EQ(Math::ConvertToTexCoords({10, 20, 30, 40}, 0, 200), (Engine::Rect{10, 20, 30, 40}));
}

TEST(BoundsExtensions, PointsFillTheBoxAndOnlyIt) {
  Engine::Random::Seed(5);
  // The second vector is half the size: x spans 1 - 3 to 1 + 3 and y spans 2 - 0.5 to 2 + 0.5.
  const Engine::Bounds box{{1, 2, 0}, {3, 0.5f, 0}};
  int left = 0;
  for (int i = 0; i < 2000; ++i) {
    const Vector3 p = Ostrelvane::BoundsExtensions::RandomPointInBounds(box);
    ASSERT_GE(p.x, -2);
    ASSERT_LT(p.x, 4);
    ASSERT_GE(p.y, 1.5f);
    ASSERT_LT(p.y, 2.5f);
    ASSERT_EQ(p.z, 0);
    left += p.x < 1;
  }
  // An even spread puts about half of the 2000 points left of the centre, with a deviation of
  // about 22, so 100 is a wide margin.
  EXPECT_NEAR(left, 1000, 100);
}

TEST(Layers, MasksFromNamesAndBitsFromLayers) {
  Engine::LayerNames::Clear();
  Engine::LayerNames::Set(8, std::string(Ostrelvane::Layers::PLAYER));
  Engine::LayerNames::Set(9, std::string(Ostrelvane::Layers::ENEMIES));
  Engine::LayerNames::Set(31, "Top");

  EXPECT_EQ(Ostrelvane::Layers::NamesToMask({Ostrelvane::Layers::PLAYER, Ostrelvane::Layers::ENEMIES}),
            (1u << 8) | (1u << 9));
  // A name that is no layer sets no bit (not bit 31).
  const std::vector<std::string> names{"Enemy", "NoSuchLayer", ""};
  EXPECT_EQ(Ostrelvane::Layers::NamesToMask(names), 1u << 9);
  EXPECT_EQ(Ostrelvane::Layers::NamesToMask({"Top"}), 1u << 31);

  // Layer numbers wrap at 32: 33 tests bit 1, which is set, and 32 tests bit 0, which is not.
  EXPECT_TRUE(Ostrelvane::Layers::LayerInLayerMask(33, 0b10));
  EXPECT_FALSE(Ostrelvane::Layers::LayerInLayerMask(32, 0b10));
  EXPECT_TRUE(Ostrelvane::Layers::LayerInLayerMask(31, 1u << 31));
  EXPECT_FALSE(Ostrelvane::Layers::LayerInLayerMask(8, 1u << 9));
  Engine::LayerNames::Clear();
}

TEST(Converter, ByteCountsPerEncoding) {
  using Ostrelvane::Converter::ConvertStringToByte;
  using Ostrelvane::Converter::EncodingType;
  struct Case {
    std::string text;
    // Unicode takes two bytes for each UTF-16 unit, ASCII one for each character or replacement,
    // and the last count is the UTF-8 length. A Hangul syllable therefore counts 2, 1 and 3.
    int32_t unicode, ascii, utf8;
  };
  const Case cases[] = {
      {"", 0, 0, 0},
      {"abcdefghij", 20, 10, 10},
      {"abcdefghijk", 22, 11, 11},
      {"\xEA\xB0\x80\xEB\x82\x98\xEB\x8B\xA4", 6, 3, 9},  // three Hangul syllables
      {"\xF0\x9F\x98\x80", 4, 1, 4},                      // outside the basic plane: a surrogate pair
      {"a\xFF\xC3", 6, 3, 3},                             // malformed bytes count as replacements
      {"\xC0\x80", 4, 2, 2},                              // an overlong form is malformed
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ConvertStringToByte(c.text, EncodingType::Unicode), c.unicode) << c.text;
    EXPECT_EQ(ConvertStringToByte(c.text, EncodingType::ASCII), c.ascii) << c.text;
    EXPECT_EQ(ConvertStringToByte(c.text, EncodingType::Default), c.utf8) << c.text;
  }
}

TEST(ColorExtensions, HexFormsAndChannels) {
  using Ostrelvane::ColorExtensions::FromHex;
  EXPECT_EQ(FromHex("#FF0000"), (Engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(FromHex("#f00"), (Engine::Color{1, 0, 0, 1}));
  // The hash is optional, and the alpha 33 in hex is 51, so 51 / 255 = 0.2.
  EXPECT_EQ(FromHex("00ff0033"), (Engine::Color{0, 1, 0, 0.2f}));
  // The short form doubles each digit: the alpha 8 becomes 88 in hex, which is 136.
  EXPECT_EQ(FromHex("#0F08"), (Engine::Color{0, 1, 0, 136 / 255.0f}));
  for (const char* bad : {"", "#", "#12345", "#GG0000", "red", "#FF00001"})
    EXPECT_EQ(FromHex(bad), Engine::Color::Clear()) << bad;
  EXPECT_EQ(Ostrelvane::ColorExtensions::FromRGB(255, 0, 51, 255), (Engine::Color{1, 0, 0.2f, 1}));
}

// A callback's token dies with its mark or the mark's renewal, stays dead when the slot is reused,
// and fits a std::function beside a pointer without the heap.
TEST(AliveMark, TokensEndWithTheirMarkAndStayEndedWhenTheSlotIsReused) {
  auto first = std::make_unique<Ostrelvane::AliveMark>();
  const Ostrelvane::AliveToken old = first->Token();
  EXPECT_TRUE(old.Alive());
  first.reset();
  EXPECT_FALSE(old.Alive());
  Ostrelvane::AliveMark second;  // takes the freed slot
  // The slot is live again, so the token must identify one life of the slot and not just its
  // place.
  EXPECT_FALSE(old.Alive());
  EXPECT_TRUE(second.Token().Alive());
  EXPECT_FALSE(Ostrelvane::AliveToken{}.Alive());
  int hits = 0;
  int* self = &hits;
  // The token is captured by value, so it can be asked after its mark has ended, and `self` is
  // followed only when the answer is yes.
  std::function<void()> callback = [alive = second.Token(), self] {
    if (alive.Alive()) ++*self;
  };
  callback();
  EXPECT_EQ(hits, 1);
  // A renewed mark ends the tokens of its former life only.
  second.Renew();
  callback();
  EXPECT_EQ(hits, 1);
  EXPECT_TRUE(second.Token().Alive());
  // libstdc++ stores a callable inside std::function only if it is trivially copyable and fits in
  // 16 bytes; otherwise it allocates.
  static_assert(std::is_trivially_copyable_v<Ostrelvane::AliveToken>);
  static_assert(sizeof(Ostrelvane::AliveToken) + sizeof(void*) <= 16, "inside std::function's own storage");
}
