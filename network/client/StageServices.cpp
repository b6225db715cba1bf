// What the chapter, challenge, gold mine, energy, revival and patrol answers write into the data
// objects once the gateway has answered.
#include <algorithm>

#include "core/IOProcessManager.h"
#include "data/Currency.h"
#include "data/GameMode.h"
#include "data/Item.h"
#include "data/Revival.h"
#include "data/Stage.h"
#include "data/User.h"
#include "network/client/Services.h"
#include "tables/TableConstraints.h"

namespace Ostrelvane::Network {

namespace {}  // namespace

template <>
void UpdateData(const ResponseStartChapter& response, IDataManager& data) {
  if (!response.success) return;
  data.user().SetEnergyRechargeStartTime(response.energyRechargeStartTime);
  data.stage().SetChallengeCount(response.challengeCount);
  // Without a currency in the answer the stored balance stays as it is.
  if (response.syncCurrency)
    data.currency().SetCurrency(response.syncCurrency->type(), response.syncCurrency->value());
}

template <>
void UpdateData(const ResponseClearChapter& response, IDataManager& data) {
  if (!response.success) return;
  Data::User& user = data.user();
  Data::Stage& stage = data.stage();
  user.SetLevel(response.level);
  user.SetExp(response.exp);
  user.SetBestPlayTime(response.bestPlayTime);
  user.SetPatrolTime(response.patrolTime);
  // The answer carries the kills of this run, so they are added to the total. The values above are
  // complete ones and simply replace what was stored.
  user.SetTotalEnemyKill(user.totalEnemyKill() + response.enemyKillCount);
  // A win that opened a new group of chapters asks the lobby for the unlock popup.
  const int32_t group = std::max(1, Table::Constraints::STAGE_COUNT);
  // Has to run before SetBestChapter below, because it compares with the old best. Chapters count
  // from 1: with a group of 5, an old best of 5 is in group 4 / 5 = 0 and chapter 6 in group 5 / 5
  // = 1, so the flag is set, while going from 6 to 7 stays in group 1 and clears it. The group is
  // at least 1, so the division never meets zero.
  stage.SetUpdateBestChapter(response.win &&
                             (stage.bestChapter() - 1) / group < (response.currentChapter - 1) / group);
  // A lower best chapter in the answer changes neither value and writes nothing. An equal one
  // passes, so the current chapter moves back to the best one even without progress.
  if (response.bestChapter >= stage.bestChapter()) {
    stage.SetCurrentChapter(response.bestChapter);
    stage.SetBestChapter(response.bestChapter);
    IOProcessManager::Write(IOProcessType::Game, true);
  }
  stage.SetChallengeCount(response.stageChallengeCount);
  SyncData(response.syncCurrencies, {}, data);
  // Cleared after a loss as well as a win, so it does not carry over into the next run.
  stage.SetActiveDoubleEnergy(false);
}

template <>
void UpdateData(const ResponseReceiveStageReward& response, IDataManager& data) {
  if (!response.success) return;
  Data::Stage& stage = data.stage();
  auto& missions = stage.stageMissionInfos();
  if (response.stageMission) {
    auto mission = std::find_if(missions.begin(), missions.end(),
                                [&](const auto& m) { return m.idx == response.stageMission->idx(); });
    if (mission != missions.end()) {
      const int32_t chapter = mission->chapter;
      // The index arithmetic takes the list to be in chapter order from chapter 1, with chapter N
      // at N - 1. The minimum keeps it inside a shorter list: chapter 7 with five missions starts
      // at index 4.
      const int32_t top = std::min<int32_t>(chapter, static_cast<int32_t>(missions.size())) - 1;
      // Claiming a chapter takes the earlier unclaimed ones with it, down to the first one already
      // taken. With chapters 1 and 2 taken, a claim for 5 marks indexes 4, 3 and 2 and stops at 1.
      for (int32_t at = top; at >= 0 && missions[at].rewardState != Data::RewardState::Take; --at)
        missions[at].SetState(Data::RewardState::Take);
      // Stores the chapter number itself, not the number of missions marked above.
      stage.SetChapterRewardRecieveCount(chapter);
    }
  }
  SyncData(response.syncCurrencies, response.syncItems, data);
}

template <>
void UpdateData(const ResponseRechargeEnergy& response, IDataManager& data) {
  if (!response.success) return;
  data.user().SetEnergyRechargeStartTime(response.energyRechargeStartTime);
  // Gem and ad recharges are counted apart, and both counts are replaced whichever kind was used.
  data.user().SetEnergeRechargeRemainCount(Data::EnergyRechargeType::Gem, response.gemRechargeRemainCount);
  data.user().SetEnergeRechargeRemainCount(Data::EnergyRechargeType::Ad, response.adRechargeRemainCount);
  SyncData(response.syncCurrencies, {}, data);
}

template <>
void UpdateData(const ResponseRevival& response, IDataManager& data) {
  if (!response.success) return;
  if (response.syncCurrency)
    data.currency().SetCurrency(response.syncCurrency->type(), response.syncCurrency->value());
  // One stored count: the stage mode's, whatever mode revived.
  data.revival().SetAdCount(GameModeType::Stage, response.revivalAdCount);
}

template <>
void UpdateData(const ResponseClearChallenge& response, IDataManager& data) {
  if (!response.success) return;
  // Kills count even when the challenge was not cleared; whether it was goes into the next call.
  data.user().SetTotalEnemyKill(data.user().totalEnemyKill() + response.enemyKillCount);
  data.gameMode().SetChallengeClear(response.chapter, response.bestPlayTime, response.clear);
}

template <>
void UpdateData(const ResponseReceiveChallengeReward& response, IDataManager& data) {
  if (!response.success) return;
  // An unknown chapter skips only the count; the currencies are still synced.
  if (auto* entry = data.gameMode().GetChallengeInfo(response.chapter))
    entry->SetObtainedRewardCount(response.obatinedCount);
  SyncData(response.syncCurrencies, {}, data);
}

template <>
void UpdateData(const ResponseRechargeGoldMineCount& response, IDataManager& data) {
  if (!response.success) return;
  // Not carried by the answer: the recharge always leaves one entry and no recharge.
  data.user().SetGoldMineRemainCount(1);
  data.user().SetAdGoldMineRemainCount(0);
}

template <>
void UpdateData(const ResponseClearGoldMine& response, IDataManager& data) {
  if (!response.success) return;
  SyncData(response.syncCurrencies, {}, data);
  data.user().SetGoldMineRemainCount(response.remainCount);
}

template <>
void UpdateData(const ResponseReceivePatrolReward& response, IDataManager& data) {
  if (!response.success) return;
  SyncData(response.syncCurrencies, response.syncItems, data);
  Data::User& user = data.user();
  user.SetLevel(response.level);
  user.SetExp(response.exp);
  user.SetPatrolTime(response.patrolTime);
  // A complete count, so it replaces a stored one that ApplyPackagePerks may have raised after a
  // package purchase.
  user.SetFastPatrolRemainCount(response.fastPatrolRemainCount);
  user.SetFreeFastPatrol(response.freeFastPatrol);
  user.SetPatrolRandomRewardTime(response.patrolRandomRewardTime);
  user.SetEnergyRechargeStartTime(response.energyRechargeStartTime);
}

template <>
void UpdateData(const ResponseGetPatrolRandomReward& response, IDataManager& data) {
  if (!response.success) return;
  // Only the time is stored, with no currencies or items synced here. The patrol reward answer
  // above overwrites the same time.
  data.user().SetPatrolRandomRewardTime(response.patrolRandomRewardTime);
}

}  // namespace Ostrelvane::Network
