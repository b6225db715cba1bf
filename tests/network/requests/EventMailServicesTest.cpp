/*
 * Applies hand-built answers to the client's data objects through UpdateData and reads the result
 * back, with no server involved. An answer normally has to be marked as a success before it
 * changes anything, and the overload for its type decides which data objects it touches. The data
 * objects are rebuilt from the real pack before each test, so identifiers such as 801 or medal
 * group 250 must exist in it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "data/Attendance.h"
#include "data/Currency.h"
#include "data/DataManager.h"
#include "data/GrowthFund.h"
#include "data/Item.h"
#include "data/Mail.h"
#include "data/Notice.h"
#include "data/SevenDayMission.h"
#include "network/client/Services.h"
#include "platform/tabledb/Database.h"
#include "tests/common/TempDir.h"

namespace RequestTest {
namespace {

using namespace Ostrelvane::Network;
using Ostrelvane::BigInteger;
using Ostrelvane::Data::GrowthFundRewardType;
using Ostrelvane::Data::RewardState;

// The answers of the event, mail and notice kinds written into data objects built from the real pack.
class EventMailServices : public ::testing::Test {
 protected:
  // Also called by a test to start over: it replaces the DataManager, so pointers taken from the
  // previous one are no longer valid.
  void SetUp() override {
    ASSERT_TRUE(TableDb::Database::Default().LoadFile(TestCommon::PackPath()).Ok());
    data = std::make_unique<Ostrelvane::Data::DataManager>();
    (void)data->Initialize();
  }
  std::unique_ptr<Ostrelvane::Data::DataManager> data;
};

// Every answer that grants pieces writes them alike: a line for a known identifier (a free slot the
// gateway reused) replaces that piece, a new identifier adds one; never two pieces under one name.
TEST_F(EventMailServices, GrantedPiecesReplaceAKnownIdentifierAndAddANewOne) {
  // Builds a fresh list for each answer: one line for a piece that is already owned and one for an
  // unknown identifier.
  auto lines = [] {
    return Items{Item(ItemType::Weapon, "slot", 300102, 1, false),
                 Item(ItemType::Weapon, "fresh", 300101, 1, false)};
  };
  ResponseReceiveStageReward mission;
  mission.syncItems = lines();
  ResponseReceiveSevenMedalReward medal;
  medal.syncItems = lines();
  ResponsePurchaseShopItem purchase;
  purchase.syncItems = lines();
  ResponseCheat grant;
  grant.syncItems = lines();
  // The answers have different types, so each is wrapped in a function that picks its own
  // UpdateData overload. They are captured by reference, which is why setting success further down
  // still takes effect.
  const std::vector<std::pair<const char*, std::function<void()>>> answers = {
      {"stage mission", [&] { UpdateData(mission, *data); }},
      {"medal", [&] { UpdateData(medal, *data); }},
      {"shop purchase", [&] { UpdateData(purchase, *data); }},
      {"debug grant", [&] { UpdateData(grant, *data); }},
  };
  for (ResponseHeader* r : std::initializer_list<ResponseHeader*>{&mission, &medal, &purchase, &grant})
    r->success = true;
  for (const auto& [name, apply] : answers) {
    SCOPED_TRACE(name);
    // Without a fresh start the pieces of one answer would still be there for the next, and
    // "fresh" would pass without being added.
    SetUp();
    // The owned piece starts with index 0 and level 0, so the later 300102 and 1 can only come
    // from the answer.
    data->item().SetOwnedItem(ItemType::Weapon, "slot", 0, 0, false, false);
    apply();
    const auto pieces = data->item().GetOwnedItems(ItemType::Weapon);
    // Counts over the whole list, because a lookup by identifier would find one piece and hide a
    // duplicate.
    EXPECT_EQ(
        std::count_if(pieces.begin(), pieces.end(), [](const auto* p) { return p->identifier == "slot"; }),
        1);
    ASSERT_NE(data->item().GetOwnedItem("slot"), nullptr);
    EXPECT_EQ(data->item().GetOwnedItem("slot")->idx, 300102);
    EXPECT_EQ(data->item().GetOwnedItem("slot")->level, 1);
    ASSERT_NE(data->item().GetOwnedItem("fresh"), nullptr);
    EXPECT_EQ(data->item().GetOwnedItem("fresh")->idx, 300101);
  }
}

TEST_F(EventMailServices, SuccessfulAnswersReachTheDataObjectsAndFailuresDoNot) {
  ResponseReceiveSevenMedalReward medal;
  medal.medalGroup = 250;
  medal.syncCurrencies.emplace_back(CurrencyType::Gem, BigInteger(321));
  medal.syncItems.emplace_back(ItemType::Weapon, "a1b2c3", 300102, 1, false);
  UpdateData(medal, *data);  // not a success: nothing
  EXPECT_EQ(data->item().GetOwnedItem("a1b2c3"), nullptr);
  // The same answer is applied again with only the flag changed, so the flag alone makes the
  // difference.
  medal.success = true;
  UpdateData(medal, *data);
  ASSERT_NE(data->item().GetOwnedItem("a1b2c3"), nullptr);
  EXPECT_EQ(data->sevenDayMission().GetMedalReward(250)->rewardState, RewardState::Take);
  EXPECT_EQ(data->currency().GetCurrencyInfo(CurrencyType::Gem)->value, BigInteger(321));

  ResponseReceiveGrowthFundReward fund;
  fund.success = true;
  fund.rewardType = GrowthFundRewardType::Paid;
  // The three flags are passed as true, false, true; the data object must take over the paid one
  // and leave the ad one untaken.
  fund.growthFund = std::make_shared<GrowthFund>(801, true, false, true);
  UpdateData(fund, *data);
  const auto* step = data->growthFund().GetGrowthFundInfo(801);
  ASSERT_NE(step, nullptr);
  EXPECT_TRUE(step->GetRewardInfo(GrowthFundRewardType::Paid)->taken);
  EXPECT_FALSE(step->GetRewardInfo(GrowthFundRewardType::AD)->taken);

  ResponseReceiveAttendanceReward attendance;
  attendance.success = true;
  attendance.syncDay = 3;
  attendance.attendTime = Ostrelvane::Data::DateTime(std::chrono::milliseconds(1714525200000));
  UpdateData(attendance, *data);
  EXPECT_EQ(data->attendance().attendDay(), 3);
  // The time is compared with the answer's own value, so the client must store it as sent and not
  // use its own clock.
  EXPECT_EQ(data->attendance().lastAttendTime(), attendance.attendTime);
}

// Mails and notices treat an empty answer in opposite ways: the mailbox keeps what it shows, the
// notice board is cleared.
TEST_F(EventMailServices, MailListsFillTheMailboxAndAKeptReceiveStillReadsReceived) {
  ResponseGetMailList list;
  list.success = true;
  MailBox box;
  box.inDate = "post-1";
  box.title = "gift";
  // The item list is optional, so it has to be created before a line can be added. The line's
  // first number, 1, is read back as REWARD_GOLD.
  box.items.emplace();
  box.items->push_back({1, 100});
  list.mails.push_back(box);
  UpdateData(list, *data);
  ASSERT_NE(data->mail().GetMail("post-1"), nullptr);
  ASSERT_TRUE(data->mail().GetMail("post-1")->items.has_value());
  EXPECT_EQ(data->mail().GetMail("post-1")->items->front().rewardType, RewardType::REWARD_GOLD);

  ResponseGetMailList empty;
  empty.success = true;
  UpdateData(empty, *data);
  EXPECT_NE(data->mail().GetMail("post-1"), nullptr) << "an empty answer keeps the shown mails";

  // An exception to the success rule: success is not set here, yet with code 3403 the mail is
  // still marked as rewarded and the currencies are taken over.
  ResponseReceiveMailItem kept;
  kept.errorCode = 3403;
  kept.mailId = "post-1";
  kept.syncCurrencies.emplace_back(CurrencyType::Gold, BigInteger(900));
  UpdateData(kept, *data);
  EXPECT_TRUE(data->mail().GetMail("post-1")->rewarded);
  EXPECT_EQ(data->currency().GetCurrencyInfo(CurrencyType::Gold)->value, BigInteger(900));

  ResponseGetNotice notices;
  notices.success = true;
  notices.notices.push_back(Notice{});
  notices.notices.back().inDate = "n1";
  UpdateData(notices, *data);
  EXPECT_EQ(data->notice().noticeInfos.size(), 1u);
  ResponseGetNotice none;
  none.success = true;
  UpdateData(none, *data);
  EXPECT_TRUE(data->notice().noticeInfos.empty()) << "an empty answer empties the board";
}

}  // namespace
}  // namespace RequestTest
