/*
 * Steps text effects, a marquee, a triangle layout, tabs and buttons frame by frame and compares
 * what they show, where they stand and which sounds they start. WidgetTest builds objects under a
 * canvas; ButtonsTest adds the data tables and a silent mixer whose records stand in for hearing.
 * Time moves only through the driver, in frames of 1/60 s, and a time scale of 0 separates effects
 * on real time from those on game time. Several checks allow a few frames of tolerance, so
 * changing a speed or a duration means working out the expected numbers again.
 */
#include <memory>
#include <string>
#include <vector>

#include "core/SoundManager.h"
#include "platform/audio/Mixer.h"
#include "platform/engine/GameObject.h"
#include "platform/services/LocalDeviceServices.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "tests/core/services/ServicesFixture.h"
#include "tests/ui/framework/Fixture.h"
#include "ui/framework/Buttons.h"
#include "ui/framework/TextEffects.h"

using namespace Ostrelvane::UI;
using UiFrameworkTest::SceneTest;

namespace {

// A UI object on the bottom layer, made in code.
class WidgetTest : public SceneTest {
 protected:
  // A null parent means the canvas with key 0. An object made inactive does not start its
  // components until it is activated.
  Engine::GameObject* Make(const std::string& name, Engine::Vector2 size, Engine::Transform* parent = nullptr,
                           bool active = true) {
    if (parent == nullptr) parent = &manager->GetCanvas(0)->GetTransform();
    Engine::GameObject* go =
        active ? Engine::GameObject::Create(name, parent) : Engine::GameObject::CreateInactive(name, parent);
    go->AddComponent<Gui::RectTransform>()->SetSizeDelta(size);
    return go;
  }
  // Every different text the label shows while the driver steps for the seconds given.
  std::vector<std::string> Watch(const Gui::Text& label, float seconds) {
    // Begins with the text already showing, then adds an entry only when the text differs from the
    // last one, so frames without a change leave no trace. 0.2 s is about 12 steps.
    std::vector<std::string> seen{label.GetText()};
    for (float t = 0; t < seconds; t += 1.0f / 60) {
      driver->Step();
      if (label.GetText() != seen.back()) seen.push_back(label.GetText());
    }
    return seen;
  }
};

// ---- text effects ----

TEST_F(WidgetTest, TypingRevealsOneUtf16UnitAStepOnRealTime) {
  Engine::GameObject* go = Make("Typing", {400, 60});
  auto* label = go->AddComponent<Gui::Text>();
  auto* typing = go->AddComponent<TextTypingEffect>();
  typing->_text = label;
  driver->SetTimeScale(0);  // real time: a paused game still types
  typing->Show("abc");
  EXPECT_EQ(Watch(*label, 0.2f), (std::vector<std::string>{"", "a", "ab", "abc"}));

  // The typing speed was taken at the first Show, so a delay of a whole second set now must not
  // slow the next text, which still finishes within 0.2 s.
  typing->_delay = 1;  // fixed at the first show: no effect
  typing->Show("한😀글");
  auto seen = Watch(*label, 0.2f);
  // The text has four UTF-16 units, 1 + 2 + 1. Half an emoji is never put on the label, so that
  // step changes nothing and Watch sees four texts, the empty one included.
  EXPECT_EQ(seen, (std::vector<std::string>{"", "한", "한😀", "한😀글"})) << "the emoji takes two steps";
  typing->Show("abcdefghij");
  // 0.05 s is 3 frames, too few for ten characters, so Complete interrupts typing that is still
  // under way.
  driver->StepSeconds(0.05f);
  EXPECT_LT(label->GetText().size(), 10u);
  typing->Complete();
  EXPECT_EQ(label->GetText(), "abcdefghij");
  // Stepping on after Complete proves that the interrupted typing does not resume and cut the text
  // short again.
  driver->StepSeconds(0.3f);
  EXPECT_EQ(label->GetText(), "abcdefghij");

  // Typing cannot start on an inactive object, and activating it later does not make up for that:
  // the label ends empty, with neither the old text nor the new one.
  go->SetActive(false);
  typing->Show("hidden");
  go->SetActive(true);
  driver->StepSeconds(0.3f);
  EXPECT_EQ(label->GetText(), "") << "shown while inactive: nothing types";
}

TEST_F(WidgetTest, TheColourPulseRunsOnTheClockItIsTold) {
  Engine::GameObject* go = Make("Pulse", {200, 40});
  auto* label = go->AddComponent<Gui::Text>();
  auto* pulse = go->AddComponent<TextColorEffect>();
  pulse->_text = label;
  // A straight curve from 0 to 1 over one second makes red equal to the seconds elapsed, so half a
  // second gives 0.5. The tolerance of 0.05 is 3 frames.
  pulse->_animCurve = Animation::AnimationCurve::Linear(0, 0, 1, 1);
  pulse->_startColor = {0, 0, 0, 1};
  pulse->_endColor = {1, 1, 1, 1};
  driver->SetTimeScale(0);
  pulse->StartEffect(false);  // game time: stands still while paused
  driver->StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(label->GetColor().r, 0);
  // Starting again replaces the running pulse and switches its clock; no StopEffect is needed in
  // between.
  pulse->StartEffect(true);  // real time
  driver->StepSeconds(0.5f);
  EXPECT_NEAR(label->GetColor().r, 0.5f, 0.05f);
  pulse->StopEffect();
  float kept = label->GetColor().r;
  driver->StepSeconds(0.3f);
  EXPECT_FLOAT_EQ(label->GetColor().r, kept) << "stopping leaves the last colour";
}

TEST_F(WidgetTest, AMarqueeCentresWhatFitsAndScrollsBackAroundEitherWay) {
  Engine::GameObject* frame = Make("Frame", {300, 40});
  Engine::GameObject* labelGo = Make("Label", {300, 40}, &frame->GetTransform());
  auto* label = labelGo->AddComponent<Gui::Text>();
  // Without wrapping the text stays on one line, so its preferred width can exceed the frame's
  // 300.
  label->_wrap = false;
  auto* flow = frame->AddComponent<FlowText>();
  flow->_parentRect = frame->GetComponent<Gui::RectTransform>();
  flow->_text = label;
  flow->_moveSpeed = 600;
  auto* rect = labelGo->GetComponent<Gui::RectTransform>();
  // The marquee compares the text's width with the frame's, so the frame must be laid out before
  // the first SetText.
  driver->Step();  // the frame has its size
  const std::string longText(60, 'W');
  for (bool left : {true, false}) {
    // The direction is set before SetText, which places the label at its starting point at once,
    // with no step needed.
    flow->_left = left;
    flow->SetText(longText);
    const float width = label->PreferredSize().x;
    ASSERT_GT(width, 300);
    const float start = rect->AnchoredPosition().x;
    // Moving left, the label starts just past the right edge at 300; moving right, it starts a
    // full text width before the left edge.
    EXPECT_FLOAT_EQ(start, left ? 300 : -width);
    driver->StepSeconds(0.25f);
    float moved = rect->AnchoredPosition().x - start;
    // 600 units a second for 0.25 s is 150 units. One frame covers 10, so the tolerance is 2
    // frames.
    EXPECT_NEAR(moved, (left ? -1 : 1) * 150, 20) << "real-time scrolling";
    // A full round covers the text's width plus the frame's 300 units. A width of 900, for
    // example, takes 1200 / 600 = 2 s, after which the label is again 150 units from its start.
    driver->StepSeconds((width + 300) / 600);
    EXPECT_NEAR(rect->AnchoredPosition().x, start + (left ? -1 : 1) * 150, 30)
        << "back around, left " << left;
  }
  // Switching from a scrolling text to one that fits must also stop the scroll and reset position
  // and pivot.
  flow->SetText("short");
  driver->StepSeconds(0.2f);
  EXPECT_EQ(rect->AnchoredPosition().x, 0) << "a fitting text stands centred and still";
  EXPECT_EQ(rect->Pivot(), (Engine::Vector2{0.5f, 0.5f}));
}

TEST_F(WidgetTest, TheTrianglePlacesEveryChildRowByRow) {
  // RowPlan needs only the flag and a count, so a layout that belongs to no object is enough here.
  TriangleLayoutGroup plan;
  struct Case {
    int32_t n;
    bool square;
    std::vector<int32_t> rows;
  };
  // Odd counts, or any count with the flag off, fill rows of 1, 2, 3 and so on, and the last row
  // takes what is left: 7 gives 1, 2, 3, 1. Even counts with the flag on start from the largest
  // full triangle that fits, widest row first, and put the rest in a further row: 8 holds 3 + 2 +
  // 1 = 6 and leaves 2.
  const Case cases[] = {{3, true, {1, 2}},       {5, true, {1, 2, 2}},     {7, true, {1, 2, 3, 1}},
                        {6, true, {3, 2, 1}},    {10, true, {4, 3, 2, 1}}, {6, false, {1, 2, 3}},
                        {8, true, {3, 2, 1, 2}}, {2, true, {1, 1}},        {4, true, {2, 1, 1}}};
  for (const Case& c : cases) {
    plan._useSquarePatternOnEvenCount = c.square;
    EXPECT_EQ(plan.RowPlan(c.n), c.rows) << c.n;
  }

  Engine::GameObject* group = Make("Triangle", {600, 600});
  auto* layout = group->AddComponent<TriangleLayoutGroup>();
  std::vector<Gui::RectTransform*> kids;
  for (int32_t i = 0; i < 8; ++i) {
    Engine::GameObject* kid = Make("Kid" + std::to_string(i), {100, 100}, &group->GetTransform());
    // Far from each expected place, so a child the layout missed would show.
    kid->GetComponent<Gui::RectTransform>()->SetAnchoredPosition({-999, -999});
    kids.push_back(kid->GetComponent<Gui::RectTransform>());
  }
  driver->Step();
  // 3, 2, 1, then the two beyond the plan in a further row; rows centred on the widest (100 + 2 *
  // 100), 100 apart.
  const Engine::Vector2 expected[] = {{50, -50},   {150, -50},  {250, -50},  {100, -150},
                                      {200, -150}, {150, -250}, {100, -350}, {200, -350}};
  for (size_t i = 0; i < kids.size(); ++i)
    EXPECT_EQ(kids[i]->AnchoredPosition(), expected[i]) << "child " << i;

  // Inactive children are not counted. Three remain, an odd number, so the plan turns from widest
  // first to 1, 2.
  for (size_t i = 3; i < kids.size(); ++i) kids[i]->GetGameObject().SetActive(false);
  layout->_childAlignment = Gui::TextAnchor::UpperCenter;
  driver->Step();
  // One then two, each row centred in the 600 wide frame.
  EXPECT_EQ(kids[0]->AnchoredPosition(), (Engine::Vector2{300, -50}));
  // The row of two is 200 wide, so in the 600 wide frame it begins at 200 and its centres lie at
  // 250 and 350.
  EXPECT_EQ(kids[1]->AnchoredPosition(), (Engine::Vector2{250, -150}));
  EXPECT_EQ(kids[2]->AnchoredPosition(), (Engine::Vector2{350, -150}));
}

TEST(ClipboardTest, CopiesThroughTheDeviceServices) {
  TestCommon::TempDir dir;
  Services::LocalDeviceServices device({dir.Path(), false, "ko-KR"});
  EXPECT_TRUE(ClipboardExtension::CopyToClipboard(device, "user-1234"));
  EXPECT_EQ(device.ClipboardText(), "user-1234");
}

// ---- buttons and tabs ----

class ButtonsTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // The tables must be loaded before soundData is initialized, as the sound ids used by the
    // buttons are resolved through them.
    ASSERT_TRUE(TableDb::Database::Default().LoadFile(TestCommon::PackPath()).Ok());
    data.soundData.Initialize();
    Ostrelvane::SoundManager::SetMixer(mixer);
  }
  void TearDown() override {
    // SoundManager keeps the mixer in static state, so it is taken out again before the next test.
    Ostrelvane::SoundManager::SetMixer(nullptr);
    WidgetTest::TearDown();
  }
  // Returns the clip names without folder or extension and clears the records, so each call covers
  // only the time since the last one. A call whose result is ignored discards earlier sounds.
  std::vector<std::string> Heard() {
    std::vector<std::string> out;
    for (const auto& r : mixer->Records()) out.push_back(std::filesystem::path(r.clip).stem().string());
    mixer->ClearRecords();
    return out;
  }
  // A tab: a toggle with its label and an overlay button for taps while disabled.
  Toggle* Tab(Engine::GameObject* bar, int32_t i) {
    Engine::GameObject* go = Make("Tab" + std::to_string(i), {160, 60}, &bar->GetTransform());
    // Tabs stand 200 units apart, so each has its own position for the highlight to slide to.
    go->GetComponent<Gui::RectTransform>()->SetAnchoredPosition({200.0f * static_cast<float>(i), 0});
    auto* toggle = go->AddComponent<Toggle>();
    Engine::GameObject* label = Make("Label", {160, 60}, &go->GetTransform());
    toggle->_label = label->AddComponent<Gui::Text>();
    toggle->_label->SetColor({1, 1, 1, 1});
    Engine::GameObject* overlay = Make("Disabled", {160, 60}, &go->GetTransform());
    toggle->_disableButton = overlay->AddComponent<Gui::Button>();
    toggle->_disableColor = {0.5f, 0.5f, 0.5f, 1};
    return toggle;
  }

  ServicesTest::DataObjects data;
  std::shared_ptr<Audio::Mixer> mixer = std::make_shared<Audio::Mixer>(Audio::Mixer::Mode::Silent);
};

