// The challenge popup over the real lobby and backend: the rows the player's progress opens, the
// tiers a best time passes, a locked row on a reused view, the one claim of a glowing box and the
// way into a chapter; the energy countdown of the bar over it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/SaveData.h"
#include "network/server/BackendHelper.h"
#include "platform/backend/DateTime.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/ui/lobby/PreparedPlayer.h"
#include "ui/framework/Loading.h"
#include "ui/lobby/ChallengePopup.h"

namespace {

using LobbyTest::Player;
using LobbyTest::PreparedLobby;
using Ostrelvane::Data::RewardState;
using Ostrelvane::UI::ChallengeItem;
using Ostrelvane::UI::ChallengePopup;
using Helper = Ostrelvane::Network::BackendServer::BackendHelper;

// One saved challenge column: the chapter names the column, and the other three values are packed
// into it in this order. In the cases below, obtained is 0 where no box is taken and 3 where all
// three are.
struct Progress {
  int32_t chapter;
  int32_t clear;
  int32_t clearTime;
  int32_t obtained;
};

class ChallengePopupTest : public PreparedLobby {
 protected:
  // Signs in a player with the given best chapter and merges the progress entries into a single
  // Challenge row. Without entries the column is not set here at all. The assertion inside returns
  // from this helper alone, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop their own
  // test too.
  void StartWith(int32_t best, const std::vector<Progress>& progress = {}) {
    Player player;
    player.bestChapter = best;
    nlohmann::json row = nlohmann::json::object();
    for (const auto& p : progress)
      row[Helper::Column(Helper::ChallengePrefix, p.chapter)] =
          Helper::ConvertChallengeParam(p.clear, p.clearTime, p.obtained).Json();
    if (!progress.empty()) player.columns["Challenge"] = row;
    ASSERT_NO_FATAL_FAILURE(StartAs(player));
  }
  // Goes through the lobby menu as a player would, and gives the list two frames before its rows
  // are read. It has to follow StartWith.
  ChallengePopup* Open() {
    Lobby()->OnSelectMenu(Ostrelvane::UI::MainMenu::Type::Challenge, {}, false);
    driver->Step(2);
    return Lobby()->Challenges();
  }
  // A row by its list position, as the list names it.
  static std::string RowPath(int32_t index) {
    // The name joins the one-based chapter and the zero-based position: index 0 gives chapter1_0
    // and index 3 gives chapter4_3.
    return "Canvas/Canvas0/SafeArea/ChallengePopup/Scroll/Content/chapter" + std::to_string(index + 1) + "_" +
           std::to_string(index) + "/";
  }
  Engine::GameObject* Row(int32_t index) { return Lobby()->Challenges()->_items->ItemAt(index); }
  ChallengeItem* Item(int32_t index) {
    auto* row = Row(index);
    return row != nullptr ? row->GetComponent<ChallengeItem>() : nullptr;
  }
  // The states come in tier order, so they compare directly with a three-element list. The row
  // must exist, as it must for the other row readers below.
  std::vector<RewardState> Boxes(int32_t index) {
    std::vector<RewardState> out;
    for (const auto& box : Item(index)->_rewardItems) out.push_back(box->state());
    return out;
  }
  std::vector<bool> Shadows(int32_t index) {
    std::vector<bool> out;
    for (const auto& shadow : Item(index)->_shadows) out.push_back(shadow->ActiveSelf());
    return out;
  }
  std::string Title(int32_t index) { return Item(index)->_title->GetText(); }
  bool Enterable(int32_t index) { return Item(index)->_button->IsInteractable(); }
  // Returns once the loading cover is gone, with one more frame after it before the caller reads
  // the screen.
  void WaitAnswers() {
    driver->Step(3);
    ASSERT_TRUE(Until([] { return !Ostrelvane::UI::Loading::IsShown(); }));
    driver->Step();
  }
  // Read from the client's data and not from a label, so a check on it does not depend on how the
  // bar shows the number.
  std::string Amount(CurrencyType type) {
    return Network()->data().currency().GetCurrencyInfo(type)->value.ToString();
  }
};

TEST_F(ChallengePopupTest, ProgressOpensRowsAndTheLastIsLocked) {
  ASSERT_NO_FATAL_FAILURE(StartWith(4));
  auto* popup = Open();
  ASSERT_NE(popup, nullptr);
  // A best chapter of 4 gives four rows: chapters 1 to 3 can be entered, and chapter 4 closes the
  // list as a locked row.
  ASSERT_EQ(popup->_items->Count(), 4);
  for (int32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Title(i), "Challenge " + std::to_string(i + 1));
    EXPECT_TRUE(Item(i)->_infoObject->ActiveSelf());
    EXPECT_TRUE(Enterable(i));
  }
  EXPECT_EQ(Title(3), "Challenge 4");
  EXPECT_TRUE(Item(3)->_titleLabelLock->ActiveSelf());
  EXPECT_FALSE(Item(3)->_infoObject->ActiveSelf());
  EXPECT_FALSE(Enterable(3));
  EXPECT_EQ(Row(3)->Name(), "chapter4_3");
}

