/*
 * Checks the patrol requests: collecting the income of elapsed time, fast patrols paid by ad or
 * energy, and the rolls that gather pending scrolls and equipment between collections. A test
 * fills an Account, turns it into a running server with Fresh or Prepare, and sends requests
 * through Receive, Roll or ExpectRefused. Time is the fixture's _now, counted by the server in
 * units of ten minutes. Rolls add to the pending counts in the user data, and a normal collection
 * pays those out, clears them and restarts the patrol at the current time. Expected amounts are
 * derived from the stage and level rows, and mostly before the request, since the mirrors change
 * with it.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/Constants.h"
#include "network/server/Currency.h"
#include "network/server/Item.h"
#include "network/server/Stage.h"
#include "network/server/User.h"
#include "network/server/requests/PatrolRequests.h"
#include "tables/TableConstraints.h"
#include "tests/network/stage/StageFixture.h"

namespace StageRequestTest {
namespace {

using namespace std::chrono_literals;
using Ostrelvane::BigInteger;
using Ostrelvane::Data::DateTime;
using Ostrelvane::Data::NEVER;

constexpr int32_t MONTHLY = ::Constants::MONTHLY_PACKAGE_IDX;          // patrol income +10 %
constexpr int32_t PREMIUM = ::Constants::PREMIUM_MONTHLY_PACKAGE_IDX;  // patrol income +20 %
// Tests compare the sum over these six, because which kind a pending scroll turns into is left to
// the draw.
constexpr CurrencyType SCROLLS[] = {CurrencyType::ScrollWeapon, CurrencyType::ScrollArmor,
                                    CurrencyType::ScrollAmulet, CurrencyType::ScrollBelt,
                                    CurrencyType::ScrollBoots,  CurrencyType::ScrollGlove};

using Lines = std::vector<std::tuple<int32_t, RewardType, std::string>>;
// Flattens reward lines into tuples, so that one comparison covers their number, order, type and
// amount.
Lines LinesOf(const Network::Rewards& rewards) {
  Lines lines;
  for (const auto& r : rewards) lines.emplace_back(r.idx(), r.type(), r.count().ToString());
  return lines;
}

Network::RequestReceivePatrolReward Collect(bool fast = false, bool ad = false) {
  Network::RequestReceivePatrolReward r;
  r.fastPatrol = fast;
  r.adReward = ad;
  return r;
}

class PatrolRequests : public StageFixture {
 protected:
  // Takes the request by value because it overwrites the time before sending.
  std::shared_ptr<Network::ResponseReceivePatrolReward> Receive(Network::RequestReceivePatrolReward request) {
    // A forged request time pays nothing early: the handlers read the gateway's game time.
    request.currentTime = Now() + std::chrono::days(10);
    return Send<Network::ResponseReceivePatrolReward>(request, ServiceType::ReceivePatrolReward);
  }
  std::shared_ptr<Network::ResponseGetPatrolRandomReward> Roll() {
    Network::RequestGetPatrolRandomReward request;
    request.currentTime = Now() + std::chrono::days(10);
    return Send<Network::ResponseGetPatrolRandomReward>(request, ServiceType::GetPatrolRandomReward);
  }
  // The amount comes as text and has to fit in 64 bits; std::stoll throws otherwise.
  int64_t Held(CurrencyType type) { return std::stoll(Amount(type)); }
  int64_t ScrollsHeld() {
    int64_t all = 0;
    for (CurrencyType type : SCROLLS) all += Held(type);
    return all;
  }
  // Dereferences the row of the best chapter, so it may be used only where that row exists. For a
  // chapter past the last row GetStageInfo returns null.
  const Gateway::Stage::StageInfo& Info() { return *StageMirror().GetStageInfo(StageMirror().bestChapter); }
  // Entries with idx 0 are free slots and are not counted. A piece put into a free slot therefore
  // raises this number while the size of the table stays the same.
  size_t Pieces() {
    size_t all = 0;
    for (ItemType type : {ItemType::Weapon, ItemType::Armor, ItemType::Amulet, ItemType::Belt,
                          ItemType::Glove, ItemType::Boots})
      for (const auto& owned : Items(type).ownedItems()) all += owned.idx != 0 ? 1 : 0;
    return all;
  }
};

// Levels from `level` with `exp` more experience, and the gems their rows pay: summed from the
// profile rows, as the lobby shows them.
std::pair<int32_t, int64_t> LevelsAfter(const Gateway::User& user, int32_t level, int64_t exp) {
  // Walks up level by level, paying needExp at each step and adding that row's gems. With, say,
  // 250 experience at level 1 and rows asking 100 and then 200, it stops at level 2 with 150 left
  // over.
  int64_t gems = 0;
  for (;;) {
    const auto* next = user.GetLevelInfo(level + 1);
    // The null check has to come first, since there is no row past the last level. Experience
    // equal to needExp is enough to go up.
    if (next == nullptr || level + 1 > user.maxLevel || exp < next->needExp) break;
    exp -= next->needExp;
    ++level;
    gems += next->rewardGemCount;
  }
  return {level, gems};
}

TEST_F(PatrolRequests, NormalCollectionPaysWholeUnitsUpToADay) {
  struct Case {
    int64_t seconds;  // of patrol
    int64_t units;    // 0: refused with 2805
  };
  // A unit is 600 s. 540 s make none, 1500 s make 2 with 300 s dropped, and three days would be
  // 432 but stop at the 144 of one day. The negative value puts the patrol start in the future,
  // which is refused like a patrol that is too short.
  for (const Case& c : std::vector<Case>{{9 * 60, 0}, {25 * 60, 2}, {3 * 24 * 3600, 144}, {-300, 0}}) {
    SCOPED_TRACE(fmt::format("{} s of patrol", c.seconds));
    Account a;
    a.bestChapter = 2;
    a.patrolSecondsAgo = c.seconds;
    Fresh(a);
    if (c.units == 0) {
      auto request = Collect();
      ExpectRefused<Network::ResponseReceivePatrolReward>(request, ServiceType::ReceivePatrolReward, 2805,
                                                          "too short");
      continue;
    }
    const Gateway::Stage::StageInfo& info = Info();
    // The sixth of the hourly rate is cut to a whole number before it is multiplied by the units.
    // An hourly 105 over 7 units gives 7 * 17 = 119, where 7 * 105 / 6 would give 122.
    const int64_t gold = c.units * (info.sweepGold / 6);
    const int64_t exp = c.units * (info.sweepExp / 6);
    // Worked out before the collection, while the user data still describes the account at level
    // 1.
    const auto [level, gems] = LevelsAfter(UserMirror(), 1, exp);
    auto answer = Receive(Collect());
    ASSERT_TRUE(answer->success) << answer->message;
    // The 1000 gold here and the 50 gems below are what the account starts with.
    EXPECT_EQ(Held(CurrencyType::Gold), 1000 + gold);
    EXPECT_EQ(Held(CurrencyType::TotalGold), 1000 + gold);
    EXPECT_EQ(answer->level, level);
    EXPECT_EQ(UserMirror().level, level);
    EXPECT_EQ(Held(CurrencyType::Gem), 50 + gems);
    Lines expected = {{0, RewardType::REWARD_GOLD, std::to_string(gold)}};
    // The gem line appears only when a level was reached, and it stands between gold and
    // experience.
    if (level > 1) expected.emplace_back(0, RewardType::REWARD_GEM, std::to_string(gems));
    expected.emplace_back(0, RewardType::REWARD_EXP, std::to_string(exp));
    EXPECT_EQ(LinesOf(answer->rewards), expected);
    EXPECT_EQ(answer->patrolTime, Now());
    // The patrol restarts at the current time, so the seconds beyond the last whole unit are not
    // carried over.
    EXPECT_EQ(UserMirror().patrolTime, Now());
    ExpectReloadEqual();
  }
}

TEST_F(PatrolRequests, WithTheLastChapterClearedTheLastRowPays) {
  Account a;
  a.bestChapter = 11;  // one past the last row
  a.patrolSecondsAgo = 3600;
  a.energy = 50;
  Fresh(a);
  // The roll goes first, so that both requests have to fall back to the last row while the best
  // chapter has none of its own.
  Network::RequestGetPatrolRandomReward roll;
  ASSERT_TRUE(
      Send<Network::ResponseGetPatrolRandomReward>(roll, ServiceType::GetPatrolRandomReward)->success);
  // Row 10 is fetched directly because Info() would look up chapter 11, for which there is no row.
  const Gateway::Stage::StageInfo* last = StageMirror().GetStageInfo(10);
  ASSERT_NE(last, nullptr);
  ASSERT_EQ(StageMirror().GetStageInfo(11), nullptr);
  auto answer = Receive(Collect());
  ASSERT_TRUE(answer->success) << answer->message;
  // 3600 s are 6 units of 600 s.
  EXPECT_EQ(Held(CurrencyType::Gold), 1000 + 6 * (last->sweepGold / 6));
  ExpectReloadEqual();
}

// The order shows in the experience: 105 raised by 10 % is 115.5, and a sixth of it is 19 in whole
// numbers. Taking the sixth first would give 17, and 17 raised by 10 % only 18.
TEST_F(PatrolRequests, MonthlyPackagesRaiseTheIncomeBeforeTheSixthIsTaken) {
  // Chapter 3: 1050 gold and 105 experience an hour; 70 minutes are 7 units; 4 pending scrolls and
  // 2 pending pieces of equipment.
  struct Case {
    std::string name;
    std::vector<std::pair<int32_t, int32_t>> packages;  // idx, bought days ago
    int64_t gold, exp, scrolls;
  };
  // Raises add up, 10 % and 20 % to 30 %. Pending scrolls are raised and cut as well: 4 * 1.2 =
  // 4.8 stays 4, while 4 * 1.3 = 5.2 gives 5. A package bought 29 days ago still counts, one
  // bought 30 days ago does not.
  const std::vector<Case> cases = {
      {"none", {}, 7 * 175, 7 * 17, 4},
      {"monthly", {{MONTHLY, 0}}, 7 * 192, 7 * 19, 4},  // 1155 / 6
      {"premium", {{PREMIUM, 1}}, 7 * 210, 7 * 21, 4},
      {"both: g = 0.3", {{MONTHLY, 0}, {PREMIUM, 29}}, 7 * 227, 7 * 22, 5},  // 1365 / 6; 136 / 6
      {"both ran out", {{MONTHLY, 30}, {PREMIUM, 31}}, 7 * 175, 7 * 17, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Account a;
    a.bestChapter = 3;
    a.level = 30;  // no level reached: the lines stay gold, scrolls and experience
    // 4259 s are 7 whole units; the last 59 s pay nothing.
    a.patrolSecondsAgo = 70 * 60 + 59;
    a.pendingScrolls = 4;
    a.pendingItems = 2;
    a.packagesBought = c.packages;
    Fresh(a);
    // Counted after Fresh, so that the pieces the account starts with are not mistaken for
    // rewards.
    const size_t pieces = Pieces();
    auto answer = Receive(Collect());
    ASSERT_TRUE(answer->success) << answer->message;
    EXPECT_EQ(Held(CurrencyType::Gold), 1000 + c.gold);
    // As no level is reached, none of the experience is used up and the stored value equals the
    // amount paid.
    EXPECT_EQ(UserMirror().exp, c.exp);
    EXPECT_EQ(ScrollsHeld(), c.scrolls);
    EXPECT_EQ(Pieces(), pieces + 2);  // no raise for equipment
    ASSERT_EQ(answer->syncItems.size(), 2u);
    // Ends the case before the unsigned size() - 3 below could wrap around on a short list.
    ASSERT_GE(answer->rewards.size(), 4u);
    EXPECT_EQ(answer->rewards.front().type(), RewardType::REWARD_GOLD);
    // Item lines come last, one per piece, after the experience line.
    const size_t exp = answer->rewards.size() - 3;
    // The two item lines take the last two places, so the experience line is third from the end.
    EXPECT_EQ(answer->rewards[exp].type(), RewardType::REWARD_EXP);
    EXPECT_EQ(answer->rewards[exp].count(), BigInteger(c.exp));
    for (size_t at = exp + 1; at < answer->rewards.size(); ++at) {
      // The line right after the experience belongs to syncItems[0], the next one to syncItems[1].
      EXPECT_EQ(answer->rewards[at].idx(), answer->syncItems[at - exp - 1].idx());
      EXPECT_EQ(answer->rewards[at].count(), BigInteger::One);
    }
    EXPECT_EQ(UserMirror().patrolRandomScrollRewardCount, 0);
    EXPECT_EQ(UserMirror().patrolRandomItemRewardCount, 0);
    ExpectReloadEqual();
  }
}

TEST_F(PatrolRequests, FastPatrolsOnceByAdAndForExactlyFifteenEnergy) {
  struct Case {
    std::string name;
    bool ad;
    int64_t energy;
    bool clockRunning;  // the energy recharge clock
    int32_t level;
    bool freeUsed;
    int32_t fastLeft;
    int32_t code;  // 0: success
    int64_t energyAfter;
  };
  // An ad patrol takes no energy and none of the counted patrols, so it passes with 3 energy and 0
  // left, but a second one gets 2801. A paid patrol costs 15: 14 is refused with 1003, and 15 goes
  // to 0, or to 5 where the level reached on the way gives 5 back. Refused rows do not use
  // energyAfter.
  const std::vector<Case> cases = {
      {"ad", true, 3, true, 10, false, 0, 0, 3},
      {"second ad", true, 3, true, 10, true, 3, 2801, 0},
      {"exactly 15", false, 15, true, 10, true, 3, 0, 0},
      {"15 and a level's 5", false, 15, true, 1, false, 1, 0, 5},
      {"from full: the clock starts", false, 30, false, 10, false, 3, 0, 15},
      {"14", false, 14, true, 10, false, 3, 1003, 0},
      {"none left", false, 40, true, 10, false, 0, 2802, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Account a;
    a.bestChapter = 3;
    a.energy = c.energy;
    a.rechargeRunning = c.clockRunning;
    a.level = c.level;
    a.freeFastPatrolUsed = c.freeUsed;
    a.fastPatrols = c.fastLeft;
    // Two units of ordinary patrol and three pending scrolls are waiting. The exact gold and
    // scroll checks below would fail if a fast patrol paid them out too.
    a.patrolSecondsAgo = 1200;
    a.pendingScrolls = 3;
    Fresh(a);
    // Kept as a copy, because the mirror may hold another time after the request.
    const DateTime clock = UserMirror().energeRechargeStartTime;
    auto request = Collect(true, c.ad);
    if (c.code != 0) {
      ExpectRefused<Network::ResponseReceivePatrolReward>(request, ServiceType::ReceivePatrolReward, c.code,
                                                          "refused");
      continue;
    }
    const DateTime start = UserMirror().patrolTime;
    const Gateway::Stage::StageInfo& info = Info();
    const size_t pieces = Pieces();
    auto answer = Receive(request);
    ASSERT_TRUE(answer->success) << answer->message;
    EXPECT_EQ(Held(CurrencyType::Gold), 1000 + info.fastSweepGold);
    EXPECT_EQ(Held(CurrencyType::Energy), c.energyAfter);
    EXPECT_EQ(ScrollsHeld(), info.fastSweepScrollCount);
    EXPECT_EQ(Pieces(), pieces + static_cast<size_t>(info.fastSweepEquipCount));
    // The flag stays set once the ad patrol is used; a paid patrol leaves it as it was.
    EXPECT_EQ(answer->freeFastPatrol, c.ad || c.freeUsed);
    EXPECT_EQ(answer->fastPatrolRemainCount, c.ad ? c.fastLeft : c.fastLeft - 1);
    // The timeline and the pending rolls stay as they were.
    EXPECT_EQ(answer->patrolTime, start);
    // A running recharge clock keeps its start, so energy already on its way is not lost. From
    // full energy the clock stands still and starts with this spending.
    EXPECT_EQ(answer->energyRechargeStartTime, c.clockRunning ? clock : Now());
    EXPECT_EQ(UserMirror().patrolRandomScrollRewardCount, 3);
    ASSERT_GE(answer->rewards.size(), 2u);
    EXPECT_EQ(answer->rewards[0].type(), RewardType::REWARD_GOLD);
    EXPECT_EQ(answer->rewards[1].type(), RewardType::REWARD_EXP);
    EXPECT_EQ(answer->rewards[1].count(), BigInteger(info.fastSweepExp));
    // A paid one's energy line is the energy left.
    if (!c.ad) {
      const auto line = std::find_if(answer->syncCurrencies.begin(), answer->syncCurrencies.end(),
                                     [](const auto& l) { return l.type() == CurrencyType::Energy; });
      ASSERT_NE(line, answer->syncCurrencies.end());
      EXPECT_EQ(line->value(), BigInteger(c.energyAfter));
    }
    ExpectReloadEqual();
  }
}

TEST_F(PatrolRequests, LocksStageRowsAndFullKindsRefuse) {
  struct Case {
    std::string name;
    int32_t bestChapter;
    bool fast, roll;
    int32_t code;
  };
  // Chapter 2 opens patrols and rolls, chapter 3 the fast ones. Chapter 99 is past those locks but
  // has no stage row, and the collection and the roll report that with different codes.
  const std::vector<Case> cases = {
      {"patrol locked below chapter 2", 1, false, false, 3103},
      {"roll locked below chapter 2", 1, false, true, 3103},
      {"fast patrol locked below chapter 3", 2, true, false, 2807},
      {"no stage row past the last chapter", 99, false, false, 2800},
      {"no stage row to roll", 99, false, true, 3100},
  };
  for (const Case& c : cases) {
    Account a;
    a.bestChapter = c.bestChapter;
    // Two hours of patrol and 50 energy are plenty, so neither the time nor the price can be the
    // reason for a refusal.
    a.patrolSecondsAgo = 7200;
    a.energy = 50;
    Fresh(a);
    if (c.roll) {
      Network::RequestGetPatrolRandomReward request;
      ExpectRefused<Network::ResponseGetPatrolRandomReward>(request, ServiceType::GetPatrolRandomReward,
                                                            c.code, c.name);
    } else {
      auto request = Collect(c.fast);
      ExpectRefused<Network::ResponseReceivePatrolReward>(request, ServiceType::ReceivePatrolReward, c.code,
                                                          c.name);
    }
  }

  // Every kind at 290 entries: a drawn piece has nowhere to go. With one free slot each, the
  // piece takes the slot of its kind and no new entry.
  auto kinds = [](bool freeSlot) {
    const std::vector<std::tuple<const char*, const char*, int32_t>> tables = {
        {S::WeaponTableName, BackendHelper::WeaponPrefix, 300100},
        {S::ArmorTableName, BackendHelper::ArmorPrefix, 310100},
        {S::AmuletTableName, BackendHelper::AmuletPrefix, 320100},
        {S::BeltTableName, BackendHelper::BeltPrefix, 330100},
        {S::GloveTableName, BackendHelper::GlovePrefix, 340100},
        {S::BootsTableName, BackendHelper::BootsPrefix, 350100}};
    std::map<std::string, Backend::Param> rows;
    for (const auto& [table, prefix, idx] : tables) {
      std::vector<GatewayTest::Piece> pieces;
      pieces.reserve(290);
      // Identifiers are n + 1 as six hex digits. The free entry is n = 17, so its identifier is 18
      // in hex, "000012".
      for (int32_t n = 0; n < 290; ++n)
        pieces.push_back({fmt::format("{:06x}", n + 1), freeSlot && n == 17 ? 0 : idx, 1});
      rows[table] = GatewayTest::Pieces(prefix, pieces);
    }
    return rows;
  };
  Account full;
  full.bestChapter = 2;
  full.patrolSecondsAgo = 7200;
  // One pending piece is enough. Its kind is left to the draw, which is why the tables of all six
  // kinds have to be full.
  full.pendingItems = 1;
  full.extraRows = kinds(false);
  Fresh(full);
  auto request = Collect();
  ExpectRefused<Network::ResponseReceivePatrolReward>(request, ServiceType::ReceivePatrolReward, 2808,
                                                      "every kind full");
  // The same account again with one free slot per kind, so the slot alone decides between refusal
  // and success.
  full.extraRows = kinds(true);
  Fresh(full);
  auto answer = Receive(Collect());
  ASSERT_TRUE(answer->success) << answer->message;
  ASSERT_EQ(answer->syncItems.size(), 1u);
  EXPECT_EQ(answer->syncItems[0].identifier(), "000012");  // the 18th entry, the free one
  EXPECT_EQ(Items(answer->syncItems[0].type()).ownedItems().size(), 290u);
  ExpectReloadEqual();
}

TEST_F(PatrolRequests, RollsKeepPendingRewardsBetweenCollections) {
  // A first roll with no patrol start takes the head start, writes it and rolls its six units.
  Account a;
  a.bestChapter = 2;
  Prepare(a);
  // No patrol start and no cleared tutorial are set, and in that state the head start is granted.
  auto first = Roll();
  ASSERT_TRUE(first->success) << first->message;
  const DateTime headStart =
      Now() - std::chrono::seconds(Ostrelvane::Table::Constraints::PATROL_UNLOCK_BONUS_TIME);
  EXPECT_EQ(UserMirror().patrolTime, headStart);
  EXPECT_EQ(first->patrolRandomRewardTime, Now());
  Lines pending;
  // A pending count of 0 has no line, so the expected list can be empty.
  if (UserMirror().patrolRandomScrollRewardCount > 0)
    pending.emplace_back(0, RewardType::REWARD_SCROLL_RANDOM,
                         std::to_string(UserMirror().patrolRandomScrollRewardCount));
  if (UserMirror().patrolRandomItemRewardCount > 0)
    pending.emplace_back(0, RewardType::REWARD_ITEM_RANDOM,
                         std::to_string(UserMirror().patrolRandomItemRewardCount));
  EXPECT_EQ(LinesOf(first->rewards), pending);
  ExpectReloadEqual();

  // Within the same unit: answered at once, nothing written.
  _now += 9min;
  // 9 minutes are less than a unit. The snapshot is taken after the clock moved, so it can show
  // that the roll itself writes nothing.
  const std::string rows = Rows();
  auto second = Roll();
  ASSERT_TRUE(second->success);
  EXPECT_EQ(second->patrolRandomRewardTime, first->patrolRandomRewardTime);
  EXPECT_EQ(LinesOf(second->rewards), pending);
  EXPECT_EQ(Rows(), rows);

  // A failed write changes nothing; the same roll then goes through.
  _now += 2min;
  // A roll stores its result with an Update, a collection with a Transaction, so the fault has to
  // name the right operation. The roll repeated after the failure succeeds, as the fault strikes
  // once.
  Client().Faults().Inject(Backend::Operation::Update, Backend::FaultKind::ServerError);
  const auto mirrors = MirrorState();
  auto failed = Roll();
  EXPECT_FALSE(failed->success);
  EXPECT_EQ(failed->message, Ostrelvane::Localization::Get("system_005"));
  EXPECT_EQ(MirrorState(), mirrors);
  EXPECT_EQ(Rows(), rows);
  ASSERT_TRUE(Roll()->success);
  EXPECT_EQ(UserMirror().patrolRandomRewardTime, Now());
  ExpectReloadEqual();

  // The collection turns the pending rolls into draws and clears them; a failed one first.
  const int64_t scrolls = ScrollsHeld() + UserMirror().patrolRandomScrollRewardCount;
  // Both targets are computed now because a successful collection resets the pending counts to 0.
  const size_t pieces = Pieces() + static_cast<size_t>(UserMirror().patrolRandomItemRewardCount);
  Client().Faults().Inject(Backend::Operation::Transaction, Backend::FaultKind::ServerError);
  const auto before = MirrorState();
  EXPECT_FALSE(Receive(Collect())->success);
  EXPECT_EQ(MirrorState(), before);
  auto collected = Receive(Collect());
  ASSERT_TRUE(collected->success) << collected->message;
  EXPECT_EQ(ScrollsHeld(), scrolls);
  EXPECT_EQ(Pieces(), pieces);
  // The time of the last roll is cleared together with the pending counts, so the next period does
  // not start from an old roll.
  EXPECT_EQ(collected->patrolRandomRewardTime, NEVER);
  EXPECT_EQ(UserMirror().patrolRandomScrollRewardCount, 0);
  ExpectReloadEqual();

  // A clock set back before the patrol start: the roll answers at once, a collection 2805.
  _now -= 1h;
  // The collection above set the patrol start to the time before the clock went back, so the start
  // now lies an hour ahead.
  auto back = Roll();
  ASSERT_TRUE(back->success);
  EXPECT_TRUE(back->rewards.empty());
  auto request = Collect();
  ExpectRefused<Network::ResponseReceivePatrolReward>(request, ServiceType::ReceivePatrolReward, 2805,
                                                      "set back");

  struct Case {
    std::string name;
    Account account;
    int32_t code;
  };
  // Differs from the first account by the cleared tutorial: with it, a missing patrol start is
  // refused with 3101 and no head start is granted.
  Account seen;  // the patrol tutorial is cleared, yet no patrol ever started
  seen.bestChapter = 2;
  seen.tutorialsCleared = {1400};
  Account early;  // a last roll before the patrol start
  early.bestChapter = 2;
  early.patrolSecondsAgo = 600;
  // The roll lies 600 s before the patrol began, an order of times that is refused with 3102.
  early.rollSecondsAgo = 1200;
  for (auto& c :
       std::vector<Case>{{"tutorial seen, no start", seen, 3101}, {"roll before start", early, 3102}}) {
    Fresh(c.account);
    Network::RequestGetPatrolRandomReward roll;
    ExpectRefused<Network::ResponseGetPatrolRandomReward>(roll, ServiceType::GetPatrolRandomReward, c.code,
                                                          c.name);
  }
}

// The chances of the stage row, over 10,000 seeded units (69 days of 144 and one of 64), each day
// rolled then collected. Counts of the pending rewards land within four standard deviations of
// units x rate (about +-120 scrolls at 10 % and +-87 pieces at 5 %).
TEST_F(PatrolRequests, SeededRollsLandOnTheStageRates) {
  Account a;
  a.bestChapter = 2;
  // The patrol starts at the current time, so no head start adds units that the loop does not
  // count.
  a.patrolSecondsAgo = 0;
  Prepare(a);
  // Seeds the server's own stream, so the counts repeat from run to run.
  server->Random().Seed(20261228);
  const Gateway::Stage::StageInfo& info = Info();
  int64_t units = 0, scrolls = 0, pieces = 0;
  while (units < 10000) {
    const int64_t day = std::min<int64_t>(144, 10000 - units);
    // One second more than the whole units. It does not pile up over the days, because the
    // collection restarts the patrol at the current time.
    _now += std::chrono::seconds(day * 600 + 1);
    ASSERT_TRUE(Roll()->success);
    // Has to be read between the roll and the collection, which clears both counts.
    scrolls += UserMirror().patrolRandomScrollRewardCount;
    pieces += UserMirror().patrolRandomItemRewardCount;
    units += day;
    ASSERT_TRUE(Receive(Collect())->success);
  }
  auto within = [&](int64_t count, int32_t rate) {
    // The count follows a binomial distribution. At 10 % over 10,000 units, 1000 are expected with
    // a deviation of sqrt(900) = 30; at 5 %, 500 with sqrt(475), about 21.8.
    const double p = rate / 100.0;
    const double expected = static_cast<double>(units) * p;
    const double sigma = std::sqrt(static_cast<double>(units) * p * (1 - p));
    EXPECT_NEAR(static_cast<double>(count), expected, 4 * sigma) << "rate " << rate << " %";
  };
  EXPECT_EQ(units, 10000);
  within(scrolls, info.sweepScrollRate);
  within(pieces, info.sweepEquipRate);
  ExpectReloadEqual();
}

}  // namespace
}  // namespace StageRequestTest
