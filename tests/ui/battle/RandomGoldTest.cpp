// The gold card game from its real template: the prize drawn as it opens, the faces rewritten as
// cards turn on real time under a paused battle, and one report of the prize per game.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "tests/ui/battle/BattleUiFixture.h"
#include "ui/battle/RandomGoldPopup.h"

namespace {

using namespace Ostrelvane;
using namespace Ostrelvane::UI;

// Plays the twelve-card gold game by tapping its real cards. OpenWhere tries seeds until a deal
// suits the case, Dealt picks card indices by their dealt face, and Turn taps one and waits for it
// to settle. The tests then compare the dealt faces with those shown and look at the prizes the
// popup reported to Owner. A game reports at the latest when it is hidden, so OpenWhere clears the
// reports of the deals it gave up on.
constexpr const char* CARDS = "Canvas/Canvas4/SafeArea/RandomGoldPopup/Panel/Cards/Card";

// Keeps the reported prizes in order, so that a test can check the value as well as the number of
// reports.
class Owner final : public IRandomGoldPopupManager {
 public:
  void ShowRandomGoldResult(GoldType type) override { reports.push_back(type); }
  std::vector<GoldType> reports;
};

class GoldCards : public BattleUiTest::SkillRowsTest {
 protected:
  void SetUp() override {
    SkillRowsTest::SetUp();
    popup = manager->LoadUI<RandomGoldPopup>("RandomGoldPopup", 4);
    ASSERT_NE(popup, nullptr);
    popup->SetManager(&owner);
    popup->Hide();
    // The cards must turn although the game's clock stands still, as it does under a paused
    // battle.
    driver->SetTimeScale(0);
  }

  // Opens games on successive seeds until one satisfies the test.
  void OpenWhere(const std::function<bool()>& wanted) {
    // The search starts at seed 1 each time, so a test meets the same deal on every run. On a
    // match it returns with the popup still open, ready to be played.
    for (uint64_t seed = 1; seed < 10000; ++seed) {
      Engine::Random::Seed(seed);
      popup->Show();
      if (wanted()) {
        owner.reports.clear();  // the games given up on reported as they hid
        return;
      }
      popup->Hide();
    }
    // FAIL can only be used in a function returning void, so a found game is left open in popup
    // instead of being returned.
    FAIL() << "no seed opens such a game";
  }

  static std::string Path(size_t card) {
    // The index is padded to two digits: 3 gives Card03 and 11 gives Card11.
    return std::string(CARDS) + (card < 10 ? "0" : "") + std::to_string(card);
  }
  // The index is the same one used for deck() and Path.
  [[nodiscard]] RandomGoldCard& Card(size_t i) const { return *popup->_cards[i].Get(); }
  // A card turned and its result shown.
  void Turn(size_t i) {
    ASSERT_TRUE(driver->Click(Path(i))) << i;
    // Shorter waits would tap the next card while this one is still turning.
    driver->StepSeconds(0.45f);
  }
  // Cards of a face in deal order, past those already turned.
  [[nodiscard]] std::vector<size_t> Dealt(const std::function<bool(GoldType)>& face) const {
    std::vector<size_t> out;
    for (size_t i = 0; i < popup->deck().size(); ++i)
      if (face(popup->deck()[i]) && !Card(i).isFlipped) out.push_back(i);
    return out;
  }
  // The tier's enum value is its index among the result rows; count() is the number of marks lit
  // there.
  [[nodiscard]] int32_t Lit(GoldType tier) const {
    return popup->_result[static_cast<size_t>(tier)].Get()->count();
  }

