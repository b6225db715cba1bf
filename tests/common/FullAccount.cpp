/*
 * Fills an account's tables with varied progress, in the backend and in the live mirrors alike.
 * Each Fill function prepares a value twice: as a column to store and as a closure that later sets
 * the same value in the mirror. WriteFullAccount first gives each table a row, then sends the
 * columns in one transaction and runs the closures only once that has succeeded. The closures keep
 * references into the mirrors, so the mirrors and their lists must stay in place until then.
 */
#include "tests/common/FullAccount.h"

#include <fmt/format.h>

#include <functional>
#include <set>
#include <vector>

#include "network/server/Attendance.h"
#include "network/server/BackendChart.h"
#include "network/server/BackendHelper.h"
#include "network/server/Challenge.h"
#include "network/server/Currency.h"
#include "network/server/GrowthFund.h"
#include "network/server/Item.h"
#include "network/server/Mail.h"
#include "network/server/SevenDayMission.h"
#include "network/server/Shop.h"
#include "network/server/Stage.h"
#include "network/server/Tutorial.h"
#include "network/server/User.h"
#include "platform/backend/DateTime.h"

namespace TestCommon {

namespace Gateway = Ostrelvane::Network::BackendServer;
using Gateway::BackendHelper;
using Gateway::DateTime;
using Ostrelvane::BigInteger;
using Ostrelvane::Data::RewardState;

namespace {

// Whole seconds, so the backend's microseconds and the mirrors' milliseconds agree.
DateTime At(int64_t secondsAfter) {
  // A fixed base, not the current time, so each run stores the same values. Callers pass different
  // offsets to different fields, so a mix-up of two times would show as a difference.
  return DateTime(std::chrono::seconds(1'780'000'000 + secondsAfter));
}

// One table's columns and what to do to the mirror once they are stored.
struct TableWrite {
  std::string table;
  Backend::Param param;
  // Run in the order they were added, after the transaction. They outlive the Fill function that
  // made them, so they must capture its locals by value and only mirror objects by reference.
  std::vector<std::function<void()>> apply;
};

// Columns and setters are two separate lists of the same values. A change to one needs the same
// change in the other, or the mirror no longer matches the stored row.
void FillUser(Gateway::User& u, TableWrite& w) {
  Backend::Param& p = w.param;
  p.Set("level", 7).Set("exp", 120).Set("resetTime", BackendHelper::ToBackendTime(At(1)));
  p.Set(BackendHelper::StageChallengeCount, 4)
      .Set("energeRechargeStartTime", BackendHelper::ToBackendTime(At(2)));
  p.Set(BackendHelper::GemEnergeRechargeRemainCount, 2).Set(BackendHelper::AdEnergeRechargeRemainCount, 1);
  // The first DNA node's index, or 0 when there are no nodes. Only this index is stored; the
  // levels of the nodes are worked out from it in the closure.
  const int32_t sample = u.dnaInfo.empty() ? 0 : u.dnaInfo.front().idx;
  p.Set(BackendHelper::DnaSampleName, sample).Set(BackendHelper::DnaCoreName, 0);
  p.Set("patrolTime", BackendHelper::ToBackendTime(At(3)))
      .Set("fastPatrolRemainCount", 2)
      .Set("freeFastPatrol", true);
  p.Set("patrolRandomRewardTime", BackendHelper::ToBackendTime(At(4)));
  p.Set("patrolRandomScrollRewardCount", 5).Set("patrolRandomItemRewardCount", 6).Set("loginCount", 40);
  p.Set("freeNicknameChange", true)
      .Set("nicknameChangeTime", BackendHelper::ToBackendTime(Ostrelvane::Data::NEVER));
  p.Set("goldMineRemainCount", 2)
      .Set("adGoldMineRemainCount", 0)
      .Set("bestPlayTime", 611)
      .Set("totalKillCount", 9876);
  p.Set("firstArmyCreateReward", true).Set("firstSuppliesReward", true);
  // The column takes a double and the mirror a float; 1.5 is exact in both, so the two compare
  // equal.
  p.Set(BackendHelper::RevivalAdCount, 2).Set("activateAdSkip", true).Set("fastForwardSpeed", 1.5);
  // The mirror is captured by reference, but sample by value, since it is a local that is gone
  // when this runs.
  w.apply.emplace_back([&u, sample] {
    u.SetLevel(7);
    u.SetExp(120);
    u.SetResetTime(At(1));
    u.SetStageChallengeCount(4);
    u.SetEnergyRechargeStartTime(At(2));
    u.SetEnergyRechargeRemainCount(Ostrelvane::Data::EnergyRechargeType::Gem, 2);
    u.SetEnergyRechargeRemainCount(Ostrelvane::Data::EnergyRechargeType::Ad, 1);
    u.dnaSampleIdx = sample;
    u.dnaCoreIdx = 0;
    // The row holds only the highest sample reached, so each sample node up to and including that
    // index is levelled up to match it.
    for (auto& node : u.dnaInfo)
      if (node.type == DnaType::Sample && node.idx <= sample) node.LevelUp(true);
    u.SetPatrolTime(At(3));
    u.SetFastPatrolRemainCount(2);
    u.SetFreeFastPatrol(true);
    u.SetPatrolRandomRewardTime(At(4));
    u.SetPatrolRandomScrollRewardCount(5);
    u.SetPatrolRandomItemRewardCount(6);
    u.SetLoginCount(40);
    u.SetFreeNicknameChange(true);
    u.SetNicknameChangeTime(Ostrelvane::Data::NEVER);
    u.SetGoldMineRemainCount(2);
    u.SetAdGoldMineRemainCount(0);
    u.SetBestPlayTime(611);
    u.SetTotalKillEnemyCount(9876);
    u.SetFirstArmyCreateReward(true);
    u.SetFirstSuppliesReward(true);
    if (auto* stage = u.GetRevivalInfo(GameModeType::Stage)) stage->SetAdCount(2);
    u.SetActiveAdSkip(true);
    u.SetFastForwardSpeed(1.5f);
  });
}

void FillCurrency(Gateway::Currency& c, TableWrite& w) {
  int32_t n = 0;
  for (auto& info : c.currencies) {
    // Gold is parsed from text as a BigInteger. The others get amounts that differ from each
    // other: n grows only for them, so they come to 1037, 1074, 1111 and so on, wherever gold
    // stands in the list.
    BigInteger amount = info.type == CurrencyType::Gold ? BigInteger(std::string_view(FULL_ACCOUNT_GOLD))
                                                        : BigInteger(1000 + 37 * ++n);
    w.param.Set(std::string(TableDb::EnumName(info.type)), BackendHelper::ConvertCurrencyParam(info, amount));
    // Refers to the entry itself, so the list of currencies must not be rebuilt before the
    // closures run.
    w.apply.emplace_back([&info, amount] { info.SetValue(amount); });
  }
}

void FillItems(Gateway::BackendServer& server, Gateway::Item& item, TableWrite& w) {
  // Starts from the ids already owned and grows with each new one. The mirror does not learn of
  // the new ids until the closures run, so this set is what keeps them apart.
  std::set<std::string> taken = item.GetOwnedItemIdnetifiers();
  const auto& infos = item.itemInfos();
  std::string equipped;
  for (int32_t i = 0; i < FULL_ACCOUNT_ITEMS_PER_KIND; ++i) {
    std::string id = Gateway::Item::CreateItemId(server, item, taken);
    taken.insert(id);
    const std::string key = BackendHelper::Column(item.GetColumnPrefix(), id);
    // Slots 9, 19, 29 and so on are left free, and so is each slot when the chart has no items of
    // this kind.
    if (i % 10 == 9 || infos.empty()) {  // a free slot: consumed by composing
      w.param.Set(key, "");
      // A free slot keeps its id in the mirror, with index 0 and level 0, so that it matches the
      // empty column.
      w.apply.emplace_back([&item, id] { item.SetOwnedItem(item.type(), id, 0, 0); });
      continue;
    }
    // Goes round the chart's items: with 4 of them, slot 5 takes the one at position 1.
    const int32_t idx = infos[static_cast<size_t>(i) % infos.size()].idx;
    // Levels run from 1 to 30 and start over, so slot 29 would be level 30 and slot 30 level 1.
    const int32_t level = 1 + i % 30;
    w.param.Set(key, BackendHelper::ConvertItemParam(idx, level));
    w.apply.emplace_back([&item, id, idx, level] { item.AddOwnedItem(item.type(), id, idx, level); });
    // The first filled slot is the one equipped; that is slot 0 whenever the chart has items.
    if (equipped.empty()) equipped = id;
  }
  w.param.Set(BackendHelper::ItemEquiped, equipped);
  // Added after the closures that create the items, since the lookup finds the item only once they
  // have run. The null check covers a kind with nothing to equip.
  w.apply.emplace_back([&item, equipped] {
    if (auto* owned = item.GetOwnedItem(equipped)) owned->SetEquip(true);
  });
}

// Each product kind has its own column format and its own setters, so the item's runtime type
// picks the branch. An item that fits none of them gets neither a column nor a closure.
void FillShop(Gateway::Shop& shop, TableWrite& w) {
  using Shop = Gateway::Shop;
  int32_t n = 0;
  for (const auto& [category, items] : shop.itemInfos()) {
    for (const auto& entry : items) {
      // A plain pointer to an item the shop owns; the closures use it later, so the shop must keep
      // its items until then.
      Shop::ItemInfo* info = entry.get();
      const std::string key = BackendHelper::Column(BackendHelper::ShopPrefix, info->idx);
      // Counts go round 2, 3, 1, because n is raised before the remainder is taken. The time below
      // uses the raised n too, so the first item gets At(101).
      const int32_t count = 1 + ++n % 3;
      const DateTime time = At(100 + n);
      if (auto* gem = dynamic_cast<Shop::GemItemInfo*>(info)) {
        w.param.Set(key, BackendHelper::ConvertShopGemItemParam(true));
        w.apply.emplace_back([gem] { gem->SetFirstPurchase(true); });
      } else if (auto* gold = dynamic_cast<Shop::GoldItemInfo*>(info)) {
        w.param.Set(key, BackendHelper::ConvertShopGoldItemParam(*gold, count));
        w.apply.emplace_back([gold, count] { gold->SetPurchaseCount(count); });
      } else if (auto* daily = dynamic_cast<Shop::DailyItemInfo*>(info)) {
        const auto* candidates = shop.GetDailyRewardInfos(daily->reward);
        // The last candidate is chosen, or index 0 when the reward has none.
        const int32_t reward = candidates && !candidates->empty() ? candidates->back().idx : 0;
        w.param.Set(key, BackendHelper::ConvertShopDailyItemParam(*daily, count, reward, time));
        // The time is stored for a slot paid by advertisement only.
        const bool timed = daily->costType == ShopCostType::Ad;
        w.apply.emplace_back([daily, count, reward, time, timed] {
          daily->SetPurchaseCount(count);
          daily->SetRewardIdx(reward);
          if (timed) daily->SetPurchaseTime(time);
        });
      } else if (auto* package = dynamic_cast<Shop::PackageItemInfo*>(info)) {
        Backend::Param value = BackendHelper::ConvertShopPackageItemPurchaseTimeParam(*package, count, time);
        // The conversion takes only the count and the time, so the unlocked flag and the start of
        // the limit are added to its result by hand.
        value.Set("unlocked", true).Set("startLimitTime", BackendHelper::ToBackendTime(At(50)));
        w.param.Set(key, value);
        w.apply.emplace_back([package, count, time] {
          package->SetPurchaseCount(count);
          package->SetPurchaseTime(time);
          package->SetUnlock(true);
          package->SetStartLimitTime(At(50));
        });
      } else if (auto* supply = dynamic_cast<Shop::SupplyItemInfo*>(info)) {
        w.param.Set(key, BackendHelper::ConvertShopSupplyItemParam(*supply, count, time));
        w.apply.emplace_back([supply, count, time] {
          supply->SetPurchaseCount(count);
          supply->SetPurchaseTime(time);
        });
      } else if (auto* periodic = dynamic_cast<Shop::PeriodicItemInfo*>(info)) {
        w.param.Set(key, BackendHelper::ConvertShopPeriodicItemParam(*periodic, 1));
        w.apply.emplace_back([periodic] { periodic->SetPurchaseCount(1); });
      }
    }
  }
  for (const auto& pass : shop.passItemInfos()) {
    w.param.Set(BackendHelper::Column(BackendHelper::ShopPrefix, pass.idx), true);
    // The loop's entry is read-only, so the index is kept and the closure looks up the entry it
    // can change.
    const int32_t idx = pass.idx;
    w.apply.emplace_back([&shop, idx] { shop.GetPassItemInfo(idx)->SetPurchase(true); });
  }
  for (const auto& [category, counters] : shop.SupplyGachaCountInfos()) {
    const ShopSupplyCategoryType box = category;
    w.param.Set(std::string(TableDb::EnumName(box)),
                BackendHelper::ConvertShopSupplyItemParam(counters, 0, 3, 1));
    // The values 0, 3 and 1 are the first, second and third counters, in the order in which the
    // column above was given them.
    w.apply.emplace_back([&shop, box] {
      auto* info = shop.GetSupplyGachaCountInfo(box);
      info->SetRemainCofirmFirstCount(0);
      info->SetRemainCofirmSecondCount(3);
      info->SetRemainCofirmThirdCount(1);
    });
  }
  w.param.Set(BackendHelper::TotalGachaCount, 321);
  w.param.Set(BackendHelper::PeriodicCumulative,
              BackendHelper::ConvertShopPeriodicCumulativeParam(5, At(60)));
  w.param.Set(BackendHelper::ReceivePeriodicCumuativeCount, 3);
  w.apply.emplace_back([&shop] {
    shop.SetTotalGachaCount(321);
    shop.SetPeriodicCumulativeInfo(5, At(60));
    shop.receivePeriodicCumuativeCount = 3;
  });
}

void FillMail(Gateway::Mail& mail, TableWrite& w) {
  std::set<std::string> chosen;  // columns of this write, not yet in the mirror
  for (int32_t i = 0; i < FULL_ACCOUNT_MAILS; ++i) {
    Gateway::Mail::MailInfo info;
    // Day and second both come from i, so mail 30 gets day 03 and second 30. A pair comes back
    // only after 420 mails, which keeps these stamps distinct below that number.
    info.inDate = fmt::format("2026-01-{:02}T00:00:{:02}.000000Z", 1 + i % 28, i % 60);
    // Mails 0, 4, 8 and so on are notices, the rest admin mails.
    info.type = i % 4 == 0 ? Gateway::Mail::MailType::Notice : Gateway::Mail::MailType::Admin;
    info.title = fmt::format("mail {}", i);
    info.content = i % 2 == 0 ? "" : "Attached: gold and scrolls";
    info.sendDate = At(200 + i);
    info.expirationDate = At(86400 * 30 + i);
    // Each third mail, starting with mail 0, carries nothing. The others carry two items: mail 4
    // has {5, 40} and {2, 1}.
    if (i % 3 != 0) {
      info.AddItem({1 + i % 5, 10 * i});
      info.AddItem({2, 1});
    }
    // The mirror is unchanged until the closures run, so without the set of chosen names it could
    // offer the same column again and a later mail would overwrite an earlier one.
    const Gateway::Mail::MailColumn column = mail.ChooseMailColumn(chosen);
    chosen.insert(column.columnName);
    w.param.Set(column.columnName, BackendHelper::ConvertMailParam(info, true, column.index));
    // As a receive does once its write is confirmed: the post enters the mirror stored.
    w.apply.emplace_back([&mail, info, column] {
      mail.mailInfos.push_back(info);
      // The mail is added first because StoreMail has to work on the copy in the list, not on the
      // captured one.
      mail.StoreMail(mail.mailInfos.back(), column);
    });
  }
}

void FillEvents(Gateway::Attendance& a, Gateway::SevenDayMission& m, Gateway::GrowthFund& g,
                TableWrite& attendance, TableWrite& mission, TableWrite& fund) {
  attendance.param.Set(BackendHelper::EventStartDateName, BackendHelper::ToBackendTime(At(10)));
  attendance.param.Set(BackendHelper::AttendanceDayName, BackendHelper::ConvertAttendanceParam(4, At(11)));
  attendance.apply.emplace_back([&a] {
    a.SetAttendaceStartDate(At(10));
    a.SetAttendDay(4);
    a.SetAttendTime(At(11));
  });
  mission.param.Set(BackendHelper::EventStartDateName, BackendHelper::ToBackendTime(At(12)));
  mission.apply.emplace_back([&m] { m.SetEventStartDate(At(12)); });
  for (auto& info : m.sevenDayMissionInfos) {
    // The stored 2 stands for the state that the mirror calls Take; the medal rewards below use
    // the same pair.
    mission.param.Set(BackendHelper::Column(BackendHelper::SevenDayMissionPrefix, info.idx), 2);
    mission.apply.emplace_back([&info] { info.SetRewardState(RewardState::Take); });
  }
  for (auto& info : m.sevenDayMedalRewardInfos) {
    // Medal rewards are keyed by their medal group, not by an index as the missions are.
    mission.param.Set(BackendHelper::Column(BackendHelper::SevenDayMedalRewardPrefix, info.medalGroup), 2);
    mission.apply.emplace_back([&info] { info.SetRewardState(RewardState::Take); });
  }
  using Track = Ostrelvane::Data::GrowthFundRewardType;
  int32_t n = 0;
  for (const auto& step : g.growthFundInfos()) {
    // The steps take the three tracks in turn: the first gets value 0, the next 1 and 2, and the
    // fourth 0 again.
    const Track track = static_cast<Track>(n++ % 3);
    fund.param.Set(BackendHelper::Column(BackendHelper::GrowthFundPrefix, step.idx),
                   BackendHelper::ConvertGrowthFundParam(step, track, true));
    const int32_t idx = step.idx;
    fund.apply.emplace_back([&g, idx, track] { g.GetGrwothFundInfo(idx)->SetTakeReward(track, true); });
  }
}

void FillStage(Gateway::Stage& s, Gateway::Challenge& c, Gateway::Tutorial& t, TableWrite& stage,
               TableWrite& challenge, TableWrite& tutorial) {
  // Half of the missions, rounded down: 7 missions give 3 rewards taken.
  const int32_t get = static_cast<int32_t>(s.stageMissionInfos().size()) / 2;
  stage.param.Set(BackendHelper::BestChapterPrefix, 3).Set(BackendHelper::StageMissionPrefix, get);
  stage.apply.emplace_back([&s, get] {
    s.bestChapter = 3;
    s.chapterRewardRecieveCount = get;
    // The row stores only how many rewards were taken, so the mirror marks that many missions from
    // the start of its list.
    for (int32_t i = 0; i < get; ++i) s.stageMissionInfos()[i].SetState(RewardState::Take);
  });
  int32_t n = 0;
  for (auto& info : c.challengeInfos()) {
    const int32_t clear = n % 2 == 0 ? 1 : 0;
    const int32_t time = 60 + n;
    // This raises n, so it must stay after the two lines above. The first three challenges come
    // out as cleared, 60, 1, then not cleared, 61, 2, then cleared, 62, 0.
    const int32_t obtained = ++n % 3;
    challenge.param.Set(BackendHelper::Column(BackendHelper::ChallengePrefix, info.chapter),
                        BackendHelper::ConvertChallengeParam(clear, time, obtained));
    challenge.apply.emplace_back([&info, clear, time, obtained] {
      info.clear = clear == 1;
      info.clearTime = static_cast<float>(time);
      info.obtainedRewardCount = obtained;
    });
  }
  for (const auto& info : t.tutorialInfos()) {
    // Tutorials with an even index are cleared and the others are stored as not cleared, so both
    // states occur.
    const bool clear = info.idx % 2 == 0;
    tutorial.param.Set(BackendHelper::Column(BackendHelper::TutorialPrefix, info.idx),
                       BackendHelper::ConvertTutorialParam(clear));
    const int32_t idx = info.idx;
    tutorial.apply.emplace_back([&t, idx, clear] { t.GetTutorialInfo(idx)->SetClear(clear); });
  }
}

}  // namespace

// Returns false with the reason in error as soon as a step fails. Rows inserted before that stay,
// and a later call uses them again. The await callback has to return only when the request has
// been answered, since each step needs the result of the one before.
bool WriteFullAccount(Gateway::BackendServer& live, const AwaitCall& await, std::string& error) {
  using S = Gateway::BackendServer;
  Backend::Client& client = live.client();
  // Done before any mirror is added, and only if there is no chart, so one that is already loaded
  // is kept.
  if (live.chart() == nullptr) live.setChart(std::make_unique<Gateway::BackendChart>());
  const std::vector<std::string> tables = {
      S::UserTableName,   S::CurrencyTableName,   S::WeaponTableName,          S::ArmorTableName,
      S::AmuletTableName, S::BeltTableName,       S::GloveTableName,           S::BootsTableName,
      S::ShopTableName,   S::StageTableName,      S::ChallengeTableName,       S::TutorialTableName,
      S::MailTableName,   S::AttendanceTableName, S::SevenDayMissionTableName, S::GrowthFundTableName,
      S::SystemTableName};
  // References to a map's values stay valid as more are added, so several writes can be handed to
  // one Fill call.
  std::map<std::string, TableWrite> writes;
  for (const auto& name : tables) {
    live.AddData(name);
    Gateway::Data* data = live.GetData<Gateway::Data>(name);
    if (data == nullptr) {
      error = "no mirror for " + name;
      return false;
    }
    // An empty inDate means that the table has no row yet. An empty one is inserted, and the
    // mirror takes the inDate from the answer.
    if (data->inDate().empty()) {
      Backend::Result inserted =
          await([&](const Backend::Client::Callback& done) { client.Insert(name, Backend::Param(), done); });
      if (!inserted.IsSuccess()) {
        error = fmt::format("insert into {}: {}", name, inserted.Message());
        return false;
      }
      data->SetInDate(inserted.InDate());
    }
    writes[name].table = name;
  }
  // The Fill calls come after the loop because they need each mirror to exist; the loop has
  // already returned if one was missing.
  FillUser(*live.GetData<Gateway::User>(S::UserTableName), writes[S::UserTableName]);
  FillCurrency(*live.GetData<Gateway::Currency>(S::CurrencyTableName), writes[S::CurrencyTableName]);
  for (const char* kind : {S::WeaponTableName, S::ArmorTableName, S::AmuletTableName, S::BeltTableName,
                           S::GloveTableName, S::BootsTableName})
    FillItems(live, *live.GetData<Gateway::Item>(kind), writes[kind]);
  FillShop(*live.GetData<Gateway::Shop>(S::ShopTableName), writes[S::ShopTableName]);
  FillMail(*live.GetData<Gateway::Mail>(S::MailTableName), writes[S::MailTableName]);
  FillEvents(*live.GetData<Gateway::Attendance>(S::AttendanceTableName),
             *live.GetData<Gateway::SevenDayMission>(S::SevenDayMissionTableName),
             *live.GetData<Gateway::GrowthFund>(S::GrowthFundTableName), writes[S::AttendanceTableName],
             writes[S::SevenDayMissionTableName], writes[S::GrowthFundTableName]);
  FillStage(*live.GetData<Gateway::Stage>(S::StageTableName),
            *live.GetData<Gateway::Challenge>(S::ChallengeTableName),
            *live.GetData<Gateway::Tutorial>(S::TutorialTableName), writes[S::StageTableName],
            writes[S::ChallengeTableName], writes[S::TutorialTableName]);
  // This table gets columns only; no closure changes its mirror.
  writes[S::SystemTableName].param.Set("deviceId", "full-account-device").Set("version", "1.4.2");

  std::vector<Backend::TransactionValue> list;
  list.reserve(tables.size());
  for (const auto& name : tables) list.push_back({name, writes[name].param});
  // One transaction for all tables, so a failure cannot leave some of them filled and others
  // empty.
  Backend::Result written =
      await([&](const Backend::Client::Callback& done) { client.TransactionWrite(list, done); });
  if (!written.IsSuccess()) {
    error = "transaction: " + written.Message();
    return false;
  }
  // Only now do the mirrors change. After a failed write they still hold their earlier values,
  // apart from the inDate of newly inserted rows.
  for (auto& [name, write] : writes)
    for (auto& apply : write.apply) apply();
  // The device-only mirrors, as the enter-game request adds them.
  live.AddData(S::BattleRewardTableName);
  live.AddData(S::GoldMineTableName);
  return true;
}

}  // namespace TestCommon
