// The battle results drawn in a real window with the game's font and texts, at the phone's two
// sizes in Korean and English, once their reveal is over; skipped without a display. The PNGs
// land in OSTR_UI_SHOTS when set.
#include <gtest/gtest.h>

#include <vector>

#include "tests/ui/framework/ShotFixture.h"
#include "ui/battle/GameResultPopup.h"
#include "ui/battle/GoldMineResultPopup.h"
#include "ui/battle/Registration.h"

namespace {

using namespace Ostrelvane;
using namespace Ostrelvane::UI;

// Pictures five finished results in turn, three of the stage and one each of the challenge and the
// gold mine. ShowAndShoot loads the template, shows the result, lets the reveal run out, checks
// the labels, takes the picture and hides the popup again. No manager is attached, since nothing
// here taps OK.
class BattleResultShots : public UiFrameworkTest::ShotTest {
 protected:
  void Register() override { RegisterBattleUIComponents(); }
  void SetUp() override {
    ShotTest::SetUp();
    if (IsSkipped()) return;
    driver->SetTimeScale(0);
  }
  template <typename T>
  void ShowAndShoot(const char* templateName, const GameResultInfo& result, const char* shot) {
    auto* popup = manager->LoadUI<T>(templateName, 4);
    ASSERT_NE(popup, nullptr);
    popup->Show(result, nullptr);
    // Must outlast the slowest reveal; a stage loss with a record and four rewards takes about 2.7
    // s to reach its OK button.
    driver->StepSeconds(3);
    ExpectLabelsFit();
    Shoot(shot);
    // Hidden so that it does not lie under or over the next picture.
    popup->GetGameObject().SetActive(false);
  }
};

TEST_P(BattleResultShots, StageChallengeAndGoldMine) {
  // Four rows of different slots, icons and digit counts, one marked double and two marked as
  // chapter rewards, to fill the list.
  const std::vector<GameRewardInfo> rewards{
      GameRewardInfo(false, "slot_rare", "icon_gold", BigInteger(1216), true),
      GameRewardInfo(false, "slot_normal", "icon_gem", BigInteger(30)),
      GameRewardInfo(true, "slot_rare", "icon_exp", BigInteger(75)),
      GameRewardInfo(true, "slot_rare", "icon_gold", BigInteger(5000))};
  ShowAndShoot<StageResultPopup>("StageResultPopup",
                                 GameResultInfo(true, 1, 180, 0, 412, false, false, rewards), "stage_win");
  ShowAndShoot<StageResultPopup>("StageResultPopup",
                                 GameResultInfo(false, 3, 125.9f, 0, 97, true, false, rewards), "stage_loss");
  // An empty reward list together with the cleared text in place of the time.
  ShowAndShoot<StageResultPopup>("StageResultPopup", GameResultInfo(false, 1, 40, 0, 12, false, true, {}),
                                 "stage_loss_cleared_before");
  ShowAndShoot<ChallengeResultPopup>("ChallengeResultPopup",
                                     GameResultInfo(false, 2, 61, 0, 233, true, false, {}), "challenge_loss");
  ShowAndShoot<GoldMineResultPopup>(
      "GoldMineResultPopup",
      GameResultInfo(true, {GameRewardInfo(RewardType::REWARD_GOLD, BigInteger(1500)),
                            GameRewardInfo(RewardType::REWARD_GEM, BigInteger(20))}),
      "gold_mine_win");
}

// Repeats the five pictures for every phone setting.
INSTANTIATE_TEST_SUITE_P(Results, BattleResultShots,
                         ::testing::ValuesIn(UiFrameworkTest::PHONE_SHOT_SETTINGS),
                         UiFrameworkTest::ShotSettingName);

}  // namespace