TEST_F(ChallengePopupTest, BestTimesPassTiersAndFillTheSlider) {
  struct Case {
    int32_t chapter, clear, time, obtained;
    std::vector<bool> shadows;
    std::vector<RewardState> boxes;
    float slider;
    bool enterable;
  };
  using S = RewardState;
  // At exactly 120 seconds the clear flag decides the tier labelled 2 min: uncleared it stays
  // shut, cleared it passes. The slider stands at the number of passed tiers less one and not
  // below 0, so one, two and three tiers give 0, 1 and 2. The row whose three rewards are all
  // taken can no longer be entered.
  const std::vector<Case> cases = {
      {1, 0, 120, 0, {true, false, false}, {S::BeRewarded, S::None, S::None}, 0, true},
      {2, 1, 120, 0, {true, true, false}, {S::BeRewarded, S::BeRewarded, S::None}, 1, true},
      {3, 1, 200, 3, {true, true, true}, {S::Take, S::Take, S::Take}, 2, false},
      {4, 0, 0, 0, {false, false, false}, {S::None, S::None, S::None}, 0, true},
  };
  std::vector<Progress> progress;
  progress.reserve(cases.size());
  for (const auto& c : cases) progress.push_back({c.chapter, c.clear, c.time, c.obtained});
  // With a best chapter of 5 the four chapters under test are all open, and the locked row falls
  // after them.
  ASSERT_NO_FATAL_FAILURE(StartWith(5, progress));
  ASSERT_NE(Open(), nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chapter);
    const int32_t row = c.chapter - 1;
    EXPECT_EQ(Shadows(row), c.shadows);
    EXPECT_EQ(Boxes(row), c.boxes);
    EXPECT_EQ(Item(row)->_clearSlider->Value(), c.slider);
    EXPECT_EQ(Enterable(row), c.enterable);
    EXPECT_EQ(Item(row)->_clearTexts[1]->GetText(), "2 min");
  }
}

