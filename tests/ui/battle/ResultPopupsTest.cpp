// The three battle results from their real templates, over a paused battle: what each shows for
// a win and a loss, the order and real-time pace of the reveal, and where closing reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/tabledb/Database.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/common/TempDir.h"
#include "tests/ui/battle/BattleUiFixture.h"
#include "tests/ui/framework/PlayerData.h"
#include "ui/battle/GameResultPopup.h"
#include "ui/battle/GoldMineResultPopup.h"

namespace {

using namespace Ostrelvane;
using namespace Ostrelvane::UI;

// Shows stage, challenge and gold mine results with chosen data and reads the outcome back by
// object path: which parts are active, their texts and their sprites. Load attaches the shared
// Owner, which records closing calls, and SecondsUntilShown steps real time until a part appears.
// The OK button is the last part of each reveal, so most checks wait for it first. Checks made
// straight after Show, without a step, look at the state before the reveal has moved on.
constexpr const char* STAGE = "Canvas/Canvas4/SafeArea/StageResultPopup/Panel/";
constexpr const char* CHALLENGE = "Canvas/Canvas4/SafeArea/ChallengeResultPopup/Panel/";
constexpr const char* MINE = "Canvas/Canvas4/SafeArea/GoldMineResultPopup/Panel/";
// One step at sixty a second; the timing checks allow one and a half of these.
constexpr float FRAME = 1.0f / 60;

// Both callbacks write their names to one list, so a test sees which kind of popup reported and
// how often.
class Owner final : public IGameResultPopupUIManager, public IGoldMineResultPopupManager {
 public:
  void OnClose() override { calls.emplace_back("OnClose"); }
  void OnGoldMineResultClose() override { calls.emplace_back("OnGoldMineResultClose"); }
  std::vector<std::string> calls;
};

// Row i is worth 100 * (i + 1), so three rows give 100, 200 and 300. The first alone carries the
// chapter mark and the second alone the double mark; a count of 0 gives an empty list.
std::vector<GameRewardInfo> Rewards(int count) {
  std::vector<GameRewardInfo> rewards;
  rewards.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    rewards.emplace_back(i == 0, "slot_rare", "icon_gold", BigInteger(100 * (i + 1)), i == 1);
  return rewards;
}

class BattleResultPopups : public BattleUiTest::SkillRowsTest {
 protected:
  void SetUp() override {
    SkillRowsTest::SetUp();
    driver->SetTimeScale(0);  // as the battle leaves it under a result
  }
  template <typename T>
  T* Load(const char* name) {
    // The 4 matches the Canvas4 in the paths above, where the tests look for the popup's parts.
    T* popup = manager->LoadUI<T>(name, 4);
    // ASSERT cannot be used in a function that returns a value, so this only records the failure
    // and callers must check for null themselves.
    EXPECT_NE(popup, nullptr) << name;
    if (popup != nullptr) popup->SetManager(&owner);
    return popup;
  }
  [[nodiscard]] bool Shown(const std::string& path) {
    Engine::GameObject* go = driver->Find(path);
    // A part that is active itself but sits under a hidden parent counts as hidden, and so does a
    // path that finds nothing.
    return go != nullptr && go->ActiveInHierarchy();
  }
  // The marker keeps a missing text apart from one that is present but empty.
  [[nodiscard]] std::string Text(const std::string& path) { return driver->Text(path).value_or("<none>"); }
  // The sprite an image shows, "" for none.
  [[nodiscard]] std::string SpriteOf(const std::string& path) {
    Engine::GameObject* go = driver->Find(path);
    const auto* image = go != nullptr ? go->GetComponent<Gui::Image>() : nullptr;
    // A missing object, a missing image and an image without a sprite all read as an empty string.
    return image != nullptr && image->GetSprite() ? image->GetSprite()->name : "";
  }
  // Real seconds from now until the part shows; -1 when it does not within 5 s.
  float SecondsUntilShown(const std::string& path) {
    const float start = Engine::Time::realtimeSinceStartup();
    // The limit is 300 steps, five seconds at sixty a second. Callers compare the result with 0 to
    // catch the -1.
    if (!driver->StepUntil([&] { return Shown(path); }, 300)) return -1;
    return Engine::Time::realtimeSinceStartup() - start;
  }