TEST_F(ButtonsTest, TabsSwitchSlideTheirHighlightAndSkipLockedOnes) {
  Engine::GameObject* bar = Make("Tabs", {800, 60});
  bar->AddComponent<Gui::ToggleGroup>();
  auto* group = bar->AddComponent<ButtonGroup>();
  group->_useSlideAnim = true;
  group->_activeImage = Make("Highlight", {160, 8})->GetComponent<Gui::RectTransform>();
  std::vector<std::pair<bool, int32_t>> calls;
  std::vector<int32_t> disabledTaps;
  ASSERT_TRUE(group->IsEmpty());
  // The last argument makes tab 3 non-interactable from the start; the others can be used.
  for (int32_t i = 0; i < 4; ++i)
    group->SetButton(
        Tab(bar, i), i, "Tab " + std::to_string(i),
        [&](bool on, int32_t idx) { calls.emplace_back(on, idx); },
        [&](int32_t idx) { disabledTaps.push_back(idx); }, i != 3);
  driver->Step();
  group->SetOn(0, true);
  // No tab was on before, so there is no "off" call to report.
  EXPECT_EQ(calls, (std::vector<std::pair<bool, int32_t>>{{true, 0}}));
  EXPECT_EQ(group->prevToggleIndex(), 0) << "already on the highlight: no slide";
  const Engine::Vector3 tab0 = group->toggles()[0]->GetTransform().Position();
  const Engine::Vector3 tab2 = group->toggles()[2]->GetTransform().Position();
  // Puts the highlight on tab 0 by hand to give the slide below a known start.
  group->_activeImage->GetTransform().SetPosition(tab0);

  calls.clear();
  driver->SetTimeScale(0);
  group->SetOn(2, true);
  // The tab being left is told first, then the one being entered.
  EXPECT_EQ(calls, (std::vector<std::pair<bool, int32_t>>{{false, 0}, {true, 2}}));
  driver->Step(4);  // a frame's wait, then 3 of the 5 frames of 1/12 s
  Engine::Vector3 mid = group->_activeImage->GetTransform().Position();
  EXPECT_GT(mid.x, tab0.x);
  EXPECT_LT(mid.x, tab2.x);
  // Two more frames finish the five; the third is spare.
  driver->Step(3);
  EXPECT_EQ(group->_activeImage->GetTransform().Position().x, tab2.x) << "there in 1/12 s while paused";
  EXPECT_EQ(group->prevToggleIndex(), 2);

  // A locked tab ignores the group, its highlight included.
  group->toggles()[1]->SetUnlock(false);
  // Tab() assigns no _block, so the null test has to come first.
  EXPECT_TRUE(group->toggles()[1]->_block == nullptr || group->toggles()[1]->_block->ActiveSelf());
  calls.clear();
  group->SetOn(1, true);
  // Ten frames are longer than the wait plus the five frames of a slide, so a switch wrongly begun
  // would be over by now.
  driver->Step(10);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(group->toggles()[1]->IsOn());
  EXPECT_EQ(group->prevToggleIndex(), 2);

  // A tab made non-interactable shows its overlay, which reports taps.
  EXPECT_FALSE(group->IsEnable(3));
  Toggle* last = group->toggles()[3].Get();
  EXPECT_TRUE(last->_disableButton->GetGameObject().ActiveSelf());
  ASSERT_TRUE(last->_disableButton->Press());
  EXPECT_EQ(disabledTaps, std::vector<int32_t>{3});
  group->SetEnable(3, true);
  EXPECT_TRUE(group->IsEnable(3));
  EXPECT_FALSE(last->_disableButton->GetGameObject().ActiveSelf());
  // Disabling swaps the label to _disableColor, and enabling must bring back the white it had
  // before.
  group->SetEnable(0, false);
  EXPECT_EQ(group->toggles()[0]->_label->GetColor(), (Engine::Color{0.5f, 0.5f, 0.5f, 1}));
  group->SetEnable(0, true);
  EXPECT_EQ(group->toggles()[0]->_label->GetColor(), (Engine::Color{1, 1, 1, 1}));
  EXPECT_FALSE(group->IsEnable(9)) << "no such tab";
}

