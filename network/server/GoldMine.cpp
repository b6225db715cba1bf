/*
 * Copies the chapter rewards from the design table once, at construction, and finds them by linear
 * search; a chapter without a row gives a null pointer.
 */
#include "network/server/GoldMine.h"

#include "tables/GMGoldMine.h"

namespace Ostrelvane::Network::BackendServer {

GoldMine::GoldMine() {
  BGData::GMGoldMine::ForEachEntity([&](BGData::GMGoldMine& row) {
    goldMineRewardInfos.push_back(
        {row.chapter(), BigInteger(row.gold_reward()), BigInteger(row.extra_reward())});
  });
}

const GoldMine::GoldMineRewardInfo* GoldMine::GetGoldMineRewardInfo(int32_t chapter) const {
  for (const auto& info : goldMineRewardInfos)
    if (info.chapter == chapter) return &info;
  return nullptr;
}

}  // namespace Ostrelvane::Network::BackendServer
