/*
 * Keeps one record per DropItem row in table order and scans from the front, so of two rows with
 * the same reward type the earlier one answers.
 */
#include "data/DropItem.h"

#include "tables/DropItem.h"

namespace Ostrelvane::Data {

void DropItem::Initialize() {
  _dropItemInfos.clear();
  BGData::DropItem::ForEachEntity([&](BGData::DropItem& row) {
    _dropItemInfos.push_back({row.reward_type(), row.value(), row.resource_name(), row.size()});
  });
}

const DropItem::DropItemInfo* DropItem::GetDropItemInfo(RewardType rewardType) const noexcept {
  for (const DropItemInfo& info : _dropItemInfos) {
    if (info.rewardType == rewardType) return &info;
  }
  return nullptr;
}

}  // namespace Ostrelvane::Data