TEST_F(ButtonsTest, ActingButtonGrowsThenPopsAndSoundsEachSelect) {
  Engine::GameObject* go = Make("Menu", {120, 120});
  auto* button = go->AddComponent<ActingButton>();
  button->_activeButtonSize = {180, 140, 0};
  button->_InactiveButtonSize = {120, 120, 0};
  button->_activeSize = {1.4f, 1.4f, 1};
  button->_alreadyActiveSize = {1.6f, 1.6f, 1};
  button->_activeIconPosition = {0, 30};
  button->_inactiveIconPosition = {0, 0};
  button->_contentAnimCurve = Animation::AnimationCurve::Linear(0, 0, 1, 1);
  button->_contentRect = Make("Icon", {80, 80}, &go->GetTransform())->GetComponent<Gui::RectTransform>();
  button->_textRect = Make("Text", {120, 30}, &go->GetTransform())->GetComponent<Gui::RectTransform>();
  driver->Step();
  // Drops whatever was recorded before the first Select, so the final list holds just the three
  // below.
  Heard();

  button->Select(true);
  // The button's own size jumps at once, before any step; only the content is animated.
  EXPECT_EQ(go->GetComponent<Gui::RectTransform>()->SizeDelta(), (Engine::Vector2{180, 140}));
  // Growing takes 0.1 s, or 6 frames; 0.12 s leaves a little over.
  driver->StepSeconds(0.12f);
  EXPECT_NEAR(button->_contentRect->GetTransform().LocalScale().x, 1.4f, 1e-4f) << "grown in 0.1 s";
  EXPECT_EQ(button->_contentRect->AnchoredPosition(), (Engine::Vector2{0, 30}));
  // Selecting an active button again starts the pop towards _alreadyActiveSize. Three frames in,
  // the scale must lie between 1.4 and 1.6.
  button->Select(true);
  driver->Step(3);
  float popped = button->_contentRect->GetTransform().LocalScale().x;
  EXPECT_GT(popped, 1.4f);
  EXPECT_LT(popped, 1.6f);
  // Deselecting interrupts the pop: the scale is 1 and the text hidden without a step. It also
  // makes a sound, hence three in the list.
  button->Select(false);
  EXPECT_EQ(button->_contentRect->GetTransform().LocalScale().x, 1);
  EXPECT_FALSE(button->_textRect->GetGameObject().ActiveSelf());
  EXPECT_EQ(Heard(), (std::vector<std::string>{"sfx_button", "sfx_button", "sfx_button"}));
}

