// The lobby's events, mailbox and notices through the network manager, frame by frame, on a
// real embedded backend in a temporary data folder; then a restart on the same database.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/Attendance.h"
#include "data/Currency.h"
#include "data/GrowthFund.h"
#include "data/Item.h"
#include "data/Mail.h"
#include "data/Notice.h"
#include "data/SevenDayMission.h"
#include "network/server/BackendHelper.h"
#include "network/server/Currency.h"
#include "network/server/Item.h"
#include "platform/backend/FaultInjector.h"
#include "platform/engine/Random.h"
#include "platform/services/FileErrorReporter.h"
#include "tables/SevenDayMission.h"
#include "tests/common/GuestFixture.h"
#include "tests/common/MirrorReload.h"

namespace {

using namespace Ostrelvane::Network;
using Ostrelvane::BigInteger;
using Ostrelvane::Data::DateTime;
using Ostrelvane::Data::GrowthFundRewardType;
using Ostrelvane::Data::MailType;
using Ostrelvane::Data::RewardState;
namespace Gateway = Ostrelvane::Network::BackendServer;
using S = Gateway::BackendServer;
namespace BGData = Ostrelvane::BGData;

// The parse result is dereferenced unchecked, so the text must be a valid backend time, such as a
// literal or the guest's inDate.
DateTime At(const char* text) {
  return Gateway::BackendHelper::FromBackendTime(*Backend::ParseTime(text));
}

// The game on a guest account the test made, started.
class e2e : public TestCommon::GuestFixture {  // NOLINT(readability-identifier-naming)
 protected:
  // The game is started here and not in each test, because the report test uses manager->server()
  // before it prepares its guest.
  void SetUp() override {
    GuestFixture::SetUp();
    Start();
  }

  // The gateway's mirrors equal a fresh read of the backend, and the wallet the game shows is
  // the gateway's.
  void ExpectConsistent() {
    // The reload runs with the guest's options but without their frame counter; only this copy is
    // changed.
    Backend::EmbeddedOptions options = GuestOptions();
    options.frameCounter = {};
    auto differences = TestCommon::ReloadCompare(*manager->server(), options, GuestSettings());
    EXPECT_TRUE(differences.empty()) << TestCommon::Describe(differences);
    // The loop walks the currencies the game shows and looks each up in the gateway's mirror, so a
    // type held by the mirror alone is not compared here.
    const auto* mirror = manager->server()->GetData<Gateway::Currency>(S::CurrencyTableName);
    for (const auto& [type, info] : manager->data().currency().currencyInfos()) {
      const auto* stored = mirror->GetCurrencyInfo(type);
      // A fatal failure returns from this helper only; the calling test goes on after it.
      ASSERT_NE(stored, nullptr);
      EXPECT_EQ(info.value, stored->value) << static_cast<int>(type);
    }
  }

  // Returns a copy, so an amount read before a request stays as the baseline while the request
  // changes the wallet. The currency must exist, as the lookup is not checked for null.
  [[nodiscard]] BigInteger Wallet(CurrencyType type) {
    return manager->data().currency().GetCurrencyInfo(type)->value;
  }

  // What the lobby shows of events, wallet, items and mailbox, one line per fact.
  [[nodiscard]] std::vector<std::string> Shown() {
    // The lines are compared as a whole before and after the restart. All but the mails keep the
    // order of their containers, so a changed order there counts as a difference too.
    std::vector<std::string> lines;
    // Times are written as raw tick counts, so even the smallest shift across a restart shows.
    auto time = [](DateTime t) { return std::to_string(t.time_since_epoch().count()); };
    const auto& attendance = manager->data().attendance();
    lines.push_back(fmt::format("attendance {} {} {}", time(attendance.attendanceStartDate()),
                                attendance.attendDay(), time(attendance.lastAttendTime())));
    auto& missions = manager->data().sevenDayMission();
    lines.push_back("missions " + time(missions.missionStartDate()));
    for (const auto& day : missions.missionInfos())
      for (const auto& m : day.second)
        lines.push_back(fmt::format("mission {} {}", m.idx, static_cast<int>(m.rewardState)));
    for (const auto& tier : missions.medalRewardInfos())
      lines.push_back(fmt::format("tier {} {}", tier.medalGroup, static_cast<int>(tier.rewardState)));
    for (const auto& step : manager->data().growthFund().growthFundInfos())
      for (const auto& [track, reward] : step.rewardInfos)
        lines.push_back(fmt::format("fund {} {} {}", step.idx, static_cast<int>(track), reward.taken));
    for (const auto& [type, info] : manager->data().currency().currencyInfos())
      lines.push_back(fmt::format("currency {} {}", static_cast<int>(type), info.value.ToString()));
    for (const auto& item : manager->data().item().ownedItems())
      lines.push_back(fmt::format("item {} {} {}", item.identifier, item.idx, item.level));
    // The set sorts the lines, and each begins with the mail's inDate, so the order in which the
    // list arrived does not matter. No mail lines appear until a list has been fetched.
    std::set<std::string> mails;  // in the order of their posts
    if (const auto& infos = manager->data().mail().mailInfos())
      for (const auto& mail : *infos)
        mails.insert(fmt::format("mail {} {} {}", mail.inDate, mail.title, mail.rewarded));
    lines.insert(lines.end(), mails.begin(), mails.end());
    return lines;
  }

