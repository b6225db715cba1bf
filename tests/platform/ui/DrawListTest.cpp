/*
 * Checks the draw commands that a frame of the UI produces: their order, clipping, scaled sizes
 * and the placing of text runs. Each test builds a small hierarchy, steps the driver once and
 * reads the command list.
 */
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiFixture.h"

using namespace Gui;
using PlatformUiTest::UiTest;

namespace {

TEST_F(UiTest, DrawListFollowsCanvasKeysAndHierarchyWithClipping) {
  // Top is made first but has the higher key, so its image has to be drawn after everything in
  // Bottom.
  Engine::GameObject* top = MakeCanvas("Top", 5);
  Engine::GameObject* bottom = MakeCanvas("Bottom", 1);
  Image* over = Blocking(Centered("Over", top, {0, 0}, {100, 100}));
  over->_cornerRadius = 8;
  RectTransform* clip = Rect("Clip", bottom, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {200, 100});
  clip->GetGameObject().AddComponent<Mask>();
  Image* inside = Blocking(Centered("Inside", &clip->GetGameObject(), {0, 0}, {50, 50}));
  inside->SetSprite(Sprite::Named("button_common"));
  auto* label =
      Centered("Label", &clip->GetGameObject(), {0, 0}, {200, 40})->GetGameObject().AddComponent<Text>();
  label->SetText("Hi <color=#FF0000>there</color>");
  label->_fontSize = 20;
  Image* hiddenGroup = Blocking(Centered("Faded", bottom, {0, 0}, {10, 10}));
  hiddenGroup->GetGameObject().AddComponent<CanvasGroup>()->SetAlpha(0);

  // This is the screen at which the canvas scale is 2: font size 20 becomes 40 and corner radius 8
  // becomes 16.
  driver->SetScreenSize({2560, 1440});
  driver->Step();
  const auto& cmds = UiSystem::Draw().Commands();
  using K = DrawCommand::Kind;
  std::vector<K> kinds;
  kinds.reserve(cmds.size());
  for (const auto& c : cmds) kinds.push_back(c.kind);
  // Clip encloses the sprite and the two text runs, one for each colour of the label. Faded has
  // alpha 0 and adds no command, and Over comes last.
  EXPECT_EQ(kinds, (std::vector<K>{K::PushClip, K::Sprite, K::Text, K::Text, K::PopClip, K::RoundedRect}))
      << "the lower key first, a faded group draws nothing";
  // Pixels, top-left origin: the clip is the bottom-left 400x200 of the 2x screen.
  EXPECT_EQ(cmds[0].rect, (Engine::Rect{0, 1440 - 200, 400, 200}));
  EXPECT_EQ(cmds[1].name, "button_common");
  EXPECT_EQ(cmds[2].name, "Hi ");
  EXPECT_FLOAT_EQ(cmds[2].fontSize, 40) << "font sizes scale with the canvas";
  EXPECT_EQ(cmds[3].name, "there");
  EXPECT_EQ(cmds[3].color, (Engine::Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(cmds[5].radius, 16);
}

// The renderer measures a line without its trailing spaces; a run that ends in one before a
// colour tag keeps it, so "1500 +" does not read "1500+".
TEST_F(UiTest, ASpaceBeforeAColourTagKeepsItsWidth) {
  Engine::GameObject* canvas = MakeCanvas("Canvas", 0);
  auto label = [&](const char* name, const char* text, float y) {
    auto* t = Centered(name, canvas, {0, y}, {400, 40})->GetGameObject().AddComponent<Text>();
    t->SetText(text);
    t->_fontSize = 20;
    t->_alignment = TextAnchor::MiddleLeft;
  };
  // Both labels are left aligned in boxes of equal width and differ only in the space before the
  // tag, so the x of "+ (300)" shows whether the space was counted.
  label("Spaced", "1500 <color=#00FF00>+ (300)</color>", 100);
  label("Tight", "1500<color=#00FF00>+ (300)</color>", -100);
  label("Lone", "<color=#00FF00>a</color> <color=#00FF00>b</color>", 0);
  driver->Step();
  std::vector<Engine::Rect> plus, letters;
  for (const auto& c : UiSystem::Draw().Commands()) {
    if (c.kind != DrawCommand::Kind::Text) continue;
    if (c.name == "+ (300)") plus.push_back(c.rect);
    if (c.name == "a" || c.name == "b") letters.push_back(c.rect);
  }
  ASSERT_EQ(plus.size(), 2u);
  // Spaced was made first, so its run is plus[0]. The extra pixel keeps a rounding difference from
  // passing as a gap.
  EXPECT_GT(plus[0].x, plus[1].x + 1) << "the space before the tag is drawn as a gap";
  ASSERT_EQ(letters.size(), 2u);
  EXPECT_GT(letters[1].x, letters[0].x + letters[0].width + 1) << "a run of only a space keeps its width";
}

}  // namespace
