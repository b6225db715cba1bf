/*
 * Sends the game's requests through NetworkManager and checks what each answer leaves in the data
 * objects, often by comparing them with the gateway's mirrors of the same rows. SetUp logs a guest
 * in. Each test then calls Prepare, which inserts the player's rows and loads the mirrors, before
 * it sends a request. Answers come through callbacks while the driver is stepped, so the tests
 * collect them in local variables and step until one has arrived or a limit is reached. Later
 * requests in a test build on the state the earlier ones left.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/IOPGame.h"
#include "core/IOProcessManager.h"
#include "data/Currency.h"
#include "data/Item.h"
#include "data/Revival.h"
#include "data/Stage.h"
#include "data/User.h"
#include "network/server/BackendHelper.h"
#include "network/server/Currency.h"
#include "network/server/Reward.h"
#include "network/server/Stage.h"
#include "network/server/User.h"
#include "platform/engine/SceneManager.h"
#include "tests/common/MirrorReload.h"
#include "tests/network/Fixture.h"

namespace NetworkTest {
namespace {

namespace Gateway = Ostrelvane::Network::BackendServer;
using Gateway::BackendHelper;
using Ostrelvane::IOProcessManager;
using Ostrelvane::IOProcessType;
using Ostrelvane::Data::RewardState;
using S = Gateway::BackendServer;

// The game's request functions over the real gateway and embedded backend: the answers reach the
// data objects the lobby and the battle read.
class StageServices : public NetworkFixture {
 protected:
  // The order matters: the save location and secret are configured before Initialize, and the
  // guest login comes last because it needs the backend that Start brings up. The scene is empty,
  // since the tests look only at data.
  void SetUp() override {
    NetworkFixture::SetUp();
    ASSERT_TRUE(IOProcessManager::Configure(dir.Path() / "save", "stage-services-secret"));
    Engine::SceneManager::Register("Title", [](Engine::Scene&) {});
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Title"));
    Start(false);
    driver->Step();
    IOProcessManager::Initialize();
    std::optional<bool> ok;
    Backend().GuestLogin([&](const Backend::Result& r) { ok = r.IsSuccess(); });
    driver->StepUntil([&] { return ok.has_value(); }, 5);
    // Comparing the optional itself fails both for a refused login and for one that never answered
    // within the limit.
    ASSERT_EQ(ok, true);
  }
  void TearDown() override {
    // Undone in the reverse order of SetUp, so the save processes are reset before the base
    // fixture is torn down.
    IOProcessManager::Reset();
    NetworkFixture::TearDown();
  }

  // Turns a callback request into a call that returns its result, by stepping the driver until the
  // answer is in. The callback writes to a local by reference, which works because the lambda
  // stays in its frame while it waits. A request without an answer yields a Failure result, so
  // callers need no separate timeout check.
  TestCommon::AwaitCall Await() {
    return [this](const std::function<void(Backend::Client::Callback)>& call) {
      std::optional<Backend::Result> answer;
      call([&](const Backend::Result& r) { answer = r; });
      driver->StepUntil([&] { return answer.has_value(); }, 10);
      return answer.value_or(Backend::Result::Failure("0", "NotAnswered", "the call was not answered"));
    };
  }

  // The player's rows through the backend, read into the gateway's mirrors; the data objects
  // take the same best chapter, as entering the game gives them.
  void Prepare(int32_t bestChapter, int64_t energy, int32_t level = 1,
               std::optional<Backend::TimePoint> patrolStart = std::nullopt) {
    Backend::Param stage;
    stage.Set(BackendHelper::BestChapterPrefix, bestChapter);
    Backend::Param currency;
    currency.Set("Energy", BackendHelper::ConvertCurrencyParam(energy))
        .Set("Gold", BackendHelper::ConvertCurrencyParam(100))
        .Set("Key", BackendHelper::ConvertCurrencyParam(0));
    Backend::Param user;
    // These counts are the starting points of later checks: one advertisement recharge, for
    // example, takes the 3 down to 2.
    user.Set(BackendHelper::AdEnergeRechargeRemainCount, 3)
        .Set(BackendHelper::GemEnergeRechargeRemainCount, 3)
        .Set("level", level)
        .Set("patrolRandomItemRewardCount", 2);
    // Without a patrol start the column is left out of the row rather than written with a
    // placeholder.
    if (patrolStart) user.Set("patrolTime", *patrolStart);
    // Only three tables have prepared values. For the equipment tables in the loop below,
    // rows[table] creates an empty Param, so they still get a row, just without columns set here.
    std::map<std::string, Backend::Param> rows = {
        {S::UserTableName, user}, {S::StageTableName, stage}, {S::CurrencyTableName, currency}};
    for (const char* table :
         {S::UserTableName, S::CurrencyTableName, S::StageTableName, S::WeaponTableName, S::ArmorTableName,
          S::AmuletTableName, S::BeltTableName, S::GloveTableName, S::BootsTableName}) {
      auto call = [&](const Backend::Client::Callback& cb) { Backend().Insert(table, rows[table], cb); };
      ASSERT_TRUE(Await()(call).IsSuccess()) << table;
    }
    std::string error;
    // Runs after all the inserts, because the mirrors are filled from the rows the backend holds
    // at this point.
    ASSERT_TRUE(TestCommon::LoadMirrors(*manager->server(), Await(), error)) << error;
    manager->data().stage().SetBestChapter(bestChapter);
    // Starts away from the best chapter, so that a later move of the current chapter, such as to 6
    // after a win, is a visible change.
    manager->data().stage().SetCurrentChapter(1);
  }

  // The balance as the gateway holds it, in text form so that it can be compared directly with
  // Object's result.
  std::string Mirror(CurrencyType type) {
    return manager->server()
        ->GetData<Gateway::Currency>(S::CurrencyTableName)
        ->GetCurrencyInfo(type)
        ->value.ToString();
  }
  // The same balance as the game's data objects hold it. They are keyed by reward type, hence the
  // conversion. A currency that is not there gives "none", which makes the comparison fail
  // readably instead of dereferencing null.
  std::string Object(CurrencyType type) {
    const auto* info = manager->data().currency().GetCurrencyInfo(
        Ostrelvane::Network::BackendServer::Reward::CurrencyTypeToRewardType(type));
    return info != nullptr ? info->value.ToString() : "none";
  }
};

TEST_F(StageServices, StartAndWinCarryTheAnswerIntoTheDataObjects) {
  Prepare(5, 30);
  // A list rather than a single flag: comparing it with {true} fails on a refusal, on no answer at
  // all, and on a callback that ran twice before the wait ended.
  std::vector<bool> started;
  NetworkManager::RequestStartChapter(2, [&](bool ok) { started.push_back(ok); });
  driver->StepUntil([&] { return !started.empty(); }, 10);
  ASSERT_EQ(started, std::vector<bool>{true});
  EXPECT_EQ(manager->data().stage().challengeCount(), 1);
  EXPECT_EQ(manager->data().user().energyRechargeStartTime(),
            manager->server()->GetData<Gateway::User>(S::UserTableName)->energeRechargeStartTime);
  // Raised by hand so that the check after the clear proves the flag was lowered and not merely
  // false from the start.
  manager->data().stage().SetActiveDoubleEnergy(true);  // the battle's own flag

  struct Heard {
    bool ok;
    bool newRecord;
    size_t rewards;
    bool doubleReward;
  };
  std::vector<Heard> heard;
  // Chapter 5 is the best chapter Prepare set, so winning it counts as a new best. The 30 comes
  // back below as the user's total enemy kills, and the single gold entry as the one reward.
  NetworkManager::RequestClearChapter(true, 5, 120.f, 30, {{RewardType::REWARD_GOLD, 40}},
                                      [&](bool ok, bool record, const auto& rewards, bool twice) {
                                        heard.push_back({ok, record, rewards.size(), twice});
                                      });
  driver->StepUntil([&] { return !heard.empty(); }, 10);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_TRUE(heard[0].ok);
  EXPECT_FALSE(heard[0].doubleReward);  // a new best is never doubled
  EXPECT_EQ(heard[0].rewards, 1u);
  // 5 -> 6 opens the next group of five chapters.
  EXPECT_TRUE(manager->data().stage().updateBestChapter());
  EXPECT_EQ(manager->data().stage().bestChapter(), 6);
  EXPECT_EQ(manager->data().stage().currentChapter, 6);
  EXPECT_FALSE(manager->data().stage().activeDoubleEnergy());
  EXPECT_EQ(manager->data().stage().challengeCount(), 0);
  const auto* user = manager->server()->GetData<Gateway::User>(S::UserTableName);
  // Level and experience are compared with the mirror instead of fixed numbers, so the test does
  // not depend on how much a clear grants.
  EXPECT_EQ(manager->data().user().level(), user->level);
  EXPECT_EQ(manager->data().user().exp(), user->exp);
  EXPECT_EQ(manager->data().user().totalEnemyKill(), 30);
  EXPECT_EQ(Object(CurrencyType::Gold), Mirror(CurrencyType::Gold));
  // The selected chapter went to the "Game" file at once.
  IOProcessManager::Read(IOProcessType::Game);
  const auto* game = IOProcessManager::GetIOProcess<Ostrelvane::IOPGame>(IOProcessType::Game);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->data().currentChapter, 6);

  // A replay below the best: no unlock, the current chapter back on the best.
  heard.clear();
  NetworkManager::RequestClearChapter(true, 2, 50.f, 0, {},
                                      [&](bool ok, bool record, const auto& rewards, bool twice) {
                                        heard.push_back({ok, record, rewards.size(), twice});
                                      });
  driver->StepUntil([&] { return !heard.empty(); }, 10);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_TRUE(heard[0].ok);
  // The win before left this flag true, so false here shows that each clear sets it afresh.
  EXPECT_FALSE(manager->data().stage().updateBestChapter());
  EXPECT_EQ(manager->data().stage().currentChapter, 6);
}

TEST_F(StageServices, MissionRewardMarksTheWalkedMissionsAndARefusalChangesNothing) {
  Prepare(5, 30);
  // Held by reference, so the checks below see the states as the answers change them.
  auto& missions = manager->data().stage().stageMissionInfos();
  ASSERT_GE(missions.size(), 3u);
  std::vector<bool> heard;
  // Claiming the third mission also takes the two before it: indices 0 to 2 become Take, the next
  // stays None, and the received count is 3.
  NetworkManager::RequestReceiveStageReward(missions[2].idx,
                                            [&](bool ok, const auto&) { heard.push_back(ok); });
  driver->StepUntil([&] { return !heard.empty(); }, 10);
  ASSERT_EQ(heard, std::vector<bool>{true});
  for (size_t at = 0; at < 3; ++at) EXPECT_EQ(missions[at].rewardState, RewardState::Take) << at;
  EXPECT_EQ(missions[3].rewardState, RewardState::None);
  EXPECT_EQ(manager->data().stage().chapterRewardRecieveCount(), 3);

  // Taken already: the caller hears false and the data objects stay.
  heard.clear();
  const int32_t count = manager->data().stage().chapterRewardRecieveCount();
  NetworkManager::RequestReceiveStageReward(missions[1].idx,
                                            [&](bool ok, const auto&) { heard.push_back(ok); });
  driver->StepUntil([&] { return !heard.empty(); }, 10);
  // A refusal still calls back, with false, so the wait ends on an answer and not on its limit.
  ASSERT_EQ(heard, std::vector<bool>{false});
  EXPECT_EQ(manager->data().stage().chapterRewardRecieveCount(), count);
}

TEST_F(StageServices, RechargeAndRevivalAnswersReachTheDataObjects) {
  Prepare(1, 20);
  std::vector<bool> heard;
  NetworkManager::RequestRechargeEnergy(Ostrelvane::Data::EnergyRechargeType::Ad,
                                        [&](bool ok) { heard.push_back(ok); });
  driver->StepUntil([&] { return !heard.empty(); }, 10);
  ASSERT_EQ(heard, std::vector<bool>{true});
  const auto* user = manager->server()->GetData<Gateway::User>(S::UserTableName);
  // The advertisement count drops from the prepared 3 to 2 in the data object and in the mirror
  // alike. The gem count is checked only for agreement between the two.
  EXPECT_EQ(manager->data().user().adEnergeRechargeRemainCount(), 2);
  EXPECT_EQ(user->adEnergeRechargeRemainCount, 2);
  EXPECT_EQ(manager->data().user().gemEnergeRechargeRemainCount(), user->gemEnergeRechargeRemainCount);
  // Prepare gave 20 energy and the recharge adds 5.
  EXPECT_EQ(Object(CurrencyType::Energy), "25");

  // A challenge revival by advertisement sets the stage mode's count.
  heard.clear();
  NetworkManager::RequestRevival(GameModeType::Challenge, RevivalCostType::Ad,
                                 [&](bool ok) { heard.push_back(ok); });
  driver->StepUntil([&] { return !heard.empty(); }, 10);
  ASSERT_EQ(heard, std::vector<bool>{true});
  const auto* rule = manager->data().revival().GetRevivalInfo(GameModeType::Stage);
  ASSERT_NE(rule, nullptr);
  EXPECT_EQ(rule->curAdCount, 1);
}

TEST_F(StageServices, GoldMineAnswersSetTheEntriesOnTheUser) {
  Prepare(3, 30, 5);  // the gold mine opens at level 5
  // The prepared row carries no gold mine count, so the one entry is set on the data object. The
  // clear then takes it from 1 to 0 and the recharge brings it back to 1.
  manager->data().user().SetGoldMineRemainCount(1);
  std::vector<bool> heard;
  NetworkManager::RequestClearGoldMine(4, [&](bool ok, const auto&) { heard.push_back(ok); });
  driver->StepUntil([&] { return !heard.empty(); }, 10);
  ASSERT_EQ(heard, std::vector<bool>{true});
  EXPECT_EQ(manager->data().user().goldMineRemainCount(), 0);
  EXPECT_EQ(Object(CurrencyType::Gold), Mirror(CurrencyType::Gold));
  // Needed before each new request: with the old answer still in the list, the wait would end at
  // once and the check would read the previous result.
  heard.clear();
  NetworkManager::RequestRechargeGoldMineCount([&](bool ok) { heard.push_back(ok); });
  driver->StepUntil([&] { return !heard.empty(); }, 10);
  ASSERT_EQ(heard, std::vector<bool>{true});
  EXPECT_EQ(manager->data().user().goldMineRemainCount(), 1);
}

// The patrol's answers: new pieces join the items with their table's special flag, the balances
// and the user's patrol fields follow the mirrors.
TEST_F(StageServices, PatrolAnswersReachTheUserItemsAndBalances) {
  // Starting the patrol two hours before the server's time gives it elapsed time to be rewarded
  // for.
  Prepare(3, 30, 10, serverNow - std::chrono::hours(2));
  // Fetched once and read after every request, so the checks rely on the gateway updating this
  // same object in place.
  const auto* mirror = manager->server()->GetData<Gateway::User>(S::UserTableName);
  // Sends one request and returns the answers heard. The list stays empty if nothing came within
  // the limit, which then fails the comparison with {true}.
  auto ask = [&](auto send) {
    std::vector<bool> heard;
    send([&](bool ok, const auto&) { heard.push_back(ok); });
    driver->StepUntil([&] { return !heard.empty(); }, 10);
    return heard;
  };
  EXPECT_EQ(ask([](auto cb) { NetworkManager::RequestGetPatrolRandomReward(cb); }), std::vector<bool>{true});
  EXPECT_EQ(manager->data().user().patrolRandomRewardTime(), mirror->patrolRandomRewardTime);
  const size_t pieces = manager->data().item().ownedItems().size();
  EXPECT_EQ(ask([](auto cb) { NetworkManager::RequestReceivePatrolReward(false, false, cb); }),
            std::vector<bool>{true});
  // Two pieces join the items, the same number Prepare stored as patrolRandomItemRewardCount.
  EXPECT_EQ(manager->data().item().ownedItems().size(), pieces + 2);
  EXPECT_EQ(manager->data().user().patrolTime(), mirror->patrolTime);
  EXPECT_EQ(manager->data().user().exp(), mirror->exp);
  EXPECT_EQ(Object(CurrencyType::Gold), Mirror(CurrencyType::Gold));
  // The first flag selects the fast patrol, which has its own remaining count. Energy and its
  // recharge start are compared afterwards as well.
  EXPECT_EQ(ask([](auto cb) { NetworkManager::RequestReceivePatrolReward(true, false, cb); }),
            std::vector<bool>{true});
  EXPECT_EQ(manager->data().user().fastPatrolRemainCount(), 2);
  EXPECT_EQ(Object(CurrencyType::Energy), Mirror(CurrencyType::Energy));
  EXPECT_EQ(manager->data().user().energyRechargeStartTime(), mirror->energeRechargeStartTime);
  // Walks all owned items, not just the new ones, and looks each up by type and index, so a piece
  // without a table entry fails too.
  for (const auto& owned : manager->data().item().ownedItems()) {
    const auto* info = manager->data().item().GetItemInfo(owned.type, owned.idx);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(owned.isSpecial, info->isSpecial);
  }
}

}  // namespace
}  // namespace NetworkTest
