/*
 * Drives toggles, sliders, recycling lists, input fields and dropdowns the way a player would, by
 * clicks, drags and typed text, and checks both their values and what they show. Widgets are put
 * together in code by setting their fields, then the driver is stepped so that they take effect.
 * The list tests share a fixture that also writes a row template to a temporary directory and
 * points the asset root there. Most expected positions follow from the 1280x720 screen and from
 * rows 100 units high.
 */
#include <fstream>
#include <map>

#include "platform/engine/Assets.h"
#include "platform/engine/Templates.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tests/common/TempDir.h"
#include "tests/platform/ui/UiFixture.h"

using namespace Gui;
using Engine::Vector2;
using PlatformUiTest::UiTest;

namespace {

TEST_F(UiTest, ToggleGroupKeepsOneOn) {
  Engine::GameObject* canvas = MakeCanvas("Canvas", 0);
  auto* group = canvas->AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  for (int i = 0; i < 3; ++i) {
    RectTransform* rt =
        Centered("T" + std::to_string(i), canvas, {static_cast<float>(i) * 150 - 150, 0}, {100, 100});
    Blocking(rt);
    auto* check = Engine::GameObject::Create("Check", &rt->GetTransform());
    // The object is inactive while the toggle is added and filled in, so that the toggle first
    // becomes active with its group, check mark and state already set.
    rt->GetGameObject().SetActive(false);
    auto* t = rt->GetGameObject().AddComponent<Toggle>();
    t->_group = group;
    t->_graphic = check;
    t->_isOn = i == 0;
    rt->GetGameObject().SetActive(true);
    toggles.push_back(t);
  }
  int changes = 0;
  // Only the first toggle is watched: it is switched off once, by the group, when T2 is clicked.
  // Later clicks on T2 must not reach it.
  toggles[0]->OnValueChanged().Subscribe([&](bool) { ++changes; });
  driver->Step();
  EXPECT_TRUE(driver->Click("Canvas/T2"));
  EXPECT_FALSE(toggles[0]->IsOn());
  EXPECT_TRUE(toggles[2]->IsOn());
  EXPECT_TRUE(driver->Find("Canvas/T2/Check")->ActiveSelf());
  EXPECT_FALSE(driver->Find("Canvas/T0/Check")->ActiveSelf());
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(driver->Click("Canvas/T2"));
  EXPECT_TRUE(toggles[2]->IsOn()) << "the group does not allow switching off";
  // With switching off allowed, the same click that had no effect before leaves the group with no
  // toggle on.
  group->_allowSwitchOff = true;
  driver->Click("Canvas/T2");
  EXPECT_FALSE(group->AnyOn());
}

TEST_F(UiTest, SliderFollowsPressAndDrag) {
  Engine::GameObject* canvas = MakeCanvas("Canvas", 0);
  RectTransform* rt = Centered("Slider", canvas, {0, 0}, {400, 40});
  Blocking(rt);
  // Both horizontal anchors are 0 and the size is 0, so the fill has no width until the slider
  // stretches it.
  RectTransform* fill = Rect("Fill", &rt->GetGameObject(), {0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {0, 0});
  auto* slider = rt->GetGameObject().AddComponent<Slider>();
  slider->_fillRect = fill;
  slider->_maxValue = 10;
  slider->_wholeNumbers = true;
  float last = -1;
  slider->OnValueChanged().Subscribe([&](float v) { last = v; });
  driver->Step();
  // The slider spans x 440 to 840, so x 540 is 100 / 400 of the way, or 2.5 of 10.
  driver->Touch({440 + 100, 360});  // a quarter of the way
  EXPECT_EQ(slider->Value(), 3) << "2.5 rounds to a whole number";
  // From the middle at 640 a drag of 300 would end at 940, beyond the right end at 840, so the
  // value stops at the maximum.
  ASSERT_TRUE(Gui::Drag(*driver, "Canvas/Slider", {300, 0}));
  EXPECT_EQ(slider->Value(), 10);
  EXPECT_FALSE(Gui::Drag(*driver, "Canvas/Nothing", {300, 0}));
  EXPECT_EQ(last, 10);
  driver->Step();
  EXPECT_NEAR(fill->ScreenRect().width, 400, 0.01f);
}

// A vertical list of 100 rows of 100 units in a 300-unit viewport.
class ListTest : public UiTest {
 protected:
  // The template must be on disk and the asset root set before the list makes its first item. The
  // cache is cleared so that "Row" is read from this directory and not taken from an earlier load.
  void SetUp() override {
    UiTest::SetUp();
    std::filesystem::create_directories(dir / "templates");
    std::ofstream(dir / "templates/Row.json")
        << R"({"name": "Row", "root": {"name": "Row", "components": [{"type": "RectTransform"}, {"type": "Image", "raycastTarget": true}],
              "children": [{"name": "Label", "components": [{"type": "Text"}]}]}})";
    Engine::Assets::SetRoot(dir.Path());
    Engine::Templates::ClearCache();
    Engine::GameObject* canvas = MakeCanvas("Canvas", 0);
    RectTransform* view = Centered("View", canvas, {0, 0}, {400, 300});
    Blocking(view);
    view->GetGameObject().AddComponent<Mask>();
    // The content hangs from the viewport's top edge with its pivot at the upper left, so rows run
    // downwards and have negative y positions.
    content = Rect("Content", &view->GetGameObject(), {0, 1}, {1, 1}, {0, 1}, {}, {0, 0});
    scroll = view->GetGameObject().AddComponent<ScrollRect>();
    scroll->_content = content;
    // Without inertia the list stays exactly where a test puts it.
    scroll->_inertia = false;
    list = view->GetGameObject().AddComponent<RecyclingList>();
    list->_scrollRect = scroll;
    list->_itemTemplate = "Row";
    list->_itemSize = {400, 100};
    // Each bind writes the index into the row's label, so a reused item that was not bound again
    // would show its old number. The counter tells how many items were handed a new index.
    list->SetBinder([this](Engine::GameObject& item, int32_t index) {
      ++binds;
      item.GetComponentInChildren<Text>()->SetText("row " + std::to_string(index));
    });
    driver->Step();
    list->SetCount(100);
    // The items exist after this frame, so a test can ask for them straight away.
    driver->Step();
  }
  // The driver goes first, while the template root is still in place; then the shared asset root
  // and the template cache are put back for other tests.
  void TearDown() override {
    UiTest::TearDown();
    Engine::Assets::SetRoot(TestCommon::AssetsDir());
    Engine::Templates::ClearCache();
  }
  TestCommon::TempDir dir;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
  RecyclingList* list = nullptr;
  int binds = 0;
};

