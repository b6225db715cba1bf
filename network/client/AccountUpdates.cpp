// What the sign-in, enter-game, nickname, tutorial and daily-reset answers write into the data
// objects.
#include <algorithm>

#include "core/IOPGame.h"
#include "core/IOProcessManager.h"
#include "data/Attendance.h"
#include "data/ContentUnlock.h"
#include "data/Currency.h"
#include "data/Dna.h"
#include "data/GameMode.h"
#include "data/GrowthFund.h"
#include "data/Item.h"
#include "data/Revival.h"
#include "data/SevenDayMission.h"
#include "data/Shop.h"
#include "data/Stage.h"
#include "data/Tutorial.h"
#include "data/User.h"
#include "network/client/Services.h"

namespace Ostrelvane::Network {

namespace {

// Writes one daily offer into its slot, for both the enter-game and the daily-reset answer. Both
// callers check their casts first, so it can take plain references. The reward and its price
// travel as one RewardInfo, while purchase count and time are set on the slot itself.
void SetDailyOffer(Data::Shop::DailyItemInfo& slot, const ShopDailyItem& record) {
  slot.SetPurchaseCount(record.purchaseCount());
  Data::Shop::DailyItemInfo::RewardInfo reward;
  reward.rewardIdx = record.rewardIdx();
  reward.rewardType = record.rewardType();
  reward.rewardCount = record.rewardCount();
  reward.costType = record.costType();
  reward.costCount = record.costCount();
  reward.saleValue = record.saleValue();
  slot.SetRewardInfo(reward);
  slot.SetPurchaseTime(record.purchaseTime());
}

// Updates a slot the shop already has; a record whose category and idx find none is dropped, so an
// answer cannot add items here. The slot's category picks the case, and the record's derived type
// decides how many fields can be copied.
void ApplyShopItem(Data::Shop& shop, const ShopItem& record) {
  Data::Shop::ItemInfo* info = shop.GetItemInfo(record.category(), record.idx());
  if (info == nullptr) return;
  const auto category = static_cast<int32_t>(info->category);
  // Slots numbered outside 1 to 11 stay untouched, as do those inside the range that have no case
  // below.
  if (category < 1 || category > 11) return;
  switch (info->category) {
    case ShopCategoryType::Gem:
      // Gems take only the first-purchase flag; the record's purchase count is not copied for
      // them.
      if (auto* gem = dynamic_cast<Data::Shop::GemItemInfo*>(info))
        if (const auto* r = dynamic_cast<const ShopGemItem*>(&record))
          gem->SetFirstPurchase(r->firstPurchase());
      break;
    case ShopCategoryType::Gold:
    case ShopCategoryType::Periodic:
      info->SetPurchaseCount(record.purchaseCount());
      break;
    case ShopCategoryType::Daily:
      // A plain ShopItem still carries a purchase count, so without the daily fields only that
      // count changes and the slot keeps its present offer.
      if (auto* slot = dynamic_cast<Data::Shop::DailyItemInfo*>(info)) {
        if (const auto* r = dynamic_cast<const ShopDailyItem*>(&record))
          SetDailyOffer(*slot, *r);
        else
          slot->SetPurchaseCount(record.purchaseCount());
      }
      break;
    case ShopCategoryType::Supply:
      // The count comes from the base record and is set even when the second cast fails; the time
      // and the three remaining counts need a ShopSupplyItem.
      if (auto* supply = dynamic_cast<Data::Shop::SupplyItemInfo*>(info)) {
        supply->SetPurchaseCount(record.purchaseCount());
        if (const auto* r = dynamic_cast<const ShopSupplyItem*>(&record)) {
          supply->SetPurchaseTime(r->purchaseTime());
          supply->SetRemainCofirmFirstCount(r->remainCofirmCount01());
          supply->SetRemainCofirmSecondCount(r->remainCofirmCount02());
          supply->SetRemainCofirmThirdCount(r->remainCofirmCount03());
        }
      }
      break;
    case ShopCategoryType::Package:
    case ShopCategoryType::FirstPayment:
    case ShopCategoryType::NeedPackage:
    case ShopCategoryType::MonthlyPackage:
      // Four categories share one slot type. As with supplies, a record that is not a
      // ShopPackageItem updates the count alone.
      if (auto* package = dynamic_cast<Data::Shop::PackageItemInfo*>(info)) {
        package->SetPurchaseCount(record.purchaseCount());
        if (const auto* r = dynamic_cast<const ShopPackageItem*>(&record)) {
          package->SetDailyRewardCount(r->dailyRewardCount());
          package->SetPurchaseTime(r->purchaseTime());
          package->SetUnlock(r->unlocked());
          package->SetStartLimitTime(r->startLimitTime());
        }
      }
      break;
    default:
      break;
  }
}

}  // namespace

// Spreads the full player state over the data objects. A failed answer changes nothing. Records
// are matched to existing entries by key, and those without a match are skipped, so entries the
// answer does not mention keep their present state.
template <>
void UpdateData(const ResponseEnterGame& response, IDataManager& data) {
  if (!response.success) return;
  Data::User& user = data.user();
  // Level and experience go into the current and the previous value alike: level 12 gives 12 and
  // 12, so entering the game shows no gain between them.
  user.SetLevel(response.level);
  user.SetPrevLevel(response.level);
  user.SetExp(response.exp);
  user.SetPrevExp(response.exp);
  user.SetResetTime(response.resetTime);
  user.SetLoginCount(response.loginCount);
  user.SetEnergyRechargeStartTime(response.energyRechargeStartTime);
  user.SetEnergeRechargeRemainCount(Data::EnergyRechargeType::Gem, response.gemEnergeRechargeRemainCount);
  user.SetEnergeRechargeRemainCount(Data::EnergyRechargeType::Ad, response.adEnergeRechargeRemainCount);
  user.SetNickName(response.nickname);
  user.SetPatrolTime(response.patrolTime);
  user.SetFastPatrolRemainCount(response.fastPatrolRemainCount);
  user.SetFreeFastPatrol(response.freeFastPatrol);
  user.SetFreeNicknameChange(response.freeNicknameChange);
  user.SetNicknameChangeTime(response.nicknameChangeTime);
  user.SetBestPlayTime(response.bestPlayTime);
  user.SetTotalEnemyKill(response.totalEnemyKill);
  user.SetPatrolRandomRewardTime(response.patrolRandomRewardTime);
  user.SetGoldMineRemainCount(response.goldMineRemainCount);
  user.SetAdGoldMineRemainCount(response.adGoldMineRemainCount);
  user.SetActiveAdSkip(response.activeAdSkip);
  user.SetFastForwardSpeed(response.battleFastforward);

  data.revival().SetAdCount(GameModeType::Stage, response.revivalAdCount);

  Data::Stage& stage = data.stage();
  stage.SetBestChapter(response.bestChapter);
  stage.SetChapterRewardRecieveCount(response.chapterRewardRecieveCount);
  stage.SetChallengeCount(response.stageChallengeCount);
  // The chapter after the best one, capped at the last chapter, with the cap itself at least 1.
  // With 10 chapters, best 4 gives 5 and best 10 stays 10; with a maxChapter of 0 the result is 1
  // for a new player.
  int32_t chapter = std::min(response.bestChapter + 1, std::max(stage.maxChapter(), 1));
  // A player who has cleared nothing starts at chapter 1 whatever the device remembers.
  if (chapter >= 2)
    if (const auto* game = IOProcessManager::GetIOProcess<IOPGame>(IOProcessType::Game))
      chapter = game->data().currentChapter;
  // From chapter 2 on, this is the Game process's currentChapter if that process exists, otherwise
  // the value computed above.
  stage.SetCurrentChapter(chapter);

  for (const Currency& line : response.currencies) data.currency().SetCurrency(line.type(), line.value());

  Data::Shop& shop = data.shop();
  shop.SetTotalGachaCount(response.totalGachaCount);
  shop.SetPeriodicCumulativeCount(response.periodicCumulativeCount);
  shop.SetReceivePeriodCumulativeCount(response.receivePeriodicCumulativRewardCount);
  // The records are held by pointer so that ApplyShopItem can see their derived types; empty
  // pointers are skipped before the dereference.
  for (const auto& record : response.shopItems)
    if (record) ApplyShopItem(shop, *record);
  for (const ShopPassItem& pass : response.shopPassItems)
    if (auto* info = shop.GetPassItemInfo(pass.idx())) info->SetPurchase(pass.purchase());

  // Looping over addresses sends all six equipment lists through the same SyncData call without
  // copying any of them.
  for (const Items* list : {&response.weapons, &response.armors, &response.amulets, &response.belts,
                            &response.gloves, &response.boots})
    SyncData({}, *list, data);
  for (const StageMission& mission : response.stageMissions)
    if (auto* info = stage.GetStageMissionInfo(mission.idx())) info->SetState(mission.state());
  for (const Challenge& challenge : response.challenges) {
    if (auto* info = data.gameMode().GetChallengeInfo(challenge.chapter())) {
      info->SetClear(challenge.clear());
      info->SetClearTime(challenge.clearTime());
      info->SetObtainedRewardCount(challenge.obtainedCount());
    }
  }
  data.dna().SetBoughtUpTo(DnaType::Sample, response.dnaSampleIdx);
  data.dna().SetBoughtUpTo(DnaType::Core, response.dnaCoreIdx);
  shop.SetGachaRewardProbabilityInfos(response.gachaRewardProbabilities);
  // Sets the flag on the entry directly, whereas the answer to a tutorial just finished goes
  // through Clear.
  for (const Tutorial& tutorial : response.tutorials)
    if (auto* info = data.tutorial().GetTutorialInfo(tutorial.idx)) info->SetClear(tutorial.clear);
  // A start date of NEVER counts as no attendance at all: day, start date and last date are then
  // all left alone, so the three never mix old and new values.
  if (response.attendance && response.attendance->startDate != Data::NEVER) {
    data.attendance().SetAttendDay(response.attendance->attendDay);
    data.attendance().SetAttendanceStartDate(response.attendance->startDate);
    data.attendance().SetAttendTime(response.attendance->lastDate);
  }
  // Missions are looked up by idx and medal rewards by group, so the two maps need separate loops.
  if (response.sevenDayMission) {
    auto& seven = data.sevenDayMission();
    seven.SetMissionStartDate(response.sevenDayMission->startDate);
    for (const auto& [idx, item] : response.sevenDayMission->items)
      if (auto* info = seven.GetMissionInfo(idx)) info->SetRewardState(item.state);
    for (const auto& [group, item] : response.sevenDayMission->medalRewards)
      if (auto* info = seven.GetMedalReward(group)) info->SetRewardState(item.state);
  }
  for (const GrowthFund& step : response.growthFundInfos) {
    if (auto* info = data.growthFund().GetGrowthFundInfo(step.idx)) {
      info->SetTakeReward(Data::GrowthFundRewardType::Free, step.freeTaken);
      info->SetTakeReward(Data::GrowthFundRewardType::AD, step.adTaken);
      info->SetTakeReward(Data::GrowthFundRewardType::Paid, step.paidTaken);
    }
  }
  // Takes nothing from the answer, so it must stay last: called earlier, it would run while the
  // data objects still held old values.
  data.contentUnlock().UpdateUnlock();
}

template <>
void UpdateData(const ResponseChangeNickname& response, IDataManager& data) {
  if (!response.success) return;
  data.user().SetNickName(response.nickname);
  data.user().SetFreeNicknameChange(response.freeNicknameChange);
  data.user().SetNicknameChangeTime(response.nicknameChnageTime);
  // The balance is touched only when the answer carries one; otherwise the currency stays as it
  // is.
  if (response.syncCurrency)
    data.currency().SetCurrency(response.syncCurrency->type(), response.syncCurrency->value());
}

template <>
void UpdateData(const ResponseClearTutorial& response, IDataManager& data) {
  if (!response.success || !response.syncTutorial) return;
  // Clear is reached only for an idx that has an entry; an unknown one is ignored.
  if (data.tutorial().GetTutorialInfo(response.syncTutorial->idx) != nullptr)
    data.tutorial().Clear(response.syncTutorial->idx);
}

// Rewrites the daily counters only. Level, experience, currencies and equipment are not touched,
// and content unlocks are not updated as they are on entering the game.
template <>
void UpdateData(const ResponseResetDay& response, IDataManager& data) {
  if (!response.success) return;
  Data::User& user = data.user();
  user.SetFreeFastPatrol(response.freeFastPatrol);
  user.SetFastPatrolRemainCount(response.fastPatrolRemainCount);
  user.SetEnergeRechargeRemainCount(Data::EnergyRechargeType::Gem, response.gemEnergyRechargeRemainCount);
  user.SetEnergeRechargeRemainCount(Data::EnergyRechargeType::Ad, response.adEnergyRechargeRemainCount);
  user.SetGoldMineRemainCount(response.goldMineRemainCount);
  user.SetAdGoldMineRemainCount(response.adGoldMineRemainCount);
  user.SetLoginCount(response.loginCount);
  user.SetResetTime(response.resetTime);
  user.SetActiveAdSkip(response.adSkip);
  user.SetFastForwardSpeed(response.fastforwardSpeed);
  data.revival().SetAdCount(GameModeType::Stage, response.revivalAdCount);
  // Only Periodic, Daily and Gold records have an effect here; other categories fall through
  // unchanged.
  for (const auto& record : response.syncShopItems) {
    if (!record) continue;
    Data::Shop::ItemInfo* info = data.shop().GetItemInfo(record->category(), record->idx());
    if (info == nullptr) continue;
    if (record->category() == ShopCategoryType::Periodic) {
      // Periodic counts restart at zero whatever the record says: a record with 3 still gives 0,
      // while ApplyShopItem would store the 3.
      info->SetPurchaseCount(0);
    } else if (record->category() == ShopCategoryType::Daily) {
      auto* slot = dynamic_cast<Data::Shop::DailyItemInfo*>(info);
      const auto* daily = dynamic_cast<const ShopDailyItem*>(record.get());
      // Stricter than ApplyShopItem: without the daily fields, not even the purchase count is
      // copied.
      if (slot != nullptr && daily != nullptr) SetDailyOffer(*slot, *daily);
    } else if (record->category() == ShopCategoryType::Gold) {
      info->SetPurchaseCount(record->purchaseCount());
    }
  }
  // Days count from 1, so 0 means there is no day to update. Only that one day's reward state
  // changes; the attendance dates stay.
  if (response.attendanceDay >= 1)
    if (auto* day = data.attendance().GetAttendanceInfo(response.attendanceDay))
      day->SetRewardState(response.attendanceRewardState);
}

}  // namespace Ostrelvane::Network
