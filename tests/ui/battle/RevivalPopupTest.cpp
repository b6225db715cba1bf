// The revival offer from its real template and the real currency table: which ways to pay show,
// their owned/cost texts, what a tap does when the player cannot pay, and the countdown.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/Currency.h"
#include "data/Revival.h"
#include "data/User.h"
#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "tests/common/TempDir.h"
#include "tests/ui/battle/BattleUiFixture.h"
#include "ui/battle/RevivalPopup.h"

namespace {

using namespace Ostrelvane;
using namespace Ostrelvane::UI;

// The popup is loaded on canvas 3 in SetUp, which is where the "Canvas3" in both paths comes from.
// PANEL ends in a slash so that a child's name can follow directly; ALERT names the alert itself,
// so its children are reached with "/Panel/...".
const std::string PANEL = "Canvas/Canvas3/SafeArea/RevivalPopup/Panel/";
const std::string ALERT = "Canvas/Canvas3/SafeArea/ButtonActionPopup";

// Takes the place of the manager that the popup reports its outcome to. A call becomes one string
// of two numbers, so "0 0" is cost type number 0 with revival false, and an empty list means that
// nothing was decided yet.
class Answers final : public IRevivalPopupUIManager {
 public:
  void CompleteRevival(RevivalCostType type, bool revival) override {
    calls.push_back(std::to_string(static_cast<int>(type)) + " " + std::to_string(revival));
  }
  std::vector<std::string> calls;
};

class RevivalOffer : public BattleUiTest::SkillRowsTest {
 protected:
  // The base sets up the scene and the manager first, since LoadUI needs them. Currency is
  // initialized before the popup receives its address. The popup gets just the currency and the
  // user, all its other dependencies being null, so a test must stay on paths that do without
  // them. The final Hide makes the first Open a fresh showing.
  void SetUp() override {
    SkillRowsTest::SetUp();
    currency.Initialize();
    popup = manager->LoadUI<RevivalPopup>("RevivalPopup", 3);
    ASSERT_NE(popup, nullptr);
    popup->Initialize(nullptr, nullptr, &currency, nullptr, nullptr, nullptr, &user, nullptr, nullptr,
                      nullptr);
    popup->SetManager(&answers);
    popup->Hide();
  }
  // The balances go in before Show so that the buttons and cost texts are built from them; the
  // step then runs one frame before anything is read or clicked.
  void Open(int coins, int gems, const Data::Revival::RevivalInfo& row) {
    currency.SetCurrency(CurrencyType::RevivalCoin, BigInteger(coins));
    currency.SetCurrency(CurrencyType::Gem, BigInteger(gems));
    popup->Show(row, nullptr);
    driver->Step();
  }
  // A missing object and an inactive one, or one under an inactive parent, all count as not shown.
  // A false result therefore does not prove that the path exists.
  [[nodiscard]] bool Shown(const std::string& path) {
    Engine::GameObject* go = driver->Find(path);
    return go != nullptr && go->ActiveInHierarchy();
  }
  // The placeholder keeps a missing text apart from one that is present but empty.
  [[nodiscard]] std::string Text(const std::string& path) { return driver->Text(path).value_or("<none>"); }
  // An offer with two prices, 2 coins or 30 gems. Ads are switched on in the row itself, so the
  // two counts decide whether the ad button shows.
  static Data::Revival::RevivalInfo Row(int dailyAds, int usedAds) {
    Data::Revival::RevivalInfo row;
    row.gameMode = GameModeType::Stage;
    row.adRevival = true;
    row.adRevivalDailyCount = dailyAds;
    row.curAdCount = usedAds;
    row.revivalCountPerGame = 2;
    row.costInfos = {{RevivalCostType::RevivalCoin, 2}, {RevivalCostType::Gem, 30}};
    return row;
  }