TEST_F(ListTest, RecyclingListReusesItsItemsWhileScrolling) {
  const int made = list->MadeCount();
  EXPECT_LE(made, 6) << "only what fits the viewport, plus a buffer";
  ASSERT_NE(list->ItemAt(0), nullptr);
  EXPECT_EQ(*driver->Text("Canvas/View/Content/" + list->ItemAt(0)->Name()), "row 0");
  binds = 0;
  // Row 50 now starts at the top of the viewport. Nothing from the old position is still in view,
  // so an item may be bound again, but at most once each.
  scroll->SetScrollDistance({0, 5000});
  driver->Step();
  EXPECT_EQ(list->MadeCount(), made) << "no new objects for scrolling";
  ASSERT_NE(list->ItemAt(50), nullptr);
  EXPECT_EQ(list->ItemAt(50)->GetComponentInChildren<Text>()->GetText(), "row 50");
  EXPECT_EQ(list->ItemAt(0), nullptr);
  EXPECT_LE(binds, made);
  binds = 0;
  scroll->SetScrollDistance({0, 5100});
  driver->Step();
  EXPECT_EQ(binds, 1) << "one row came into view, the others keep their index";
  scroll->SetScrollDistance({0, 1e6f});
  EXPECT_FLOAT_EQ(scroll->ScrollDistance().y, 100 * 100 - 300) << "clamped at the end";
  driver->Step();
  EXPECT_NE(list->ItemAt(99), nullptr);
  // The rows outside the viewport are clipped: a press there does not reach them.
  EXPECT_EQ(UiSystem::Raycast({640, 360 - 200}), nullptr);
}

