#include "platform/ui/Text.h"
#include "tests/platform/ui/UiFixture.h"

using namespace Gui;
using PlatformUiTest::UiTest;

namespace {

TEST_F(UiTest, DrawListFollowsCanvasKeysAndHierarchyWithClipping) {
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

  driver->SetScreenSize({2560, 1440});
  driver->Step();
  const auto& cmds = UiSystem::Draw().Commands();
  using K = DrawCommand::Kind;
  std::vector<K> kinds;
  kinds.reserve(cmds.size());
  for (const auto& c : cmds) kinds.push_back(c.kind);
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

}  // namespace
