/*
 * Resolves a reward row's icons and slots from the currency and item records, copying the strings
 * out so that a look holds no pointer into that data.
 */
#include "ui/framework/RewardLooks.h"

#include "data/Currency.h"
#include "data/Item.h"

namespace Ostrelvane::UI {

std::optional<CurrencyLook> DataRewardLooks::GetCurrencyLook(RewardType type) const {
  const auto* info = _currency->GetCurrencyInfo(type);
  if (info == nullptr) return std::nullopt;
  return CurrencyLook{info->icon, info->slot};
}

std::optional<ItemLook> DataRewardLooks::GetItemLook(ItemType type, int32_t idx) const {
  const auto* info = _item->GetItemInfo(type, idx);
  if (info == nullptr) return std::nullopt;
  // The count slot and count are derived from the record's grade, while the icons are the record's
  // own.
  return ItemLook{info->icon, info->slot, info->gradeIcon, Data::Item::GetGradeCountSlot(info->grade),
                  Data::Item::GetGradeCount(info->grade)};
}

std::string DataRewardLooks::GetItemTypeIcon(ItemType type) const {
  return Data::Item::GetItemTypeIcon(type);
}

}  // namespace Ostrelvane::UI
