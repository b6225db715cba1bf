/*
 * Builds the list of challenge chapters from two design tables, then lays the player's saved
 * progress over it. The constructor fixes which chapters exist; SetData only updates those
 * entries, and GetChallengeInfo finds one by a linear search.
 */
#include "network/server/Challenge.h"

#include <map>

#include "network/server/BackendHelper.h"
#include "tables/GMChallenge.h"
#include "tables/GMChallengeClearInfo.h"

namespace Ostrelvane::Network::BackendServer {

Challenge::Challenge() {
  std::map<int32_t, std::vector<ChallengeClearInfo>> tiers;
  BGData::GMChallengeClearInfo::ForEachEntity([&](BGData::GMChallengeClearInfo& row) {
    ChallengeClearInfo tier;
    tier.clearTime = row.clear_time();
    // A NONE slot is left out, yet the tier is still added, so a tier may have an empty reward
    // list and keeps its place among the chapter's tiers.
    if (row.reward_1_type() != RewardType::NONE)
      tier.rewards.push_back({row.reward_1_type(), BigInteger(row.reward_1_count())});
    if (row.reward_2_type() != RewardType::NONE)
      tier.rewards.push_back({row.reward_2_type(), BigInteger(row.reward_2_count())});
    tiers[row.chapter()].push_back(std::move(tier));
  });
  BGData::GMChallenge::ForEachEntity([&](BGData::GMChallenge& row) {
    auto it = tiers.find(row.chapter());
    // Tiers are gathered first because each chapter copies its finished list here; a chapter
    // without tiers gets no entry.
    if (it == tiers.end()) return;
    _challengeinfos.push_back({row.chapter(), false, 0, 0, it->second});
  });
}

void Challenge::SetData(const std::string& inDate, const nlohmann::json& row) {
  Data::SetData(inDate, row);
  if (!row.is_object()) return;
  for (auto& info : _challengeinfos) {
    auto it = row.find(BackendHelper::Column(BackendHelper::ChallengePrefix, info.chapter));
    // A chapter whose column is absent keeps the values it had, so a partial row does not reset
    // the others.
    if (it == row.end()) continue;
    // 1 is cleared; any other value is not.
    info.clear = ReadInt(*it, BackendHelper::ClearName, 0) == 1;
    info.clearTime = static_cast<float>(ReadInt(*it, BackendHelper::ChallengeClearTimeName, 0));
    info.obtainedRewardCount = ReadInt(*it, BackendHelper::ChallengeObtainedCountName, 0);
  }
}

Challenge::ChallengeInfo* Challenge::GetChallengeInfo(int32_t chapter) {
  for (auto& info : _challengeinfos)
    if (info.chapter == chapter) return &info;
  return nullptr;
}

}  // namespace Ostrelvane::Network::BackendServer
