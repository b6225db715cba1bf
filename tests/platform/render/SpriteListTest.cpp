/*
 * Checks the sprite list, its file name filter and the loading of render settings. The authored
 * asset files are read as they are, while faulty input comes from inline JSON or a temporary
 * directory. Loading reports failure through an optional message, where nullopt means success. The
 * fixture's tests share the one list behind Get(), so it is cleared after each of them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "platform/engine/Log.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SpriteList.h"
#include "tests/common/TempDir.h"

using Render::SpriteCategory;
using Render::SpriteList;

namespace {

class SpriteListFile : public ::testing::Test {
 protected:
  void TearDown() override { SpriteList::Get().Clear(); }
  SpriteList& list = SpriteList::Get();
};

TEST_F(SpriteListFile, TheAuthoredListLoadsWithCategoryAndGradeDefaults) {
  ASSERT_EQ(list.Load(TestCommon::AssetsDir() / "sprites.json"), std::nullopt);
  EXPECT_GT(list.Count(), 10u);
  const Render::SpriteEntry* rare = list.Find("demo_enemy_rare");
  ASSERT_NE(rare, nullptr);
  EXPECT_EQ(rare->category, SpriteCategory::Enemy);
  EXPECT_EQ(rare->grade, 2);
  EXPECT_EQ(rare->color, SpriteList::GradeColor(2)) << "an enemy without a colour takes its grade's";
  EXPECT_EQ(rare->label, "R");
  EXPECT_EQ(rare->size, (Engine::Vector2{1.2f, 1.2f}));
  const Render::SpriteEntry* button = list.Find("demo_button_ok");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->color, SpriteList::CategoryColor(SpriteCategory::Button));
  EXPECT_EQ(button->shape, Render::SpriteShape::Rounded);
  EXPECT_TRUE(button->listed);
}

TEST_F(SpriteListFile, UnknownNamesGetAStableColourDerivedFromTheName) {
  // Nothing is loaded in this test, so the entry has to be made up from the name alone.
  Render::SpriteEntry a = list.Resolve("drop_item[box_1]");
  EXPECT_FALSE(a.listed);
  EXPECT_EQ(a.color, SpriteList::DerivedColor("drop_item[box_1]"));
  EXPECT_EQ(a.color, list.Resolve("drop_item[box_1]").color);
  EXPECT_NE(a.color, list.Resolve("drop_item[box_2]").color);
  // The initials of drop, item and box; the closing 1 adds nothing.
  EXPECT_EQ(a.label, "DIB");
  Engine::Color c = SpriteList::DerivedColor("drop_item[box_1]");
  for (float v : {c.r, c.g, c.b}) {
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 1.0f);
  }
  // Grey has equal channels and so a spread of 0.
  EXPECT_GT(std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}), 0.2f) << "coloured, not grey";
}

TEST_F(SpriteListFile, BadEntriesAreLeftOutAndABadFileChangesNothing) {
  Engine::LogCapture log;
  // Loading still succeeds with five faulty entries: an unknown category, a grade out of range, a
  // colour that is not hex, an unknown key and a zero width. Each costs only its own entry and one
  // log message.
  ASSERT_EQ(list.LoadFromString(R"({"sprites": {
      "good": {"category": "icon", "color": "#102030"},
      "bad_category": {"category": "hat"},
      "bad_grade": {"category": "enemy", "grade": 9},
      "bad_color": {"color": "red"},
      "bad_field": {"colour": "#fff"},
      "bad_size": {"size": [0, 1]}}})",
                                "test"),
            std::nullopt);
  EXPECT_EQ(list.Count(), 1u);
  ASSERT_NE(list.Find("good"), nullptr);
  // Hex 10, 20 and 30 are 16, 32 and 48, scaled by 255; with no alpha digits, alpha is 1.
  EXPECT_EQ(list.Find("good")->color, (Engine::Color{16 / 255.0f, 32 / 255.0f, 48 / 255.0f, 1}));
  EXPECT_EQ(log.Count("left out"), 5);

  TestCommon::TempDir dir;
  // The temporary stream closes at the end of the statement, so the text is on disk before Load
  // reads it.
  std::ofstream(dir / "broken.json") << R"({"sprites": {"x": )";
  auto err = list.Load(dir / "broken.json");
  ASSERT_TRUE(err.has_value());
  EXPECT_NE(err->find("broken.json"), std::string::npos);
  EXPECT_TRUE(list.Load(dir / "missing.json").has_value());
  // The one entry is still "good", after both a cut-off file and a missing one.
  EXPECT_EQ(list.Count(), 1u) << "the list loaded before stays";
}

TEST(SpriteNames, OnlyPlainNamesCanNameAFile) {
  // Two dots inside a name are fine, as in "a..b"; it is a leading dot, a separator or a colon
  // that rules a name out.
  for (const char* ok : {"drop_item[box_1]", "skill_1[defender_2]", "star_1", "a..b"})
    EXPECT_TRUE(SpriteList::IsSafeFileName(ok)) << ok;
  for (const char* bad : {"", "..", "../secret", "a/b", "a\\b", ".hidden", "c:x"})
    EXPECT_FALSE(SpriteList::IsSafeFileName(bad)) << bad;
  // The length is given because a view built from the bare literal would stop at the zero byte and
  // test just "a".
  EXPECT_FALSE(SpriteList::IsSafeFileName(std::string_view("a\0b", 3)));
}

TEST(RenderSettingsFile, TheAuthoredSettingsLoadAndABadValueChangesNothing) {
  Render::RenderSettings s;
  ASSERT_EQ(s.Load(TestCommon::AssetsDir() / "config" / "render.json"), std::nullopt);
  EXPECT_FALSE(s.sortingLayers.empty());
  EXPECT_NE(s.fontPath.string().find("wqy-microhei.ttc"), std::string::npos);

  TestCommon::TempDir dir;
  // The title is valid and stands before the bad width, so a loader that stored values as it read
  // them would already have changed it.
  std::ofstream(dir / "r.json") << R"({"title": "Changed", "width": 12})";
  Render::RenderSettings before = s;
  auto err = s.Load(dir / "r.json");
  ASSERT_TRUE(err.has_value());
  EXPECT_NE(err->find("width"), std::string::npos);
  EXPECT_EQ(s.title, before.title) << "one bad value leaves every setting as it was";
}

}  // namespace