TEST_F(ChallengePopupTest, AReusedRowOfALockedChapterShowsNoTiers) {
  // Chapter 4 is saved as cleared at 200 seconds, which passes all three tiers while a best
  // chapter of 5 keeps it open.
  ASSERT_NO_FATAL_FAILURE(StartWith(5, {{4, 1, 200, 1}}));
  auto* popup = Open();
  ASSERT_NE(popup, nullptr);
  // Kept to compare after the reopening. On a freshly made view the later checks would say nothing
  // about leftovers from the earlier binding.
  Engine::GameObject* view = Row(3);
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(Shadows(3), (std::vector<bool>{true, true, true}));
  popup->Hide();
  // Lowering the best chapter makes chapter 4 the locked last row while its saved progress stays.
  // A row drawn from that progress, or left as it was, would still show three shadows. The change
  // is made while the popup is hidden, so Show binds the row again.
  Stage().SetBestChapter(4);
  popup->Show();
  driver->Step(2);
  ASSERT_EQ(Row(3), view) << "the same view, rebound";
  EXPECT_EQ(Title(3), "Challenge 4");
  EXPECT_EQ(Shadows(3), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(Boxes(3), (std::vector<RewardState>{RewardState::None, RewardState::None, RewardState::None}));
  EXPECT_FALSE(Enterable(3));
  EXPECT_FALSE(Item(3)->_infoObject->ActiveSelf());
}

TEST_F(ChallengePopupTest, AGlowingBoxClaimsTheReadyTiersOnce) {
  // An uncleared run of 130 seconds is past the 2 min tier, so two rewards are ready and the third
  // box is closed.
  ASSERT_NO_FATAL_FAILURE(StartWith(3, {{1, 0, 130, 0}}));
  auto* popup = Open();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(Boxes(0),
            (std::vector<RewardState>{RewardState::BeRewarded, RewardState::BeRewarded, RewardState::None}));
  int32_t claims = 0;
  auto* server = Network()->server();
  // Fetched before the route is replaced, so the counting handler can pass each request on and the
  // claim still gets its real answer.
  auto real = server->HandlerOf(ServiceType::ReceiveChallengeReward);
  ASSERT_TRUE(real);
  server->Route(ServiceType::ReceiveChallengeReward,
                [&claims, real](auto& s, const auto& request, const auto& answer) {
                  ++claims;
                  real(s, request, answer);
                });
  ASSERT_TRUE(driver->Click(RowPath(0) + "Info/Tier1/Box"));
  EXPECT_TRUE(Ostrelvane::UI::Loading::IsShown());
  // Called on the box directly and not through a pointer, so the count of one does not rest on
  // something covering the box.
  Item(0)->_rewardItems[1]->OnClicked();  // a second press while the first is on its way
  ASSERT_NO_FATAL_FAILURE(WaitAnswers());
  EXPECT_EQ(claims, 1);
  // One claim takes both ready tiers, though just the first box was clicked; the closed third is
  // left alone.
  EXPECT_EQ(Boxes(0), (std::vector<RewardState>{RewardState::Take, RewardState::Take, RewardState::None}));
  // The player starts with 1000 gold, as the failed claim below shows, so the two tiers together
  // brought 500.
  EXPECT_EQ(Amount(CurrencyType::Gold), "1500");
  EXPECT_TRUE(Shown("Canvas/Canvas4/SafeArea/RewardPopup"));
  EXPECT_FALSE(Shown("Canvas/Canvas6/SafeArea/ButtonActionPopup"));
}

TEST_F(ChallengePopupTest, AFailedClaimShowsOnlyTheErrorDialog) {
  ASSERT_NO_FATAL_FAILURE(StartWith(3, {{1, 0, 130, 0}}));
  driver->StepSeconds(10.5f);  // past a poll, so the next backend call is the claim's
  auto* popup = Open();
  ASSERT_NE(popup, nullptr);
  // The fault matches any operation, so whichever backend call comes next takes it. That is why
  // the time is stepped and the popup opened before this line.
  Backend().Faults().Inject(Backend::Operation::Any, Backend::FaultKind::ClientRequestFailure);
  Item(0)->_rewardItems[0]->OnClicked();
  driver->StepSeconds(2);
  EXPECT_TRUE(Shown("Canvas/Canvas6/SafeArea/ButtonActionPopup"));
  EXPECT_FALSE(Shown("Canvas/Canvas4/SafeArea/RewardPopup"));
  EXPECT_FALSE(Ostrelvane::UI::Loading::IsShown());
  // The request must be over and both boxes still ready, so that the player can claim again after
  // the error.
  EXPECT_FALSE(popup->Requesting());
  EXPECT_EQ(Boxes(0),
            (std::vector<RewardState>{RewardState::BeRewarded, RewardState::BeRewarded, RewardState::None}));
  // Still the starting amount: a failed claim grants nothing.
  EXPECT_EQ(Amount(CurrencyType::Gold), "1000");
}

TEST_F(ChallengePopupTest, AClosedBoxShowsItsRewardsAndScrollingClosesThem) {
  ASSERT_NO_FATAL_FAILURE(StartWith(3));
  auto* popup = Open();
  ASSERT_NE(popup, nullptr);
  // With no progress the box is closed, so pressing it opens the reward bubble instead of sending
  // a claim.
  Item(0)->_rewardItems[2]->OnClicked();
  driver->Step(30);
  auto* tooltip = popup->Tooltip();
  ASSERT_NE(tooltip, nullptr);
  ASSERT_TRUE(tooltip->_rectTransform->GetGameObject().ActiveInHierarchy());
  // The value runs from 0 when closed to 1 when open, and thirty frames are enough to reach either
  // end.
  EXPECT_EQ(tooltip->elapsedTime(), 1.0f) << "fully open";
  popup->_items->JumpTo(1);
  driver->Step(30);
  EXPECT_EQ(tooltip->elapsedTime(), 0.0f) << "closed";
}

TEST_F(ChallengePopupTest, ARowEntersItsChapter) {
  ASSERT_NO_FATAL_FAILURE(StartWith(3));
  ASSERT_NE(Open(), nullptr);
  // Index 1 is chapter 2, so the checks below expect 2 and would catch a list position passed on
  // as a chapter.
  ASSERT_TRUE(driver->Click(RowPath(1) + "Enter"));
  EXPECT_EQ(Network()->data().saveData().gameMode(), GameModeType::Challenge);
  EXPECT_EQ(Network()->data().saveData().level(), 2);
  EXPECT_EQ(Network()->data().gameMode().currentChallengeChapter(), 2);
  // The choice is already recorded when the click returns; the change of scene takes longer and is
  // waited for.
  ASSERT_TRUE(Until([&] { return Engine::SceneManager::GetActiveScene().Name() == "Game"; }, 20));
}

}  // namespace

