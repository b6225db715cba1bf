/*
 * Sends event requests through the gateway's handlers and checks the answer, the mirrors and the
 * stored rows together. A typical test writes rows, calls Reload so the server sees them, moves
 * the clock, then sends requests and compares balances or a snapshot of the mirror state.
 * ExpectReloadEqual follows most changes to show that what was stored matches what the server
 * holds in memory. Refusals are told apart by error code and must leave the mirrors as they were.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "network/server/Attendance.h"
#include "network/server/GrowthFund.h"
#include "network/server/Item.h"
#include "network/server/SevenDayMission.h"
#include "tests/network/requests/RequestFixture.h"

namespace RequestTest {
namespace {

using namespace Ostrelvane::Network;
using Ostrelvane::Data::GrowthFundRewardType;
using Ostrelvane::Data::RewardState;

// Wraps each request kind in a short helper, so a test reads as a list of claims. The account
// starts at level 10, with the game clock at a fixed noon.
class EventRequests : public RequestFixture {
 protected:
  // The base fixture comes first, since it provides the client and server used here. The row is
  // only picked up by the Reload after it.
  void SetUp() override {
    RequestFixture::SetUp();
    Backend::Param user;
    user.Set("level", 10);
    WriteRow("User", user);
    Reload();
    clock.now = At("2024-05-01T12:00:00Z");
  }

  std::shared_ptr<ResponseStartEvent> StartEvent(EventCategory category) {
    RequestStartEvent request;
    request.category = category;
    request.currentTime = At("2030-01-01T00:00:00Z");  // the handler reads the account's own time
    return Send<ResponseStartEvent>(request, ServiceType::StartEvent);
  }
  std::shared_ptr<ResponseReceiveAttendanceReward> Attend(int32_t day) {
    RequestReceiveAttendanceReward request;
    request.day = day;
    request.currentTime = At("2030-01-01T00:00:00Z");  // never read: the game time counts
    return Send<ResponseReceiveAttendanceReward>(request, ServiceType::ReceiveAttendanceReward);
  }
  std::shared_ptr<ResponseReceiveSevenMissionReward> Mission(int32_t idx) {
    RequestReceiveSevenMissionReward request;
    request.idx = idx;
    return Send<ResponseReceiveSevenMissionReward>(request, ServiceType::ReceiveSevenMissionReward);
  }
  std::shared_ptr<ResponseReceiveSevenMedalReward> Medal(int32_t group) {
    RequestReceiveSevenMedalReward request;
    request.medalGroup = group;
    return Send<ResponseReceiveSevenMedalReward>(request, ServiceType::ReceiveSevenMedalReward);
  }
  std::shared_ptr<ResponseReceiveGrowthFundReward> Fund(int32_t idx, GrowthFundRewardType track) {
    RequestReceiveGrowthFundReward request;
    request.idx = idx;
    request.rewardType = track;
    return Send<ResponseReceiveGrowthFundReward>(request, ServiceType::ReceiveGrowthFundReward);
  }
  // Looks the mirror up on every call, so a test can use it after a Reload without holding on to
  // an earlier reference.
  Gateway::Attendance& Attendance() {
    return *server->GetData<Gateway::Attendance>(Gateway::BackendServer::AttendanceTableName);
  }
  Gateway::SevenDayMission& Missions() {
    return *server->GetData<Gateway::SevenDayMission>(Gateway::BackendServer::SevenDayMissionTableName);
  }
  // Stores a mission state as an earlier claim would have.
  void SetMission(int32_t idx, RewardState state) {
    Backend::Param p;
    p.Set("sm_" + std::to_string(idx), static_cast<int32_t>(state));
    WriteRow("SevenDayMission", p);
  }
  // A failed ASSERT here leaves only this helper, not the calling test. It still has to come
  // first, because the lines below dereference the response.
  void ExpectFailure(const std::shared_ptr<ResponseHeader>& response, int32_t code) {
    ASSERT_NE(response, nullptr);
    EXPECT_FALSE(response->success);
    EXPECT_EQ(response->errorCode, code);
  }
};

TEST_F(EventRequests, StartFixesTheAccountCreationTimeOnceAndRefusesLockedOrUnknownEvents) {
  // The expected start is the account's creation time, so neither the game clock nor the later
  // time in the request may show up in the answer.
  const auto created = Gateway::BackendHelper::FromBackendTime(*Backend::ParseTime(Client().OwnerInDate()));
  for (auto category : {EventCategory::SevenDayAttendance, EventCategory::SevenDayMission}) {
    auto started = StartEvent(category);
    ASSERT_TRUE(started->success) << started->message;
    EXPECT_EQ(started->startEventDate, created);
    EXPECT_EQ(started->category, category);
    ExpectReloadEqual();
  }
  EXPECT_EQ(Attendance().attendanceStartDate, created);
  EXPECT_EQ(Missions().eventStartDate, created);
  const auto before = MirrorState();
  // A second start gives 3700, while a category value that is no known event gives 3701.
  ExpectFailure(StartEvent(EventCategory::SevenDayAttendance), 3700);
  ExpectFailure(StartEvent(EventCategory::SevenDayMission), 3700);
  ExpectFailure(StartEvent(static_cast<EventCategory>(2)), 3701);
  EXPECT_EQ(MirrorState(), before);

  // A level-1 player has neither menu yet.
  Backend::Param user;
  user.Set("level", 1);
  WriteRow("User", user);
  Backend::Param reset;
  // Storing NEVER as the start date puts both events back to not started, so the level is the only
  // reason left to refuse and the code must be 3702.
  reset.Set("startDate", Gateway::BackendHelper::ToBackendTime(Ostrelvane::Data::NEVER));
  WriteRow("Attendance", reset);
  WriteRow("SevenDayMission", reset);
  Reload();
  ExpectFailure(StartEvent(EventCategory::SevenDayAttendance), 3702);
  ExpectFailure(StartEvent(EventCategory::SevenDayMission), 3702);
  ExpectReloadEqual();
}

// The wait ends at the daily reset at 01:00, not at midnight and not a full day later. After a
// claim at 00:30 the next is accepted just 30 minutes on, while after one at 10:00 it has to wait
// until 01:00 on the following day.
TEST_F(EventRequests, AttendanceWaitsForTheResetAfterTheLastClaim) {
  struct Case {
    const char* last;
    const char* refused;
    const char* accepted;
  };
  const Case cases[] = {
      {"2024-05-02T00:30:00Z", "2024-05-02T00:59:59Z", "2024-05-02T01:00:00Z"},
      {"2024-05-02T10:00:00Z", "2024-05-03T00:59:59Z", "2024-05-03T01:00:00Z"},
  };
  ASSERT_TRUE(StartEvent(EventCategory::SevenDayAttendance)->success);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.last);
    Backend::Param last;
    // Stores day 1 as claimed at the given time, which makes day 2 the next one. Both cases write
    // it again, so the second is not affected by the claim of the first.
    last.Set("day", Gateway::BackendHelper::ConvertAttendanceParam(1, At(c.last)));
    WriteRow("Attendance", last);
    Reload();
    clock.now = At(c.refused);
    // The refused attempt comes first on purpose: it must not count as a claim, or the accepted
    // one a second later would fail.
    ExpectFailure(Attend(2), 3903);
    clock.now = At(c.accepted);
    const BigInteger gem = Balance(CurrencyType::Gem);
    const BigInteger totalGem = Balance(CurrencyType::TotalGem);
    auto claimed = Attend(2);
    ASSERT_TRUE(claimed->success) << claimed->message;
    EXPECT_EQ(claimed->syncDay, 2);
    EXPECT_EQ(claimed->attendTime, At(c.accepted));
    EXPECT_EQ(Attendance().lastAttendTime, At(c.accepted));
    // A granted reward raises the balance and its running total by the same amount.
    EXPECT_EQ(Balance(CurrencyType::Gem), gem + BigInteger(50));
    EXPECT_EQ(Balance(CurrencyType::TotalGem), totalGem + BigInteger(50));
    ASSERT_EQ(claimed->rewards.size(), 1u);
    EXPECT_EQ(claimed->rewards[0].count(), BigInteger(50));
    ExpectReloadEqual();
  }
}

// The gateway's side of the game day: the boundary at 01:00:00.000 sharp is the new day, and a
// claim on it waits for the next one.
TEST_F(EventRequests, AttendanceTurnsAtOneOClockSharp) {
  struct Case {
    const char* last;
    const char* now;
    bool accepted;
  };
  // The first three rows step over the boundary one millisecond at a time. The last two start from
  // a claim made exactly on it: that claim belongs to the new day, so one millisecond later is too
  // soon and the next boundary is in time.
  const Case cases[] = {
      {"2024-05-01T12:00:00Z", "2024-05-02T00:59:59.999Z", false},
      {"2024-05-01T12:00:00Z", "2024-05-02T01:00:00.000Z", true},
      {"2024-05-01T12:00:00Z", "2024-05-02T01:00:00.001Z", true},
      {"2024-05-02T01:00:00.000Z", "2024-05-02T01:00:00.001Z", false},
      {"2024-05-02T01:00:00.000Z", "2024-05-03T01:00:00.000Z", true},
  };
  ASSERT_TRUE(StartEvent(EventCategory::SevenDayAttendance)->success);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.last << " then " << c.now);
    Backend::Param last;
    last.Set("day", Gateway::BackendHelper::ConvertAttendanceParam(1, At(c.last)));
    WriteRow("Attendance", last);
    Reload();
    clock.now = At(c.now);
    if (!c.accepted) {
      ExpectFailure(Attend(2), 3903);
      continue;
    }
    auto claimed = Attend(2);
    EXPECT_TRUE(claimed->success) << claimed->message;
    EXPECT_EQ(claimed->attendTime, At(c.now));
  }
}

TEST_F(EventRequests, AttendanceTakesOnlyTheNextDayAndWrapsAfterTheWeek) {
  // Before the event is started even the correct day is refused, with 3900.
  ExpectFailure(Attend(1), 3900);
  ASSERT_TRUE(StartEvent(EventCategory::SevenDayAttendance)->success);
  const auto before = MirrorState();
  // Nothing is claimed yet, so day 1 is next. Day 2 is a valid day out of turn and gives 3901,
  // while 0, -1 and 8 lie outside the week and give 3902.
  for (int32_t day : {0, -1, 2, 8}) {
    SCOPED_TRACE(day);
    ExpectFailure(Attend(day), day == 2 ? 3901 : (day == 8 || day <= 0 ? 3902 : 0));
  }
  EXPECT_EQ(MirrorState(), before);
  ExpectReloadEqual();

  // Days 1 to 7 on consecutive days, then day 1 again.
  DateTime day = At("2024-05-01T12:00:00Z");
  // The eighth round expects day 1 again. Each round moves the clock by 24 hours from noon, which
  // crosses exactly one reset.
  for (int32_t d = 1; d <= 8; ++d) {
    clock.now = day;
    const int32_t expected = d == 8 ? 1 : d;
    // Tries a wrong but valid day before each claim: the one after the expected day, or day 1 when
    // 7 is expected. The refusal must not use up the day's claim.
    ExpectFailure(Attend(expected == 7 ? 1 : expected + 1), 3901);
    auto claimed = Attend(expected);
    ASSERT_TRUE(claimed->success) << d << " " << claimed->message;
    if (expected == 5) {
      // Five scroll picks from group 1: one entry per scroll kind, the amounts adding up to 5.
      BigInteger total;
      std::vector<RewardType> kinds;
      for (const auto& r : claimed->rewards) {
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), r.type()), 0);
        kinds.push_back(r.type());
        total += r.count();
      }
      EXPECT_EQ(total, BigInteger(5));
      // Merged rewards are matched by one currency line each, so a scroll kind picked twice must
      // not be sent twice.
      EXPECT_EQ(claimed->syncCurrencies.size(), claimed->rewards.size());
    }
    ExpectReloadEqual();
    day += std::chrono::days(1);
  }
  EXPECT_EQ(Attendance().attendDay, 1);
}

// Codes in this test: 4400 not started, 4401 window over, 4402 unknown mission, 4403 already
// taken.
TEST_F(EventRequests, MissionWindowIsSevenDaysAndAnyStateButTakeIsClaimed) {
  ExpectFailure(Mission(701), 4400);
  ASSERT_TRUE(StartEvent(EventCategory::SevenDayMission)->success);
  // Kept as a copy because a Reload follows. The window counts from this date, which is the
  // account's creation and not the moment of the start request.
  const DateTime start = Missions().eventStartDate;
  // Mission 702 is stored as InActive to show that this state does not block a claim; only Take
  // does.
  SetMission(702, RewardState::InActive);
  Reload();
  // Exactly seven days after the start is still inside the window. One second more, tried at the
  // end with the unclaimed mission 703, is outside.
  clock.now = start + std::chrono::days(7);
  const BigInteger gem = Balance(CurrencyType::Gem);
  auto claimed = Mission(701);
  ASSERT_TRUE(claimed->success) << claimed->message;
  EXPECT_EQ(claimed->rewardState, RewardState::Take);
  EXPECT_EQ(Balance(CurrencyType::Gem), gem + BigInteger(50));
  ExpectReloadEqual();
  auto inactive = Mission(702);
  ASSERT_TRUE(inactive->success) << inactive->message;
  ExpectReloadEqual();

  const auto before = MirrorState();
  ExpectFailure(Mission(701), 4403);
  ExpectFailure(Mission(9999), 4402);
  clock.now = start + std::chrono::days(7) + std::chrono::seconds(1);
  ExpectFailure(Mission(703), 4401);
  EXPECT_EQ(MirrorState(), before);
  ExpectReloadEqual();
}

// Medals come from missions in the Take state. A tier is refused with 4502 when there are too few,
// 4500 when no such tier exists and 4501 when it was already taken.
TEST_F(EventRequests, MedalTierNeedsItsMedalsAndIsTakenOnce) {
  ASSERT_TRUE(StartEvent(EventCategory::SevenDayMission)->success);
  // 701 and 704 are worth 10 medals each: 20 are too few for tier 30.
  SetMission(701, RewardState::Take);
  SetMission(704, RewardState::Take);
  Reload();
  const auto before = MirrorState();
  ExpectFailure(Medal(30), 4502);
  ExpectFailure(Medal(31), 4500);
  ExpectFailure(Medal(0), 4500);
  EXPECT_EQ(MirrorState(), before);
  ExpectReloadEqual();

  // Marks every mission as taken, which gives enough medals for both tier 30 and tier 250 below.
  for (const auto& mission : Missions().sevenDayMissionInfos) SetMission(mission.idx, RewardState::Take);
  Reload();
  const BigInteger gold = Balance(CurrencyType::Gold);
  const BigInteger totalGold = Balance(CurrencyType::TotalGold);
  auto tier = Medal(30);
  ASSERT_TRUE(tier->success) << tier->message;
  EXPECT_EQ(Balance(CurrencyType::Gold), gold + BigInteger(5000));
  EXPECT_EQ(Balance(CurrencyType::TotalGold), totalGold + BigInteger(5000));
  // The tier pays two rewards; the gold checked above is one of them.
  EXPECT_EQ(tier->rewards.size(), 2u);
  ExpectReloadEqual();
  ExpectFailure(Medal(30), 4501);

  // The equipment tier grants one weapon of its row at level 1.
  auto* weapons = server->GetItemData(ItemType::Weapon);
  // The count is taken after the last Reload and just before the claim, so the difference of one
  // is the granted weapon alone.
  const size_t owned = weapons->ownedItems().size();
  auto weapon = Medal(250);
  ASSERT_TRUE(weapon->success) << weapon->errorCode << " " << weapon->message;
  ASSERT_EQ(weapon->syncItems.size(), 1u);
  EXPECT_EQ(weapon->syncItems[0].idx(), 300102);
  EXPECT_EQ(weapon->syncItems[0].level(), 1);
  EXPECT_EQ(weapons->ownedItems().size(), owned + 1);
  ASSERT_EQ(weapon->rewards.size(), 1u);
  // The same piece is reported twice, as an owned item to store and as a reward to show, and both
  // must name the same index.
  EXPECT_EQ(weapon->rewards[0].type(), RewardType::REWARD_WEAPON);
  EXPECT_EQ(weapon->rewards[0].idx(), 300102);
  ExpectReloadEqual();
}

// Each step has a free, an ad and a paid track, stored together under one key. A claim must
// therefore write all three flags, or it would lose those of the other tracks.
TEST_F(EventRequests, GrowthFundTracksWriteAllThreeFlags) {
  const auto before = MirrorState();
  // Three different refusals: the paid track without the pass gives 4003, a track value outside
  // the enum 4001 and an unknown step 4000.
  ExpectFailure(Fund(801, GrowthFundRewardType::Paid), 4003);
  ExpectFailure(Fund(801, static_cast<GrowthFundRewardType>(3)), 4001);
  ExpectFailure(Fund(9999, GrowthFundRewardType::Free), 4000);
  EXPECT_EQ(MirrorState(), before);
  ExpectReloadEqual();

  const BigInteger gold = Balance(CurrencyType::Gold);
  auto free = Fund(801, GrowthFundRewardType::Free);
  ASSERT_TRUE(free->success) << free->message;
  EXPECT_EQ(Balance(CurrencyType::Gold), gold + BigInteger(2000));
  ExpectFailure(Fund(801, GrowthFundRewardType::Free), 4002);

  Backend::Param pass;
  // Stores the pass as owned in the shop row, after which the paid track of the same step is
  // accepted.
  pass.Set("s_408001", true);
  WriteRow("Shop", pass);
  Reload();
  auto paid = Fund(801, GrowthFundRewardType::Paid);
  ASSERT_TRUE(paid->success) << paid->message;
  ASSERT_NE(paid->growthFund, nullptr);
  // The free flag comes from the earlier claim and went through a Reload, so it shows that the
  // paid claim builds on stored flags.
  EXPECT_TRUE(paid->growthFund->freeTaken);
  EXPECT_FALSE(paid->growthFund->adTaken);
  EXPECT_TRUE(paid->growthFund->paidTaken);
  ASSERT_NE(paid->syncCurrency, nullptr);
  EXPECT_EQ(paid->syncCurrency->type(), CurrencyType::Gem);
  ExpectReloadEqual();
  // Reads the row straight from the backend instead of the mirror. The untaken ad flag must be
  // written as false and not left out.
  Backend::Result row = Call([&](auto cb) { Client().GetMyData("GrowthFund", cb); });
  ASSERT_FALSE(row.Rows().empty());
  EXPECT_EQ(row.Rows()[0]["g_801"],
            (nlohmann::json{{"freeTaken", true}, {"adTaken", false}, {"paidTaken", true}}));
  // The ad track (sent once the ad was watched) keeps the other two flags.
  auto ad = Fund(801, GrowthFundRewardType::AD);
  ASSERT_TRUE(ad->success) << ad->message;
  EXPECT_TRUE(ad->growthFund->freeTaken && ad->growthFund->adTaken && ad->growthFund->paidTaken);
  ExpectReloadEqual();
  row = Call([&](auto cb) { Client().GetMyData("GrowthFund", cb); });
  EXPECT_EQ(row.Rows()[0]["g_801"],
            (nlohmann::json{{"freeTaken", true}, {"adTaken", true}, {"paidTaken", true}}));
  ExpectFailure(Fund(801, GrowthFundRewardType::AD), 4002);

  // Level 10 does not reach a step beyond it; a level below the menu's unlock reaches none.
  const auto* steps = server->GetData<Gateway::GrowthFund>(Gateway::BackendServer::GrowthFundTableName);
  // Looks up the first step that needs more than level 10 in the table, so the test does not
  // depend on a fixed step index.
  for (const auto& step : steps->growthFundInfos()) {
    if (step.missionCount <= 10) continue;
    ExpectFailure(Fund(step.idx, GrowthFundRewardType::Free), 4004);
    break;
  }
  Backend::Param low;
  // Step 802 is used because 801 is already taken on all tracks and would be refused for that
  // reason instead of the level.
  low.Set("level", 4);
  WriteRow("User", low);
  Reload();
  ExpectFailure(Fund(802, GrowthFundRewardType::Free), 4004);
}

// For each kind of claim a write fails once: the mirrors must stay as they were, and the same
// request must then go through. This shows that nothing is left half applied to block the retry.
TEST_F(EventRequests, AFailedWriteChangesNothingAndTheSameRequestThenSucceeds) {
  ASSERT_TRUE(StartEvent(EventCategory::SevenDayMission)->success);
  // All missions but 701 are taken, so the medal case has enough medals while the mission case
  // still has something to claim.
  for (const auto& mission : Missions().sevenDayMissionInfos)
    if (mission.idx != 701) SetMission(mission.idx, RewardState::Take);
  Reload();
  struct Case {
    const char* name;
    Backend::Operation operation;
    // Returns the common header type, so requests with different answers fit in one table. Nothing
    // is sent until the loop calls it.
    std::function<std::shared_ptr<ResponseHeader>()> send;
  };
  // The order matters: attendance can be claimed only once the first case has started its event.
  // Each row also names the operation its handler writes with, since the fault is injected for
  // that operation: starting an event is a plain update, the claims are transactions.
  const std::vector<Case> cases = {
      {"start", Backend::Operation::Update, [&] { return StartEvent(EventCategory::SevenDayAttendance); }},
      {"attendance", Backend::Operation::Transaction, [&] { return Attend(1); }},
      {"mission", Backend::Operation::Transaction, [&] { return Mission(701); }},
      {"medal", Backend::Operation::Transaction, [&] { return Medal(30); }},
      {"fund", Backend::Operation::Transaction, [&] { return Fund(801, GrowthFundRewardType::Free); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto before = MirrorState();
    // The fault hits one write only; the retry below succeeds without it being removed.
    Client().Faults().Inject(c.operation, Backend::FaultKind::ServerError);
    auto failed = c.send();
    ASSERT_NE(failed, nullptr);
    EXPECT_FALSE(failed->success);
    // A backend failure has no rule code of its own, so the code stays 0 and the message has to
    // say what went wrong.
    EXPECT_EQ(failed->errorCode, 0);
    EXPECT_FALSE(failed->message.empty());
    EXPECT_EQ(MirrorState(), before);
    // Reloading confirms that the stored rows did not change either, not just the mirrors.
    ExpectReloadEqual();
    auto retried = c.send();
    ASSERT_NE(retried, nullptr);
    EXPECT_TRUE(retried->success) << retried->message;
    ExpectReloadEqual();
  }
}

}  // namespace
}  // namespace RequestTest