TEST_F(ListTest, AGridFillsEachRowInsideItsPaddingAndRecyclesByRow) {
  // Four cells of 90 with three gaps of 10 and 5 of padding on both sides fill the 400 width
  // exactly: 5 + 360 + 30 + 5.
  list->_cellsPerLine = 4;
  list->_itemSize = {90, 90};
  list->_spacing = 10;
  list->_padding = {5, 5, 20, 20};
  list->SetCount(102);  // 26 rows of 100, the last holding two
  driver->Step();
  // Each row takes 90 + 10, but no gap follows the last one, hence the minus 10; the two 20s are
  // the padding above and below, giving 2630.
  EXPECT_FLOAT_EQ(content->SizeDelta().y, 20 + 26 * 100 - 10 + 20);
  EXPECT_LE(list->MadeCount(), 4 * 6) << "the rows in view and one either side";
  struct Case {
    int32_t index;
    Engine::Vector2 at;  // from the content's upper left
  };
  // Index 5 is row 1, column 1: x = 5 + 1 * 100 = 105 and y = -(20 + 1 * 100) = -120.
  for (const Case& c : {Case{0, {5, -20}}, Case{3, {305, -20}}, Case{5, {105, -120}}}) {
    ASSERT_NE(list->ItemAt(c.index), nullptr) << c.index;
    const auto* rt = list->ItemAt(c.index)->GetComponent<RectTransform>();
    EXPECT_EQ(rt->AnchoredPosition(), c.at) << c.index;
    EXPECT_EQ(rt->SizeDelta(), (Engine::Vector2{90, 90}));
  }
  list->JumpTo(41);  // row 10
  EXPECT_FLOAT_EQ(scroll->ScrollDistance().y, 20 + 10 * 100);
  driver->Step();
  EXPECT_NE(list->ItemAt(36), nullptr) << "row 9, the buffer row";
  // Index 35 is the last cell of row 8, one row beyond the buffer, so it has been recycled.
  EXPECT_EQ(list->ItemAt(35), nullptr);

  const int made = list->MadeCount();
  scroll->SetScrollDistance({0, 1e6f});
  driver->Step();
  EXPECT_EQ(list->MadeCount(), made);
  ASSERT_NE(list->ItemAt(101), nullptr);
  EXPECT_EQ(list->ItemAt(101)->GetComponentInChildren<Text>()->GetText(), "row 101");
  EXPECT_EQ(list->ItemAt(102), nullptr);
  const Engine::Rect cell = list->ItemAt(101)->GetComponent<RectTransform>()->ScreenRect();
  const Engine::Rect view = scroll->GetComponent<RectTransform>()->ScreenRect();
  // Index 101 is row 25, column 1, so x is 5 + 100. Screen rectangles count y upwards here: the
  // row's lower edge is 20 above the viewport's.
  EXPECT_FLOAT_EQ(cell.x, view.x + 105);
  EXPECT_FLOAT_EQ(cell.y, view.y + 20) << "the last row above the bottom padding";
}

TEST_F(ListTest, RowsWithNoWidthSpanTheViewportAndFollowItsResize) {
  // A width of 0 asks for the viewport's width less the left and right padding.
  list->_itemSize = {0, 100};
  list->_padding = {10, 30, 0, 0};
  driver->Step();
  auto width = [&](int32_t index) {
    return list->ItemAt(index)->GetComponent<RectTransform>()->SizeDelta().x;
  };
  ASSERT_NE(list->ItemAt(0), nullptr);
  EXPECT_FLOAT_EQ(width(0), 400 - 10 - 30);
  EXPECT_FLOAT_EQ(list->ItemAt(0)->GetComponent<RectTransform>()->AnchoredPosition().x, 10);
  scroll->GetComponent<RectTransform>()->SetSizeDelta({700, 300});  // a wider screen
  driver->Step();
  EXPECT_FLOAT_EQ(width(0), 700 - 10 - 30);
  // A second row is checked so that a resize reaching only the first one would be noticed.
  EXPECT_FLOAT_EQ(width(1), 700 - 10 - 30);
}

