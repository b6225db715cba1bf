/*
 * Checks the gateway's mirror classes directly, without sending requests: currency totals, reward
 * and item conversions, level and DNA rules, item id creation and weighted reward picks. Most
 * tests walk a table of inputs with the result each must give, and several walk an enum through
 * its table info, so a newly added member is checked too. The fixture supplies the sample tables,
 * a server and a temporary folder. Tests that involve chance reseed the server's generator or
 * build their own from a fixed seed, so the order of draws is part of what they check.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include "network/server/BattleReward.h"
#include "network/server/Currency.h"
#include "network/server/Item.h"
#include "network/server/Reward.h"
#include "network/server/Stage.h"
#include "network/server/User.h"
#include "platform/engine/Random.h"
#include "platform/services/FileErrorReporter.h"
#include "tests/network/mirrors/MirrorFixture.h"

namespace MirrorTest {
namespace {

using S = Gateway::BackendServer;
using Gateway::Item;
using Ostrelvane::BigInteger;

using MirrorRules = MirrorFixture;

// A total follows positive grants one for one, is lifted by a set only when the new balance
// exceeds it, and ignores subtraction. Adding 100 gold to 50 with a total of 500 gives 150 and
// 600, while adding -20 gives 30 and leaves the total at 500. Setting 300 over a total of 200
// lifts it to 300, but a total of 500 stays.
TEST_F(MirrorRules, CurrencyTotalsFollowGrantsAndSettingsOnly) {
  enum class Op { Add, Set, Sub };
  struct Case {
    Op op;
    CurrencyType type;
    int32_t amount, start, startTotal, expect, expectTotal;
  };
  const Case cases[] = {
      {Op::Add, CurrencyType::Gold, 100, 50, 500, 150, 600},
      {Op::Add, CurrencyType::Gem, 30, 10, 200, 40, 230},
      {Op::Add, CurrencyType::Gold, 0, 50, 500, 50, 500},
      {Op::Add, CurrencyType::Gold, -20, 50, 500, 30, 500},
      {Op::Set, CurrencyType::Gold, 300, 50, 500, 300, 500},
      {Op::Set, CurrencyType::Gold, 300, 50, 200, 300, 300},
      {Op::Set, CurrencyType::Gold, 300, 50, 300, 300, 300},
      {Op::Set, CurrencyType::Gem, 250, 0, 100, 250, 250},
      {Op::Sub, CurrencyType::Gold, 80, 50, 500, -30, 500},
      {Op::Sub, CurrencyType::Gem, 5, 10, 200, 5, 200},
  };
  for (const auto& c : cases) {
    Gateway::Currency currency;
    const CurrencyType total =
        c.type == CurrencyType::Gold ? CurrencyType::TotalGold : CurrencyType::TotalGem;
    // The starting balance and the starting total are seeded separately through SetValue, so a
    // case can begin with a total below its balance-to-be, which is what the set cases need.
    currency.GetCurrencyInfo(c.type)->SetValue(c.start);
    currency.GetCurrencyInfo(total)->SetValue(c.startTotal);
    if (c.op == Op::Add) currency.AddCurrency(c.type, c.amount);
    if (c.op == Op::Set) currency.SetCurrency(c.type, c.amount);
    if (c.op == Op::Sub) currency.SubCurrency(c.type, c.amount);
    // The operation, type and amount are traced because the two expectations are shared by all
    // cases and would not show which row failed.
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.op) << " " << static_cast<int>(c.type) << " "
                                    << c.amount);
    EXPECT_EQ(currency.GetCurrencyInfo(c.type)->value, BigInteger(c.expect));
    EXPECT_EQ(currency.GetCurrencyInfo(total)->value, BigInteger(c.expectTotal));
  }
  Gateway::Currency currency;
  currency.GetCurrencyInfo(CurrencyType::Key)->SetValue(3);
  // A key has no total of its own in this test, so the check is that spending it leaves TotalGold
  // at zero. The balance is not clamped either: 3 minus 5 is -2.
  currency.SubCurrency(CurrencyType::Key, 5);
  EXPECT_EQ(currency.GetCurrencyInfo(CurrencyType::Key)->value, BigInteger(-2));
  EXPECT_EQ(currency.GetCurrencyInfo(CurrencyType::TotalGold)->value, BigInteger::Zero);
}

// Energy is filled to 30 only while the user has no recharge start time. Such a start time marks
// energy as spent, and from then on even a balance of 0 is kept.
TEST_F(MirrorRules, UnspentEnergyCountsAsFull) {
  Gateway::User user;
  Gateway::Currency currency;
  currency.ApplyUnspentEnergy(&user);
  EXPECT_EQ(currency.GetCurrencyInfo(CurrencyType::Energy)->value, BigInteger(30));
  currency.GetCurrencyInfo(CurrencyType::Energy)->SetValue(0);
  // Any real start time will do here; one second after the epoch is enough to count as set.
  user.SetEnergyRechargeStartTime(Gateway::DateTime(std::chrono::seconds(1)));
  currency.ApplyUnspentEnergy(&user);
  EXPECT_EQ(currency.GetCurrencyInfo(CurrencyType::Energy)->value, BigInteger::Zero)
      << "energy once spent stays";
  // A null user is accepted and leaves the balance as it was.
  currency.ApplyUnspentEnergy(nullptr);
  EXPECT_EQ(currency.GetCurrencyInfo(CurrencyType::Energy)->value, BigInteger::Zero);
}

// The two directions are not inverses. Several gold rewards fold into the one Gold currency, so
// the way back can name only one of them, and each direction gets its own expectation.
TEST_F(MirrorRules, RewardAndCurrencyConversionsInFull) {
  // Gold in three of its four hourly forms, the basic currencies, DNA and the scrolls; nothing else.
  using R = RewardType;
  using C = CurrencyType;
  const std::map<RewardType, CurrencyType> toCurrency = {{R::REWARD_GOLD, C::Gold},
                                                         {R::REWARD_GOLD_2H, C::Gold},
                                                         {R::REWARD_GOLD_6H, C::Gold},
                                                         {R::REWARD_GOLD_24H, C::Gold},
                                                         {R::REWARD_GEM, C::Gem},
                                                         {R::REWARD_ENERGY, C::Energy},
                                                         {R::REWARD_KEY, C::Key},
                                                         {R::REWARD_GOLDKEY, C::GoldKey},
                                                         {R::REWARD_KEY_S, C::SKey},
                                                         {R::REWARD_REVIVAL_COIN, C::RevivalCoin},
                                                         {R::REWARD_DNA, C::Dna},
                                                         {R::REWARD_SCROLL_RANDOM, C::ScrollRandom},
                                                         {R::REWARD_SCROLL_WEAPON, C::ScrollWeapon},
                                                         {R::REWARD_SCROLL_ARMOR, C::ScrollArmor},
                                                         {R::REWARD_SCROLL_AMULET, C::ScrollAmulet},
                                                         {R::REWARD_SCROLL_BELT, C::ScrollBelt},
                                                         {R::REWARD_SCROLL_BOOTS, C::ScrollBoots},
                                                         {R::REWARD_SCROLL_GLOVE, C::ScrollGlove}};
  // Walks the whole enum and not just the map, so a reward type missing from the map must convert
  // to None. A new convertible type therefore needs an entry above.
  for (const auto& member : TableDb::EnumInfoOf<RewardType>().members) {
    const auto type = static_cast<RewardType>(member.value);
    auto it = toCurrency.find(type);
    EXPECT_EQ(Gateway::Reward::RewardTypeToCurrencyType(type),
              it == toCurrency.end() ? CurrencyType::None : it->second)
        << member.name;
  }
  for (const auto& member : TableDb::EnumInfoOf<CurrencyType>().members) {
    const int32_t v = member.value;
    // The expected reward is computed from the numeric value, so renumbering either enum breaks
    // this test. Value 3 gives reward 4, value 16 gives 4002 and value 38 gives 5017; a value
    // outside the ranges and the two single cases gives NONE.
    RewardType expected = RewardType::NONE;
    if (v >= 1 && v <= 7) expected = static_cast<RewardType>(v + 1);
    if (v == 12) expected = RewardType::REWARD_DNA;
    if (v == 13) expected = RewardType::REWARD_ITEM_RANDOM;
    if (v >= 14 && v <= 20) expected = static_cast<RewardType>(4000 + v - 14);
    if (v >= 21 && v <= 38) expected = static_cast<RewardType>(5000 + v - 21);
    EXPECT_EQ(Gateway::Reward::CurrencyTypeToRewardType(static_cast<CurrencyType>(v)), expected)
        << member.name;
  }
  // Ties the computed ranges to a name: the loop alone works with numbers and would not show which
  // material they stand for.
  EXPECT_EQ(Gateway::Reward::CurrencyTypeToRewardType(CurrencyType::EliteWeaponMaterial),
            RewardType::REWARD_ELITE_WEAPON_MATERIAL);
  EXPECT_EQ(Gateway::Reward::RewardTypeToCurrencyType(RewardType::REWARD_GOLD_1H), CurrencyType::None);
}

// Covers the user's level, DNA and reset rules and two stage lookups. The DNA steps build on each
// other: node 2 opens only after node 1 has been levelled.
TEST_F(MirrorRules, LevelsEvolutionAndPatrol) {
  Gateway::User user;
  ASSERT_EQ(user.maxLevel, 60);
  struct Case {
    int32_t level, exp, expectLevel, expectExp;
  };
  // Profile levels 2 and 3 need 100 and 164 in the sample tables.
  for (const Case& c :
       {Case{1, 250, 2, 150}, Case{1, 264, 3, 0}, Case{1, 99, 1, 99}, Case{60, 99999, 60, 99999}}) {
    int32_t level = c.level;
    int32_t exp = c.exp;
    user.CalculateLevel(level, exp);
    EXPECT_EQ(level, c.expectLevel) << c.level << "/" << c.exp;
    EXPECT_EQ(exp, c.expectExp) << c.level << "/" << c.exp;
  }

  // These are references into the user, so levelling the first node is seen by the second one's
  // unlock check, which is given the same user.
  auto& first = *user.GetDnaInfo(1);   // unlock_idx 0, level 1, costs 500
  auto& second = *user.GetDnaInfo(2);  // unlocked by node 1
  EXPECT_FALSE(first.IsUnlock(user, 0));
  EXPECT_TRUE(first.IsUnlock(user, 1));
  EXPECT_FALSE(second.IsUnlock(user, 1));
  // The cost is inclusive: 499 is one short and exactly 500 is enough.
  EXPECT_FALSE(first.EnableLevelUp(user, 1, BigInteger(499)));
  EXPECT_TRUE(first.EnableLevelUp(user, 1, BigInteger(500)));
  first.LevelUp(true);
  EXPECT_FALSE(first.EnableLevelUp(user, 1, BigInteger(100000))) << "a levelled node";
  EXPECT_TRUE(second.IsUnlock(user, 1));
  // An unlock index that matches no node keeps the node locked, even at level 60. Only 0 stands
  // for no predecessor.
  second.unlockIdx = 12345;
  EXPECT_FALSE(second.IsUnlock(user, 60)) << "names no node";

  // The Free type has neither of the two counters, so setting it to 5 must not spill into the gem
  // or ad count.
  user.SetEnergyRechargeRemainCount(Ostrelvane::Data::EnergyRechargeType::Free, 5);
  EXPECT_EQ(user.gemEnergeRechargeRemainCount, 0);
  EXPECT_EQ(user.adEnergeRechargeRemainCount, 0);
  // Values are set before the reset so that it has something to clear or keep. The revival ad
  // count goes back to 0 and the recharge and fast patrol counts to 3, while the login count and
  // the ad skip survive.
  user.SetLoginCount(8);
  user.SetActiveAdSkip(true);
  user.GetRevivalInfo(GameModeType::Stage)->SetAdCount(2);
  user.Reset(Gateway::DateTime(std::chrono::hours(10)));
  EXPECT_EQ(user.fastPatrolRemainCount, 3);
  EXPECT_EQ(user.gemEnergeRechargeRemainCount, 3);
  EXPECT_EQ(user.GetRevivalInfo(GameModeType::Stage)->curAdCount, 0);
  EXPECT_EQ(user.loginCount, 8);
  EXPECT_TRUE(user.activateAdSkip);
  EXPECT_EQ(Gateway::User::CostTypeToCurrencyType(RevivalCostType::RevivalCoin), CurrencyType::RevivalCoin);
  // An ad costs no currency, so its cost type converts to None.
  EXPECT_EQ(Gateway::User::CostTypeToCurrencyType(RevivalCostType::Ad), CurrencyType::None);

  Gateway::Stage stage;
  // The patrol gold depends on the best chapter, so it has to be set before the amount is asked
  // for.
  stage.bestChapter = 4;
  EXPECT_EQ(stage.GetGoldByPatrol(6), 23400);
  // A chapter that cannot exist gives an empty list, not a failure.
  EXPECT_TRUE(stage.GetStageMissionRewardInfos(-5).empty());
}

TEST_F(MirrorRules, ItemGradeMaterialAndKindRules) {
  // Only stepped grades are listed; for the rest of the enum the loop below expects 0.
  const std::map<ItemGrade, int32_t> steps = {
      {ItemGrade::elite1, 1},  {ItemGrade::elite2, 2},  {ItemGrade::epic1, 1},
      {ItemGrade::epic2, 2},   {ItemGrade::epic3, 3},   {ItemGrade::legend1, 1},
      {ItemGrade::legend2, 2}, {ItemGrade::legend3, 3}, {ItemGrade::legend4, 4}};
  for (const auto& member : TableDb::EnumInfoOf<ItemGrade>().members) {
    const auto grade = static_cast<ItemGrade>(member.value);
    EXPECT_EQ(Item::GetGradeCount(grade), steps.contains(grade) ? steps.at(grade) : 0) << member.name;
  }
  struct Material {
    ItemType kind;
    ItemGrade grade;
    CurrencyType expect;
  };
  // A material is refunded only for a stepped grade of a real item kind. Glove with epic2 gives
  // the epic glove material, while plain epic and rare give None, as do the enum's bounds None and
  // End whatever the grade.
  for (const auto& m : {Material{ItemType::Glove, ItemGrade::epic2, CurrencyType::EpicGloveMaterial},
                        Material{ItemType::Glove, ItemGrade::rare, CurrencyType::None},
                        Material{ItemType::Glove, ItemGrade::epic, CurrencyType::None},
                        Material{ItemType::Weapon, ItemGrade::elite1, CurrencyType::EliteWeaponMaterial},
                        Material{ItemType::Amulet, ItemGrade::elite2, CurrencyType::EliteAmuletMaterial},
                        Material{ItemType::Boots, ItemGrade::legend4, CurrencyType::LegendBootsMaterial},
                        Material{ItemType::Belt, ItemGrade::legend1, CurrencyType::LegendBeltMaterial},
                        Material{ItemType::None, ItemGrade::epic1, CurrencyType::None},
                        Material{ItemType::End, ItemGrade::epic1, CurrencyType::None}})
    EXPECT_EQ(Item::GetDowngradeRefundMaterialType(m.kind, m.grade), m.expect)
        << static_cast<int>(m.kind) << "/" << static_cast<int>(m.grade);

  const ItemType composeKinds[] = {ItemType::Weapon, ItemType::Weapon, ItemType::Armor, ItemType::Armor,
                                   ItemType::Amulet, ItemType::Amulet, ItemType::Belt,  ItemType::Belt,
                                   ItemType::Glove,  ItemType::Glove,  ItemType::Boots, ItemType::Boots};
  // Categories come in pairs per item kind, the even one being the "all" form: 0 and 1 both mean
  // Weapon, and only 0 is the all type. Reordering the enum would break this pairing.
  for (int32_t c = 0; c < 12; ++c) {
    const auto category = static_cast<ItemComposeCategory>(c);
    EXPECT_EQ(Item::ConvertComposeCategoryToItemType(category), composeKinds[c]) << c;
    EXPECT_EQ(Item::IsAllComposeType(category), c % 2 == 0) << c;
  }
  // A value outside the enum falls back to None.
  EXPECT_EQ(Item::ConvertComposeCategoryToItemType(static_cast<ItemComposeCategory>(40)), ItemType::None);

  const std::pair<RewardType, ItemType> kinds[] = {
      {RewardType::REWARD_WEAPON, ItemType::Weapon}, {RewardType::REWARD_ARMOR, ItemType::Armor},
      {RewardType::REWARD_BELT, ItemType::Belt},     {RewardType::REWARD_AMULET, ItemType::Amulet},
      {RewardType::REWARD_BOOTS, ItemType::Boots},   {RewardType::REWARD_GLOVE, ItemType::Glove}};
  for (const auto& [reward, kind] : kinds) {
    EXPECT_EQ(Item::ConvertRewardToItemType(reward), kind);
    EXPECT_EQ(Item::ConvertItemToRewardType(kind), reward);
  }
  // The two directions report "no match" differently: an empty optional towards the item kind, and
  // the NONE member towards the reward type.
  EXPECT_EQ(Item::ConvertRewardToItemType(RewardType::REWARD_GOLD), std::nullopt);
  EXPECT_EQ(Item::ConvertItemToRewardType(ItemType::None), RewardType::NONE);

  Gateway::Weapon weapons;
  // Relies on the first weapon row being the lowest of its compose chain. Its nextIdx is the piece
  // composed from it, so refunding that piece must lead back to this row.
  const auto& lowest = weapons.itemInfos().front();
  EXPECT_EQ(weapons.GetRefundItem(lowest.idx), nullptr) << "the bottom of a compose chain";
  ASSERT_NE(weapons.GetRefundItem(lowest.nextIdx), nullptr);
  EXPECT_EQ(weapons.GetRefundItem(lowest.nextIdx)->idx, lowest.idx);
}

// An id is six lowercase hex digits and must not be among the taken ones. A taken id is drawn
// again, and a search that goes past ten draws writes a report but still returns an id.
TEST_F(MirrorRules, ItemIdsAvoidTakenOnesAndReportLongDraws) {
  Services::FileErrorReporter reporter(_dir.Path() / "reports");
  server->SetErrorReporter(&reporter);
  Gateway::Weapon weapons;
  // Reads the report file afresh on each call. A file that does not exist yet gives an empty list,
  // which is how "no report" is recognised.
  auto reports = [&] {
    std::ifstream in(reporter.Path());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  };

  std::set<std::string> taken;
  for (int32_t i = 0; i < 200; ++i) {
    const std::string id = Item::CreateItemId(*server, weapons, taken);
    ASSERT_EQ(id.size(), 6u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
    EXPECT_FALSE(taken.contains(id));
    taken.insert(id);
  }
  EXPECT_TRUE(reports().empty());

  // The generator's next ten ids, all taken: the 11th draw finds a free one and reports.
  server->Random().Seed(77);
  std::vector<std::string> next;
  next.reserve(10);
  // With nothing taken each call returns its first draw, so this list is exactly what the seed
  // produces, in order.
  for (int32_t i = 0; i < 10; ++i) next.push_back(Item::CreateItemId(*server, weapons, {}));
  server->Random().Seed(77);
  // Seeding again replays the same draws. The first nine are now taken, so the search must stop at
  // the tenth, next[9], which is still within the limit.
  const std::string nine = Item::CreateItemId(*server, weapons, {next.begin(), next.begin() + 9});
  EXPECT_EQ(nine, next[9]);
  EXPECT_TRUE(reports().empty()) << "ten draws are not reported";
  server->Random().Seed(77);
  const std::string id = Item::CreateItemId(*server, weapons, {next.begin(), next.end()});
  EXPECT_EQ(std::find(next.begin(), next.end(), id), next.end());
  const auto lines = reports();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("item id create count is over"), std::string::npos) << lines[0];
  // The count is written as quoted text, and 11 includes the draw that succeeded.
  EXPECT_NE(lines[0].find("\"item create count\":\"11\""), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("\"nickname\""), std::string::npos) << lines[0];
}

// Replaces the reward table with small groups whose odds are known. In each row the third value is
// the weight and the fourth the idx that tells the rows apart.
TEST_F(MirrorRules, RandomPickOverSeededDraws) {
  using Info = Gateway::BattleReward::BattleRewardInfo;
  Gateway::BattleReward mirror;
  mirror.battleRewards = {
      {1, {Info{1, RewardType::REWARD_GOLD, 70, 1, 1}, Info{1, RewardType::REWARD_GEM, 30, 2, 1}}},
      {2, {Info{2, RewardType::REWARD_GOLD, 1, 1, 1}, Info{2, RewardType::REWARD_GEM, 1, 2, 1}}},
      {3, {Info{3, RewardType::REWARD_GOLD, 0, 1, 1}, Info{3, RewardType::REWARD_GEM, 5, 2, 1}}},
      {4, {Info{4, RewardType::REWARD_GOLD, 0, 1, 1}, Info{4, RewardType::REWARD_GEM, 0, 2, 1}}},
      {5, {Info{5, RewardType::REWARD_GOLD, 0, 1, 1}}}};
  constexpr int32_t DRAWS = 100000;
  Engine::Random::Generator random(4242);
  // Returns the share of draws that gave idx 1. The generator is shared, so each call goes on
  // where the last one stopped, and the seed fixes the whole run.
  auto firstShare = [&](int32_t group) {
    int32_t first = 0;
    for (int32_t i = 0; i < DRAWS; ++i) {
      const Info* pick = Gateway::BattleReward::GetRandomRewardInfo(mirror, group, random);
      EXPECT_NE(pick, nullptr);
      if (pick != nullptr && pick->idx == 1) ++first;
    }
    return static_cast<double>(first) / DRAWS;
  };
  // With 100000 draws the standard deviation of a share is below 0.002, so a margin of 0.01 is
  // wide enough for a correct pick and still catches a wrong weight.
  EXPECT_NEAR(firstShare(1), 0.70, 0.01);
  EXPECT_NEAR(firstShare(2), 0.50, 0.01);
  EXPECT_EQ(firstShare(3), 0.0) << "weight 0 is never drawn";
  // When several rows all have weight 0 there is nothing to pick and the result is null. A group
  // with a single row is different: group 5 returns its row although the weight is 0.
  for (int32_t i = 0; i < 1000; ++i)
    EXPECT_EQ(Gateway::BattleReward::GetRandomRewardInfo(mirror, 4, random), nullptr);
  EXPECT_EQ(firstShare(5), 1.0) << "one row needs no draw";
  EXPECT_EQ(Gateway::BattleReward::GetRandomRewardInfo(mirror, 99, random), nullptr);
  EXPECT_NE(Gateway::BattleReward().GetBattleRewardInfos(1), nullptr) << "the sample table has group 1";
}

}  // namespace
}  // namespace MirrorTest