  // The popup works on these objects through their addresses, so a change made after SetUp, such
  // as new balances or the ad skip, still reaches it.
  Data::Currency currency;
  Data::User user;
  Answers answers;
  RevivalPopup* popup = nullptr;
};

TEST_F(RevivalOffer, ButtonsAndCostsFollowWhatThePlayerOwns) {
  struct Case {
    const char* name;
    int dailyAds, usedAds, coins, gems;
    bool ad, coin, gem;
    std::optional<std::string> coinText, gemText;
  };
  // Coins go before gems: with 3 coins or just 1, the gem button stays hidden although 50 gems
  // would cover the 30. At 0 coins the gem button shows even when 10 gems are too few. For ads, -1
  // ignores the 7 already used, 0 hides the button with none used, and 2 used of 2 hides it as
  // well.
  const std::vector<Case> cases = {
      {"daily -1: ads without limit", -1, 7, 3, 50, true, true, false, "3/2", "50/30"},
      {"daily 0: no ad", 0, 0, 3, 50, false, true, false, "3/2", "50/30"},
      {"all ads of the day used", 2, 2, 3, 50, false, true, false, "3/2", "50/30"},
      {"1 coin of 2 in red, gems hidden", 2, 1, 1, 50, true, true, false, "<color=red>1</color>/2", "50/30"},
      {"no coins: gems", 2, 0, 0, 10, true, false, true, "<color=red>0</color>/2",
       "<color=red>10</color>/30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Consecutive cases open the popup without hiding it, so Show has to replace the buttons and
    // texts left by the case before.
    Open(c.coins, c.gems, Row(c.dailyAds, c.usedAds));
    EXPECT_EQ(Shown(PANEL + "Ad"), c.ad);
    EXPECT_EQ(Shown(PANEL + "RevivalCoin"), c.coin);
    EXPECT_EQ(Shown(PANEL + "Gem"), c.gem);
    // The cost texts are read whether or not their button shows: the first case expects "50/30" on
    // a hidden gem button. The dereference needs both texts set in each case.
    EXPECT_EQ(Text(PANEL + "RevivalCoin/Cost"), *c.coinText);
    EXPECT_EQ(Text(PANEL + "Gem/Cost"), *c.gemText);
  }
}

TEST_F(RevivalOffer, TooFewToPaySendsNothingAndTooFewGemsOffersTheShop) {
  // The coin button shows with 1 coin of the 2 needed, and the 50 gems do not step in for the
  // missing coin.
  Open(1, 50, Row(2, 0));
  ASSERT_TRUE(driver->Click(PANEL + "RevivalCoin"));
  driver->Step();
  EXPECT_FALSE(popup->Busy()) << "one coin of two pays for nothing";
  EXPECT_TRUE(popup->IsShow());

  // Hide ends the first showing without an answer; the empty call list at the end of the test
  // covers this too.
  popup->Hide();
  Open(0, 10, Row(2, 0));
  ASSERT_TRUE(driver->Click(PANEL + "Gem"));
  driver->StepSeconds(0.5f);
  EXPECT_FALSE(popup->Busy());
  EXPECT_TRUE(Shown(ALERT)) << "the shortfall asks before the shop";
  EXPECT_TRUE(popup->IsShow());
  ASSERT_TRUE(driver->Click(ALERT + "/Panel/Cancel"));
  driver->StepSeconds(0.5f);
  EXPECT_TRUE(popup->IsShow()) << "declining the shop is no decline of the revival";
  EXPECT_TRUE(answers.calls.empty());
}

// An assets folder without the shop's template: the confirm logs, shows neither bar and leaves
// the offer up, each time it is asked.
TEST_F(RevivalOffer, WithoutAShopTemplateTheConfirmLeavesTheOfferAsItWas) {
  namespace fs = std::filesystem;
  // The temporary folder mirrors the real assets through links. "templates" has to be a real
  // directory here, because a link to the whole folder would bring ShopPopup.json along with the
  // rest.
  TestCommon::TempDir assets;
  const fs::path real = TestCommon::AssetsDir();
  for (const auto& entry : fs::directory_iterator(real))
    if (entry.path().filename() != "templates")
      fs::create_directory_symlink(entry.path(), assets.Path() / entry.path().filename());
  fs::create_directory(assets.Path() / "templates");
  for (const auto& entry : fs::directory_iterator(real / "templates"))
    if (entry.path().filename() != "ShopPopup.json")
      fs::create_symlink(entry.path(), assets.Path() / "templates" / entry.path().filename());
  // The cache is cleared after the root moves, so that templates read from the real folder are not
  // reused. The revival popup itself was already built in SetUp.
  Engine::Assets::SetRoot(assets.Path());
  Engine::Templates::ClearCache();

  Open(0, 10, Row(2, 0));
  // The second round shows that the first left nothing behind: the gem button can still be clicked
  // and the alert opens again.
  for (int32_t ask = 0; ask < 2; ++ask) {
    SCOPED_TRACE(ask);
    ASSERT_TRUE(driver->Click(PANEL + "Gem"));
    driver->StepSeconds(0.5f);
    ASSERT_TRUE(driver->Click(ALERT + "/Panel/Ok"));
    driver->StepSeconds(0.5f);
    EXPECT_EQ(popup->ShopPanel(), nullptr);
    EXPECT_FALSE(Shown("Canvas/Canvas4/SafeArea/Profile"));
    EXPECT_FALSE(Shown("Canvas/Canvas4/SafeArea/CurrencyGroup"));
    EXPECT_TRUE(popup->IsShow());
    EXPECT_FALSE(popup->Busy());
  }
  EXPECT_TRUE(answers.calls.empty());
  // Root and cache outlive this test, and the temporary folder is removed with its object, so
  // later tests need the real root back.
  Engine::Assets::SetRoot(real);
  Engine::Templates::ClearCache();
}

// No network runs here, so the request the ad button sends at once is answered as failed.
TEST_F(RevivalOffer, WithTheAdSkipTheAdButtonSendsAtOnceAndAFailedRequestKeepsTheOffer) {
  // Set after the popup was initialized, which works because the popup holds the user's address.
  user.SetActiveAdSkip(true);
  Open(3, 50, Row(2, 0));
  ASSERT_TRUE(driver->Click(PANEL + "Ad"));
  driver->Step();
  EXPECT_FALSE(popup->Busy());
  EXPECT_TRUE(popup->IsShow());
  EXPECT_TRUE(answers.calls.empty());
  // The offer is still usable after the failure: closing it now sends the one decline.
  ASSERT_TRUE(driver->Click(PANEL + "Close"));
  driver->StepSeconds(0.5f);
  EXPECT_EQ(answers.calls, std::vector<std::string>{"0 0"});
}

TEST_F(RevivalOffer, ClosingDeclinesOncePerShowing) {
  Open(3, 50, Row(2, 0));
  ASSERT_TRUE(driver->Click(PANEL + "Close"));
  driver->StepSeconds(0.5f);
  // The click has already closed the popup and sent "0 0"; closing it again directly must not add
  // a second answer.
  popup->Close();
  EXPECT_EQ(answers.calls, std::vector<std::string>{"0 0"});
  EXPECT_FALSE(popup->IsShow());
}

TEST_F(RevivalOffer, CountdownShowsTenThenOneAtNineAndAHalfThenStaysAtZero) {
  Open(3, 50, Row(2, 0));
  EXPECT_EQ(Text(PANEL + "Count"), "10");
  // With 0.5 s of the ten left the text reads "1", where cutting off the fraction would give "0".
  // After 10.5 s the count has stopped at 0 and does not go negative.
  driver->StepSeconds(9.5f);
  EXPECT_EQ(Text(PANEL + "Count"), "1");
  driver->StepSeconds(1.0f);
  EXPECT_EQ(Text(PANEL + "Count"), "0");
  driver->StepSeconds(3.0f);
  EXPECT_EQ(Text(PANEL + "Count"), "0");
  EXPECT_TRUE(popup->IsShow()) << "the countdown decides nothing";
  EXPECT_TRUE(answers.calls.empty());
}

}  // namespace