TEST_F(ButtonsTest, DisabledButtonsDimTheirLabelAndSoundsFollowClicksAndToggleOns) {
  Engine::GameObject* go = Make("Base", {200, 60});
  auto* image = go->AddComponent<Gui::Image>();
  image->SetSprite(Gui::Sprite::Named("button_common"));
  auto* button = go->AddComponent<BaseButton>();
  button->_targetGraphic = image;
  button->_buttonText = Make("Label", {200, 60}, &go->GetTransform())->AddComponent<Gui::Text>();
  auto* sound = go->AddComponent<ButtonSound>();
  sound->_soundId = 13;
  driver->Step();
  button->SetInteractable(false);
  // The label follows the button's state with the step, not within SetInteractable itself.
  driver->Step();
  EXPECT_FLOAT_EQ(button->_buttonText->GetColor().a, 0.5f);
  EXPECT_EQ(image->GetSprite()->name, "button_common") << "no disabled sprite: the normal one stays";
  button->SetInteractable(true);
  driver->Step();
  EXPECT_FLOAT_EQ(button->_buttonText->GetColor().a, 1);
  Heard();
  ASSERT_TRUE(button->Press());
  EXPECT_EQ(Heard(), std::vector<std::string>{"sfx_button"});

  Engine::GameObject* tgo = Make("Switch", {60, 60});
  auto* toggle = tgo->AddComponent<Gui::Toggle>();
  tgo->AddComponent<ToggleSound>()->_soundId = 18;
  driver->Step();
  toggle->SetIsOn(true);
  // Turning off must stay silent, so the two changes leave a single record.
  toggle->SetIsOn(false);
  EXPECT_EQ(Heard(), std::vector<std::string>{"sfx_reward_entry"}) << "only turning on sounds";
}

}  // namespace
