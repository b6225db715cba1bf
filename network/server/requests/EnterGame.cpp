/*
 * Brings a player into the game by running a chain of backend calls, each started from the answer
 * to the one before: server time, charts, table list, one row per table, a nickname if there is
 * none, and the first values. WriteFirstTime ends the chain either with a transaction or with
 * nothing to write; Apply then copies new values into the mirrors, and Fill builds the answer from
 * them. The steps share their results through members such as _serverTime, _tables, _wrote and
 * _dailyRewards. Their order matters: choosing the daily offers, for example, needs the tutorial
 * and shop rows read earlier.
 */
#include <fmt/format.h>

#include <chrono>
#include <map>
#include <vector>

#include "base/Random.h"
#include "network/server/Attendance.h"
#include "network/server/BackendHelper.h"
#include "network/server/Challenge.h"
#include "network/server/ClientRequest.h"
#include "network/server/Currency.h"
#include "network/server/GrowthFund.h"
#include "network/server/Item.h"
#include "network/server/SevenDayMission.h"
#include "network/server/Shop.h"
#include "network/server/Stage.h"
#include "network/server/Tutorial.h"
#include "network/server/User.h"
#include "network/server/requests/AccountRequests.h"
#include "network/server/requests/CheckedRequest.h"
#include "platform/backend/Client.h"
#include "platform/backend/DateTime.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

