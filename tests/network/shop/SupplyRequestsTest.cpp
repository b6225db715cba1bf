/*
 * Sends supply box purchases to an in-process gateway and checks prices, draw counts, guarantee
 * counters, waiting times and refusals. Tests first write stored rows through helpers such as Hold
 * and Counters, then call Enter, and after that send purchases with Draw. Results are read from
 * the answer, from the server's data and from the stored rows, so a disagreement between them
 * shows. A successful path usually ends in ExpectReloadEqual, while a refused one compares a
 * snapshot of the rows taken before it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "network/protocol/Messages.h"
#include "network/server/Currency.h"
#include "network/server/Item.h"
#include "network/server/Shop.h"
#include "network/server/User.h"
#include "network/server/requests/ShopRequests.h"
#include "platform/engine/Random.h"
#include "tests/network/shop/ShopFixture.h"

namespace ShopTest {
namespace {

using namespace std::chrono_literals;
using S = Gateway::BackendServer;
using Ostrelvane::Network::RequestPurchaseShopSupplyItem;
using Ostrelvane::Network::ResponsePurchaseShopSupplyItem;

constexpr int32_t KEY_BOX = 404001;        // 1 key, 1 draw
constexpr int32_t KEY_BOX_TEN = 404002;    // 10 keys, 10 draws
constexpr int32_t AD_BOX = 404003;         // 14400 s between ad draws
constexpr int32_t ELITE_TEN = 404012;      // 10 gold keys, 10 draws, guarantee every 10
constexpr int32_t LARGE = 404021;          // 2700 gems, no counters
constexpr int32_t SPECIAL = 404031;        // 1 special key; guarantees every 10 and 50
constexpr int32_t SPECIAL_EVENT = 404041;  // 300 gems; guarantees every 10, 30 and 80
// Weightless rows the fixture adds to the basic box's list and as a list of their own.
constexpr int32_t ZERO_WEIGHT_IDX = 9001;
constexpr int32_t ZERO_WEIGHT_GROUP = 99;

class SupplyDraws : public ShopFixture {
 protected:
  // Works on a private copy of the seed files, so the extra rows stay out of the shared assets.
  // The base SetUp comes last because seedDir and the edited chart must be ready by then.
  void SetUp() override {
    const auto seeds = _dir.Path() / "seeds";
    std::filesystem::create_directories(seeds);
    for (const auto& file : std::filesystem::directory_iterator(TestCommon::AssetsDir() / "backend"))
      std::filesystem::copy_file(file.path(), seeds / file.path().filename());
    nlohmann::json charts = nlohmann::json::parse(std::ifstream(seeds / "charts.json"));
    for (auto& file : charts["files"])
      if (file["fileId"] == "24511") {
        // With rarity 0 this row adds nothing to the weight total of group 1, so the other rows
        // keep their chances and this one must not come out.
        file["rows"].push_back({{"idx", ZERO_WEIGHT_IDX},
                                {"reward_group", 1},
                                {"reward_type", 2000},
                                {"reward_idx", 300110},
                                {"reward_count", 1},
                                {"rarity", 0}});
        // The sole row of its group: the group exists and is not empty, yet its weights sum to 0.
        file["rows"].push_back({{"idx", ZERO_WEIGHT_IDX + 1},
                                {"reward_group", ZERO_WEIGHT_GROUP},
                                {"reward_type", 2000},
                                {"reward_idx", 300110},
                                {"reward_count", 1},
                                {"rarity", 0}});
      }
    // The temporary stream closes at the end of this statement, so the chart is fully on disk
    // before the base SetUp runs.
    std::ofstream(seeds / "charts.json") << charts.dump();
    seedDir = seeds;
    ShopFixture::SetUp();
  }

  // A count of 10 goes out even for single-draw boxes, so an answer with one item shows that the
  // number of draws follows from idx.
  std::shared_ptr<ResponsePurchaseShopSupplyItem> Draw(int32_t idx) {
    RequestPurchaseShopSupplyItem request;
    request.type = ServiceType::PurchaseShopSupplyItem;
    request.idx = idx;
    request.gachaCount = 10;                                // never read
    request.purchaseTime = Now() + std::chrono::days(400);  // a client's clock is never trusted
    return Send<ResponsePurchaseShopSupplyItem>(request);
  }
  // Writes the stored row and not the server's data, so it belongs before Enter.
  void Hold(const char* currency, int64_t amount) {
    rows[S::CurrencyTableName].Set(currency, Amount(amount));
  }
  // The three numbers are the draws left until the first, second and third guarantee.
  void Counters(const char* category, int32_t c1, int32_t c2, int32_t c3) {
    rows[S::ShopTableName].Set(category, BackendHelper::ConvertShopSupplyItemParam({}, c1, c2, c3));
  }
  // The first-draw weapons taken, so that draws come from the lists.
  void FirstDrawsTaken() {
    rows[S::UserTableName].Set("firstArmyCreateReward", true).Set("firstSuppliesReward", true);
  }

  Gateway::Shop& Shop() { return *server->GetData<Gateway::Shop>(S::ShopTableName); }
  const Gateway::Shop::SupplyGachaCountInfo& CountsOf(ShopSupplyCategoryType category) {
    return *Shop().GetSupplyGachaCountInfo(category);
  }
  // Reads the amount the server holds in memory. Tests pair it with Rows() to see that a failed
  // purchase touched neither side.
  BigInteger Held(CurrencyType type) {
    return server->GetData<Gateway::Currency>(S::CurrencyTableName)->GetCurrencyInfo(type)->value;
  }
  // Collects rewardIdx, not the row's own idx, because that is what an answered item's idx() is
  // compared with.
  std::set<int32_t> ListRows(int32_t group) {
    std::set<int32_t> idx;
    for (const auto& row : *Shop().GetGachaRewardProbabilityInfos(group)) idx.insert(row.rewardIdx);
    return idx;
  }
  ItemGrade GradeOf(const Ostrelvane::Network::Item& item) {
    return server->GetItemData(item.type())->GetItemInfo(item.type(), item.idx())->grade;
  }
};

// The critical chi-square value at p = 0.001 (Wilson-Hilferty; close to the table for df >= 3).
double ChiSquareCritical(int df) {
  // Treats the cube root of chi-square / df as normal with mean 1 - k and variance k. For df = 9,
  // k is 0.0247, the base is 1 - 0.0247 + 0.4856 = 1.4609, and its cube times 9 gives about 28.1,
  // where tables say 27.9.
  constexpr double Z = 3.090232;
  const double k = 2.0 / (9.0 * df);
  return df * std::pow(1.0 - k + Z * std::sqrt(k), 3);
}

using shop = SupplyDraws;  // NOLINT(readability-identifier-naming): the suite's name under CTest

// The first half calls the draw function directly with a fixed seed, so its statistics repeat from
// run to run. The second half spends the 100 special keys on 100 single purchases.
TEST_F(shop, SupplyDrawsFollowChartWeights) {
  Hold("SKey", 100);
  Enter();
  constexpr int DRAWS = 200000;
  Engine::Random::Generator random(20261229);
  // A set, because several boxes may share one normal list and a list needs testing once.
  std::set<int32_t> normalLists;
  for (const auto& item : *Shop().GetItemInfos(ShopCategoryType::Supply))
    normalLists.insert(
        static_cast<Gateway::Shop::SupplyItemInfo&>(*item).GetGachaInfo(ShopSupplyGachaType::Normal)->group);
  ASSERT_EQ(normalLists.size(), 5U);
  for (int32_t group : normalLists) {
    SCOPED_TRACE(group);
    const auto& rows = *Shop().GetGachaRewardProbabilityInfos(group);
    std::vector<int64_t> seen(rows.size(), 0);
    for (int i = 0; i < DRAWS; ++i) {
      const auto* row = Gateway::GetRandomGachaRewardInfo(Shop(), group, random);
      ASSERT_NE(row, nullptr);
      // The draw returns a pointer into the shop's own row vector, so its distance from data() is
      // the row's index. This holds as long as rows refers to that same vector and not to a copy.
      ++seen[static_cast<size_t>(row - rows.data())];
    }
    int64_t total = 0;
    for (const auto& row : rows) total += row.rarity;
    double chi = 0;
    // Starts at -1 because the degrees of freedom are one less than the number of weighted rows.
    int df = -1;
    for (size_t i = 0; i < rows.size(); ++i) {
      // A weightless row is checked exactly and skipped: its expected count of 0 would be a
      // divisor below.
      if (rows[i].rarity == 0) {
        EXPECT_EQ(seen[i], 0) << "a weightless row came out: " << rows[i].idx;
        continue;
      }
      const double expected = static_cast<double>(DRAWS) * rows[i].rarity / static_cast<double>(total);
      chi += std::pow(static_cast<double>(seen[i]) - expected, 2) / expected;
      ++df;
    }
    EXPECT_LT(chi, ChiSquareCritical(df)) << "df " << df;
  }
  EXPECT_EQ(Gateway::GetRandomGachaRewardInfo(Shop(), ZERO_WEIGHT_GROUP, random), nullptr);

  // Seeded single draws of the special box: every period of each counter ends in its guarantee.
  const auto tenth = ListRows(13);
  // List 13 backs the guarantee of every tenth draw, list 14 that of every fiftieth.
  const auto fiftieth = ListRows(14);
  for (int n = 1; n <= 100; ++n) {
    SCOPED_TRACE(n);
    auto answer = Draw(SPECIAL);
    ASSERT_TRUE(answer->success) << answer->message;
    ASSERT_EQ(answer->syncItems.size(), 1U);
    const auto& item = answer->syncItems[0];
    // Fifty is tested first because 50 and 100 are multiples of 10 as well, and there the item
    // must come from list 14.
    if (n % 50 == 0) {
      EXPECT_TRUE(fiftieth.count(item.idx())) << item.idx();
    } else if (n % 10 == 0) {
      EXPECT_TRUE(tenth.count(item.idx()) || GradeOf(item) >= ItemGrade::elite) << item.idx();
    }
    // The remaining count runs from 10 down to 1 and does not show 0: draw 9 leaves 1, draw 10
    // restarts at 10.
    EXPECT_EQ(answer->remainConfirmCount01, 10 - n % 10);
    EXPECT_EQ(answer->remainConfirmCount02, 50 - n % 50);
    EXPECT_EQ(answer->totalGachaCount, n);
  }
  ExpectReloadEqual();
}

TEST_F(SupplyDraws, KeyBoxesCostTheirPriceAndDrawTheirCount) {
  FirstDrawsTaken();
  Hold("Key", 10);
  Enter();
  auto one = Draw(KEY_BOX);
  ASSERT_TRUE(one->success) << one->message;
  EXPECT_EQ(one->syncItems.size(), 1U) << "ten keys held buy no ten-draw";
  ASSERT_NE(one->syncCurrency, nullptr);
  EXPECT_EQ(one->syncCurrency->value(), BigInteger(9));
  EXPECT_EQ(Draw(KEY_BOX_TEN)->errorCode, 1003);
  EXPECT_EQ(Held(CurrencyType::Key), BigInteger(9));
  EXPECT_EQ(one->totalGachaCount, 0) << "the basic boxes count no draws";
  ExpectReloadEqual();

  const std::string before = Rows();
  // The fault hits one transaction: the next draw fails, and the one after it succeeds without any
  // reset.
  Client().Faults().Inject(Backend::Operation::Transaction, Backend::FaultKind::ServerError);
  EXPECT_FALSE(Draw(KEY_BOX)->success);
  EXPECT_EQ(Rows(), before);
  EXPECT_EQ(Held(CurrencyType::Key), BigInteger(9));
  EXPECT_TRUE(Draw(KEY_BOX)->success) << "the draw can simply be asked again";
}

// The boxes draw from the server's own stream, so the world's stream (a battle's) stays where it
// stood; that stream is the account's: another gateway of the same player on the same run seed
// starts where this one did, another player's elsewhere.
TEST_F(SupplyDraws, BoxesDrawFromTheServersStreamOfTheAccountAndLeaveTheWorldsAlone) {
  FirstDrawsTaken();
  Hold("Key", 3);
  Enter();
  const auto world = Engine::Random::State();
  const auto own = server->Random().State();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Draw(KEY_BOX)->success);
  EXPECT_EQ(Engine::Random::State(), world);
  EXPECT_NE(server->Random().State(), own);

  // These gateways have drawn nothing yet, so State() is where their stream starts. Both readings
  // must precede the sign-up, which switches the client to another player.
  const auto first = S(Client()).Random().State();
  EXPECT_EQ(S(Client()).Random().State(), first);
  ASSERT_TRUE(SignUp("another-player").IsSuccess());
  EXPECT_NE(S(Client()).Random().State(), first);
}

// FirstDrawsTaken is left out on purpose. The fixed weapon takes the place of the first draw, so
// the answer still has ten items and not eleven.
TEST_F(SupplyDraws, TheFirstBasicTenDrawStartsWithTheFixedWeapon) {
  Hold("Key", 10);
  Enter();
  auto answer = Draw(KEY_BOX_TEN);
  ASSERT_TRUE(answer->success) << answer->message;
  ASSERT_EQ(answer->syncItems.size(), 10U);
  EXPECT_EQ(answer->syncItems[0].idx(), Gateway::Shop::FIRST_ARMY_CREATE_REWARD_ID);
  EXPECT_TRUE(server->GetData<Gateway::User>(S::UserTableName)->firstArmyCreateReward);
  ASSERT_EQ(answer->rewards.size(), 10U);
  ExpectReloadEqual();
}

TEST_F(SupplyDraws, AdBoxWaitsItsTime) {
  Enter();
  ASSERT_TRUE(Draw(AD_BOX)->success);
  // One second short of 14400 is refused; the next Advance reaches exactly 14400, which is enough.
  Advance(14399s);
  EXPECT_EQ(Draw(AD_BOX)->errorCode, 2701);
  Advance(1s);
  auto answer = Draw(AD_BOX);
  ASSERT_TRUE(answer->success) << answer->message;
  EXPECT_EQ(answer->syncShopItem->purchaseTime(), Now());
  // Still 1 after two successful draws, so the count is not a running total.
  EXPECT_EQ(answer->syncShopItem->purchaseCount(), 1);
  ExpectReloadEqual();
}

TEST_F(SupplyDraws, GuaranteesPlaceOneItemAndRestartTheirPeriod) {
  FirstDrawsTaken();
  Hold("GoldKey", 10);
  // Exactly one event draw at 300 and one large draw at 2700.
  Hold("Gem", 3000);
  // Ten draws take this counter from 3 to -7, and adding the period of 10 brings it back to 3.
  Counters("SuppliesElite", 3, 0, 0);
  // One draw brings the first and third counters to 0 together. Both restart, at 10 and 80, though
  // a single item is placed, and the second just goes from 20 to 19.
  Counters("SpecialSuppliesEvent", 1, 20, 1);
  Enter();
  auto elite = Draw(ELITE_TEN);
  ASSERT_TRUE(elite->success) << elite->message;
  const auto confirm = ListRows(12);
  bool placed = false;
  for (const auto& item : elite->syncItems)
    placed |= confirm.count(item.idx()) > 0 || GradeOf(item) >= ItemGrade::elite;
  EXPECT_TRUE(placed);
  EXPECT_EQ(CountsOf(ShopSupplyCategoryType::SuppliesElite).remainConfirm01, 3) << "-7 restarted by 10";

  auto event = Draw(SPECIAL_EVENT);
  ASSERT_TRUE(event->success) << event->message;
  ASSERT_EQ(event->syncItems.size(), 1U);
  EXPECT_TRUE(ListRows(15).count(event->syncItems[0].idx())) << "only the third counter's item is placed";
  EXPECT_EQ(event->remainConfirmCount01, 10);
  EXPECT_EQ(event->remainConfirmCount02, 19);
  EXPECT_EQ(event->remainConfirmCount03, 80);

  const int32_t total = Shop().totalGachaCount;
  ASSERT_TRUE(Draw(LARGE)->success);
  EXPECT_EQ(Shop().totalGachaCount, total) << "the large box counts nothing";
  EXPECT_FALSE(Row(S::ShopTableName).contains("LargeSupplies"));
  ExpectReloadEqual();
}

TEST_F(SupplyDraws, RefusalsChangeNothing) {
  FirstDrawsTaken();
  // 290 entries of each kind and no free slot among them.
  FillAllKinds(290, 0);
  Hold("Key", 0);
  // Exactly the event box's price, so its refusal comes from the full tables and not from the
  // gems.
  Hold("Gem", 300);
  Enter();
  struct Case {
    const char* what;
    int32_t idx, code;
  };
  // The tables are full in these cases too, so code 1003 for the key box shows that the price is
  // checked before the space.
  const Case cases[] = {{"unknown idx", 999999, 2700},
                        {"a gem offer", 400002, 2700},
                        {"no key", KEY_BOX, 1003},
                        {"every table full", SPECIAL_EVENT, 2704}};
  const std::string before = Rows();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto answer = Draw(c.idx);
    EXPECT_FALSE(answer->success);
    EXPECT_EQ(answer->errorCode, c.code);
  }
  EXPECT_EQ(Rows(), before);
  EXPECT_EQ(Held(CurrencyType::Gem), BigInteger(300));
  EXPECT_EQ(Shop().totalGachaCount, 0);
}

TEST_F(SupplyDraws, AFullTableTakesFreeSlotsFirst) {
  FirstDrawsTaken();
  Hold("Key", 1);
  FillAllKinds(290, 1);
  Enter();
  auto answer = Draw(KEY_BOX);
  ASSERT_TRUE(answer->success) << answer->message;
  ASSERT_EQ(answer->syncItems.size(), 1U);
  EXPECT_EQ(answer->syncItems[0].identifier(), "100000");
  // The item went into an existing free entry, so the table does not grow to 291.
  EXPECT_EQ(server->GetItemData(answer->syncItems[0].type())->ownedItems().size(), 290U);
  ExpectReloadEqual();
}

}  // namespace
}  // namespace ShopTest
