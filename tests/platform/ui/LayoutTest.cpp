/*
 * Checks where UI elements end up and how rich text is split into runs and lines. The rectangle
 * tests build elements under a canvas, step the driver and compare screen rectangles in pixels
 * with the origin at the bottom left. The text tests call TextLayout directly, without a canvas,
 * and read its runs after each Build.
 */
#include <string>
#include <vector>

#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiFixture.h"

using namespace Gui;
using Engine::Rect;
using Engine::Vector2;
using PlatformUiTest::UiTest;

namespace {

// The tolerance is needed because a scale such as the square root of 1.25 is not exact in a float.
void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f);
  EXPECT_NEAR(actual.y, expected.y, 0.01f);
  EXPECT_NEAR(actual.width, expected.width, 0.01f);
  EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

TEST_F(UiTest, AnchoredRectsFollowTheScreenAtTwoSizes) {
  Engine::GameObject* canvas = MakeCanvas("Canvas", 0);
  // The top right corner sits 10 units in from the screen corner, so the left edge is 10 + 100
  // units from the right and the bottom 10 + 50 from the top.
  RectTransform* badge = Rect("Badge", canvas, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50});
  // Stretched over the canvas, a size of -40 means 40 units smaller than the parent, which leaves
  // 20 on each side.
  RectTransform* panel = Rect("Panel", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40});
  // Ok starts 20 units above the bottom of Panel, which is itself 20 above the screen edge, hence
  // 40.
  RectTransform* ok =
      Rect("Ok", &panel->GetGameObject(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 20}, {200, 60});
  RectTransform* bar = Rect("Bar", canvas, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80});
  struct Case {
    Vector2 screen;
    float scale;  // the canvas's units to pixels, matching width and height half each
  };
  // 1600x720 is 1.25 times the width and 1 times the height of 1280x720; half weight on each gives
  // the square root of 1.25, about 1.118.
  for (const Case& c :
       {Case{{1280, 720}, 1.0f}, Case{{2560, 1440}, 2.0f}, Case{{1600, 720}, std::sqrt(1.25f)}}) {
    SCOPED_TRACE(c.screen.x);
    driver->SetScreenSize(c.screen);
    driver->Step();
    float W = c.screen.x, H = c.screen.y, s = c.scale;
    // Pixels, origin bottom-left.
    ExpectRect(badge->ScreenRect(), {W - 110 * s, H - 60 * s, 100 * s, 50 * s});
    ExpectRect(panel->ScreenRect(), {20 * s, 20 * s, W - 40 * s, H - 40 * s});
    ExpectRect(ok->ScreenRect(), {W / 2 - 100 * s, 40 * s, 200 * s, 60 * s});
    ExpectRect(bar->ScreenRect(), {0, H - 80 * s, W, 80 * s});
    // The middle of Ok is 40 + 30 = 70 units above the bottom, and counting from the top turns
    // that into H - 70 * s.
    Vector2 center = UiSystem::ScreenCenterOf(ok->GetGameObject());
    EXPECT_NEAR(center.y, H - 70 * s, 0.01f) << "screen points are y down";
  }
}

TEST_F(UiTest, DirectTransformMovesAreKeptAsAnchoredOffsets) {
  Engine::GameObject* canvas = MakeCanvas("Canvas", 0);
  RectTransform* item = Rect("Item", canvas, {0, 0}, {0, 0}, {0, 0}, {10, 10}, {50, 50});
  driver->Step();
  Engine::Vector3 p = item->GetTransform().LocalPosition();
  // The move is relative to the position read back, since the local position need not equal the
  // anchored offset.
  item->GetTransform().SetLocalPosition({p.x, p.y + 30, 0});  // an animation moving it up
  // The offset has to follow at once, before another step: 10 + 30 = 40. At scale 2 it then lands
  // at 80 pixels.
  EXPECT_EQ(item->AnchoredPosition(), (Vector2{10, 40}));
  driver->SetScreenSize({2560, 1440});
  driver->Step();
  ExpectRect(item->ScreenRect(), {20, 80, 100, 100});
}