namespace Ostrelvane::Network::BackendServer {

namespace {

constexpr const char* LOG = "backend";

// Kind 8: the first synchronisation after sign-in. Loads the charts and every listed table into
// the mirrors, gives a new player a nickname and first-time values, and answers the whole state.
// Every step waits for its answer, the first-time writes included, and any failure answers with
// the kind's text; first-time values reach the mirrors only once written.
class EnterGame final : public CheckedRequest<RequestEnterGame, ResponseEnterGame,
                                              RequestError::UNEXPECTED_REQUEST, NoMessage> {
 public:
  static constexpr const char* NICKNAME_RANDOM_PREFIX = "Ostrel_";
  static constexpr int32_t NICKNAME_NAX_RETRY_COUNT = 3;
  // While tutorial 1500 is open, slot 402003 gets reward row 420000 in place of a draw. AddShop
  // finds the offer through GetDailyRewardInfo, so a shop without that row sends nothing for the
  // slot.
  static constexpr int32_t TUTORIAL_DAILY_SHOP_IDX = 1500;
  static constexpr int32_t TUTORIAL_DAITLY_SHOP_SLOT_IDX = 402003;
  static constexpr int32_t TUTORIAL_DAITLY_SHOP_REWARD_IDX = 420000;
  // The daily counts in DailyReset.cpp have the same values, 2 and 1, but are separate constants,
  // so a change there does not reach new players.
  static constexpr int32_t FIRST_GOLD_MINE_COUNT = 2;
  static constexpr int32_t FIRST_AD_GOLD_MINE_COUNT = 1;

 private:
  // Only starts the chain. The callbacks capture this, so the request object has to live until the
  // last answer is in.
  void Check(const RequestEnterGame& request) override {
    _progress = request.progressCallback;
    server().client().GetServerTime(Then([this](const Backend::Result& r) {
      if (!r.IsSuccess()) return Refused(r);
      const auto& answer = r.Json();
      auto it = answer.find("utcTime");
      auto time =
          it != answer.end() && it->is_string() ? Backend::ParseTime(it->get<std::string>()) : std::nullopt;
      // A missing field, a value that isn't a string and an unreadable time all end up here. The
      // backend call itself succeeded, so a failure is built by hand to give Refused a failed
      // result, as in the other steps.
      if (!time) {
        Engine::Log::Error(LOG, "the server time answer has no readable utcTime");
        return Refused(Backend::Result::Failure("500", "BadResponse", "unreadable server time"));
      }
      _serverTime = BackendHelper::FromBackendTime(*time);
      LoadCharts();
    }));
  }

  void Progress(int32_t percent) const {
    // The callback is optional, and calling an empty std::function would throw.
    if (_progress) _progress(percent);
  }

  void LoadCharts() {
    Progress(10);
    // An existing chart object is kept, so entering again on the same server loads into that
    // object.
    if (server().chart() == nullptr) server().setChart(std::make_unique<BackendChart>());
    auto failed = Then([this](const Backend::Result& r) { Refused(r); });
    // The content is requested only after the manager has answered. The inner lambda captures
    // failed by value because it may run after LoadCharts has returned.
    server().chart()->GetChartManager(server().client(), failed, Then([this, failed] {
                                        server().chart()->GetChartContent(server().client(), failed,
                                                                          Then([this] { ListTables(); }));
                                      }));
  }

  void ListTables() {
    Progress(50);
    server().client().GetTableList(Then([this](const Backend::Result& r) {
      if (!r.IsSuccess()) return Refused(r);
      const auto& answer = r.Json();
      // Without a tables array the list stays empty, and ReadRow(0) goes straight on to the local
      // mirrors.
      if (auto it = answer.find("tables"); it != answer.end() && it->is_array()) {
        for (const auto& entry : *it) {
          if (!entry.is_object() || !entry.contains("tableName") || !entry["tableName"].is_string()) continue;
          auto name = entry["tableName"].get<std::string>();
          server().AddData(name);
          // A table that has no mirror after AddData is dropped here, so it is neither read nor
          // given a row. The name is moved last, after both calls have used it.
          if (server().GetData<Data>(name) != nullptr) _tables.push_back(std::move(name));
        }
      }
      ReadRow(0);
    }));
  }

  // The player's row of each listed table in turn; an empty row where there is none.
  void ReadRow(size_t index) {
    // Recursion stands in for a loop, as the next table isn't asked for until the answer is in.
    // With three tables the calls run with 0, 1 and 2, and 3 ends the chain.
    if (index >= _tables.size()) return AddLocalMirrors();
    const std::string& name = _tables[index];
    server().client().GetMyData(name, Then([this, index](const Backend::Result& r) {
                                  if (!r.IsSuccess()) return Refused(r);
                                  Data* data = server().GetData<Data>(_tables[index]);
                                  if (data == nullptr) return ReadRow(index + 1);
                                  const auto& rows = r.Rows();
                                  if (rows.is_array() && !rows.empty()) data->SetData(r.InDate(), rows[0]);
                                  // A filled inDate means the mirror is tied to a backend row.
                                  // Without one, an empty row is inserted and its inDate kept,
                                  // which ties the mirror to the new row.
                                  if (!data->inDate().empty()) return ReadRow(index + 1);
                                  server().client().Insert(
                                      data->GetTableName(), Backend::Param(),
                                      Then([this, index, data](const Backend::Result& inserted) {
                                        if (!inserted.IsSuccess()) return Refused(inserted);
                                        data->SetInDate(inserted.InDate());
                                        ReadRow(index + 1);
                                      }));
                                }));
  }

  void AddLocalMirrors() {
    // Both are added after the read chain, so this step fetches and inserts no row for them.
    server().AddData(BackendServer::BattleRewardTableName);
    server().AddData(BackendServer::GoldMineTableName);
    if (!server().GetNickName().empty()) return WriteFirstTime();
    CreateNickname();
  }

  void CreateNickname() {
    // Counted on entry, so the test in the callback sees 1, 2 and 3: the first two failures try
    // again, the third is refused. Each try reads the clock anew and so can get other digits.
    ++_nicknameRetryCount;
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    std::string digits = std::to_string(now);
    // Exactly eight digits come out: 1700000123456 is cut to 00123456, giving Ostrel_00123456, and
    // a shorter 1234567 is padded to 01234567. The same digits return after 100,000,000 ms, about
    // 28 hours, so two players can arrive at one name.
    digits = digits.size() < 9 ? std::string(8 - std::min<size_t>(8, digits.size()), '0') + digits
                               : digits.substr(digits.size() - 8);
    server().client().CreateNickname(fmt::format("{0}{1}", NICKNAME_RANDOM_PREFIX, digits),
                                     Then([this](const Backend::Result& r) {
                                       if (r.IsSuccess()) return WriteFirstTime();
                                       if (_nicknameRetryCount < NICKNAME_NAX_RETRY_COUNT)
                                         return CreateNickname();
                                       Refused(r);
                                     }));
  }

  // Today's offer of a daily slot without one: fixed while the first tutorial of the daily shop
  // is open, else drawn by rarity. 0 when there is none.
  int32_t ChooseDailyReward(const Shop& shop, const Shop::DailyItemInfo& slot) const {
    if (slot.idx == TUTORIAL_DAITLY_SHOP_SLOT_IDX) {
      auto* tutorial = server().GetData<Tutorial>(BackendServer::TutorialTableName);
      auto* info = tutorial != nullptr ? tutorial->GetTutorialInfo(TUTORIAL_DAILY_SHOP_IDX) : nullptr;
      // A tutorial entry that is missing or cleared falls through to the normal choice among the
      // slot's rows.
      if (info != nullptr && !info->clear) return TUTORIAL_DAITLY_SHOP_REWARD_IDX;
    }
    const auto* rows = shop.GetDailyRewardInfos(slot.reward);
    if (rows == nullptr || rows->empty()) return 0;
    const Shop::DailyRewardInfo* row = nullptr;
    if (rows->size() == 1) {
      row = &rows->front();
    } else {
      std::vector<int32_t> rarities;
      for (const auto& r : *rows) rarities.push_back(r.rarity);
      // Built before Choose and alive until the end of the block, because Choose itself is not
      // given the server's generator.
      const Engine::Random::Drawing from(server().Random());
      const int32_t pick = Util::Random::Choose(rarities);
      if (pick >= 0 && pick < static_cast<int32_t>(rows->size())) row = &(*rows)[static_cast<size_t>(pick)];
    }
    // A row idx below 1 counts as no offer, since 0 is the mark of an empty slot in
    // WriteFirstTime.
    return row != nullptr && row->idx >= 1 ? row->idx : 0;
  }

  // A new player's values and the day's first offers, written in one transaction; the mirrors
  // take them only once the backend confirmed.
  void WriteFirstTime() {
    auto* user = server().GetData<User>(BackendServer::UserTableName);
    auto* shop = server().GetData<Shop>(BackendServer::ShopTableName);
    std::vector<Backend::TransactionValue> list;
    // A resetTime still at NEVER marks a player without first values. The daily slots below don't
    // depend on it: a returning player's empty slots are filled as well.
    _firstTime = user != nullptr && user->resetTime == Ostrelvane::Data::NEVER;
    if (_firstTime) {
      Backend::Param param;
      param.Set("resetTime", BackendHelper::ToBackendTime(_serverTime))
          .Set(BackendHelper::GemEnergeRechargeRemainCount, User::DAILY_RECHARGE_COUNT)
          .Set(BackendHelper::AdEnergeRechargeRemainCount, User::DAILY_RECHARGE_COUNT)
          .Set("goldMineRemainCount", FIRST_GOLD_MINE_COUNT)
          .Set("adGoldMineRemainCount", FIRST_AD_GOLD_MINE_COUNT);
      AddTransactionList(list, *user, param);
    }
    if (shop != nullptr) {
      Backend::Param param;
      if (const auto* daily = shop->GetItemInfos(ShopCategoryType::Daily)) {
        for (const auto& item : *daily) {
          const auto* slot = dynamic_cast<const Shop::DailyItemInfo*>(item.get());
          // A slot that already has an offer keeps it, so entering again doesn't draw anew.
          if (slot == nullptr || slot->rewardIdx != 0) continue;
          const int32_t reward = ChooseDailyReward(*shop, *slot);
          if (reward == 0) continue;
          // Remembered so that ApplyFirstTime mirrors the stored choice; drawing again there could
          // give another row.
          _dailyRewards[slot->idx] = reward;
          param.Set(BackendHelper::Column(BackendHelper::ShopPrefix, slot->idx),
                    BackendHelper::ConvertShopDailyItemParam(*slot, 0, reward, Ostrelvane::Data::NEVER));
        }
      }
      AddTransactionList(list, *shop, param);
    }
    if (list.empty()) return Done();
    // Set before the call so that Apply finds it however soon the answer comes. On the path
    // through Done it stays false, and ApplyFirstTime is skipped.
    _wrote = true;
    WriteTransaction(list);
  }

  // The first-time values once written, then the whole state.
  void Apply(ResponseEnterGame& response) override {
    if (_wrote) ApplyFirstTime();
    // Fill reads the mirrors, so it must come after ApplyFirstTime, or a new player would be
    // answered with the old counts and without the offers just chosen.
    Fill(response);
    Progress(100);
  }

  void ApplyFirstTime() {
    if (auto* user = server().GetData<User>(BackendServer::UserTableName); user != nullptr && _firstTime) {
      user->SetResetTime(_serverTime);
      user->gemEnergeRechargeRemainCount = User::DAILY_RECHARGE_COUNT;
      user->adEnergeRechargeRemainCount = User::DAILY_RECHARGE_COUNT;
      user->SetGoldMineRemainCount(FIRST_GOLD_MINE_COUNT);
      user->SetAdGoldMineRemainCount(FIRST_AD_GOLD_MINE_COUNT);
    }
    if (auto* shop = server().GetData<Shop>(BackendServer::ShopTableName)) {
      for (const auto& [idx, reward] : _dailyRewards)
        if (auto* slot = dynamic_cast<Shop::DailyItemInfo*>(shop->GetItemInfo(ShopCategoryType::Daily, idx)))
          slot->SetRewardIdx(reward);
    }
  }

  void Fill(ResponseEnterGame& p) {
    p.nickname = server().GetNickName();
    auto* user = server().GetData<User>(BackendServer::UserTableName);
    // A table without a mirror leaves its part of the answer as it was; the blocks below follow
    // the same rule.
    if (user != nullptr) {
      p.level = user->level;
      p.exp = user->exp;
      p.resetTime = user->resetTime;
      p.loginCount = user->loginCount + 1;
      p.stageChallengeCount = user->stageChallengeCount;
      p.energyRechargeStartTime = user->energeRechargeStartTime;
      p.gemEnergeRechargeRemainCount = user->gemEnergeRechargeRemainCount;
      p.adEnergeRechargeRemainCount = user->adEnergeRechargeRemainCount;
      p.dnaSampleIdx = user->dnaSampleIdx;
      p.dnaCoreIdx = user->dnaCoreIdx;
      p.patrolTime = user->patrolTime;
      p.fastPatrolRemainCount = user->fastPatrolRemainCount;
      p.freeFastPatrol = user->freeFastPatrol;
      p.patrolRandomRewardTime = user->patrolRandomRewardTime;
      p.goldMineRemainCount = user->goldMineRemainCount;
      p.adGoldMineRemainCount = user->adGoldMineRemainCount;
      p.freeNicknameChange = user->freeNicknameChange;
      p.nicknameChangeTime = user->nicknameChangeTime;
      p.bestPlayTime = user->bestPlayTime;
      p.totalEnemyKill = user->totalKillCount;
      p.activeAdSkip = user->activateAdSkip;
      p.battleFastforward = user->fastForwardSpeed;
      if (const auto* revival = user->GetRevivalInfo(GameModeType::Stage))
        p.revivalAdCount = revival->curAdCount;
    }
    if (auto* tutorial = server().GetData<Tutorial>(BackendServer::TutorialTableName))
      for (const auto& info : tutorial->tutorialInfos())
        p.tutorials.push_back(Network::Tutorial{info.idx, info.clear});
    if (auto* currency = server().GetData<Currency>(BackendServer::CurrencyTableName)) {
      // Has to come before the loop, which copies the currency lines as this call leaves them.
      currency->ApplyUnspentEnergy(user);
      for (const auto& line : currency->currencies) p.currencies.emplace_back(line);
    }
    if (auto* shop = server().GetData<Shop>(BackendServer::ShopTableName)) AddShop(*shop, p);
    AddItems(p);
    if (auto* stage = server().GetData<Stage>(BackendServer::StageTableName)) {
      p.bestChapter = stage->bestChapter;
      p.chapterRewardRecieveCount = stage->chapterRewardRecieveCount;
      for (auto& mission : stage->stageMissionInfos()) {
        // Changes the mirror itself, not just the answer. With a chapterRewardRecieveCount of 3,
        // missions of chapters 1 and 2 become Take, and those of chapter 3 keep their state.
        if (mission.chapter < stage->chapterRewardRecieveCount)
          mission.SetState(Ostrelvane::Data::RewardState::Take);
        p.stageMissions.emplace_back(mission.idx, mission.rewardState);
      }
    }
    if (auto* challenge = server().GetData<Challenge>(BackendServer::ChallengeTableName))
      for (const auto& info : challenge->challengeInfos())
        p.challenges.emplace_back(info.chapter, info.clear, info.clearTime, info.obtainedRewardCount);
    if (auto* chart = server().chart()) {
      for (const auto& row : chart->gachaRewardProbabilityInfos())
        p.gachaRewardProbabilities.push_back(
            {row.idx, row.reward_group, row.reward_type, row.reward_idx, row.reward_count, row.rarity});
    }
    if (auto* attendance = server().GetData<Attendance>(BackendServer::AttendanceTableName))
      p.attendance = std::make_shared<Network::Attendance>(attendance->attendanceStartDate,
                                                           attendance->attendDay, attendance->lastAttendTime);
    if (auto* seven = server().GetData<SevenDayMission>(BackendServer::SevenDayMissionTableName)) {
      std::map<int32_t, Network::SevenDayMission::Item> items;
      std::map<int32_t, Network::SevenDayMission::Item> medals;
      // Items are keyed by idx but medals by medalGroup, so of two medal entries in one group the
      // later state wins.
      for (const auto& info : seven->sevenDayMissionInfos) items[info.idx].state = info.rewardState;
      for (const auto& info : seven->sevenDayMedalRewardInfos)
        medals[info.medalGroup].state = info.rewardState;
      p.sevenDayMission = std::make_shared<Network::SevenDayMission>(seven->eventStartDate, std::move(items),
                                                                     std::move(medals));
    }
    if (auto* fund = server().GetData<GrowthFund>(BackendServer::GrowthFundTableName))
      for (const auto& step : fund->growthFundInfos()) p.growthFundInfos.emplace_back(step);
  }

  static void AddShop(const Shop& shop, ResponseEnterGame& p) {
    // Gem, gold, supply and periodic rows are sent only when they carry something, such as a
    // purchase, while packages go out whatever their state. The category tells which type to
    // expect, and the cast drops an item that is of another type.
    for (const auto& [category, items] : shop.itemInfos()) {
      for (const auto& item : items) {
        switch (category) {
          case ShopCategoryType::Gem:
            if (const auto* gem = dynamic_cast<const Shop::GemItemInfo*>(item.get());
                gem && gem->firstPurchase)
              p.shopItems.push_back(std::make_shared<ShopGemItem>(gem->idx, true));
            break;
          case ShopCategoryType::Gold:
            if (const auto* gold = dynamic_cast<const Shop::GoldItemInfo*>(item.get());
                gold && gold->purchaseCount >= 1)
              p.shopItems.push_back(
                  std::make_shared<ShopItem>(gold->idx, ShopCategoryType::Gold, gold->purchaseCount));
            break;
          case ShopCategoryType::Daily:
            if (const auto* slot = dynamic_cast<const Shop::DailyItemInfo*>(item.get())) {
              if (const auto* row = shop.GetDailyRewardInfo(slot->rewardIdx))
                p.shopItems.push_back(std::make_shared<ShopDailyItem>(
                    slot->idx, slot->purchaseCount, row->rewardIdx, row->rewardType, row->rewardCount,
                    row->costType, row->costCount, row->saleValue, slot->purchaseTime));
            }
            break;
          case ShopCategoryType::Package:
          case ShopCategoryType::FirstPayment:
          case ShopCategoryType::NeedPackage:
          case ShopCategoryType::MonthlyPackage:
            if (const auto* package = dynamic_cast<const Shop::PackageItemInfo*>(item.get()))
              p.shopItems.push_back(std::make_shared<ShopPackageItem>(
                  package->idx, category, package->purchaseCount, package->unlocked,
                  package->dailyRewardCount, package->purchaseTime, package->startLimitTime));
            break;
          case ShopCategoryType::Supply:
            if (const auto* supply = dynamic_cast<const Shop::SupplyItemInfo*>(item.get())) {
              // The counters are looked up by supply category, not by the single item. An unbought
              // supply with remainConfirm02 at 5 is still sent, while one whose category has no
              // counters is left out even if bought.
              const auto* counts = shop.GetSupplyGachaCountInfo(supply->supplyCategory);
              if (counts != nullptr && (supply->purchaseCount >= 1 || counts->remainConfirm01 >= 1 ||
                                        counts->remainConfirm02 >= 1 || counts->remainConfirm03 >= 1))
                p.shopItems.push_back(std::make_shared<ShopSupplyItem>(
                    supply->idx, supply->purchaseCount, counts->remainConfirm01, counts->remainConfirm02,
                    counts->remainConfirm03, supply->purchaseTime));
            }
            break;
          case ShopCategoryType::Periodic:
            if (const auto* periodic = dynamic_cast<const Shop::PeriodicItemInfo*>(item.get());
                periodic && periodic->purchaseCount >= 1)
              p.shopItems.push_back(
                  std::make_shared<ShopPeriodicItem>(periodic->idx, category, periodic->purchaseCount));
            break;
          default:
            break;
        }
      }
    }
    p.periodicCumulativeCount = shop.periodicCumulativeInfo.count;
    p.receivePeriodicCumulativRewardCount = shop.receivePeriodicCumuativeCount;
    for (const auto& pass : shop.passItemInfos()) p.shopPassItems.emplace_back(pass.idx, pass.purchase);
    p.totalGachaCount = shop.totalGachaCount;
  }

  void AddItems(ResponseEnterGame& p) const {
    // Pairs each kind with the list of the answer it fills, so another kind is sent only once it
    // has a pair here. The pointers refer into p and are used within this call only.
    const std::pair<ItemType, Items*> lists[] = {{ItemType::Weapon, &p.weapons}, {ItemType::Armor, &p.armors},
                                                 {ItemType::Amulet, &p.amulets}, {ItemType::Glove, &p.gloves},
                                                 {ItemType::Boots, &p.boots},    {ItemType::Belt, &p.belts}};
    for (const auto& [kind, list] : lists) {
      const Item* mirror = server().GetItemData(kind);
      if (mirror == nullptr) continue;
      // An entry with idx 0 is taken as no item and skipped.
      for (const auto& owned : mirror->ownedItems())
        if (owned.idx != 0) list->emplace_back(kind, owned.identifier, owned.idx, owned.level, owned.equiped);
    }
  }

  std::function<void(int32_t)> _progress;
  DateTime _serverTime = Ostrelvane::Data::NEVER;
  int32_t _nicknameRetryCount = 0;
  bool _firstTime = false;
  bool _wrote = false;
  // Holds the listed tables that have a mirror, in the order of the backend's list; ReadRow's
  // index refers to it, so it must not change once reading has begun.
  std::vector<std::string> _tables;
  std::map<int32_t, int32_t> _dailyRewards;
};

}  // namespace

void RegisterEnterGame(BackendServer& server) {
  Route<ServiceType::EnterGame, EnterGame>(server);
}

}  // namespace Ostrelvane::Network::BackendServer