  // Gives the first mail with the title, or null when none matches or no list was fetched yet. The
  // pointer leads into the mail list, so callers keep the inDate and not the pointer across
  // requests.
  [[nodiscard]] const Ostrelvane::Data::Mail::MailInfo* MailTitled(const std::string& title) {
    if (const auto& mails = manager->data().mail().mailInfos())
      for (const auto& mail : *mails)
        if (mail.title == title) return &mail;
    return nullptr;
  }

  static Backend::PostContent Post(const std::string& title, std::vector<Backend::PostItem> items) {
    Backend::PostContent post;
    post.title = title;
    post.content = "from the operator";
    post.author = "operator";
    // The test's clock stands in March 2026, so a post made here does not expire while the test
    // runs.
    post.expiration = *Backend::ParseTime("2026-04-30T00:00:00Z");
    post.items = std::move(items);
    return post;
  }

  // Every mission in state Take but the given ones, as a player who finished them would have.
  static Backend::Param MissionsTaken(const std::set<int32_t>& open) {
    // A mission in the open set gets no column at all, rather than one with another state. With
    // {701} the result holds sm_702 but no sm_701; with an empty set every mission is written as
    // Take.
    Backend::Param param;
    BGData::SevenDayMission::ForEachEntity([&](BGData::SevenDayMission& row) {
      if (!open.contains(row.idx()))
        param.Set("sm_" + std::to_string(row.idx()), static_cast<int32_t>(RewardState::Take));
    });
    return param;
  }
};

// One guest goes through every stage in turn, and later stages build on earlier ones: the medals
// stored at the start count towards the tier, and the wallet grows from step to step.
// ExpectConsistent closes most stages, so a mirror that drifts is caught near the request that
// caused it.
TEST_F(e2e, EventMailRequestsRoundTrip) {
  Backend::Param user;
  user.Set("level", 10);
  // Two of the day-1 missions were finished: 20 medals, ten short of the first tier.
  std::set<int32_t> open;
  // The set names what stays open, so 702 and 703, which are left out of it, are the two that
  // MissionsTaken writes as Take.
  BGData::SevenDayMission::ForEachEntity([&](BGData::SevenDayMission& row) {
    if (row.idx() != 702 && row.idx() != 703) open.insert(row.idx());
  });
  // The wrapper is needed because a fatal failure inside a helper would otherwise not stop the
  // test. Both items of the first post have id 1, which the wallet check below sees as gold: 100 +
  // 50 = 150. The second post adds 80.
  ASSERT_NO_FATAL_FAILURE(
      PrepareGuest({{S::UserTableName, user}, {S::SevenDayMissionTableName, MissionsTaken(open)}},
                   {Post("two golds", {{1, 100}, {1, 50}}), Post("kept gift", {{1, 80}})}));
  ASSERT_NO_FATAL_FAILURE(SignInAndEnter());
  EXPECT_EQ(manager->data().user().level(), 10);
  ExpectConsistent();

  // Both events start at the account's creation.
  const DateTime accountCreated = At(guestInDate.c_str());
  ASSERT_TRUE(
      Await([](auto done) { NetworkManager::RequestStartEvent(EventCategory::SevenDayAttendance, done); }));
  ASSERT_TRUE(
      Await([](auto done) { NetworkManager::RequestStartEvent(EventCategory::SevenDayMission, done); }));
  EXPECT_EQ(manager->data().attendance().attendanceStartDate(), accountCreated);
  EXPECT_EQ(manager->data().sevenDayMission().missionStartDate(), accountCreated);
  // An event that has started cannot be started again; the request must report failure.
  EXPECT_FALSE(
      Await([](auto done) { NetworkManager::RequestStartEvent(EventCategory::SevenDayMission, done); }));

  // Day 1 (gold) now; day 2 (gems) only once the game's clock passed the next 01:00 UTC.
  const BigInteger startGold = Wallet(CurrencyType::Gold);
  // Both baselines are read before the first claim, so the day 1 and day 2 checks measure exactly
  // what each reward added.
  const BigInteger gem = Wallet(CurrencyType::Gem);
  // The callback holds its own share of this vector, so an answer that arrives after the wait has
  // ended still writes to live memory.
  auto rewards = std::make_shared<std::vector<Ostrelvane::Data::Reward>>();
  auto attend = [&](int32_t day) {
    return Await([&](auto done) {
      // This request answers with the granted rewards as well as a result, so the lambda stores
      // the rewards and passes only the bool on to done.
      NetworkManager::RequestReceiveAttendanceReward(day, [rewards, done](bool ok, const auto& granted) {
        *rewards = granted;
        done(ok);
      });
    });
  };
  ASSERT_TRUE(attend(1));
  EXPECT_EQ(manager->data().attendance().attendDay(), 1);
  EXPECT_FALSE(rewards->empty());
  EXPECT_EQ(Wallet(CurrencyType::Gold), startGold + BigInteger(5000));
  ExpectConsistent();

  // This moves the backend's clock alone. The game goes by the time it last fetched, so day 2 is
  // still refused although the backend is already 30 seconds past the boundary.
  serverNow = *Backend::ParseTime("2026-03-11T01:00:30Z");
  EXPECT_FALSE(attend(2)) << "the game has not fetched the new time yet";
  EXPECT_EQ(manager->data().attendance().attendDay(), 1);
  const DateTime boundary = At("2026-03-11T01:00:00Z");
  // Steps frames until the periodic time fetch has brought the game past 01:00. The limit is the
  // fetch interval at 60 frames a second plus 120 spare frames: an interval of 10 would allow 720.
  ASSERT_TRUE(driver->StepUntil([&] { return manager->GetCurrentTime() > boundary; },
                                static_cast<int32_t>(NetworkManager::SERVER_TIME_INTERVAL * 60) + 120));
  ASSERT_TRUE(attend(2));
  EXPECT_EQ(manager->data().attendance().attendDay(), 2);
  // The claim must be stamped with the newly fetched time; a stamp from before the boundary would
  // still belong to day 1.
  EXPECT_GT(manager->data().attendance().lastAttendTime(), boundary);
  EXPECT_EQ(Wallet(CurrencyType::Gem), gem + BigInteger(50));
  ExpectConsistent();

  // Mission 701 brings the medals to 30: the first tier opens.
  ASSERT_TRUE(Await([](auto done) { NetworkManager::RequestReceiveSevenDayMissionReward(701, done); }));
  EXPECT_EQ(manager->data().sevenDayMission().GetMissionInfo(701)->rewardState, RewardState::Take);
  // Gold is read again here so that a reward from mission 701 cannot pass for the tier's own.
  const BigInteger gold = Wallet(CurrencyType::Gold);
  ASSERT_TRUE(Await([](auto done) { NetworkManager::RequestReceiveSevenMedalReward(30, done); }));
  EXPECT_EQ(manager->data().sevenDayMission().GetMedalReward(30)->rewardState, RewardState::Take);
  EXPECT_GT(Wallet(CurrencyType::Gold), gold);
  // A tier pays once: the second claim for 30 medals is refused.
  EXPECT_FALSE(Await([](auto done) { NetworkManager::RequestReceiveSevenMedalReward(30, done); }));
  ExpectConsistent();

  ASSERT_TRUE(Await([](auto done) {
    NetworkManager::RequestReceiveGrowthFundReward(801, GrowthFundRewardType::Free, done);
  }));
  // Each step keeps its tracks apart, so taking the free reward must leave the paid one of the
  // same step untaken.
  const auto* step = manager->data().growthFund().GetGrowthFundInfo(801);
  EXPECT_TRUE(step->GetRewardInfo(GrowthFundRewardType::Free)->taken);
  EXPECT_FALSE(step->GetRewardInfo(GrowthFundRewardType::Paid)->taken);
  ExpectConsistent();

  // The mailbox: the seeded posts and the operator's two.
  ASSERT_TRUE(Await([](auto done) { NetworkManager::RequestGetMailList(done); }));
  ASSERT_TRUE(manager->data().mail().mailInfos().has_value());
  // Three seeded posts and the two from PrepareGuest make five.
  EXPECT_EQ(manager->data().mail().mailInfos()->size(), 5u);
  const auto* twice = MailTitled("two golds");
  const auto* kept = MailTitled("kept gift");
  ASSERT_TRUE(twice != nullptr && kept != nullptr);
  // The ids are copied as strings because they are needed after later list fetches and after the
  // restart, when pointers into the old list no longer serve.
  const std::string twiceId = twice->inDate;
  const std::string keptId = kept->inDate;

  // This is the baseline for all later gold checks, including the one after the restart: first
  // +150, then +230.
  const BigInteger before = Wallet(CurrencyType::Gold);
  ASSERT_TRUE(
      Await([&](auto done) { NetworkManager::RequestReceiveMailItem(twiceId, MailType::Admin, done); }));
  EXPECT_EQ(Wallet(CurrencyType::Gold), before + BigInteger(150));
  // A received mail stays in the list and is marked, which lets a later request for it be
  // recognised and refused.
  EXPECT_TRUE(manager->data().mail().GetMail(twiceId)->rewarded);
  ExpectConsistent();

  // The post box fails after the grant was written: the answer is a failure, the grant stays.
  Backend().Faults().Inject(Backend::Operation::ReceivePost, Backend::FaultKind::ServerError);
  EXPECT_FALSE(
      Await([&](auto done) { NetworkManager::RequestReceiveMailItem(keptId, MailType::Admin, done); }));
  // 150 from the first mail and 80 from this one make 230, although the request answered with a
  // failure.
  EXPECT_EQ(Wallet(CurrencyType::Gold), before + BigInteger(230));
  EXPECT_TRUE(manager->data().mail().GetMail(keptId)->rewarded);
  // Trying again must not pay the 80 twice: the mail is already marked as rewarded, so the request
  // fails and the gold stays at +230.
  EXPECT_FALSE(
      Await([&](auto done) { NetworkManager::RequestReceiveMailItem(keptId, MailType::Admin, done); }));
  EXPECT_EQ(Wallet(CurrencyType::Gold), before + BigInteger(230));
  // The list is fetched again so that the comparison runs on mail data read after the fault.
  ASSERT_TRUE(Await([](auto done) { NetworkManager::RequestGetMailList(done); }));
  ExpectConsistent();

  // Notices: the public seeded ones and the operator's; the temporary notice as set.
  Backend::NoticeContent notice;
  notice.title = "Double gold weekend";
  notice.content = "All chapters give double gold.";
  notice.author = "operator";
  ASSERT_TRUE(Backend().AddNotice(notice).IsSuccess());
  ASSERT_TRUE(Backend().SetTempNotice(true, "Servers restart at 03:00").IsSuccess());
  ASSERT_TRUE(Await([](auto done) { NetworkManager::RequestGetNotice(done); }));
  // A set makes the check independent of the order of the notices, while a missing or an extra
  // title still fails it.
  std::set<std::string> titles;
  for (const auto& info : manager->data().notice().noticeInfos) titles.insert(info.title);
  EXPECT_EQ(titles, (std::set<std::string>{"Game rules and fair play", "Season one", "Double gold weekend"}));
  // The optional tells "no answer yet" from an answer of false. The callback shares ownership, so
  // it may run late without harm.
  auto temp = std::make_shared<std::optional<std::pair<bool, std::string>>>();
  NetworkManager::RequestGetTempNotice(
      [temp](bool isUse, const std::string& contents) { temp->emplace(isUse, contents); });
  // This callback does not take a single bool as done does, so the frames are stepped here by
  // hand, for at most 240.
  ASSERT_TRUE(driver->StepUntil([&] { return temp->has_value(); }, 240));
  EXPECT_EQ(*temp, std::make_pair(true, std::string("Servers restart at 03:00")));

  // A restart on the same database shows the same, and a received mail stays received.
  const auto shown = Shown();
  // The pointers taken earlier, such as step, twice and kept, belong to the game before the
  // restart; from here on only the copied strings are used.
  ASSERT_NO_FATAL_FAILURE(Restart());
  ASSERT_NO_FATAL_FAILURE(SignInAndEnter());
  // The mail list must be fetched before Shown is called, or the mail lines would be absent and
  // the comparison would fail.
  ASSERT_TRUE(Await([](auto done) { NetworkManager::RequestGetMailList(done); }));
  EXPECT_EQ(Shown(), shown);
  ASSERT_NE(manager->data().mail().GetMail(keptId), nullptr);
  EXPECT_TRUE(manager->data().mail().GetMail(keptId)->rewarded);
  // The mark comes from stored data now, not from memory, and must still block a second grant of
  // the 80 gold.
  EXPECT_FALSE(
      Await([&](auto done) { NetworkManager::RequestReceiveMailItem(keptId, MailType::Admin, done); }));
  EXPECT_EQ(Wallet(CurrencyType::Gold), before + BigInteger(230));
  ExpectConsistent();
}

// An item id that needed eleven draws is reported to the report file in the data folder.
TEST_F(e2e, GatewayReportsReachTheReportFile) {
  // The next ten ids the generator draws are already owned.
  constexpr uint64_t SEED = 4242;
  // This table is empty, so every id is accepted at its first draw and the ten calls yield the
  // first ten ids of the seed.
  Gateway::Weapon weapons;
  manager->server()->Random().Seed(SEED);
  Backend::Param owned;
  for (int i = 0; i < 10; ++i)
    owned.Set(Gateway::BackendHelper::Column(Gateway::BackendHelper::WeaponPrefix,
                                             Gateway::Item::CreateItemId(*manager->server(), weapons, {})),
              Gateway::BackendHelper::ConvertItemParam(300100, 1));
  Backend::Param user;
  user.Set("level", 10);
  // With every mission taken, the guest has the medals that the tier at 250 asks for.
  ASSERT_NO_FATAL_FAILURE(PrepareGuest({{S::UserTableName, user},
                                        {S::WeaponTableName, owned},
                                        {S::SevenDayMissionTableName, MissionsTaken({})}},
                                       {}));
  ASSERT_NO_FATAL_FAILURE(SignInAndEnter());
  ASSERT_TRUE(
      Await([](auto done) { NetworkManager::RequestStartEvent(EventCategory::SevenDayMission, done); }));
  // Counted after sign-in, so the ten prepared weapons are already included.
  const size_t items = manager->data().item().ownedItems().size();

  // The equipment tier makes one weapon.
  manager->server()->Random().Seed(SEED);
  // The seed is set again right before the claim, so the generator repeats its sequence: ten ids
  // collide with the owned weapons and the eleventh is free. A draw in between would shift the
  // sequence and change the count.
  ASSERT_TRUE(Await([](auto done) { NetworkManager::RequestReceiveSevenMedalReward(250, done); }));
  EXPECT_EQ(manager->data().item().ownedItems().size(), items + 1);
  std::ifstream in(dir.Path() / "data" / Services::FileErrorReporter::LOG_FILE);
  std::vector<nlohmann::json> reports;
  // Each line of the file is one JSON report. Parsing without exceptions turns a broken line into
  // a discarded value, which still counts towards the size checked below.
  for (std::string line; std::getline(in, line);)
    reports.push_back(nlohmann::json::parse(line, nullptr, false));
  // Fatal, because the checks after it index the first report.
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0]["message"], "item id create count is over");
  // Attributes are stored as text, so the count is compared with a string: ten taken ids plus the
  // free one.
  EXPECT_EQ(reports[0]["attributes"]["item create count"], "11");
  EXPECT_EQ(reports[0]["attributes"]["nickname"], manager->GetNickName());
  ExpectConsistent();
}

}  // namespace