TEST_F(UiTest, LayoutGroupsPlaceChildrenAndFittersSizeToContent) {
  Engine::GameObject* canvas = MakeCanvas("Canvas", 0);
  RectTransform* column = Rect("Column", canvas, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {300, 0});
  auto* v = column->GetGameObject().AddComponent<VerticalLayoutGroup>();
  // The first two values are the sides and the last two top and bottom: children start 10 from the
  // left, are 300 - 20 = 280 wide, and begin 20 below the top.
  v->_padding = {10, 10, 20, 20};
  v->_spacing = 5;
  v->_childControlWidth = true;
  column->GetGameObject().AddComponent<ContentSizeFitter>()->_verticalFit = true;
  RectTransform* a = Centered("A", &column->GetGameObject(), {}, {50, 40});
  RectTransform* b = Centered("B", &column->GetGameObject(), {}, {50, 60});
  RectTransform* hidden = Centered("Hidden", &column->GetGameObject(), {}, {50, 500});
  // An inactive child takes neither height nor spacing; its 500 units would show up in the column
  // at once.
  hidden->GetGameObject().SetActive(false);

  RectTransform* grid = Rect("Grid", canvas, {0, 0}, {0, 0}, {0, 0}, {400, 0}, {330, 400});
  auto* g = grid->GetGameObject().AddComponent<GridLayoutGroup>();
  g->_cellSize = {100, 50};
  g->_spacing = {10, 10};
  std::vector<RectTransform*> cells;
  cells.reserve(4);
  for (int i = 0; i < 4; ++i)
    cells.push_back(Centered("Cell" + std::to_string(i), &grid->GetGameObject(), {}, {1, 1}));
  driver->Step();

  EXPECT_NEAR(column->Size().y, 20 + 40 + 5 + 60 + 20, 0.01f)
      << "the fitter sizes the column to its children";
  ExpectRect(a->ScreenRect(), {10, 720 - 20 - 40, 280, 40});
  // B begins 20 + 40 + 5 = 65 units below the top of the column.
  ExpectRect(b->ScreenRect(), {10, 720 - 65 - 60, 280, 60});
  // Three cells fit a row of 330: the fourth starts the second row.
  ExpectRect(cells[2]->ScreenRect(), {400 + 220, 400 - 50, 100, 50});
  // Two rows of 50 with a gap of 10 put the bottom of the second row 110 below the top of the
  // grid.
  ExpectRect(cells[3]->ScreenRect(), {400, 400 - 110, 100, 50});
}