TEST_F(ListTest, JumpsToAnIndexAtOnceOrEasedAndTellsEachMove) {
  std::vector<float> moves;
  list->OnMoved().Subscribe([&](Engine::Vector2 d) { moves.push_back(d.y); });
  int doneCount = 0;
  struct Case {
    int32_t index;
    float offset;
    float expected;  // rows of 100, a 300 viewport over 100 rows
  };
  // The offset counts in rows: 10 - 1.75 = 8.25 rows, or 825. Index -3 is held at 0, and index 99
  // would be 9900 but the end is 10000 - 300 = 9700.
  for (const Case& c : {Case{10, 0, 1000}, Case{10, -1.75f, 825}, Case{-3, 0, 0}, Case{99, 0, 9700}}) {
    list->JumpTo(c.index, c.offset, 0, Ease::Linear, [&] { ++doneCount; });
    EXPECT_FLOAT_EQ(scroll->ScrollDistance().y, c.expected)
        << c.index << " " << c.offset << ": at once, clamped";
    driver->Step();
  }
  EXPECT_EQ(doneCount, 4);
  // One move per jump, although a frame ran after each of them: a frame without movement reports
  // nothing.
  EXPECT_EQ(moves, (std::vector<float>{1000, 825, 0, 9700}));
  EXPECT_NE(list->ItemAt(99), nullptr);

  moves.clear();
  list->JumpTo(20, 0, 0.2f, Ease::OutSine, [&] { ++doneCount; });
  EXPECT_TRUE(list->IsJumping());
  driver->StepSeconds(0.1f);
  const float midway = scroll->ScrollDistance().y;
  // The jump runs upwards from 9700 to 2000, so halfway through its time the distance must lie
  // strictly between the two, and the completion must not have been called yet.
  EXPECT_LT(midway, 9700);
  EXPECT_GT(midway, 2000);
  EXPECT_EQ(doneCount, 4);
  driver->StepSeconds(0.15f);
  EXPECT_FALSE(list->IsJumping());
  EXPECT_FLOAT_EQ(scroll->ScrollDistance().y, 2000);
  EXPECT_EQ(doneCount, 5);
  EXPECT_GT(moves.size(), 3u) << "each eased step is a move";
  EXPECT_FLOAT_EQ(moves.back(), 2000);
  ASSERT_NE(list->ItemAt(20), nullptr);
  EXPECT_EQ(list->ItemAt(20)->GetComponentInChildren<Text>()->GetText(), "row 20");
}

TEST_F(ListTest, DragThenSnapToTheNearestRow) {
  scroll->_snap = true;
  scroll->_snapSize = {0, 100};
  int snapped = -1;
  scroll->OnSnapped().Subscribe([&](int32_t i) { snapped = i; });
  // Up 230 pixels (2.3 rows), held still, released: the nearest row.
  driver->PointerDown({640, 400});
  driver->Step();
  for (int i = 1; i <= 10; ++i) {
    driver->PointerMove({640, 400 - 23.0f * static_cast<float>(i)});
    driver->Step();
  }
  // Holding still lets the drag speed die away, so the release counts as a drop and not as a
  // fling. The distance of 230 is then nearest to 200, which is row 2.
  driver->Step(10);
  driver->PointerUp({640, 170});
  driver->StepSeconds(1);
  EXPECT_FALSE(scroll->IsSnapping());
  EXPECT_FLOAT_EQ(scroll->ScrollDistance().y, 200);
  EXPECT_EQ(snapped, 2);
  EXPECT_EQ(list->ItemAt(2)->GetComponentInChildren<Text>()->GetText(), "row 2");
  // The same way flung (released while moving) carries on to the next row.
  driver->Drag({640, 400}, {640, 400 - 230}, 10);
  driver->StepSeconds(1);
  EXPECT_FLOAT_EQ(scroll->ScrollDistance().y, 500);
  EXPECT_EQ(snapped, 5);
}