// The first row's box sits under the top bar, with no room above it: its bubble stands under the
// box. The second row's has room and keeps it above. Either way the bubble is whole on screen and
// clear of its box, on a tall screen and a short one.
class ChallengeTooltipOnScreen : public ChallengePopupTest,
                                 public ::testing::WithParamInterface<Engine::Vector2> {
 protected:
  [[nodiscard]] Engine::Vector2 ScreenSize() const override { return GetParam(); }
};

// Presses three boxes in turn with the popup left open, so the bubble must also find its place
// again when it moves from one box to another.
TEST_P(ChallengeTooltipOnScreen, TheBubbleStaysWholeOnScreenBesideTheBox) {
  ASSERT_NO_FATAL_FAILURE(StartWith(3));
  auto* popup = Open();
  ASSERT_NE(popup, nullptr);
  struct Case {
    int32_t row;
    size_t tier;
    bool above;
  };
  for (const Case c : {Case{0, 0, false}, Case{0, 2, false}, Case{1, 1, true}}) {
    auto* box = Item(c.row)->_rewardItems[c.tier].Get();
    box->OnClicked();
    driver->Step(30);
    auto* tooltip = popup->Tooltip();
    ASSERT_NE(tooltip, nullptr);
    const Engine::Rect bubble = tooltip->_rectTransform->ScreenRect();
    const Engine::Rect target = box->_rectTransform->ScreenRect();
    const Engine::Vector2 screen = GetParam();
    const std::string where = "row " + std::to_string(c.row) + " tier " + std::to_string(c.tier);
    // Half a pixel of slack on each screen edge absorbs rounding.
    EXPECT_GE(bubble.x, -0.5f) << where;
    EXPECT_GE(bubble.y, -0.5f) << where;
    EXPECT_LE(bubble.x + bubble.width, screen.x + 0.5f) << where;
    EXPECT_LE(bubble.y + bubble.height, screen.y + 0.5f) << where;
    // Screen y runs up, so y is a rectangle's lower edge. Above means the bubble's lower edge is
    // at or over the box's top, and below means its top is at or under the box's lower edge.
    // Touching is allowed.
    if (c.above)
      EXPECT_GE(bubble.y, target.y + target.height) << where;
    else
      EXPECT_LE(bubble.y + bubble.height, target.y) << where;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ChallengeTooltipOnScreen,
                         ::testing::Values(Engine::Vector2{1280, 720}, Engine::Vector2{800, 360}));

// The energy countdown is drawn inside the dark energy slot, clear of the amount beside it, so it
// reads on a light screen and stays off the title of the screen under the bar.
struct BarSetting {
  Engine::Vector2 screen;
  const char* language;
};

class EnergyCountdownOnScreen : public ChallengePopupTest, public ::testing::WithParamInterface<BarSetting> {
 protected:
  [[nodiscard]] Engine::Vector2 ScreenSize() const override { return GetParam().screen; }
  [[nodiscard]] std::string Language() const override { return GetParam().language; }

  // Where the label's line is drawn on screen: its preferred size placed by its alignment.
  Engine::Rect Drawn(const std::string& path) {
    // A missing label, or one without width, records a failure and yields an empty rectangle. The
    // width check also keeps the scale below from dividing by zero.
    Engine::GameObject* go = driver->Find(path);
    auto* text = go != nullptr ? go->GetComponent<Gui::Text>() : nullptr;
    auto* rect = go != nullptr ? go->GetComponent<Gui::RectTransform>() : nullptr;
    if (text == nullptr || rect == nullptr || rect->Size().x <= 0) {
      ADD_FAILURE() << "no label at " << path;
      return {};
    }
    const Engine::Rect box = rect->ScreenRect();
    // The preferred size is in the label's own units, so the ratio of drawn to own width turns it
    // into pixels. A box 100 wide drawn over 150 pixels scales the text by 1.5, in height as well.
    const Engine::Vector2 need = text->PreferredSize() * (box.width / rect->Size().x);
    // The alignment is read as a three by three grid, row by row: value 5 gives column 2 and row
    // 1, which is right and middle.
    const auto column = static_cast<int32_t>(text->Alignment()) % 3;  // left, centre, right
    const auto row = static_cast<int32_t>(text->Alignment()) / 3;     // upper, middle, lower
    // The spare width is shared out by column. In a box of 100 with a line of 40, the line starts
    // at 0, 30 or 60.
    const float x = box.x + (box.width - need.x) * static_cast<float>(column) / 2;
    // The row is turned round because y runs up: the upper row 0 gets the whole spare height and
    // so sits at the top.
    const float y = box.y + (box.height - need.y) * static_cast<float>(2 - row) / 2;  // y runs up
    return {x, y, need.x, need.y};
  }
};

TEST_P(EnergyCountdownOnScreen, ItStandsInsideTheEnergySlotClearOfTheAmountAndTheTitle) {
  Player player;
  player.energy = 29;  // the widest amount that still counts down
  // A recharge begun five seconds ago means the countdown is already running when the lobby opens.
  player.columns["User"] = {{"energeRechargeStartTime", Backend::FormatTime(Ago(std::chrono::seconds(5)))}};
  ASSERT_NO_FATAL_FAILURE(StartAs(player));
  ASSERT_NE(Open(), nullptr);
  const std::string slot = std::string(LobbyTest::BAR) + "Energy";
  // The label can be on display before it has a text, and an empty one has no line to measure, so
  // both are awaited.
  ASSERT_TRUE(Until([&] { return Shown(slot + "/CoolTime") && !Text(slot + "/CoolTime").empty(); }));
  driver->Step();
  const Engine::Rect countdown = Drawn(slot + "/CoolTime");
  const Engine::Rect amount = Drawn(slot + "/Amount");
  const Engine::Rect title = Drawn("Canvas/Canvas0/SafeArea/ChallengePopup/Header");
  const Engine::Rect pill = driver->Find(slot)->GetComponent<Gui::RectTransform>()->ScreenRect();
  // An empty rectangle would make the overlap checks below pass without proving anything.
  ASSERT_GT(countdown.width, 0);
  EXPECT_GE(countdown.x, pill.x);
  EXPECT_LE(countdown.XMax(), pill.XMax());
  EXPECT_GE(countdown.y, pill.y);
  EXPECT_LE(countdown.YMax(), pill.YMax());
  EXPECT_FALSE(countdown.Overlaps(amount))
      << Text(slot + "/Amount") << " beside " << Text(slot + "/CoolTime");
  EXPECT_FALSE(countdown.Overlaps(title));
}

INSTANTIATE_TEST_SUITE_P(Sizes, EnergyCountdownOnScreen,
                         ::testing::Values(BarSetting{{1280, 720}, "ko-KR"}, BarSetting{{1280, 720}, "en-US"},
                                           BarSetting{{800, 360}, "ko-KR"}, BarSetting{{800, 360}, "en-US"}));