  Owner owner;
};

// The close button comes last, after every step's wait; a win skips the record mark's wait and
// the challenge shows its kill count one step later after a loss.
TEST_F(BattleResultPopups, TheCloseButtonShowsAfterTheRevealsWaits) {
  // One showing and the real seconds from Show until its OK button is expected.
  struct Case {
    const char* popup;
    bool win;
    bool newRecord;
    int rewards;
    float closeAt;
  };
  // The rows differ by single waits: a record adds 0.1 s to a stage loss, 2.7 against 2.6, and
  // four reward rows add 0.2 s to a win, 1.6 against 1.4.
  for (const Case& c :
       {Case{"StageResultPopup", true, true, 4, 1.6f}, Case{"StageResultPopup", false, true, 4, 2.7f},
        Case{"StageResultPopup", false, false, 4, 2.6f}, Case{"StageResultPopup", true, false, 0, 1.4f},
        Case{"ChallengeResultPopup", true, false, 0, 0.9f},
        Case{"ChallengeResultPopup", false, false, 0, 2.0f}}) {
    SCOPED_TRACE(::testing::Message()
                 << c.popup << " win " << c.win << " record " << c.newRecord << " rewards " << c.rewards);
    auto* popup = Load<GameResultPopup>(c.popup);
    ASSERT_NE(popup, nullptr);
    const std::string panel = std::string("Canvas/Canvas4/SafeArea/") + c.popup + "/Panel/";
    // The third argument is the play time in seconds and the fifth the kill count; the two flags
    // after it are the new record and the earlier clear.
    popup->Show(GameResultInfo(c.win, 1, 30, 0, 5, c.newRecord, false, Rewards(c.rewards)), nullptr);
    EXPECT_FALSE(Shown(panel + "Title")) << "the panel waits before it opens";
    // The tolerance is 0.025 s, well under the 0.1 s that separates the closest cases, so a
    // missing or extra wait is noticed.
    EXPECT_NEAR(SecondsUntilShown(panel + "Ok"), c.closeAt, 1.5f * FRAME);
    // The mark needs both a loss and the flag: the first case sets the flag on a win and must not
    // show it.
    EXPECT_EQ(Shown(panel + "NewRecord"), !c.win && c.newRecord);
    EXPECT_EQ(Shown(panel + "PlayTime"), !c.win);
    EXPECT_TRUE(Shown(panel + "KillCount") && Shown(panel + "Banner"));
    // The reveal has to run its whole length without starting the battle's clock again.
    EXPECT_EQ(Engine::Time::timeScale(), 0.0f);
    popup->GetGameObject().SetActive(false);
    popup->SetManager(nullptr);
    // The next case may load the same template under the same path, so this one is removed and the
    // driver stepped once before going on; otherwise a lookup could find the old popup.
    Engine::Destroy(&popup->GetGameObject());
    driver->Step();
  }
}

TEST_F(BattleResultPopups, StageTextsAndRewardRows) {
  auto* popup = Load<StageResultPopup>("StageResultPopup");
  ASSERT_NE(popup, nullptr);

  // A loss shows the play time in whole minutes and seconds.
  popup->Show(GameResultInfo(false, 2, 125.9f, 0, 42, false, false, {}), nullptr);
  // Waits out the reveal, and a result of -1 stops the test before texts are read from an
  // unfinished popup.
  ASSERT_GT(SecondsUntilShown(std::string(STAGE) + "Ok"), 0);
  EXPECT_EQ(Text(std::string(STAGE) + "Title"), "Defeat");
  // 125.9 s is cut to 125, which is 2 minutes and 5 seconds; rounding up would show 02:06.
  EXPECT_EQ(Text(std::string(STAGE) + "PlayTime"), "02:05");
  EXPECT_EQ(Text(std::string(STAGE) + "KillCount/Count"), "42");
  EXPECT_EQ(Text(std::string(STAGE) + "KillCount/Label"), "Kills");
  EXPECT_TRUE(Shown(std::string(STAGE) + "Rewards")) << "an empty list still shows";

  // A loss on a chapter cleared before says so in place of the time.
  popup->Show(GameResultInfo(false, 1, 125.9f, 0, 3, false, true, {}), nullptr);
  ASSERT_GT(SecondsUntilShown(std::string(STAGE) + "Ok"), 0);
  EXPECT_EQ(Text(std::string(STAGE) + "PlayTime"), "Play time: <color=green>Cleared</color>");

  // A win, even a first clear flagged as a record, shows neither the time nor the mark.
  popup->Show(GameResultInfo(true, 1, 60, 0, 3, true, true, Rewards(3)), nullptr);
  const std::string list = std::string(STAGE) + "Rewards/List/";
  // Stops on the step that shows the first row, the only moment at which the second can be caught
  // still hidden.
  ASSERT_TRUE(driver->StepUntil([&] { return Shown(list + "ResultRewardItem001"); }, 300));
  EXPECT_FALSE(Shown(list + "ResultRewardItem002")) << "rows show one by one";
  ASSERT_GT(SecondsUntilShown(std::string(STAGE) + "Ok"), 0);
  EXPECT_EQ(Text(std::string(STAGE) + "Title"), "Victory");
  EXPECT_FALSE(Shown(std::string(STAGE) + "PlayTime"));
  EXPECT_FALSE(Shown(std::string(STAGE) + "NewRecord"));
  ASSERT_NE(popup->_rewards.Get(), nullptr);
  EXPECT_EQ(popup->_rewards->GetCount(), 3);
  EXPECT_EQ(Text(list + "ResultRewardItem001/Count"), "x 100");
  EXPECT_EQ(Text(list + "ResultRewardItem003/Count"), "x 300");
  // The marks follow the flags set in Rewards: chapter on the first row only, double on the second
  // only.
  EXPECT_TRUE(Shown(list + "ResultRewardItem001/ChapterReward"));
  EXPECT_FALSE(Shown(list + "ResultRewardItem002/ChapterReward"));
  EXPECT_FALSE(Shown(list + "ResultRewardItem001/Double"));
  EXPECT_TRUE(Shown(list + "ResultRewardItem002/Double"));
  EXPECT_EQ(SpriteOf(list + "ResultRewardItem001/Slot/Icon"), "icon_gold");
  EXPECT_EQ(SpriteOf(list + "ResultRewardItem001/Slot"), "slot_rare");
  EXPECT_EQ(SpriteOf(std::string(STAGE) + "Banner"), GameResultPopup::WIN_TITLE_LABEL);
  // The popup has been shown three times without OK being tapped; showing it anew does not count
  // as closing.
  EXPECT_TRUE(owner.calls.empty());

  // A new showing starts its kept rows hidden again.
  popup->Show(GameResultInfo(true, 1, 60, 0, 3, false, false, Rewards(2)), nullptr);
  EXPECT_FALSE(Shown(list + "ResultRewardItem001"));
  // The showing before had three rows, so the one left over must not be counted.
  EXPECT_EQ(popup->_rewards->GetCount(), 2);
  ASSERT_GT(SecondsUntilShown(std::string(STAGE) + "Ok"), 0);
  ASSERT_TRUE(driver->Click(std::string(STAGE) + "Ok"));
  driver->Step();
  EXPECT_FALSE(popup->IsShow());
  // One tap on OK gives one report, whatever the number of showings before it.
  EXPECT_EQ(owner.calls, (std::vector<std::string>{"OnClose"}));
}

// A row made from its reward kind alone, as the gold mine's are, shows the kind's currency look;
// a row that carries its own look keeps it.
TEST_F(BattleResultPopups, ARowOfAKindAloneShowsItsCurrencysLook) {
  ASSERT_TRUE(TableDb::Database::Default().LoadFile(TestCommon::PackPath()).Ok());
  const UiFrameworkTest::TableRewardLooks looks;
  const auto gem = looks.GetCurrencyLook(RewardType::REWARD_GEM);
  // Both names must be filled, because SpriteOf returns an empty string for a missing sprite and
  // the comparisons below would then pass with nothing drawn.
  ASSERT_TRUE(gem.has_value() && !gem->icon.empty() && !gem->slot.empty());
  auto* popup = Load<StageResultPopup>("StageResultPopup");
  ASSERT_NE(popup, nullptr);
  // Given before Show, so that the first row can find the look for its kind as it is built.
  popup->Initialize(&looks);
  // The first reward has only a kind and an amount; the second brings its own slot and icon, which
  // the looks must not replace.
  popup->Show(GameResultInfo(true, 1, 60, 0, 3, false, false,
                             {GameRewardInfo(RewardType::REWARD_GEM, BigInteger(20)), Rewards(1)[0]}),
              nullptr);
  ASSERT_GT(SecondsUntilShown(std::string(STAGE) + "Ok"), 0);
  const std::string list = std::string(STAGE) + "Rewards/List/";
  EXPECT_EQ(SpriteOf(list + "ResultRewardItem001/Slot/Icon"), gem->icon);
  EXPECT_EQ(SpriteOf(list + "ResultRewardItem001/Slot"), gem->slot);
  EXPECT_EQ(SpriteOf(list + "ResultRewardItem002/Slot/Icon"), "icon_gold");
  EXPECT_EQ(SpriteOf(list + "ResultRewardItem002/Slot"), "slot_rare");
}

TEST_F(BattleResultPopups, ChallengeShowsTimeOnlyAfterALossAndClosesOnce) {
  auto* popup = Load<ChallengeResultPopup>("ChallengeResultPopup");
  ASSERT_NE(popup, nullptr);
  popup->Show(GameResultInfo(false, 2, 61.5f, 0, 7, false, true, {}), nullptr);
  ASSERT_GT(SecondsUntilShown(std::string(CHALLENGE) + "Ok"), 0);
  EXPECT_EQ(Text(std::string(CHALLENGE) + "Title"), "Defeat");
  // 61.5 s is cut to 61, one minute and one second. The cleared flag is set here, and unlike on
  // the stage popup it does not replace the time.
  EXPECT_EQ(Text(std::string(CHALLENGE) + "PlayTime"), "01:01") << "the challenge has no cleared mark";
  EXPECT_EQ(Text(std::string(CHALLENGE) + "KillCount/Count"), "7");
  ASSERT_TRUE(driver->Click(std::string(CHALLENGE) + "Ok"));
  driver->Step();
  EXPECT_FALSE(driver->Click(std::string(CHALLENGE) + "Ok")) << "hidden with the popup";
  // The refused second tap must not have added another report.
  EXPECT_EQ(owner.calls, (std::vector<std::string>{"OnClose"}));

  // Without a manager closing only hides.
  popup->SetManager(nullptr);
  popup->Show(GameResultInfo(true, 2, 180, 0, 7, false, false, {}), nullptr);
  ASSERT_GT(SecondsUntilShown(std::string(CHALLENGE) + "Ok"), 0);
  ASSERT_TRUE(driver->Click(std::string(CHALLENGE) + "Ok"));
  driver->Step();
  EXPECT_FALSE(popup->IsShow());
  // Still the one report from the first closing.
  EXPECT_EQ(owner.calls.size(), 1u);
}

TEST_F(BattleResultPopups, GoldMineShowsTheFirstGoldAndGemsAndItsOkLast) {
  auto* popup = Load<GoldMineResultPopup>("GoldMineResultPopup");
  ASSERT_NE(popup, nullptr);
  const std::string reward = std::string(MINE) + "Reward/";

  // A win reveals banner, picture and reward in turn; gems hide without any.
  popup->Show(GameResultInfo(true, {GameRewardInfo(RewardType::REWARD_GOLD, BigInteger(1500)),
                                    GameRewardInfo(RewardType::REWARD_GOLD, BigInteger(9))}),
              nullptr);
  // No step has run since Show, so these four checks see the opening state of a win.
  EXPECT_TRUE(Shown(std::string(MINE) + "Title")) << "visible from the start";
  EXPECT_TRUE(Shown(std::string(MINE) + "Banner"));
  EXPECT_FALSE(Shown(std::string(MINE) + "Picture"));
  EXPECT_FALSE(Shown(reward));
  EXPECT_NEAR(SecondsUntilShown(std::string(MINE) + "Ok"), 0.95f, 1.5f * FRAME);
  EXPECT_EQ(Text(std::string(MINE) + "Title"), "Victory");
  // Only the first gold reward counts: the 9 that follows is neither added, which would give 1509,
  // nor shown in its place.
  EXPECT_EQ(Text(reward + "Gold/Count"), "1500");
  EXPECT_FALSE(Shown(reward + "Gem"));
  EXPECT_EQ(SpriteOf(std::string(MINE) + "Picture"), GoldMineResultPopup::CLEAR_ICON);
  EXPECT_EQ(SpriteOf(std::string(MINE) + "Banner"), GoldMineResultPopup::CLEAR_LABEL_IMAGE);
  const Engine::Color gold = popup->_getRewardText->GetColor();
  // The win's own text colour, to be told apart from the grey that a loss sets on the same label
  // below.
  EXPECT_NEAR(gold.g, 235 / 255.0f, 1e-4f);

  // A loss shows everything at once and OK after 0.75 s; gems show when there are some.
  popup->Show(GameResultInfo(false, {GameRewardInfo(RewardType::REWARD_GEM, BigInteger(30))}), nullptr);
  // Again without a step after Show: a loss has no staged reveal, and only OK is held back.
  EXPECT_TRUE(Shown(std::string(MINE) + "Picture") && Shown(reward));
  EXPECT_FALSE(Shown(std::string(MINE) + "Ok"));
  EXPECT_NEAR(SecondsUntilShown(std::string(MINE) + "Ok"), 0.75f, 1.5f * FRAME);
  EXPECT_EQ(Text(std::string(MINE) + "Title"), "Defeat");
  // The list has no gold, so the count must fall back to 0 and not keep the 1500 of the showing
  // before.
  EXPECT_EQ(Text(reward + "Gold/Count"), "0");
  // The win before had hidden this part, so showing gems has to switch it on again.
  EXPECT_TRUE(Shown(reward + "Gem"));
  EXPECT_EQ(Text(reward + "Gem/Count"), "30");
  EXPECT_EQ(popup->_getRewardText->GetColor(), (Engine::Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(SpriteOf(std::string(MINE) + "Picture"), GoldMineResultPopup::DEFEAT_ICON);
  EXPECT_EQ(SpriteOf(std::string(MINE) + "Banner"), GoldMineResultPopup::DEFEAT_LABEL_IMAGE);

  ASSERT_TRUE(driver->Click(std::string(MINE) + "Ok"));
  driver->Step();
  // The gold mine uses its own callback; OnClose must not appear in the list.
  EXPECT_EQ(owner.calls, (std::vector<std::string>{"OnGoldMineResultClose"}));
  popup->SetManager(nullptr);
  // This tap still lands, so the first one did not hide the popup: OK here only tells the manager,
  // while on the stage and challenge popups it also hides them.
  ASSERT_TRUE(driver->Click(std::string(MINE) + "Ok"));
  driver->Step();
  EXPECT_EQ(owner.calls.size(), 1u) << "without a manager OK does nothing";
}

}  // namespace
