/*
 * Checks how the server mirrors turn backend rows into typed fields, and how some of their records
 * turn back into backend values. The rows are JSON literals handed to a mirror through Load or
 * SetData, so nothing has to be written to the backend first. AddData builds a mirror with its
 * defaults and SetData then lays the row over them, which is why many expected values come from
 * what a row leaves out. The mail tests go on to merge post lists into a loaded mirror and pick
 * columns for received mail.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "network/protocol/Payloads.h"
#include "network/server/Attendance.h"
#include "network/server/BackendChart.h"
#include "network/server/BackendHelper.h"
#include "network/server/BattleReward.h"
#include "network/server/Challenge.h"
#include "network/server/Currency.h"
#include "network/server/GoldMine.h"
#include "network/server/GrowthFund.h"
#include "network/server/Item.h"
#include "network/server/Mail.h"
#include "network/server/SevenDayMission.h"
#include "network/server/Shop.h"
#include "network/server/Stage.h"
#include "network/server/SystemData.h"
#include "network/server/Tutorial.h"
#include "network/server/User.h"
#include "platform/backend/DateTime.h"
#include "tables/Currency.h"
#include "tables/GMChallengeClearInfo.h"
#include "tables/ItemArmor.h"
#include "tables/ItemWeapon.h"
#include "tables/ShopSupply.h"
#include "tests/network/mirrors/MirrorFixture.h"

namespace MirrorTest {
namespace {

using Gateway::BackendHelper;
using nlohmann::json;
using S = Gateway::BackendServer;
using Ostrelvane::Data::NEVER;
using Ostrelvane::Data::RewardState;
using Track = Ostrelvane::Data::GrowthFundRewardType;

using MirrorRows = MirrorFixture;

// These keys belong to the backend's bookkeeping; a mirror that took one of them for a column of
// its own would differ from its defaults in the test that uses them.
const json BACKEND_KEYS = {{"inDate", "2026-01-01T00:00:00.000000Z"},
                           {"owner_inDate", "2025-12-01T00:00:00.000000Z"},
                           {"updatedAt", "2026-01-02T00:00:00.000000Z"},
                           {"client_date", "2026-01-02T00:00:00.000000Z"}};

// The parse result is dereferenced unchecked, so the text must be a valid time. The value is
// converted to the type the mirrors hold, so it can be compared with their fields directly.
Gateway::DateTime Time(const char* text) {
  return BackendHelper::FromBackendTime(*Backend::ParseTime(text));
}

TEST_F(MirrorRows, EveryMirrorBuildsFromTheSampleTables) {
  // AddData has to come first, because GetData finds only a mirror that was added. The null check
  // is an ASSERT since the next line dereferences the result.
  for (const auto& name : TestCommon::MirrorTableNames()) {
    server->AddData(name);
    ASSERT_NE(server->GetData<Gateway::Data>(name), nullptr) << name;
    EXPECT_EQ(server->GetData<Gateway::Data>(name)->GetTableName(), name);
  }
  // Adding an unknown name is no error in itself; it shows later, when GetData returns null.
  server->AddData("Inventory");
  EXPECT_EQ(server->GetData<Gateway::Data>("Inventory"), nullptr) << "a name no mirror class knows";

  auto& currency = *server->GetData<Gateway::Currency>(S::CurrencyTableName);
  // The mirror holds one entry per table row, and the next check pins the first entry to entity 0.
  // The cast matches the signed count of the table.
  ASSERT_EQ(static_cast<int32_t>(currency.currencies.size()), Ostrelvane::BGData::Currency::CountEntities());
  EXPECT_EQ(currency.currencies.front().type, Ostrelvane::BGData::Currency::GetEntity(0)->currency_type());

  auto& weapons = *server->GetData<Gateway::Item>(S::WeaponTableName);
  EXPECT_EQ(static_cast<int32_t>(weapons.itemInfos().size()),
            Ostrelvane::BGData::ItemWeapon::CountEntities());
  EXPECT_EQ(server->GetItemData(ItemType::Armor)->itemInfos().size(),
            static_cast<size_t>(Ostrelvane::BGData::ItemArmor::CountEntities()));
  // The prefix is what stands before the underscore in a column name, as in w_1a2b3c for the
  // weapon with id 1a2b3c.
  EXPECT_EQ(weapons.GetColumnPrefix(), "w");
  EXPECT_EQ(server->GetItemData(ItemType::Boots)->GetColumnPrefix(), "b");

  // Each box category's counters start at the targets of its first row.
  auto& shop = *server->GetData<Gateway::Shop>(S::ShopTableName);
  std::set<ShopSupplyCategoryType> seen;
  Ostrelvane::BGData::ShopSupply::ForEachEntity([&](Ostrelvane::BGData::ShopSupply& row) {
    // insert reports false in .second when the category was already there, so only the first row
    // of a category is compared and later ones are passed over.
    if (!seen.insert(row.category()).second) return;
    const auto* counters = shop.GetSupplyGachaCountInfo(row.category());
    ASSERT_NE(counters, nullptr);
    EXPECT_EQ(counters->remainConfirm01, row.confirm_reward_01_target_count());
    EXPECT_EQ(counters->remainConfirm02, row.confirm_reward_02_target_count());
    EXPECT_EQ(counters->remainConfirm03, row.confirm_reward_03_target_count());
  });
  // Together with the lookups above, equal sizes mean that no category lacks its counters and that
  // none has been added beyond the table's.
  EXPECT_EQ(shop.SupplyGachaCountInfos().size(), seen.size());

  // Sets fold repeated chapters together, so the comparison below says that a chapter has an entry
  // exactly when the clear table has at least one row for it.
  std::set<int32_t> tiered;
  Ostrelvane::BGData::GMChallengeClearInfo::ForEachEntity(
      [&](Ostrelvane::BGData::GMChallengeClearInfo& row) { tiered.insert(row.chapter()); });
  auto& challenge = *server->GetData<Gateway::Challenge>(S::ChallengeTableName);
  std::set<int32_t> entries;
  for (const auto& info : challenge.challengeInfos()) {
    entries.insert(info.chapter);
    EXPECT_FALSE(info.clearInfo.empty());
  }
  EXPECT_EQ(entries, tiered);
  EXPECT_EQ(challenge.GetChallengeInfo(999), nullptr);
}

// A row holding only the backend's own keys leaves every mirror at its defaults.
TEST_F(MirrorRows, OnlyTheBackendKeysKeepEveryDefault) {
  for (const auto& name : TestCommon::MirrorTableNames()) {
    server->AddData(name);
    // An untouched mirror on a server of its own gives the expected values, so this test needs no
    // list of defaults to keep up to date.
    Gateway::BackendServer fresh(Client());
    fresh.AddData(name);
    auto* loaded = server->GetData<Gateway::Data>(name);
    // The row id passed in is the untouched mirror's own inDate, so the id cannot cause a
    // difference; what remains is the effect of the four keys.
    loaded->SetData(fresh.GetData<Gateway::Data>(name)->inDate(), BACKEND_KEYS);
    EXPECT_EQ(TestCommon::MirrorFields(*loaded),
              TestCommon::MirrorFields(*fresh.GetData<Gateway::Data>(name)))
        << name;
  }
}

TEST_F(MirrorRows, ItemRows) {
  // "equiped" sorts before a weapon column and after an armour column: both orders meet.
  auto& weapons = Load<Gateway::Item>(S::WeaponTableName, {{"w_1a2b3c", {{"idx", 300101}, {"level", 5}}},
                                                           {"equiped", "1a2b3c"},
                                                           {"w_00ff00", ""},
                                                           {"w_abc", {{"idx", 1}}},
                                                           {"w_ABCDEF", {{"idx", 1}}},
                                                           {"wx_123456", {{"idx", 1}}},
                                                           {"w_0000aa", {{"idx", 300102}}},
                                                           {"inDate", "2026-01-01T00:00:00.000000Z"}});
  // Kept are 1a2b3c, 0000aa and the emptied 00ff00. Skipped are w_abc with too few characters,
  // w_ABCDEF with capitals and wx_123456 with a different prefix.
  ASSERT_EQ(weapons.ownedItems().size(), 3u) << "malformed keys are skipped";
  const auto* sword = weapons.GetOwnedItem("1a2b3c");
  ASSERT_NE(sword, nullptr);
  EXPECT_EQ(sword->idx, 300101);
  EXPECT_EQ(sword->level, 5);
  // JSON objects iterate in key order, so the equipped id is met before this weapon's own column.
  // Reading the column afterwards must fill idx and level without losing the flag.
  EXPECT_TRUE(sword->equiped);
  EXPECT_EQ(weapons.GetOwnedItem("0000aa")->level, 0) << "a missing field reads 0";
  // A column holding empty text is a free slot: it stays among the owned items under its
  // identifier. 0000aa is not one, because it has an idx even though its level is 0.
  ASSERT_EQ(weapons.GetEmptyOwnedItems().size(), 1u);
  EXPECT_EQ(weapons.GetEmptyOwnedItems()[0]->identifier, "00ff00");
  EXPECT_EQ(weapons.GetEmptyOwnedItems()[0]->level, 0);

  auto& armor = Load<Gateway::Item>(S::ArmorTableName,
                                    {{"a_9f00e1", {{"idx", 310100}, {"level", 2}}}, {"equiped", "9f00e1"}});
  // Here the item's column comes first and the equipped id has to find the entry already made.
  EXPECT_TRUE(armor.GetOwnedItem("9f00e1")->equiped);
  EXPECT_EQ(armor.GetOwnedItem("9f00e1")->idx, 310100);

  // The id has no column of its own, so an entry is made for it with idx 0 and level 1, unlike the
  // level 0 of an emptied column.
  auto& belts = Load<Gateway::Item>(S::BeltTableName, {{"equiped", "777777"}});
  ASSERT_EQ(belts.ownedItems().size(), 1u);
  EXPECT_EQ(belts.ownedItems()[0].idx, 0);
  EXPECT_EQ(belts.ownedItems()[0].level, 1);
  EXPECT_TRUE(belts.ownedItems()[0].equiped);
  EXPECT_EQ(belts.GetEmptyOwnedItems().size(), 1u) << "an equipped id without a column counts as a free slot";

  auto& gloves = Load<Gateway::Item>(S::GloveTableName,
                                     {{"equiped", ""}, {"g_123abc", {{"idx", 340100}, {"level", 1}}}});
  // Empty text in equiped means nothing is worn. It must not create an entry, or a free slot with
  // an empty identifier would appear in the next two checks.
  EXPECT_EQ(gloves.GetEquipedOwnedItem(), nullptr);
  EXPECT_TRUE(gloves.GetEmptyOwnedItems().empty());
  EXPECT_EQ(gloves.GetOwnedItemIdnetifiers(), (std::set<std::string>{"123abc"}));
}

// One row per case, each checked against what its mirror must hold afterwards.
TEST_F(MirrorRows, RowsOfEveryTable) {
  // The check receives the base type and casts it to the mirror class itself. The static_cast is
  // not verified at run time, so the class in a check must be the one that AddData builds for the
  // case's table.
  struct Case {
    const char* what;
    const char* table;
    json row;
    std::function<void(Gateway::Data&)> check;
  };
  // The rows spell this moment with six decimals and this text has none; both must parse to the
  // same value.
  const auto at = Time("2026-02-03T04:05:06Z");
  const std::vector<Case> cases = {
      {"tutorial: cleared, uncleared and an object without clear",
       S::TutorialTableName,
       {{"t_1000", {{"clear", true}}},
        {"t_1100", {{"clear", "FALSE"}}},
        {"t_1200", json::object()},
        {"t_42", {{"clear", true}}}},
       [](Gateway::Data& d) {
         auto& t = static_cast<Gateway::Tutorial&>(d);
         EXPECT_TRUE(t.GetTutorialInfo(1000)->clear);
         // Text is read as a flag whatever its case, so "FALSE" gives false and is not taken as
         // true for being non-empty.
         EXPECT_FALSE(t.GetTutorialInfo(1100)->clear);
         EXPECT_FALSE(t.GetTutorialInfo(1200)->clear);
         // A column whose number matches no tutorial is ignored and adds no entry.
         EXPECT_EQ(t.GetTutorialInfo(42), nullptr);
       }},
      {"currency: 22 digits, empty text, empty object",
       S::CurrencyTableName,
       {{"Gold", {{"value", "1234567890123456789012"}}},
        {"Gem", {{"value", ""}}},
        {"Key", json::object()},
        {"Energy", {{"value", "12x"}}}},
       [](Gateway::Data& d) {
         auto& c = static_cast<Gateway::Currency&>(d);
         // 22 digits do not fit a 64-bit integer, which ends at 19 or 20, so the amount is
         // compared as text.
         EXPECT_EQ(c.GetCurrencyInfo(CurrencyType::Gold)->value.ToString(), "1234567890123456789012");
         EXPECT_EQ(c.GetCurrencyInfo(CurrencyType::Gem)->value, Ostrelvane::BigInteger::Zero);
         EXPECT_EQ(c.GetCurrencyInfo(CurrencyType::Key)->value, Ostrelvane::BigInteger::Zero);
         // "12x" must not be read as 12. The whole value is rejected and the mirror keeps the
         // amount it had, which is zero here.
         EXPECT_EQ(c.GetCurrencyInfo(CurrencyType::Energy)->value, Ostrelvane::BigInteger::Zero)
             << "malformed: kept";
       }},
      {"shop: partial package, chapter package, one SuppliesElite counter, pass",
       S::ShopTableName,
       {{"s_403001", {{"purchaseCount", 1}, {"purchaseTime", "2026-02-03T04:05:06.000000Z"}}},
        {"s_403201", {{"purchaseCount", 1}}},
        {"SuppliesElite", {{"remainConfirm01", 12}}},
        {"s_402001", {{"purchaseCount", 2}, {"rewardIdx", 5}}},
        {"totalGachaCount", "17"},
        {"periodicCumulative", {{"count", 3}}}},
       [at](Gateway::Data& d) {
         auto& s = static_cast<Gateway::Shop&>(d);
         auto* package =
             static_cast<Gateway::Shop::PackageItemInfo*>(s.GetItemInfo(ShopCategoryType::Package, 403001));
         // The row supplies the count and the time. The three checks after those are for fields
         // the row leaves out: one daily reward, not unlocked and no start of a time limit.
         EXPECT_EQ(package->purchaseCount, 1);
         EXPECT_EQ(package->purchaseTime, at);
         EXPECT_EQ(package->dailyRewardCount, 1);
         EXPECT_FALSE(package->unlocked);
         EXPECT_EQ(package->startLimitTime, NEVER);
         auto* chapter = static_cast<Gateway::Shop::PackageItemInfo*>(
             s.GetItemInfo(ShopCategoryType::ChapterPackage, 403201));
         EXPECT_EQ(chapter->purchaseCount, 1) << "a bought chapter package stays bought after re-entry";
         const auto* elite = s.GetSupplyGachaCountInfo(ShopSupplyCategoryType::SuppliesElite);
         // Once a category has a column, the counters missing from it read 0 and do not fall back
         // to the table's targets. SpecialSupplies, without a column, shows the other case and
         // still has its 50.
         EXPECT_EQ(elite->remainConfirm01, 12);
         EXPECT_EQ(elite->remainConfirm02, 0);
         EXPECT_EQ(elite->remainConfirm03, 0);
         EXPECT_EQ(s.GetSupplyGachaCountInfo(ShopSupplyCategoryType::SpecialSupplies)->remainConfirm02, 50)
             << "a category without a column keeps its targets";
         auto* daily =
             static_cast<Gateway::Shop::DailyItemInfo*>(s.GetItemInfo(ShopCategoryType::Daily, 402001));
         EXPECT_EQ(daily->rewardIdx, 5);
         // A purchase count without a time is accepted, and the time then reads NEVER; the same
         // holds for the periodic counter below.
         EXPECT_EQ(daily->purchaseTime, NEVER);
         // Stored as the text "17" in the row, so numbers are taken from text as well.
         EXPECT_EQ(s.totalGachaCount, 17);
         EXPECT_EQ(s.periodicCumulativeInfo.count, 3);
         EXPECT_EQ(s.periodicCumulativeInfo.purchaseTime, NEVER);
       }},
      {"stage: get beyond the missions",
       S::StageTableName,
       {{"best", 4}, {"get", 99}},
       [](Gateway::Data& d) {
         auto& s = static_cast<Gateway::Stage&>(d);
         EXPECT_EQ(s.bestChapter, 4);
         // A count of 99 is larger than the number of missions; it marks all of them and must not
         // run past the end of the list.
         for (const auto& m : s.stageMissionInfos()) EXPECT_EQ(m.rewardState, RewardState::Take);
       }},
      {"stage: get 3",
       S::StageTableName,
       {{"get", 3}},
       [](Gateway::Data& d) {
         auto& s = static_cast<Gateway::Stage&>(d);
         EXPECT_EQ(s.bestChapter, 0);
         // "get" is a count of rewards taken from the front of the list: 3 marks indexes 0, 1 and
         // 2 as taken and leaves index 3 onwards at None.
         for (size_t i = 0; i < s.stageMissionInfos().size(); ++i)
           EXPECT_EQ(s.stageMissionInfos()[i].rewardState, i < 3 ? RewardState::Take : RewardState::None)
               << i;
       }},
      {"challenge: clear 0, clear 2, missing clearTime",
       S::ChallengeTableName,
       {{"ch_2", {{"clear", 0}, {"clearTime", 75}, {"obtained", 1}}},
        {"ch_3", {{"clear", 2}}},
        {"ch_4", {{"clear", 1}}}},
       [](Gateway::Data& d) {
         auto& c = static_cast<Gateway::Challenge&>(d);
         EXPECT_FALSE(c.GetChallengeInfo(2)->clear);
         // The clear time and the obtained count are read even when the chapter is not cleared.
         EXPECT_EQ(c.GetChallengeInfo(2)->clearTime, 75);
         EXPECT_EQ(c.GetChallengeInfo(2)->obtainedRewardCount, 1);
         EXPECT_FALSE(c.GetChallengeInfo(3)->clear) << "only 1 is cleared";
         EXPECT_TRUE(c.GetChallengeInfo(4)->clear);
         EXPECT_EQ(c.GetChallengeInfo(4)->clearTime, 0);
       }},
      {"user: DNA prefixes and revivalAdCount",
       S::UserTableName,
       {{"dnaSample", 0},
        {"dnaCore", 1002},
        {"revivalAdCount", 2},
        {"level", "9"},
        {"freeFastPatrol", "True"},
        {"exp", 4294967296},
        {"stageChallengeCount", -3},
        {"loginCount", 2147483647}},
       [](Gateway::Data& d) {
         auto& u = static_cast<Gateway::User&>(d);
         // The column holds the highest idx reached in its branch, the end included: a Core node
         // with idx 1002 is levelled up and one with 1003 is not. A value of 0, as for dnaSample,
         // levels up nothing.
         for (const auto& node : u.dnaInfo)
           EXPECT_EQ(node.levelUp, node.type == DnaType::Core && node.idx <= 1002) << node.idx;
         // revivalAdCount belongs to the Stage mode alone, so the GoldMine entry must stay at 0.
         EXPECT_EQ(u.GetRevivalInfo(GameModeType::Stage)->curAdCount, 2);
         EXPECT_EQ(u.GetRevivalInfo(GameModeType::GoldMine)->curAdCount, 0);
         EXPECT_EQ(u.level, 9);
         // 4294967296 is 2 to the power of 32, one more than 32 bits can hold. The 2147483647
         // given for loginCount is the largest signed 32-bit value and is still accepted, as is a
         // negative count.
         EXPECT_EQ(u.exp, 0) << "out of range: kept";
         EXPECT_EQ(u.stageChallengeCount, -3);
         EXPECT_EQ(u.loginCount, 2147483647);
         EXPECT_TRUE(u.freeFastPatrol);
         // This and the next two counts are absent from the row, so they keep their starting
         // values of 3, 1 and 1.
         EXPECT_EQ(u.fastPatrolRemainCount, 3);
         EXPECT_EQ(u.goldMineRemainCount, 1);
         EXPECT_EQ(u.adGoldMineRemainCount, 1);
       }},
      {"attendance: day without ts",
       S::AttendanceTableName,
       {{"day", {{"day", 4}}}, {"startDate", "2026-02-03T04:05:06.000000Z"}},
       [at](Gateway::Data& d) {
         auto& a = static_cast<Gateway::Attendance&>(d);
         // The day sits inside an object of the same name. Without a ts beside it the day still
         // counts, but the last attendance reads NEVER.
         EXPECT_EQ(a.attendDay, 4);
         EXPECT_EQ(a.lastAttendTime, NEVER);
         EXPECT_EQ(a.attendanceStartDate, at);
       }},
      {"seven-day mission: a state and a column without mission",
       S::SevenDayMissionTableName,
       {{"sm_701", 2}, {"sm_999", 2}, {"mr_30", "2"}},
       [](Gateway::Data& d) {
         auto& m = static_cast<Gateway::SevenDayMission&>(d);
         // The number 2 here and the text "2" of mr_30 both mean Take. Mission 702 has no column
         // and stays at None.
         EXPECT_EQ(m.GetMissionInfo(701)->rewardState, RewardState::Take);
         EXPECT_EQ(m.GetMissionInfo(702)->rewardState, RewardState::None);
         // 999 names no mission, so its column is dropped and no entry is made.
         EXPECT_EQ(m.GetMissionInfo(999), nullptr);
         ASSERT_NE(m.GetMedalRewardInfo(30), nullptr);
         EXPECT_EQ(m.GetMedalRewardInfo(30)->rewardState, RewardState::Take);
         EXPECT_EQ(m.eventStartDate, NEVER);
       }},
      {"growth fund: absent flags read false",
       S::GrowthFundTableName,
       {{"g_802", {{"adTaken", true}}}},
       [](Gateway::Data& d) {
         auto* step = static_cast<Gateway::GrowthFund&>(d).GetGrwothFundInfo(802);
         // A step has one flag for each of the three tracks, and the column names just the AD one.
         EXPECT_FALSE(step->GetRewardInfo(Track::Free)->taken);
         EXPECT_TRUE(step->GetRewardInfo(Track::AD)->taken);
         EXPECT_FALSE(step->GetRewardInfo(Track::Paid)->taken);
       }},
      {"mail: keys containing mail and a free slot",
       S::MailTableName,
       {{"mail_2",
         {{"index", 2},
          {"inDate", "post-2"},
          {"type", "notice"},
          {"rewarded", true},
          {"items", {{{"idx", 1}, {"rewardCount", 30}}, {{"idx", 3}}}}}},
        {"mail_3", ""},
        {"oldmailbox", {{"index", 7}, {"inDate", "post-7"}}},
        {"post", {{"index", 9}}}},
       [](Gateway::Data& d) {
         auto& m = static_cast<Gateway::Mail&>(d);
         // Three of the four keys contain "mail", wherever it stands in the name: mail_2, the free
         // slot mail_3 and oldmailbox.
         ASSERT_EQ(m.mailInfos.size(), 3u);
         const auto* stored = m.GetMail("post-2");
         EXPECT_EQ(stored->type, Gateway::Mail::MailType::Notice);
         EXPECT_TRUE(stored->rewarded);
         ASSERT_TRUE(stored->items.has_value());
         EXPECT_EQ(stored->items->size(), 2u);
         // The second attachment has no rewardCount and is kept with 0, not dropped.
         EXPECT_EQ((*stored->items)[1].rewardCount, 0);
         EXPECT_EQ(m.GetMail("post-7")->columnName, "oldmailbox");
         EXPECT_EQ(m.GetEmptyMail()->columnName, "mail_3");
         // The 9 stored under "post" does not count because that key is no mail column, so the
         // highest index is the 7 of oldmailbox.
         EXPECT_EQ(m.GetHighestIndex(), 7);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A server for each case keeps one row's values out of the next, as several cases use the same
    // table.
    Gateway::BackendServer fresh(Client());
    fresh.setChart(std::make_unique<Gateway::BackendChart>());
    fresh.AddData(c.table);
    auto* mirror = fresh.GetData<Gateway::Data>(c.table);
    ASSERT_NE(mirror, nullptr);
    mirror->SetData("row-1", c.row);
    // The first argument of SetData becomes the mirror's inDate.
    EXPECT_EQ(mirror->inDate(), "row-1");
    c.check(*mirror);
  }
}

TEST_F(MirrorRows, PostBoxMerges) {
  auto& mail = Load<Gateway::Mail>(
      S::MailTableName,
      {{"mail_2", {{"index", 2}, {"inDate", "kept"}, {"type", "Admin"}, {"rewarded", true}}}});
  const json list = {{"postList",
                      {{{"inDate", "p1"},
                        {"title", "News"},
                        {"content", "read me"},
                        {"sentDate", "2026-01-01T00:00:00.000000Z"},
                        {"expirationDate", "2026-02-01T00:00:00.000000Z"},
                        {"items",
                         {{{"item", {{"reward_idx", 99}}}, {"itemCount", 1}},
                          {{"item", {{"reward_idx", 1}}}, {"itemCount", 500}}}}},
                       {{"inDate", "p2"}, {"title", "Gift"}, {"items", json::array()}}}}};
  // The post type given here is Admin, yet p1 must come out as a notice because of what is
  // attached to it.
  mail.AddMails(list, Backend::PostType::Admin);
  const auto* notice = mail.GetMail("p1");
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->type, Gateway::Mail::MailType::Notice) << "a REWARD_NOTICE attachment makes a notice";
  ASSERT_TRUE(notice->items.has_value());
  // Two attachments came in and one remains: the one with reward_idx 99 decides the type and is
  // not stored as a reward.
  ASSERT_EQ(notice->items->size(), 1u);
  EXPECT_EQ((*notice->items)[0].idx, 1);
  EXPECT_EQ((*notice->items)[0].rewardCount, 500);
  EXPECT_EQ(notice->content, "read me");
  // An empty items array leaves the optional unset, so a reader sees no list at all and not a list
  // of length 0.
  EXPECT_EQ(mail.GetMail("p2")->items, std::nullopt);

  mail.AddMails({{"postList", json::array()}}, Backend::PostType::Admin);
  EXPECT_NE(mail.GetMail("p1"), nullptr) << "an empty list keeps the previous fetch";
  mail.Clear(Gateway::Mail::MailType::Rank);
  EXPECT_NE(mail.GetMail("p1"), nullptr) << "Clear(Rank) keeps a notice";
  // Clearing Admin also removes the notice p1, which arrived through the same post type. The mail
  // "kept" has type Admin too, but it was read from a stored column and stays.
  mail.Clear(Gateway::Mail::MailType::Admin);
  EXPECT_EQ(mail.GetMail("p1"), nullptr);
  EXPECT_EQ(mail.GetMail("p2"), nullptr);
  EXPECT_NE(mail.GetMail("kept"), nullptr) << "received mail is never cleared";
}

TEST_F(MirrorRows, ReceivedMailReusesAFreeSlotOnce) {
  auto& mail = Load<Gateway::Mail>(
      S::MailTableName,
      {{"mail_2", {{"index", 2}, {"inDate", "a"}, {"rewarded", true}}}, {"mail_5", ""}, {"mail_free", ""}});
  mail.AddMails({{"postList", {{{"inDate", "p1"}, {"title", "x"}}, {{"inDate", "p2"}, {"title", "y"}}}}},
                Backend::PostType::Admin);
  // Three columns are offered: mail_2 is in use, mail_5 is free, and mail_free is empty but has no
  // number. The index of the chosen slot is the number in its name.
  const auto first = mail.ChooseMailColumn();
  EXPECT_EQ(first.columnName, "mail_5");
  EXPECT_EQ(first.index, 5);
  // The first choice has not been stored yet, so it is passed in as taken. With no other numbered
  // slot free, a new column is named one past the highest number: 2 and 5 give 6.
  const auto second = mail.ChooseMailColumn({first.columnName});
  EXPECT_EQ(second.columnName, "mail_6")
      << "past every stored and chosen number; a slot without a number is not used";
  // Storing ties the mail to its column and marks it rewarded; from here on mail_5 is in use
  // without being passed in.
  mail.StoreMail(*mail.GetMail("p1"), first);
  EXPECT_EQ(mail.GetMail("p1")->columnName, "mail_5");
  EXPECT_TRUE(mail.GetMail("p1")->rewarded);
  const auto next = mail.ChooseMailColumn();
  // mail_6 is offered again because the second choice above was never stored.
  EXPECT_EQ(next.columnName, "mail_6") << "the slot is taken once used";
  EXPECT_NE(next.columnName, "mail_2");
}

TEST_F(MirrorRows, BuildersAndPayloadsThatTakeMirrorRecords) {
  auto& shop = Load<Gateway::Shop>(S::ShopTableName, json::object());
  auto* adSlot =
      static_cast<Gateway::Shop::DailyItemInfo*>(shop.GetItemInfo(ShopCategoryType::Daily, 402001));
  auto* gemSlot =
      static_cast<Gateway::Shop::DailyItemInfo*>(shop.GetItemInfo(ShopCategoryType::Daily, 402003));
  // The same arguments give three fields for this slot and two for the next, so the slot's own
  // record decides whether the third is written.
  EXPECT_EQ(BackendHelper::ConvertShopDailyItemParam(*adSlot, 1, 2, NEVER).Size(), 3u);
  EXPECT_EQ(BackendHelper::ConvertShopDailyItemParam(*gemSlot, 1, 2, NEVER).Json(),
            (json{{"purchaseCount", 1}, {"rewardIdx", 2}}));
  const auto* counters = shop.GetSupplyGachaCountInfo(ShopSupplyCategoryType::SpecialSupplies);
  // Only the second of the three counts gets a field. The SuppliesElite case above shows that
  // counters missing from a column read back as 0, so the omitted zeros survive a reload.
  EXPECT_EQ(BackendHelper::ConvertShopSupplyItemParam(*counters, 0, 3, 0).Json(),
            (json{{"remainConfirm02", 3}}));

  auto& fund = Load<Gateway::GrowthFund>(S::GrowthFundTableName, {{"g_801", {{"freeTaken", true}}}});
  // The new flag is merged with the flags the record already holds, and all three are written:
  // freeTaken stays true from the row and paidTaken is spelled out as false.
  EXPECT_EQ(BackendHelper::ConvertGrowthFundParam(*fund.GetGrwothFundInfo(801), Track::AD, true).Json(),
            (json{{"freeTaken", true}, {"adTaken", true}, {"paidTaken", false}}));

  Gateway::Mail::MailInfo plain;
  plain.inDate = "p";
  plain.type = Gateway::Mail::MailType::Coupon;
  // The rewarded flag and the index come from the arguments, not from the record. The record has
  // no attachments yet, so the items key is left out entirely.
  const auto value = BackendHelper::ConvertMailParam(plain, true, 4).Json();
  EXPECT_FALSE(value.contains("items"));
  EXPECT_EQ(value["type"], "Coupon");
  EXPECT_EQ(value["index"], 4);
  EXPECT_EQ(value["rewarded"], true);
  plain.AddItem({1, 10});
  // The extra pair of braces makes this an array holding one object. With one pair fewer,
  // nlohmann::json would build the object itself and the comparison would fail.
  EXPECT_EQ(BackendHelper::ConvertMailParam(plain).Json()["items"],
            (json{{{"idx", 1}, {"rewardCount", 10}}}));
}

}  // namespace
}  // namespace MirrorTest