TEST_F(UiTest, InputFieldTakesTypedTextWithinItsCharacterLimit) {
  Engine::GameObject* canvas = MakeCanvas("Canvas", 0);
  RectTransform* rt = Centered("Name", canvas, {0, 0}, {400, 60});
  Blocking(rt);
  auto* label = Centered("Text", &rt->GetGameObject(), {}, {400, 60})->GetGameObject().AddComponent<Text>();
  auto* field = rt->GetGameObject().AddComponent<InputField>();
  field->_textComponent = label;
  field->_characterLimit = 4;
  std::string ended;
  field->OnEndEdit().Subscribe([&](const std::string& s) { ended = s; });
  driver->Step();
  // Sends text as a raw input event and runs one frame, so the field has handled it by the time
  // the call returns.
  auto type = [&](const std::string& s) {
    Engine::RawInputEvent e;
    e.kind = Engine::RawInputEvent::Kind::Text;
    e.text = s;
    Engine::RawInput::Get().Push(e);
    driver->Step();
  };
  type("ignored");
  EXPECT_EQ(field->GetText(), "") << "not focused";
  ASSERT_TRUE(driver->Click("Canvas/Name"));
  type("가나");
  // Two places are left after the two syllables: "d" and "a" fill them, "b" is over the limit and
  // the control character is dropped. The result is four characters but eight bytes in UTF-8.
  type("dab\x01");
  EXPECT_EQ(field->GetText(), "가나da") << "four characters, not bytes; no control characters";
  // Backspace takes off one whole character, and the label follows the field's text.
  driver->Tap("Backspace");
  driver->Step();
  EXPECT_EQ(*driver->Text("Canvas/Name/Text"), "가나d");
  driver->Touch({10, 10});  // a press elsewhere ends the edit
  EXPECT_EQ(ended, "가나d");
  EXPECT_FALSE(field->IsFocused());
  field->_contentType = InputContentType::IntegerNumber;
  // The filter applies to text set by code as well: the "a" is dropped, and the remaining "-123"
  // just fits the limit of four.
  field->SetText("-12a3");
  EXPECT_EQ(field->GetText(), "-123");
}

TEST_F(UiTest, DropdownOpensAListAndTakesTheChoice) {
  Engine::GameObject* canvas = MakeCanvas("Canvas", 0);
  RectTransform* rt = Centered("Language", canvas, {0, 100}, {300, 60});
  Blocking(rt);
  auto* caption =
      Centered("Caption", &rt->GetGameObject(), {}, {300, 60})->GetGameObject().AddComponent<Text>();
  auto* dd = rt->GetGameObject().AddComponent<Dropdown>();
  dd->_captionText = caption;
  dd->SetOptions({"English", "한국어", "日本語"});
  int chosen = -1;
  dd->OnValueChanged().Subscribe([&](int32_t v) { chosen = v; });
  driver->Step();
  EXPECT_EQ(caption->GetText(), "English");
  ASSERT_TRUE(driver->Click("Canvas/Language"));
  driver->Step();
  ASSERT_TRUE(dd->IsExpanded());
  // The open list is looked up directly under the canvas, not under the dropdown.
  EXPECT_EQ(*driver->Text("Canvas/Dropdown List/Item 1"), "한국어");
  Vector2 item = UiSystem::ScreenCenterOf(*driver->Find("Canvas/Dropdown List/Item 0"));
  // The dropdown's middle is at screen y 260 and its lower edge at 290, so the first item must lie
  // beyond 290.
  EXPECT_GT(item.y, 360 - 100 + 30) << "the list opens below the dropdown";
  ASSERT_TRUE(driver->Click("Canvas/Dropdown List/Item 1"));
  driver->Step();
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(caption->GetText(), "한국어");
  EXPECT_FALSE(dd->IsExpanded());
  driver->Click("Canvas/Language");
  driver->Touch({10, 10});  // the blocker closes it unchanged
  EXPECT_FALSE(dd->IsExpanded());
  // Closing without a choice keeps the value picked earlier.
  EXPECT_EQ(dd->Value(), 1);
}

}  // namespace