  Owner owner;
  RandomGoldPopup* popup = nullptr;
};

TEST_F(GoldCards, TheDealAndTheTurnsStageTheDrawnPrize) {
  // Takes the first deal that comes, since these checks must hold for any game.
  OpenWhere([&] { return true; });
  EXPECT_EQ(popup->deck().size(), 12u);
  EXPECT_EQ(std::count(popup->deck().begin(), popup->deck().end(), popup->winningType()), 3);
  EXPECT_FALSE(popup->_close.Get()->GetGameObject().ActiveSelf()) << "the game ends only by its winners";
  // Each case opens its own game. The report this hide makes is cleared by the next OpenWhere.
  popup->Hide();

  // Asks for the winning type at each call, so the lambda follows whichever game is open and not
  // the one open when it was made.
  const auto winner = [&](GoldType t) { return t == popup->winningType(); };
  const auto loser = [&](GoldType t) { return t != popup->winningType(); };
  struct Case {
    const char* name;
    std::function<void()> play;
  };
  const std::vector<Case> cases{
      {"trigger 3: the third card wins whatever was dealt",
       [&] {
         // Index 2 is the third card turned. Its dealt face must be a loser, or a win there would
         // prove nothing about the rewrite.
         OpenWhere([&] { return popup->revealTrigger() == 3 && loser(popup->deck()[2]); });
         Turn(0);
         Turn(1);
         Turn(2);
         EXPECT_EQ(Card(2).type, popup->winningType());
         // One of the first two cards may have been a winner too, so the count is only bounded
         // from below.
         EXPECT_GE(popup->winCount(), 1);
       }},
      {"after two winners the dealt third winner turns up a loser",
       [&] {
         // With the trigger at 5 or more, the third turn cannot be the one forced to win.
         OpenWhere([&] { return popup->revealTrigger() >= 5; });
         // Taken once, before any turn: Dealt leaves out flipped cards, so a second call would
         // return a shorter list with other indices.
         const auto wins = Dealt(winner);
         Turn(wins[0]);
         Turn(wins[1]);
         Turn(wins[2]);
         EXPECT_NE(Card(wins[2]).type, popup->winningType());
         EXPECT_EQ(popup->winCount(), 2);
       }},
      {"a losing tier seen twice brings the end a turn closer and leaves the rewrites",
       [&] {
         // The first two losers must share a tier. A trigger of 4 drops to 3 after the pair, so
         // these two turns do not reach the forced win.
         OpenWhere([&] {
           const auto l = Dealt(loser);
           return popup->revealTrigger() >= 4 && l.size() >= 2 && popup->deck()[l[0]] == popup->deck()[l[1]];
         });
         const int32_t trigger = popup->revealTrigger();
         const auto l = Dealt(loser);
         const GoldType tier = popup->deck()[l[0]];
         Turn(l[0]);
         Turn(l[1]);
         EXPECT_EQ(popup->revealTrigger(), trigger - 1);
         // The tier is gone from the faces a rewrite may pick, so it cannot gather a third mark
         // that way.
         EXPECT_EQ(std::count(popup->randomGoldType().begin(), popup->randomGoldType().end(), tier), 0);
         EXPECT_EQ(Lit(tier), 2);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.play();
    popup->Hide();
    EXPECT_EQ(owner.reports.size(), 1u) << "a hide reports the game's prize";
  }
}

TEST_F(GoldCards, TheEndReportsOnceAndClosesOneAndAHalfSecondsLater) {
  // Two dealt winners followed by the trigger at the third turn make the shortest game, three
  // cards.
  OpenWhere([&] {
    const auto& deck = popup->deck();
    return popup->revealTrigger() == 3 && deck[0] == popup->winningType() && deck[1] == popup->winningType();
  });
  const GoldType prize = popup->winningType();
  Turn(0);
  Turn(1);
  // The third and fourth card tapped together: the game ends at the third, the fourth is refused.
  ASSERT_TRUE(driver->Click(Path(2)));
  driver->Step();
  EXPECT_FALSE(driver->Click(Path(2))) << "a turned card takes no taps";
  // Unlike the second tap on card 2, this one is accepted by the button; it is the game that
  // declines to turn the card.
  ASSERT_TRUE(driver->Click(Path(3)));
  EXPECT_FALSE(Card(3).isFlipped) << "the game is decided";
  driver->StepSeconds(0.45f);
  EXPECT_TRUE(popup->ended());
  EXPECT_EQ(popup->_result[static_cast<size_t>(prize)].Get()->titleBackground(),
            RandomGoldResult::COMPLETE_BACKGROUND);
  EXPECT_EQ(popup->flippedCount(), 3);
  // About 1.65 s after the third tap the popup is still open, and 0.3 s later it has closed, which
  // brackets a delay of 1.5 s from the end of the turn.
  driver->StepSeconds(1.2f);
  EXPECT_TRUE(popup->IsShow());
  EXPECT_TRUE(owner.reports.empty());
  driver->StepSeconds(0.3f);
  EXPECT_FALSE(popup->IsShow());
  EXPECT_EQ(owner.reports, std::vector<GoldType>{prize});
  // Hiding a popup that has already closed must not report a second time.
  popup->Hide();
  EXPECT_EQ(owner.reports.size(), 1u) << "once per game";
}

TEST_F(GoldCards, PrizesComeThreeFifteenAndEightyTwoPercent) {
  // Seeded once for the whole run, so the 6000 games draw from one repeatable stream.
  Engine::Random::Seed(51);
  std::array<int32_t, 3> counts{};
  constexpr int32_t GAMES = 6000;
  for (int32_t game = 0; game < GAMES; ++game) {
    popup->Show();
    ++counts[static_cast<size_t>(popup->winningType())];
    popup->Hide();
  }
  // The margin of 0.01 accepts 120 to 240 games out of 6000 for the rarest prize, whose enum value
  // is 0.
  EXPECT_NEAR(counts[0] / static_cast<double>(GAMES), 0.03, 0.01);
  EXPECT_NEAR(counts[1] / static_cast<double>(GAMES), 0.15, 0.02);
  EXPECT_NEAR(counts[2] / static_cast<double>(GAMES), 0.82, 0.02);
  // A game hidden with no card turned still reports its prize, and the Hide in SetUp must add
  // none.
  EXPECT_EQ(owner.reports.size(), static_cast<size_t>(GAMES));
}

}  // namespace
