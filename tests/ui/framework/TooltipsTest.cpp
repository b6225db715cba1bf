/*
 * Checks where the text and reward tooltips are placed and how they are shown and hidden.
 * Positions are compared after converting between canvas units and world units, so the expected
 * values hold whatever the canvas scale is. The driver must step before a layout or an animation
 * is read.
 */
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "tests/ui/framework/Fixture.h"
#include "tests/ui/framework/PlayerData.h"
#include "ui/framework/Tooltips.h"

using namespace Ostrelvane::UI;
using UiFrameworkTest::TextSceneTest;

namespace {

TEST_F(TextSceneTest, TheTextTooltipStaysInsideTheScreenAndAnyPressHidesIt) {
  Gui::Canvas* canvas = manager->GetCanvas(Tooltip::CANVAS);
  ASSERT_NE(canvas, nullptr);
  // A point near the right edge of the screen, in world units of the canvas.
  Engine::Vector3 right = canvas->GetTransform().TransformPoint({600, 0, 0});
  Tooltip::ShowTooltip(right.x, right.y, "info_069", "info_146");
  Tooltip* tip = Tooltip::Current();
  ASSERT_NE(tip, nullptr);
  driver->Step();
  EXPECT_TRUE(tip->targeting);
  // The arguments are text keys, so the label shows the text found for "info_069".
  EXPECT_EQ(tip->_title->GetText(), "Shop");
  Engine::Vector3 local = tip->_tooltipRect->GetTransform().LocalPosition();
  EXPECT_NEAR(local.y, 70, 0.5f) << "raised above the point";
  float width = tip->_bubbleRect->SizeDelta().x;
  EXPECT_GE(width, Tooltip::DEFAULT_WIDTH_SIZE + 24);
  // Positions are measured from the centre of the background, so half its width is the x of the
  // right edge.
  float half = tip->_backGround->Size().x / 2;
  // The tooltip stays at its point and the bubble alone slides left inside it. With the point at
  // 600, a half width of 640 and a bubble 300 wide, the shift is -110, as 600 - 110 + 150 = 640.
  float shift = tip->_bubbleRect->AnchoredPosition().x;
  EXPECT_LT(shift, 0);
  EXPECT_NEAR(local.x + shift + width / 2, half, 0.5f) << "its right edge meets the screen's";

  driver->StepSeconds(0.5f);
  EXPECT_TRUE(tip->GetGameObject().ActiveSelf());
  // The press is far from the tooltip, so it shows that the position does not matter.
  driver->PointerDown({20, 20});
  driver->Step();
  EXPECT_FALSE(tip->GetGameObject().ActiveSelf()) << "a press anywhere hides it";
  EXPECT_FALSE(tip->targeting);
  driver->PointerUp({20, 20});
  driver->Step();
}

TEST_F(TextSceneTest, TheRewardTooltipSitsOnItsTargetAndRestartsItsShowAnimation) {
  ASSERT_TRUE(TableDb::Database::Default().LoadFile(TestCommon::PackPath()).Ok());
  UiFrameworkTest::TableRewardLooks looks;
  auto* tooltip = manager->LoadUI<RewardTooltip>("RewardTooltip", 3);
  ASSERT_NE(tooltip, nullptr);
  tooltip->Initialize(&looks);
  Engine::GameObject* target = Engine::GameObject::Create("Box", &manager->GetCanvas(0)->GetTransform());
  auto* rect = target->AddComponent<Gui::RectTransform>();
  rect->SetSizeDelta({120, 80});
  rect->SetAnchoredPosition({-200, -100});
  driver->Step();
  const std::vector<RewardData> rewards = {{RewardType::REWARD_GOLD, 0, 500, "", ""},
                                           {RewardType::REWARD_GEM, 0, 20, "", ""},
                                           {RewardType::REWARD_WEAPON, 300105, 1, "", ""}};
  float height = tooltip->GetTooltipHeight();
  EXPECT_FALSE(tooltip->_rectTransform->GetGameObject().ActiveSelf()) << "measuring leaves it hidden";
  tooltip->Show(rewards, TooltipAlignment::Top, *rect, height / 2);
  int32_t rows = 0;
  // Children without a RewardItem come out as null, so they have to be skipped in the count.
  for (RewardItem* row : tooltip->_rewards->GetEnumerable<RewardItem>()) rows += row != nullptr ? 1 : 0;
  EXPECT_EQ(rows, 3) << "the heading carries no row";
  // The target is 80 high, so its top edge is 40 above its centre. The tooltip's centre lies half
  // its own height further up: 140 above for a height of 200.
  Engine::Vector3 top = rect->GetTransform().TransformPoint({0, 40 + height / 2, 0});
  Engine::Vector3 at = tooltip->_rectTransform->GetTransform().Position();
  EXPECT_NEAR(at.x, top.x, 0.01f);
  EXPECT_NEAR(at.y, top.y, 0.01f);

  driver->StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(tooltip->elapsedTime(), 1);
  tooltip->Hide(true);
  // Stops the hide animation partway. The two asserts make sure of that, since a finished hide
  // would already be at 0 and could not show a restart.
  driver->Step(3);
  ASSERT_LT(tooltip->elapsedTime(), 1);
  ASSERT_GT(tooltip->elapsedTime(), 0);
  tooltip->Show(rewards, TooltipAlignment::Top, *rect, height / 2);
  EXPECT_FLOAT_EQ(tooltip->elapsedTime(), 0) << "the show runs again from 0";
  driver->StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(tooltip->elapsedTime(), 1);
  // Without the animation the tooltip is hidden at once, with no step needed.
  tooltip->Hide(false);
  EXPECT_FALSE(tooltip->_rectTransform->GetGameObject().ActiveSelf());
}

}  // namespace
