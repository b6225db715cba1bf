/*
 * Joins the player's stored profile with the evolution, level and revival tables, and holds the
 * rules computed from both. The constructor must fill the tables first, because SetData marks
 * evolution nodes and sets the revival ad count on rows that already exist. Level-up and unlock
 * checks then work on those rows together with values given by the caller.
 */
#include "network/server/User.h"

#include <algorithm>

#include "network/server/BackendHelper.h"
#include "tables/CharacterExp.h"
#include "tables/DnaCore.h"
#include "tables/DnaSample.h"
#include "tables/ProfileExp.h"
#include "tables/Revival.h"

namespace Ostrelvane::Network::BackendServer {

namespace {

// Serves both evolution tables, whose rows have the same accessors, and appends them to one shared
// list.
template <typename Table>
void AddDnaRows(User& user) {
  Table::ForEachEntity([&](Table& row) {
    // Must come before the push: the size at this moment is the position the new row will get.
    // With 4 rows present the index is 4; taken afterwards it would be 5, one past the row.
    // Positions are stored instead of pointers because growth of the vector moves its elements.
    user.dicDnaInfos[row.dna_type()].push_back(static_cast<int32_t>(user.dnaInfo.size()));
    user.dnaInfo.push_back({row.idx(), row.unlock_idx(), row.unlock_level(), row.dna_type(),
                            row.currency_type(), row.currency_value(), false});
  });
}

}  // namespace

User::User() {
  // Takes the maximum over all rows, so the order of the table doesn't matter; an empty table
  // leaves maxLevel at 0 and no level can be gained.
  BGData::CharacterExp::ForEachEntity(
      [&](BGData::CharacterExp& row) { maxLevel = std::max(maxLevel, row.level()); });
  AddDnaRows<BGData::DnaSample>(*this);
  AddDnaRows<BGData::DnaCore>(*this);
  BGData::ProfileExp::ForEachEntity([&](BGData::ProfileExp& row) {
    levelInfos.push_back({row.level(), row.need_exp(), row.reward_gem_count(), row.reward_energy_count()});
  });
  BGData::Revival::ForEachEntity([&](BGData::Revival& row) {
    RevivalInfo info;
    info.gameMode = row.gamemode();
    info.adRevival = row.ad_revival();
    info.adRevivalDailyCount = row.ad_revival_daily_count();
    const RevivalInfo::CostInfo costs[] = {{row.cost_type_1(), row.cost_value_1()},
                                           {row.cost_type_2(), row.cost_value_2()},
                                           {row.cost_type_3(), row.cost_value_3()}};
    // Unused cost slots are dropped, so costInfos holds from zero to three entries and its
    // positions needn't match the table's slot numbers.
    for (const auto& cost : costs)
      if (cost.type != RevivalCostType::None) info.costInfos.push_back(cost);
    revivalInfos.push_back(std::move(info));
  });
}

void User::SetData(const std::string& inDate, const nlohmann::json& row) {
  Data::SetData(inDate, row);
  level = ReadInt(row, "level", level);
  exp = ReadInt(row, "exp", exp);
  resetTime = ReadTime(row, "resetTime", resetTime);
  stageChallengeCount = ReadInt(row, BackendHelper::StageChallengeCount, stageChallengeCount);
  energeRechargeStartTime = ReadTime(row, "energeRechargeStartTime", energeRechargeStartTime);
  gemEnergeRechargeRemainCount =
      ReadInt(row, BackendHelper::GemEnergeRechargeRemainCount, gemEnergeRechargeRemainCount);
  adEnergeRechargeRemainCount =
      ReadInt(row, BackendHelper::AdEnergeRechargeRemainCount, adEnergeRechargeRemainCount);
  dnaSampleIdx = ReadInt(row, BackendHelper::DnaSampleName, dnaSampleIdx);
  dnaCoreIdx = ReadInt(row, BackendHelper::DnaCoreName, dnaCoreIdx);
  // Evolution progress is a prefix in idx order per kind: the column holds the highest idx levelled.
  for (auto [type, upTo] : {std::pair{DnaType::Sample, dnaSampleIdx}, std::pair{DnaType::Core, dnaCoreIdx}}) {
    // Zero means nothing of this kind has been levelled, so there is nothing to mark.
    if (upTo <= 0) continue;
    // With a stored 3, nodes of this kind with idx 1, 2 and 3 are marked. The kind must be
    // compared too, since both kinds share the list. Flags are only switched on here, never off.
    for (auto& node : dnaInfo)
      if (node.type == type && node.idx <= upTo) node.LevelUp(true);
  }
  patrolTime = ReadTime(row, "patrolTime", patrolTime);
  fastPatrolRemainCount = ReadInt(row, "fastPatrolRemainCount", fastPatrolRemainCount);
  freeFastPatrol = ReadBool(row, "freeFastPatrol", freeFastPatrol);
  loginCount = ReadInt(row, "loginCount", loginCount);
  freeNicknameChange = ReadBool(row, "freeNicknameChange", freeNicknameChange);
  nicknameChangeTime = ReadTime(row, "nicknameChangeTime", nicknameChangeTime);
  goldMineRemainCount = ReadInt(row, "goldMineRemainCount", goldMineRemainCount);
  adGoldMineRemainCount = ReadInt(row, "adGoldMineRemainCount", adGoldMineRemainCount);
  bestPlayTime = ReadInt(row, "bestPlayTime", bestPlayTime);
  totalKillCount = ReadInt(row, "totalKillCount", totalKillCount);
  patrolRandomRewardTime = ReadTime(row, "patrolRandomRewardTime", patrolRandomRewardTime);
  patrolRandomScrollRewardCount =
      ReadInt(row, "patrolRandomScrollRewardCount", patrolRandomScrollRewardCount);
  patrolRandomItemRewardCount = ReadInt(row, "patrolRandomItemRewardCount", patrolRandomItemRewardCount);
  firstArmyCreateReward = ReadBool(row, "firstArmyCreateReward", firstArmyCreateReward);
  firstSuppliesReward = ReadBool(row, "firstSuppliesReward", firstSuppliesReward);
  // Parsed even without a Stage rule to hold it.
  if (row.is_object() && row.contains(BackendHelper::RevivalAdCount)) {
    // Read only when the column is present, so a row without it keeps the current ad count instead
    // of setting it to 0.
    const int32_t count = ReadInt(row, BackendHelper::RevivalAdCount, 0);
    if (RevivalInfo* stage = GetRevivalInfo(GameModeType::Stage)) stage->SetAdCount(count);
  }
  activateAdSkip = ReadBool(row, "activateAdSkip", activateAdSkip);
  fastForwardSpeed = static_cast<float>(ReadDouble(row, "fastForwardSpeed", fastForwardSpeed));
}

// A type other than Ad or Gem changes nothing.
void User::SetEnergyRechargeRemainCount(Ostrelvane::Data::EnergyRechargeType type, int32_t remainCount) {
  using Ostrelvane::Data::EnergyRechargeType;
  if (type == EnergyRechargeType::Ad) adEnergeRechargeRemainCount = remainCount;
  if (type == EnergyRechargeType::Gem) gemEnergeRechargeRemainCount = remainCount;
}

void User::Reset(DateTime time) {
  resetTime = time;
  freeFastPatrol = false;
  fastPatrolRemainCount = DAILY_FAST_PATROL_COUNT;
  gemEnergeRechargeRemainCount = DAILY_RECHARGE_COUNT;
  adEnergeRechargeRemainCount = DAILY_RECHARGE_COUNT;
  // There may be no revival rule for the Stage mode, so the lookup is checked before use.
  if (RevivalInfo* stage = GetRevivalInfo(GameModeType::Stage)) stage->SetAdCount(0);
}

// Works on the caller's variables, which hide the members of the same name. Each step pays the
// cost listed for the level being reached. If level 2 needs 100 and level 3 needs 120, level 1
// with 250 exp ends at level 3 with 30 left, provided the cap allows it and level 4 needs more
// than 30.
void User::CalculateLevel(int32_t& level, int32_t& exp) const {
  // The cap comes from the character table, the costs from the profile table.
  for (int32_t n = level + 1; n <= maxLevel; ++n) {
    const LevelInfo* info = GetLevelInfo(n);
    // A level missing from the profile table stops the climb even below the cap. Exp equal to the
    // cost is enough and leaves 0.
    if (info == nullptr || exp < info->needExp) return;
    exp -= info->needExp;
    level += 1;
  }
}

const User::LevelInfo* User::GetLevelInfo(int32_t value) const {
  for (const auto& info : levelInfos)
    if (info.level == value) return &info;
  return nullptr;
}

User::DnaInfo* User::GetDnaInfo(int32_t idx) {
  for (auto& info : dnaInfo)
    if (info.idx == idx) return &info;
  return nullptr;
}
const User::DnaInfo* User::GetDnaInfo(int32_t idx) const {
  // Reuses the search above. The cast is sound because that overload only reads, and the result
  // becomes const again on return.
  return const_cast<User*>(this)->GetDnaInfo(idx);
}

User::RevivalInfo* User::GetRevivalInfo(GameModeType type) {
  for (auto& info : revivalInfos)
    if (info.gameMode == type) return &info;
  return nullptr;
}
const User::RevivalInfo* User::GetRevivalInfo(GameModeType type) const {
  return const_cast<User*>(this)->GetRevivalInfo(type);
}

CurrencyType User::CostTypeToCurrencyType(RevivalCostType type) noexcept {
  if (type == RevivalCostType::RevivalCoin) return CurrencyType::RevivalCoin;
  if (type == RevivalCostType::Gem) return CurrencyType::Gem;
  // Any other cost type has no matching currency, so callers need to handle None.
  return CurrencyType::None;
}

const User::RevivalInfo::CostInfo* User::RevivalInfo::GetCostInfo(RevivalCostType type) const {
  for (const auto& cost : costInfos)
    if (cost.type == type) return &cost;
  return nullptr;
}

// Two gates: the level passed in must reach unlockLevel, and the preceding node must be levelled.
bool User::DnaInfo::IsUnlock(const User& user, int32_t level) const {
  if (level < unlockLevel) return false;
  if (unlockIdx == 0) return true;
  const DnaInfo* before = user.GetDnaInfo(unlockIdx);
  // A predecessor idx that matches no node keeps this one locked.
  return before != nullptr && before->levelUp;
}

// The balance must be in needCurrencyType; this check can't tell which currency it was given. A
// balance equal to the cost is enough, and nothing is deducted or marked here.
bool User::DnaInfo::EnableLevelUp(const User& user, int32_t level, const BigInteger& currencyValue) const {
  return !levelUp && IsUnlock(user, level) && currencyValue >= BigInteger(needCurrencyValue);
}

}  // namespace Ostrelvane::Network::BackendServer
