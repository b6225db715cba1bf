// The gold mine popup over the real lobby and backend: the entries and buttons for each count of
// the day, the ad recharge and the way into the battle.
#include <gtest/gtest.h>

#include <string>

#include "core/Advertisement.h"
#include "data/SaveData.h"
#include "platform/ui/Button.h"
#include "tests/ui/lobby/PreparedPlayer.h"
#include "ui/framework/Loading.h"
#include "ui/lobby/GoldMinePopup.h"

namespace {

using LobbyTest::Player;
using LobbyTest::PreparedLobby;
using Services::TestOutcome;

constexpr const char* MINE = "Canvas/Canvas1/SafeArea/GoldMinePopup/Panel/";

class GoldMinePopupTest : public PreparedLobby {
 protected:
  // Sets the day's counts in the player's columns before the lobby starts. The default best
  // chapter of 3 makes level 4 the mine's level. The inner macro matters because a fatal failure
  // in StartAs leaves only StartAs.
  void StartWith(int32_t remain, int32_t adRemain, int32_t best = 3) {
    Player player;
    player.bestChapter = best;
    player.columns["User"] = {{"goldMineRemainCount", remain}, {"adGoldMineRemainCount", adRemain}};
    ASSERT_NO_FATAL_FAILURE(StartAs(player));
  }
  Ostrelvane::UI::GoldMinePopup* Open() {
    Lobby()->OnClick(Ostrelvane::UI::MainButtonType::GoldMine);
    driver->Step(2);
    return Lobby()->GoldMine();
  }
  // False for a missing object as well as for a disabled button, so the caller checks Shown first
  // where the difference matters.
  bool Interactable(const std::string& path) {
    auto* go = driver->Find(path);
    return go != nullptr && go->GetComponent<Gui::Button>()->IsInteractable();
  }
  // The first steps give a new request time to raise the loading cover; without them the wait
  // could pass before the cover appears. The last step lets the screen take in the answer.
  void WaitAnswers() {
    driver->Step(3);
    ASSERT_TRUE(Until([] { return !Ostrelvane::UI::Loading::IsShown(); }));
    driver->Step();
  }
  [[nodiscard]] const Ostrelvane::Data::User& User() { return Network()->data().user(); }
};

TEST_F(GoldMinePopupTest, EntriesAndButtonsFollowTheDaysCounts) {
  struct Case {
    int32_t g, a;
    bool enter, enterInteractable, ad, extra;  // a hidden enter button is not asked
    const char* entries;
  };
  ASSERT_NO_FATAL_FAILURE(StartWith(2, 1));
  auto* popup = Open();
  ASSERT_NE(popup, nullptr);
  // Best chapter 3 plus one, the level whose rewards the popup must show.
  const auto* level = Network()->data().gameMode().GetGoldDungeonInfo(4);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(Text(std::string(MINE) + "Rewards/Gold/Count"), std::to_string(level->goldReward));
  EXPECT_EQ(Text(std::string(MINE) + "Rewards/Extra/Count"), "x" + std::to_string(level->extraReward));
  // The first number is the normal entries left, the second the ad recharges left. At 0 and 1 the
  // ad button takes the enter button's place. At 0 and 0 the enter button is back but disabled,
  // with the zero in red. The extra reward shows once the normal entries or the recharge are used
  // up.
  for (const Case& c :
       {Case{2, 1, true, true, false, false, "2/2"}, Case{1, 1, true, true, false, false, "1/2"},
        Case{1, 0, true, true, false, true, "1/1"}, Case{0, 1, false, true, true, true, "1/1"},
        Case{0, 0, true, false, false, true, "<color=red>0</color>/2"}}) {
    SCOPED_TRACE(std::to_string(c.g) + "/" + std::to_string(c.a));
    // The counts go straight into the client's data and Show draws them again, so one lobby serves
    // all the cases.
    Network()->data().user().SetGoldMineRemainCount(c.g);
    Network()->data().user().SetAdGoldMineRemainCount(c.a);
    popup->Show();
    driver->Step();
    EXPECT_EQ(Shown(std::string(MINE) + "EnterButton"), c.enter);
    if (c.enter) {
      EXPECT_EQ(Interactable(std::string(MINE) + "EnterButton"), c.enterInteractable);
    }
    EXPECT_EQ(Shown(std::string(MINE) + "AdButton"), c.ad);
    EXPECT_EQ(Shown(std::string(MINE) + "Rewards/Extra"), c.extra);
    EXPECT_EQ(Text(std::string(MINE) + "Entries"), c.entries);
  }
}

TEST_F(GoldMinePopupTest, TheAdRechargesOnlyWhenWatchedOrSkipped) {
  struct Case {
    const char* name;
    TestOutcome outcome;
    bool skip;
    bool recharged;
  };
  // The ad skip case sets the outcome to Fail: if an ad were played after all, there would be no
  // recharge.
  for (const Case& c :
       {Case{"watched", TestOutcome::Succeed, false, true}, Case{"failed", TestOutcome::Fail, false, false},
        Case{"cancelled", TestOutcome::Cancel, false, false},
        Case{"ad skip", TestOutcome::Fail, true, true}}) {
    SCOPED_TRACE(c.name);
    // Each case needs an unused recharge, so the lobby is restarted by hand. The framework has
    // already run SetUp once and will run TearDown after the body, so this order keeps the calls
    // paired. Pointers from the earlier round, the popup's included, must not be kept.
    TearDown();
    SetUp();
    ASSERT_NO_FATAL_FAILURE(StartWith(0, 1));
    auto* popup = Open();
    ASSERT_NE(popup, nullptr);
    AdAnswers(c.outcome);
    Network()->data().user().SetActiveAdSkip(c.skip);
    ASSERT_TRUE(driver->Click(std::string(MINE) + "AdButton"));
    // Called directly, past the button, so the popup itself has to drop the second press.
    popup->OnClickRechargeEnterCount();  // a second press while the first is on its way
    // The step limit turns a request that never ends into failed checks instead of a hang.
    for (int i = 0; i < 120 && popup->Requesting(); ++i) driver->Step();
    ASSERT_NO_FATAL_FAILURE(WaitAnswers());
    EXPECT_EQ(User().goldMineRemainCount(), c.recharged ? 1 : 0);
    EXPECT_EQ(User().adGoldMineRemainCount(), c.recharged ? 0 : 1);
    EXPECT_EQ(Shown(std::string(MINE) + "AdButton"), !c.recharged);
    // The same text either way: no entry with one recharge left, and one entry with none left,
    // both read 1/1.
    EXPECT_EQ(Text(std::string(MINE) + "Entries"), "1/1");
  }
}

TEST_F(GoldMinePopupTest, AFailedRechargeShowsOnlyTheErrorDialog) {
  ASSERT_NO_FATAL_FAILURE(StartWith(0, 1));
  driver->StepSeconds(10.5f);  // past a poll, so the next backend call is the recharge's
  auto* popup = Open();
  // With the skip on, the press leads to the request without an ad in between.
  Network()->data().user().SetActiveAdSkip(true);
  Backend().Faults().Inject(Backend::Operation::Any, Backend::FaultKind::ClientRequestFailure);
  ASSERT_TRUE(driver->Click(std::string(MINE) + "AdButton"));
  driver->StepSeconds(2);
  EXPECT_TRUE(Shown("Canvas/Canvas6/SafeArea/ButtonActionPopup"));
  EXPECT_FALSE(Ostrelvane::UI::Loading::IsShown());
  EXPECT_FALSE(popup->Requesting());
  EXPECT_EQ(User().goldMineRemainCount(), 0);
  EXPECT_TRUE(Shown(std::string(MINE) + "AdButton"));
}

TEST_F(GoldMinePopupTest, EnterStartsTheMineOnePastTheBestChapter) {
  ASSERT_NO_FATAL_FAILURE(StartWith(2, 1, 4));
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(driver->Click(std::string(MINE) + "EnterButton"));
  // Read right after the click with no step between, so mode and level are handed over within the
  // click; 4 + 1 gives 5.
  EXPECT_EQ(Network()->data().saveData().gameMode(), GameModeType::GoldMine);
  EXPECT_EQ(Network()->data().saveData().level(), 5);
  ASSERT_TRUE(Until([&] { return Engine::SceneManager::GetActiveScene().Name() == "Game"; }, 20));
}

}  // namespace