TEST_F(UiTest, RichTextKnowsColourWordsAndTheInstalledSpriteSet) {
  TextLayout::SetSpriteSet({{"0", "equip_category_3"}, {"gold", "icon_gold"}});
  TextLayout layout;
  layout.Build(
      "<color=red>9</color> <color=grey>off</color><sprite=0><sprite=\"gold\"><sprite=other>"
      "<color=nocolour>x</color>",
      20, Engine::Color::White(), true, false, 1000, 100, TextAnchor::UpperLeft);
  // The sprite set is shared by all layouts, so it is emptied before the first assertion that
  // could end the test early. The runs already built keep their names.
  TextLayout::SetSpriteSet({});
  const auto& runs = layout.Runs();
  ASSERT_EQ(runs.size(), 7u);
  EXPECT_EQ(runs[0].color, (Engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(runs[2].text, "off");
  EXPECT_NEAR(runs[2].color.r, 128 / 255.0f, 1e-6);
  EXPECT_EQ(runs[3].text, "equip_category_3");
  EXPECT_EQ(runs[4].text, "icon_gold") << "quoted names are looked up too";
  EXPECT_EQ(runs[5].text, "other") << "a name outside the set is the sprite's own";
  // Only the opening tag stays as text; the closing tag is still taken out.
  EXPECT_EQ(runs[6].text, "<color=nocolour>x") << "an unknown colour word stays text";
  EXPECT_TRUE(runs[3].sprite && runs[4].sprite && runs[5].sprite);
}

TEST_F(UiTest, RichTextRunsAndWrapping) {
  TextLayout layout;
  layout.Build("Gold <color=#FFCC00>x12</color> <sprite name=\"icon_gold\"> done", 20, Engine::Color::White(),
               true, false, 1000, 100, TextAnchor::UpperLeft);
  const auto& runs = layout.Runs();
  // Each change of colour and each sprite starts a new run, so the lone space between the tag and
  // the sprite is a run of its own.
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_EQ(runs[0].text, "Gold ");
  EXPECT_EQ(runs[1].text, "x12");
  EXPECT_EQ(runs[1].color, (Engine::Color{1, 0.8f, 0, 1}));
  EXPECT_EQ(runs[2].text, " ");
  EXPECT_EQ(runs[2].color, Engine::Color::White());
  EXPECT_TRUE(runs[3].sprite);
  EXPECT_EQ(runs[3].text, "icon_gold");
  EXPECT_EQ(runs[3].rect.width, TextLayout::LineHeight(20)) << "an inline sprite is one line high and wide";
  EXPECT_EQ(runs[4].text, " done");
  EXPECT_NEAR(runs[4].rect.x, runs[3].rect.x + runs[3].rect.width, 1e-4);

  // A colour by name, as the game's labels write the shortage; an unknown name stays text.
  layout.Build("<color=red>x 5</color> <color=mauve>y</color>", 20, Engine::Color::White(), true, false, 1000,
               100, TextAnchor::UpperLeft);
  ASSERT_GE(layout.Runs().size(), 2u);
  EXPECT_EQ(layout.Runs()[0].text, "x 5");
  EXPECT_EQ(layout.Runs()[0].color, (Engine::Color{1, 0, 0, 1}));
  // The space and the unknown tag have the same colour and share one run.
  EXPECT_EQ(layout.Runs()[1].text, " <color=mauve>y");
  EXPECT_EQ(TextLayout::StripTags("<color=#FF0000>red</color> <sprite=x>and <b>bold</b>"),
            "red and <b>bold</b>")
      << "unknown tags stay as text";
  // Characters are counted, not bytes: the two Hangul syllables take three bytes each in UTF-8.
  EXPECT_EQ(TextLayout::CountCharacters("한글abc"), 5);

  layout.Build("one two three four", 20, Engine::Color::White(), true, true, 60, 100, TextAnchor::UpperLeft);
  float lines = layout.Extent().y / TextLayout::LineHeight(20);
  EXPECT_GE(lines, 2.0f);
  // The bound is loose on purpose of the check: a run may pass the limit of 60 by at most the
  // width of one word.
  for (const auto& r : layout.Runs()) EXPECT_LE(r.rect.x + r.rect.width, 60 + TextLayout::Width("three", 20));
  layout.Build("今日は良い天気ですね", 20, Engine::Color::White(), true, true, 100, 100,
               TextAnchor::UpperLeft);
  EXPECT_GE(layout.Extent().y, 2 * TextLayout::LineHeight(20))
      << "text without spaces breaks between wide characters";
  EXPECT_LE(layout.Extent().x, 100);

  // A line with spaces breaks only at them, whatever its script; a word wider than the whole
  // line still breaks between its wide characters.
  struct Case {
    std::string text;
    float width;
    std::vector<std::string> lines;
  };
  // Each width is that of the longest expected line plus 1, so that line just fits. In the second
  // case a word is split by a colour tag and must still stay on one line. In the third, the long
  // word moves to a new line at the space and then breaks after three characters.
  const Case cases[] = {
      {"보상은 사라집니다.", TextLayout::Width("사라집니다.", 20) + 1, {"보상은", "사라집니다."}},
      {"<color=#FFBA00>전투</color>를 나가시겠습니까?",
       TextLayout::Width("나가시겠습니까?", 20) + 1,
       {"전투를", "나가시겠습니까?"}},
      {"가 나다라마바", TextLayout::Width("나다라", 20) + 1, {"가", "나다라", "마바"}},
      {"가나다라마바", TextLayout::Width("가나다라", 20) + 1, {"가나다라", "마바"}},
  };
  for (const Case& c : cases) {
    layout.Build(c.text, 20, Engine::Color::White(), true, true, c.width, 100, TextAnchor::UpperLeft);
    std::vector<std::string> lines;
    float y = -1;
    for (const auto& r : layout.Runs()) {
      // Runs with the same y are joined into one line. The starting y of -1 must differ from that
      // of the first run, or back() would be called on an empty list.
      if (r.rect.y != y) lines.emplace_back();
      y = r.rect.y;
      lines.back() += r.text;
    }
    EXPECT_EQ(lines, c.lines) << c.text;
  }
}

}  // namespace
