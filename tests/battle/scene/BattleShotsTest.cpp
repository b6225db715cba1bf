// The battle's stand-in panels drawn over a running battle in a real window (under xvfb-run):
// the level-up choice, the pause panel and the stage result, each size and language. Every shown
// label must fit its box. Skipped without a display.
#include <cstdlib>
#include <string>
#include <vector>

#include "battle/flow/GameManager.h"
#include "battle/flow/GameMode.h"
#include "battle/flow/GameResultInfo.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "scenes/GameScene.h"
#include "tests/app/AppFixture.h"
#include "tests/common/BattleRoad.h"
#include "tests/ui/framework/ShotFixture.h"

namespace {

using UiFrameworkTest::ShotSetting;

class BattleShots : public UiFrameworkTest::WindowShots<AppTest::GameFixture> {
 protected:
  [[nodiscard]] Ostrelvane::GameScene* Scene() {
    Engine::GameObject* go = driver->Find("GameScene");
    return go != nullptr ? go->GetComponent<Ostrelvane::GameScene>() : nullptr;
  }
};

TEST_P(BattleShots, LevelUpPauseAndResult) {
  StartIn("Game");
  ASSERT_TRUE(Until(
      [&] {
        return Scene() != nullptr && Scene()->gameManager() != nullptr &&
               Scene()->gameManager()->currentMode() != nullptr;
      },
      5));
  driver->StepSeconds(3);  // the fade-in and the first waves
  for (int32_t frame = 0; frame < 1200 && TestCommon::PassTutorial(*driver); ++frame) {
  }
  const std::string levelUp = "Canvas/Canvas2/SafeArea/GameLevelUpPopup";
  if (!Shown(levelUp)) {
    Scene()->gameManager()->PauseGame(true);
    Scene()->OnLevelUp(1);
  }
  driver->StepSeconds(0.5f);
  ExpectLabelsFit();
  Shoot("battle_level_up");
  ASSERT_TRUE(driver->Click(levelUp + "/Panel/Choice0"));
  driver->StepSeconds(1);

  Scene()->gameManager()->OnPause(true);
  driver->StepSeconds(0.5f);
  ExpectLabelsFit();
  Shoot("battle_pause");
  Scene()->OnClickedResumeButton();

  Ostrelvane::UI::GameResultInfo result(
      true, 1, 184, 150, 57, true, false,
      {Ostrelvane::UI::GameRewardInfo(true, "slot_normal", "icon_gold", Ostrelvane::BigInteger(1500), true),
       Ostrelvane::UI::GameRewardInfo(true, "slot_normal", "icon_exp", Ostrelvane::BigInteger(320)),
       Ostrelvane::UI::GameRewardInfo(RewardType::REWARD_GOLD, 86)});
  Scene()->gameManager()->Result(result);
  driver->StepSeconds(3);  // the result's rows come in one after another
  ExpectLabelsFit();
  Shoot("battle_result");
}

INSTANTIATE_TEST_SUITE_P(Screens, BattleShots, ::testing::ValuesIn(UiFrameworkTest::SHOT_SETTINGS),
                         UiFrameworkTest::ShotSettingName);

}  // namespace
